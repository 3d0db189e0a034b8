#pragma once

// The game's A/B tests.
class IABTestsManager
{
public:
    // The test cases the game takes part in, handed to the backend at start-up.
    static constexpr const char* kLevelsTestCase = "level_qxm_1744";

    virtual ~IABTestsManager() = default;
    // True when the player is in group 1 of the levels test case ("level_qxm_1744").
    virtual bool IsInLevelsABTestGroup() const = 0;
};
