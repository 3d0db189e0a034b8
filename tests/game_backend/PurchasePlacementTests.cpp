// The purchase placement tag over the real progression service and the game-services library's
// star levels.

#include "BackendServiceHost.h"
#include "backend/PurchasePlacementProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using OrvaskServiceTest::CServiceHost;

// Fifteen levels, each opened by a star on the one before.
std::string Levels()
{
    // Both lists are built as the inside of a JSON object: levels starts as "1": [10],"2": [10]
    // and locks starts with level 2.
    std::string levels;
    std::string locks;
    for (int level = 1; level <= 15; ++level)
    {
        const std::string id = std::to_string(level);
        levels.append(level > 1 ? "," : "").append("\"").append(id).append("\": [10]");
        // Level 1 has no lock, so play can begin there. The lock of level 2 asks for 1 star on
        // starlevel 1 and opens starlevel 2.
        if (level > 1)
        {
            locks.append(level > 2 ? "," : "")
                .append("\"")
                .append(id)
                .append("\": [\"starlock\", {\"stars\": 1}, [{\"starlevel\": ")
                .append(std::to_string(level - 1))
                .append("}], [{\"starlevel\": ")
                .append(id)
                .append("}]]");
        }
    }
    std::string document("{\"starlevel\": {");
    document.append(levels).append("}, \"lock\": {").append(locks).append("}}");
    return document;
}

class PurchasePlacementTest : public CServiceHost
{
protected:
    // The player has completed the levels before current.
    void StartAt(int current, int lastAvailable)
    {
        // The levels must exist before the service is made, and the stars come last, in rising
        // order, because each star opens the next level. One star is just what a lock asks for.
        Make(Levels());
        MakeProgressionService(lastAvailable);
        for (int level = 1; level < current; ++level)
            Stars(level, 1);
        ASSERT_EQ(mProgression->GetCurrentLevel(), current);
    }
};

TEST_F(PurchasePlacementTest, AFreshProviderNamesTheCurrentLevelAndTheLastStartTime)
{
    StartAt(7, 15);
    PurchasePlacementProvider placement(*mProgression, 15);
    // The tag has four fields parted by commas. No placement was announced, so the first is empty;
    // the last is 0 because no round has started.
    EXPECT_STREQ(placement.GetCurrentPlacement(), ",,7,0");
    // A started round's time, with the level selected.
    mClock.mSecs = 1700000500;
    // The clock is set beforehand because the start takes its time from it.
    mProgression->TrackStartLevel(7, 0LL);
    placement.NotifyPlacementChanged(PurchasePlacementProvider::Pre);
    placement.NotifyLevelSelected(7);
    EXPECT_STREQ(placement.GetCurrentPlacement(), "Pre,,7,1700000500");
}

TEST_F(PurchasePlacementTest, WithoutASelectedLevelTheTagNamesTheCurrentLevelUpToTheBoundAndNoTime)
{
    StartAt(12, 15);
    PurchasePlacementProvider placement(*mProgression, 15);
    placement.NotifyPlacementChanged(PurchasePlacementProvider::Map);
    placement.NotifyLevelUnselected();
    // With no level selected the time field is empty, not 0.
    EXPECT_STREQ(placement.GetCurrentPlacement(), "Map,,12,");
    PurchasePlacementProvider bounded(*mProgression, 10);
    // The current level is 12, but a provider bounded at 10 names 10.
    EXPECT_EQ(bounded.GetSelectedLevel(), 10);
    bounded.NotifyPlacementChanged(PurchasePlacementProvider::Map);
    bounded.NotifyLevelUnselected();
    EXPECT_STREQ(bounded.GetCurrentPlacement(), "Map,,10,");
}

TEST_F(PurchasePlacementTest, EveryPlacementHasItsWordAndAnyOtherNone)
{
    StartAt(2, 15);
    PurchasePlacementProvider placement(*mProgression, 15);
    // Indexed by the enum's value: 0 to 6 have words, and 7 stands for a value without one.
    const char* const words[] = {"Pre", "In", "Post", "Map", "Msg", "CollUnlck", "Seed", ""};
    for (int value = 0; value <= 7; ++value)
    {
        placement.NotifyPlacementChanged(static_cast<PurchasePlacementProvider::EPlacement>(value));
        // Only the word changes; level 2 and start time 0 stay.
        EXPECT_EQ(std::string(placement.GetCurrentPlacement()), std::string(words[value]) + ",,2,0") << value;
    }
}
} // namespace
