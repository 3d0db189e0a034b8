#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameState.h"
#include "messagesdefinitions/LevelFlowMessages.h"

// The other messages directly in Game::Messages, the first-time-user funnel, the variable tweaker
// and the cache preload.
namespace Game::Messages
{
struct InitializeHUD
{
    int starScores[3] = {};
    unsigned int objectiveRequirement = 0;
    int firstStarScore = 0;
    SGameState state;
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
    CVector<BoostersToUse> boosters;
};

// For a booster the pattern id is -1 disarmed, 0 armed; the cell is (-1, -1) when none.
struct PatternSelected
{
    EPatternType type = PATTERN_GROUP;
    int patternId = -1;
    Pair cell{-1, -1};
};

struct ChoiceOnBoosterApplyPopup
{
    Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTER_NONE;
    bool accepted = false;
    bool countsAsConfirmation = false; // passed through from the popup's set-up
};

struct BoosterSelected
{
    bool selected = false;
    Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTER_NONE;
};

// A booster of none sets the button's selected state from the first field.
struct BoosterButtonSetup
{
    bool selected = false;
    Engine::Common::StringId viewport;
    Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTER_NONE;
};

struct ActivateButtonSound
{
    bool on = true;
};

// The touch control whose method matches is enabled, the others disabled.
struct ChangeControlMethod
{
    int controlMethod = 0;
};

// From the animation event parameter "Viewport".
struct ChangeRenderableViewport
{
    Engine::Common::StringId viewport;
};

// The question id names the question, e.g. "QuittingFromBoard" or "QuittingFromMainMenu".
struct AcceptPressedYesNoPopup
{
    Engine::Common::StringId questionId;
};

struct CancelPressedYesNoPopup
{
    Engine::Common::StringId questionId;
};

struct SetupYesNoPopup
{
    Engine::Common::StringId questionId;
    CString titleKey;
    CString descriptionKey;
};

// Its handler reads neither value.
struct InputTouchUp
{
    int value1 = 0;
    int value2 = 0;
};

struct ShowGameHUD
{
    bool show = false;
};

struct FloodFillBoard
{
};
struct GetGameBoard
{
};
struct InitBoosters
{
};
struct EndOfBonusMode
{
};
// Nothing handles it.
struct EndOfScroll
{
};
} // namespace Game::Messages

namespace Game::Messages::FTUXTrackingFunnel
{
// Event 0 to 19; a value other than -1 is appended to the event's name as "%s_%d".
struct FTUXTrackingFunnelEventMessage
{
    int event = 0;
    int value = -1;
};
} // namespace Game::Messages::FTUXTrackingFunnel

namespace Game::Messages::VarsTweaker
{
// A tunable variable offered to a variable tweaker. The variable is reached through a weak
// reference that its owner keeps alive, so a message delivered after the owner went cannot write
// into freed memory.
struct RegisteredVariable
{
    CString name; // "scroll_state", "max_zoom", ...
    Engine::Common::WeakPtr<float> variable;
    int kind = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    int steps = 0;
    // A text variable (kind 1) in place of the number.
    Engine::Common::WeakPtr<CString> text;
};

struct Unregister
{
    CString name;
};
} // namespace Game::Messages::VarsTweaker

// The scene director's first boot step asks the application to preload the scene files.
struct LoadCacheMessage
{
};
