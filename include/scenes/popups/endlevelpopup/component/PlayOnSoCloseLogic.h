#pragma once

#include "scenes/popups/endlevelpopup/component/EndLevelPopupComponentLogic.h"

#include <string>

// The offer for a level lost close to its target (end reasons 2 and 6): 5 more moves, as the
// default, with how little is missing, by game mode, in "fail_description_text".
class PlayOnSoCloseLogic : public EndLevelPopupComponentLogic
{
public:
    struct SMissingText
    {
        const char* key;
        std::string parameter; // empty: the key takes none
    };

    using EndLevelPopupComponentLogic::EndLevelPopupComponentLogic;

    // What is missing in the mode, figured in unsigned arithmetic (a count above the requirement
    // gives 0, never a wrapped figure); no key for any other mode.
    static SMissingText MissingText(int mode, unsigned int target, unsigned int score, unsigned int requirement,
                                    unsigned int collected);

protected:
    void InitializeObjectives() override;
    void InitializeBoosters() override;
    bool Buy() override;
};
