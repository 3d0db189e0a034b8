/*
 * Loads a level's tutorial script from JSON and runs it as a state machine whose states hold masks
 * and event-driven lists of commands. LoadTutorial reads the scene settings and the states,
 * SetCurrentDepth and SetReactive record what play has reached, and IsTutorialForScene turns that
 * into the starting state. Ready then requests that state's masks, and LaunchEvent runs the
 * actions of the matching transitions; a change_state action re-enters LaunchEvent for the new
 * state. Effects leave as emitted messages or as GameUtils calls on the tutorial entity. The
 * parsed states point into the JSON tree, so they last only until the next load.
 */
#include "tutorial/TutorialManager.h"

#include "Framework/Application.h"
#include "core/CFileData.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/IFileLocator.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "utils/GameUtils.h"

#include <climits>
#include <cstdio>
#include <cstring>

using Engine::Framework::IEntity;
using Game::Tutorial::ETutorialEvent;
using Game::Tutorial::ETutorialMask;
using namespace Game::Messages;

// LoadTutorial hands this pattern and the next one to snprintf as the format, with the level as
// the single argument, so each must keep exactly one integer placeholder.
const char* const TutorialManager::TUTORIAL_FILENAME = "tutorials/tutorial_%d.json";
const char* const TutorialManager::TUTORIAL_FILENAME_ABTEST = "tutorials/abts/level_qxm_1744/tutorial_%d.json";
const char* const TutorialManager::SCENE_FILENAME_KEY = "scene_filename";
const char* const TutorialManager::SCENE_FILENAME_LAYOUT_KEY = "scene_layout_filename";
const char* const TutorialManager::ORB_STATE_KEY = "orb_state";
const char* const TutorialManager::STATES_KEY = "states";
const char* const TutorialManager::NAME_KEY = "name";
const char* const TutorialManager::TRANSITIONS_KEY = "transitions";
const char* const TutorialManager::ACTION_KEY = "action";
const char* const TutorialManager::EVENT_KEY = "event";
const char* const TutorialManager::MASK_KEY = "mask";
// The value is a string in one of two forms: a decimal depth such as "3", or one of the REACTIVE_*
// names below. ParseTriggerInfo tells them apart.
const char* const TutorialManager::STARTING_DEPTH = "starting_depth";
const char* const TutorialManager::SCENE_TYPE_KEY = "scene_type";
const char* const TutorialManager::PARAMETERS_KEY = "parameters";
const char* const TutorialManager::COMMAND_KEY = "command";
const char* const TutorialManager::TYPE_KEY = "type";
const char* const TutorialManager::X_KEY = "x";
const char* const TutorialManager::Y_KEY = "y";
const char* const TutorialManager::WIDTH_KEY = "width";
const char* const TutorialManager::HEIGHT_KEY = "height";
const char* const TutorialManager::MASKS_KEY = "masks";
const char* const TutorialManager::REACTIVE_NO_SCORE_NAME_WATER = "no_score_water";
const char* const TutorialManager::REACTIVE_NO_SCORE_NAME_EMPTY = "no_score_empty";
const char* const TutorialManager::REACTIVE_SCORE_REACHED_NAME = "score_reached";
const char* const TutorialManager::REACTIVE_LOW_MOVES_NAME = "on_low_moves";
const char* const TutorialManager::REACTIVE_ORB_FULL_NAME = "on_fill_orb";
const char* const TutorialManager::ORB_STATE_DISABLE = "disable";
const char* const TutorialManager::ORB_STATE_FULL = "full";
const char* const TutorialManager::BOOSTER_ALLOW_LINEBLAST = "lineblast";
const char* const TutorialManager::BOOSTER_ALLOW_DYNAMITE = "dynamite";
const char* const TutorialManager::BOOSTER_ALLOW_FASTORB = "fastorb";

namespace
{
// A change of state runs the new state's "on_start" inside the action list that asked for it; a
// script whose states keep changing into each other from "on_start" stops at this depth, and one
// event changes state at most kMaxStateChanges times (lists of several changes would otherwise
// multiply at every depth).
constexpr int kMaxNesting = 16;
// Counted over the outermost event and everything nested in it. LaunchEvent sets the count back to
// zero only when it is entered from outside an action list.
constexpr int kMaxStateChanges = 64;

// A null on either side is a mismatch, even against another null. The converters rely on this: a
// key missing from the script matches no table entry and falls through to their NONE value.
bool Equal(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}
bool Equal(const CString& a, const char* b)
{
    // An absent value compares as the empty text.
    return std::strcmp(a.GetText() != nullptr ? a.GetText() : "", b != nullptr ? b : "") == 0;
}

// The string value of a key; any other JSON type counts as absent.
const char* StringOf(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr ? value->GetString() : nullptr;
}

// The value of a text's leading decimal digits; none give 0. Values beyond int saturate.
int LeadingInteger(const char* text)
{
    // The wider type holds the one step past int before the check below. value is at most INT_MAX
    // when a digit is added, so it reaches about 21 billion and cannot overflow.
    long long value = 0;
    for (const char* c = text; c != nullptr && *c >= '0' && *c <= '9'; ++c)
    {
        // "12" goes 0, 1, 12 and "7x" stops at 7. A sign is not a digit, so "-3" gives 0, which
        // callers then treat like any other number.
        value = value * 10 + (*c - '0');
        if (value > INT_MAX)
        {
            return INT_MAX;
        }
    }
    return static_cast<int>(value);
}

template <typename M> void Emit(unsigned long sender, const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(sender, message);
}

// Gives the log calls a pointer that is never null, since a null argument for %s is undefined in
// printf-style formatting.
const char* Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}
} // namespace

// The locator is kept as a plain pointer and not deleted here, so it must outlive the manager.
// With null, the application's own locator is looked up at each use.
TutorialManager::TutorialManager(IFileLocator* locator) : mLocator(locator) {}

// Defined in this file because destroying mParser needs the complete CJsonParser type, which is
// included above.
TutorialManager::~TutorialManager() = default;

void TutorialManager::LoadTutorial(int level)
{
    char name[128];
    if (GameUtils::IsInLevelsABTestGroup())
    {
        // The levels test's group has its own tutorials where the test ships one; elsewhere it
        // plays the normal tutorial.
        std::snprintf(name, sizeof(name), TUTORIAL_FILENAME_ABTEST, level);
        // Checked before parsing because ParseTutorialData drops the loaded script first and marks
        // the tutorial as absent if the file can't be found; it has no fallback of its own.
        if (TutorialFileExists(name))
        {
            ParseTutorialData(name);
            return;
        }
    }
    std::snprintf(name, sizeof(name), TUTORIAL_FILENAME, level);
    ParseTutorialData(name);
}

// Only locates the file, without opening or parsing it. The "res_output/" prefix and the choice of
// locator must stay the same as in ParseTutorialData, or the check would answer for a different
// file than the one loaded.
bool TutorialManager::TutorialFileExists(const char* fileName) const
{
    IFileLocator* locator = mLocator;
    if (locator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        locator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
    char path[512];
    std::snprintf(path, sizeof(path), "res_output/%s", fileName);
    char located[1024];
    return locator != nullptr && locator->Locate(path, located, sizeof(located));
}

// Empties the states first, then the root, and destroys the parser last, so no member is left
// pointing into a freed tree between the steps.
void TutorialManager::ReleaseScript()
{
    // The states point into the tree, so they go with it.
    mStates = CVector<State>();
    mRoot = nullptr;
    mParser.reset();
}

// Resets the trigger tables and run markers before touching the file, so a failed load can't start
// from the previous level's triggers. It sets mHasTutorial on both ways out, and that flag gates
// IsTutorialForScene, Ready and LaunchEvent.
void TutorialManager::ParseTutorialData(const char* fileName)
{
    // The bound is inclusive because mDepthArmed is indexed by the depth itself, 1 to kMaxDepth,
    // with slot 0 unused. mDepthState is indexed by depth - 1 instead.
    for (int depth = 0; depth <= kMaxDepth; ++depth)
    {
        mDepthArmed[depth] = false;
    }
    for (int& state : mDepthState)
    {
        state = 0;
    }
    for (int kind = 0; kind < kReactiveKinds; ++kind)
    {
        // A negative count means the kind has no state. ParseTriggerInfo raises it to 1 for the
        // kinds the script uses.
        mReactiveCount[kind] = -1;
        mReactiveState[kind] = 0;
    }
    mRunningDepth = -1;
    mCurrentDepth = -1;
    mReactive = -1;

    char path[512];
    std::snprintf(path, sizeof(path), "res_output/%s", fileName != nullptr ? fileName : "");
    ReleaseScript();

    IFileLocator* locator = mLocator;
    if (locator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        locator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
    char located[1024];
    CFileData file;
    // The order matters: located is filled only when Locate succeeds, and size and data mean
    // something only after LoadFile. On failure the old script is already released, so no states
    // remain.
    if (locator == nullptr || !locator->Locate(path, located, sizeof(located)) ||
        !file.LoadFile(located, true, false) || file.GetSize() == 0 || file.GetData() == nullptr)
    {
        mHasTutorial = false;
        return;
    }

    mParser = std::make_unique<Json::CJsonParser>();
    mCurrentState = 0;
    const bool whole = Json::CJsonReader::Read(*mParser, file.GetData(), static_cast<int>(file.GetSize()));
    // A tree from a failed read is not used: the root stays null, ParseScene does nothing and
    // ParseStates returns false, which leaves the level without a tutorial.
    mRoot = whole ? mParser->GetRoot() : nullptr;
    ParseScene();
    mHasTutorial = ParseStates();
}

// Copies out the settings that are present; a missing or non-string key leaves its member as it
// was.
void TutorialManager::ParseScene()
{
    if (mRoot == nullptr)
    {
        return;
    }
    if (const char* text = StringOf(*mRoot, SCENE_FILENAME_KEY))
    {
        mSceneFilename = text;
    }
    if (const char* text = StringOf(*mRoot, SCENE_FILENAME_LAYOUT_KEY))
    {
        mSceneLayoutFilename = text;
    }
    if (const char* text = StringOf(*mRoot, SCENE_TYPE_KEY))
    {
        mSceneType = text;
    }
    if (const char* text = StringOf(*mRoot, ORB_STATE_KEY))
    {
        mOrbState = text;
        // This emits a message during loading. It runs before the states are parsed, so the orb is
        // changed even if the script turns out to have no "states" key.
        ParseOrbState(text);
    }
}

void TutorialManager::ParseOrbState(const char* text)
{
    if (Equal(text, ORB_STATE_DISABLE))
    {
        Emit(0, GameBoard::OrbForceDisable());
    }
    else if (Equal(text, ORB_STATE_FULL))
    {
        Emit(0, GameBoard::SetOrbFullPower());
    }
}

// The result becomes mHasTutorial. A missing "states" key gives false, while a value that is not
// an array gives true with an empty list; CreateMasks and LaunchEvent then stop at their range
// checks.
bool TutorialManager::ParseStates()
{
    mStates = CVector<State>();
    if (mRoot == nullptr)
    {
        return false;
    }
    const Json::CJsonNode* states = mRoot->GetObjectValue(STATES_KEY);
    if (states == nullptr)
    {
        return false;
    }
    if (!states->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return true;
    }
    for (const Json::CJsonNode* element : states->GetArrayElements())
    {
        if (element == nullptr || element->IsType(Json::CJsonNode::TYPE_NULL))
        {
            continue;
        }
        State state;
        // The index passed is the place the state is about to take in mStates, not its place in
        // the JSON array. With [null, A, B], A gets 0 and B gets 1. ParseTriggerInfo stores this
        // index, so the push must follow directly.
        ParseState(*element, state, mStates.GetSize());
        mStates.PushBack(std::move(state));
    }
    return true;
}

// An element that is not an object leaves the state empty, yet ParseStates still adds it, so it
// takes up an index. The name, masks and transitions are each optional.
void TutorialManager::ParseState(const Json::CJsonNode& node, State& state, int index)
{
    if (!node.IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    state.name = StringOf(node, NAME_KEY);
    if (const char* trigger = StringOf(node, STARTING_DEPTH))
    {
        ParseTriggerInfo(trigger, index);
    }
    if (const Json::CJsonNode* transitions = node.GetObjectValue(TRANSITIONS_KEY))
    {
        ParseTransitions(*transitions, state);
    }
    if (const Json::CJsonNode* masks = node.GetObjectValue(MASKS_KEY))
    {
        ParseMasks(*masks, state);
    }
}

void TutorialManager::ParseTriggerInfo(const char* text, int index)
{
    // The order of this table defines the kind numbers that SetReactive takes: 0 for
    // no_score_water up to 4 for on_fill_orb. Reordering it would change which state a caller's
    // number starts.
    const char* const reactive[kReactiveKinds] = {REACTIVE_NO_SCORE_NAME_WATER, REACTIVE_NO_SCORE_NAME_EMPTY,
                                                  REACTIVE_SCORE_REACHED_NAME, REACTIVE_LOW_MOVES_NAME,
                                                  REACTIVE_ORB_FULL_NAME};
    for (int kind = 0; kind < kReactiveKinds; ++kind)
    {
        if (Equal(text, reactive[kind]))
        {
            // One is enough for a single start: SetReactive lowers it to 0, which still counts as
            // armed, and the next call for the same kind lowers it to -1.
            mReactiveCount[kind] = 1;
            mReactiveState[kind] = index;
            return;
        }
    }
    // Text that is neither a reactive name nor a number gives 0 here, fails the range check and
    // arms nothing.
    const int depth = LeadingInteger(text);
    if (depth >= 1 && depth <= kMaxDepth)
    {
        // "3" on the state with index 1 sets mDepthState[2] to 1 and mDepthArmed[3] to true. If
        // two states name the same depth, the later one replaces the earlier.
        mDepthState[depth - 1] = index;
        mDepthArmed[depth] = true;
    }
}

void TutorialManager::ParseTransitions(const Json::CJsonNode& node, State& state)
{
    if (!node.IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    for (const Json::CJsonNode* element : node.GetArrayElements())
    {
        if (element == nullptr || element->IsType(Json::CJsonNode::TYPE_NULL))
        {
            continue;
        }
        Transition transition;
        ParseTransition(*element, transition);
        state.transitions.PushBack(std::move(transition));
    }
}

void TutorialManager::ParseTransition(const Json::CJsonNode& node, Transition& transition)
{
    if (!node.IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    // An unknown or missing event name becomes EVENT_NONE, so the transition is kept but stays
    // idle unless that very event is launched.
    transition.event = ConvertEventStringToEvent(StringOf(node, EVENT_KEY));
    transition.mask = StringOf(node, MASK_KEY);
    if (const Json::CJsonNode* actions = node.GetObjectValue(ACTION_KEY))
    {
        ParseActions(*actions, transition);
    }
}

void TutorialManager::ParseActions(const Json::CJsonNode& node, Transition& transition)
{
    if (!node.IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    for (const Json::CJsonNode* element : node.GetArrayElements())
    {
        if (element == nullptr || element->IsType(Json::CJsonNode::TYPE_NULL))
        {
            continue;
        }
        Action action;
        ParseAction(*element, action);
        transition.actions.PushBack(std::move(action));
    }
}

void TutorialManager::ParseAction(const Json::CJsonNode& node, Action& action)
{
    if (!node.IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    action.command = StringOf(node, COMMAND_KEY);
    const Json::CJsonNode* parameters = node.GetObjectValue(PARAMETERS_KEY);
    if (parameters == nullptr || !parameters->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    // Parameters that are not strings are dropped and the later ones move up, so positions refer
    // to the strings alone. ExecuteAction checks the count before a command reads them.
    for (const Json::CJsonNode* element : parameters->GetArrayElements())
    {
        if (element != nullptr && element->GetString() != nullptr)
        {
            action.parameters.PushBack(element->GetString());
        }
    }
}

void TutorialManager::ParseMasks(const Json::CJsonNode& node, State& state)
{
    if (!node.IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    for (const Json::CJsonNode* element : node.GetArrayElements())
    {
        if (element == nullptr || element->IsType(Json::CJsonNode::TYPE_NULL))
        {
            continue;
        }
        Mask mask;
        ParseMask(*element, mask);
        state.masks.PushBack(std::move(mask));
    }
}

void TutorialManager::ParseMask(const Json::CJsonNode& node, Mask& mask)
{
    if (!node.IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    mask.type = ConvertTypeStringToType(StringOf(node, TYPE_KEY));
    mask.name = StringOf(node, NAME_KEY);
    ParseMaskType(node, mask);
}

// Collects the coordinates as text in a fixed order: x, y, then width and height for a group.
// CreateMasks reads them by position. A missing key shortens the list instead of leaving a gap,
// and the size check there then rejects the mask. Mask types without cells get no parameters.
void TutorialManager::ParseMaskType(const Json::CJsonNode& node, Mask& mask)
{
    const char* const cellKeys[] = {X_KEY, Y_KEY};
    const char* const groupKeys[] = {X_KEY, Y_KEY, WIDTH_KEY, HEIGHT_KEY};
    auto append = [&](const char* const* keys, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (const char* value = StringOf(node, keys[i]))
            {
                mask.params.PushBack(value);
            }
        }
    };
    if (mask.type == Game::Tutorial::MASK_CELL_GROUP)
    {
        append(groupKeys, 4);
    }
    else if (mask.type == Game::Tutorial::MASK_CELL || mask.type == Game::Tutorial::MASK_CIRCLE)
    {
        append(cellKeys, 2);
    }
}

ETutorialEvent TutorialManager::ConvertEventStringToEvent(const char* text)
{
    if (Equal(text, "on_click"))
    {
        return Game::Tutorial::EVENT_ON_CLICK;
    }
    if (Equal(text, "on_booster_selected"))
    {
        return Game::Tutorial::EVENT_ON_BOOSTER_SELECTED;
    }
    if (Equal(text, "on_animation_finished"))
    {
        return Game::Tutorial::EVENT_ON_ANIMATION_FINISHED;
    }
    if (Equal(text, "on_pattern_removed"))
    {
        return Game::Tutorial::EVENT_ON_PATTERN_REMOVED;
    }
    if (Equal(text, "on_start"))
    {
        return Game::Tutorial::EVENT_ON_START;
    }
    return Game::Tutorial::EVENT_NONE;
}

// Several names may share a type: "jewel" is read as a cell and "group" as a cell group. An
// unknown name gives MASK_NONE, which CreateMasks passes over.
ETutorialMask TutorialManager::ConvertTypeStringToType(const char* text)
{
    static const struct
    {
        const char* name;
        ETutorialMask type;
    } kTypes[] = {
        {"start_gate", Game::Tutorial::MASK_START_GATE},
        {"exit_gate", Game::Tutorial::MASK_EXIT_GATE},
        {"cell", Game::Tutorial::MASK_CELL},
        {"jewel", Game::Tutorial::MASK_CELL},
        {"circle", Game::Tutorial::MASK_CIRCLE},
        {"cell_group", Game::Tutorial::MASK_CELL_GROUP},
        {"group", Game::Tutorial::MASK_CELL_GROUP},
        {"hud_goal", Game::Tutorial::MASK_HUD_GOAL},
        {"hud_score_bar", Game::Tutorial::MASK_HUD_SCORE_BAR},
        {"hud_moves", Game::Tutorial::MASK_HUD_MOVES},
        {"hud_orb", Game::Tutorial::MASK_HUD_ORB},
        {"hud_booster_accept", Game::Tutorial::MASK_HUD_BOOSTER_ACCEPT},
        {"hud_booster_lineblast", Game::Tutorial::MASK_HUD_BOOSTER_LINEBLAST},
        {"hud_booster_dynamite", Game::Tutorial::MASK_HUD_BOOSTER_DYNAMITE},
        {"popup_booster_fastorb", Game::Tutorial::MASK_POPUP_BOOSTER_FASTORB},
        {"play_map_btn", Game::Tutorial::MASK_PLAY_MAP_BUTTON},
    };
    for (const auto& entry : kTypes)
    {
        if (Equal(text, entry.name))
        {
            return entry.type;
        }
    }
    return Game::Tutorial::MASK_NONE;
}

// More than a query: on the game board it also sets mCurrentState to the state to start in, so it
// has to run after SetCurrentDepth or SetReactive and before Ready.
bool TutorialManager::IsTutorialForScene(const ESceneState& scene)
{
    if (!mHasTutorial)
    {
        return false;
    }
    const bool board = Equal(mSceneType, "gameboard");
    const bool both = Equal(mSceneType, "both");
    if ((board || both) && scene == SCENE_GAMEBOARD)
    {
        int start = -1;
        // An armed depth wins over a reactive trigger. At depth 3 the flag is mDepthArmed[3] and
        // the state is mDepthState[2]. Once CancelCurrentTutorial has disarmed that depth, the
        // reactive branch gets its chance.
        if (mCurrentDepth >= 1 && mCurrentDepth <= kMaxDepth && mDepthArmed[mCurrentDepth])
        {
            start = mDepthState[mCurrentDepth - 1];
        }
        else if (mReactive >= 0 && mReactive < kReactiveKinds && mReactiveCount[mReactive] >= 0)
        {
            start = mReactiveState[mReactive];
        }
        // Neither trigger applies, so mCurrentState is left alone and the board runs without a
        // tutorial.
        if (start < 0)
        {
            return false;
        }
        mCurrentState = start;
        return true;
    }
    if (both || Equal(mSceneType, "voyramap"))
    {
        return scene == SCENE_VOYRA_MAP;
    }
    return false;
}

// A depth out of range is ignored and the last valid one stays. After a load the depth is -1, so
// until this is called only a reactive kind can start a board tutorial.
void TutorialManager::SetCurrentDepth(int depth)
{
    if (depth >= 1 && depth <= kMaxDepth)
    {
        mCurrentDepth = depth;
    }
}

// Accepts -1 to clear the trigger. Other values outside the table are refused here, because the
// kind is used below as an array index.
void TutorialManager::SetReactive(int kind)
{
    if (kind < -1 || kind >= kReactiveKinds)
    {
        ZV_LOG_WARNING("tutorial", "reactive kind %d ignored", kind);
        return;
    }
    mReactive = kind;
    // The count goes 1, 0, -1 over two calls for one kind. IsTutorialForScene accepts 0 but not
    // -1, so the first call lets the tutorial start and a second one no longer does. Counts
    // already below zero are not lowered further.
    if (kind >= 0 && mReactiveCount[kind] >= 0)
    {
        --mReactiveCount[kind];
    }
}

// Shows the masks of the state IsTutorialForScene chose and remembers the depth as running, so
// that CancelCurrentTutorial knows which one to disarm. It doesn't launch on_start; that event has
// to come from the caller.
void TutorialManager::Ready(const IEntity& tutorialEntity)
{
    if (!mHasTutorial)
    {
        return;
    }
    CreateMasks(tutorialEntity);
    mRunningDepth = mCurrentDepth;
}

// Disarms the depth that was running, so it can't start again until a script is loaded. With no
// running depth only the flags are reset. The script itself stays loaded.
void TutorialManager::CancelCurrentTutorial()
{
    mBlocked = false;
    if (mRunningDepth >= 1 && mRunningDepth <= kMaxDepth)
    {
        mDepthArmed[mRunningDepth] = false;
    }
    mRunningDepth = -1;
    mReactive = -1;
}

// Emits one CreateBoxMask per usable mask of the current state, under the tutorial entity's id. An
// index outside the list, as with an empty script, emits nothing.
void TutorialManager::CreateMasks(const IEntity& tutorialEntity)
{
    if (mCurrentState < 0 || mCurrentState >= mStates.GetSize())
    {
        return;
    }
    const State& state = mStates[mCurrentState];
    for (const Mask& mask : state.masks)
    {
        if (mask.type == Game::Tutorial::MASK_NONE)
        {
            continue;
        }
        Tutorial::CreateBoxMask request;
        request.maskKind = mask.type;
        request.name = mask.name;
        if (mask.type == Game::Tutorial::MASK_CELL || mask.type == Game::Tutorial::MASK_CIRCLE ||
            mask.type == Game::Tutorial::MASK_CELL_GROUP)
        {
            const int needed = mask.type == Game::Tutorial::MASK_CELL_GROUP ? 4 : 2;
            // The parameters are read by position, so an incomplete list can't be used in part: a
            // group with x, y and width but no height has 3 of 4 values and is skipped whole.
            if (mask.params.GetSize() < needed)
            {
                ZV_LOG_WARNING("tutorial", "state \"%s\": mask \"%s\" lacks its cells, skipped", Text(state.name),
                               Text(mask.name));
                continue;
            }
            request.x = LeadingInteger(mask.params[0]);
            request.y = LeadingInteger(mask.params[1]);
            if (needed == 4)
            {
                request.width = LeadingInteger(mask.params[2]);
                request.height = LeadingInteger(mask.params[3]);
            }
        }
        Emit(tutorialEntity.GetId(), request);
    }
}

void TutorialManager::LaunchEvent(ETutorialEvent event, IEntity& tutorialEntity)
{
    LaunchEvent(event, tutorialEntity, nullptr);
}

// Runs the matching transitions of the current state in script order; several may fire for one
// event. The walk holds a reference into mStates, so nothing that an action sets off may load
// another script before it ends.
void TutorialManager::LaunchEvent(ETutorialEvent event, IEntity& tutorialEntity, const char* maskName)
{
    if (!mHasTutorial || mCurrentState < 0 || mCurrentState >= mStates.GetSize())
    {
        return;
    }
    if (mNesting == 0)
    {
        mStateChanges = 0;
    }
    // The state the event arrived in; an action that changes state does not change the walk.
    const State& state = mStates[mCurrentState];
    for (const Transition& transition : state.transitions)
    {
        if (transition.event != event)
        {
            continue;
        }
        // Events other than clicks ignore the mask. For a click, "_any" needs some mask to have
        // been hit, a plain name needs that mask, and "_anywhere" fires even when maskName is
        // null.
        const bool fires = event != Game::Tutorial::EVENT_ON_CLICK ||
                           (maskName != nullptr && Equal(transition.mask, "_any")) ||
                           (maskName != nullptr && Equal(transition.mask, maskName)) ||
                           Equal(transition.mask, "_anywhere");
        if (fires)
        {
            ExecuteTransition(transition, tutorialEntity);
        }
    }
}

// The whole list runs in order, including the actions that follow a change_state; by then the new
// state's on_start actions have already run.
void TutorialManager::ExecuteTransition(const Transition& transition, IEntity& tutorialEntity)
{
    for (const Action& action : transition.actions)
    {
        ExecuteAction(action, tutorialEntity);
    }
}

// Matches the command by name and checks its parameter count before anything indexes the list. An
// unknown command is ignored without a log entry.
void TutorialManager::ExecuteAction(const Action& action, IEntity& tutorialEntity)
{
    const int count = action.parameters.GetSize();
    auto needs = [&](int wanted)
    {
        if (count >= wanted)
        {
            return true;
        }
        ZV_LOG_WARNING("tutorial", "command \"%s\" needs %d parameter(s), has %d: skipped", Text(action.command),
                       wanted, count);
        return false;
    };
    if (Equal(action.command, "change_state"))
    {
        if (!needs(1))
        {
            return;
        }
        // Nesting levels 0 to 15 pass and level 16 is refused. The second limit covers width: with
        // two changes in every on_start the number would double per level, to 65536 at the
        // sixteenth, while this stops after 64.
        if (mNesting >= kMaxNesting || mStateChanges >= kMaxStateChanges)
        {
            ZV_LOG_WARNING("tutorial", "change_state to \"%s\" nested %d deep, %d changes in one event: stopped",
                           action.parameters[0], mNesting, mStateChanges);
            return;
        }
        ++mStateChanges;
        // The first state with the name wins, so a later one with the same name can't be reached
        // through this command.
        for (int i = 0; i < mStates.GetSize(); ++i)
        {
            if (Equal(mStates[i].name, action.parameters[0]))
            {
                mCurrentState = i;
                break;
            }
        }
        // The reset goes out before the new masks are requested, so that it applies to the old
        // state's masks and not to those just asked for. The on_start actions come last and find
        // both done.
        Emit(tutorialEntity.GetId(), Tutorial::ResetTutorial());
        CreateMasks(tutorialEntity);
        // Raised around the launch so that the nested LaunchEvent keeps the running change count,
        // and lowered afterwards so that the next outside event starts from zero.
        ++mNesting;
        LaunchEvent(Game::Tutorial::EVENT_ON_START, tutorialEntity, nullptr);
        --mNesting;
    }
    else if (Equal(action.command, "play_animation"))
    {
        if (needs(2))
        {
            ExecuteCommandPlayAnimation(action, tutorialEntity);
        }
    }
    else if (Equal(action.command, "hide"))
    {
        if (needs(1))
        {
            ExecuteCommandHide(action, tutorialEntity);
        }
    }
    else if (Equal(action.command, "show"))
    {
        if (needs(1))
        {
            ExecuteCommandShow(action, tutorialEntity);
        }
    }
    else if (Equal(action.command, "_exit"))
    {
        Emit(0, Tutorial::TutorialExit());
    }
    else if (Equal(action.command, "block"))
    {
        // "win_condition" is the only argument acted on; another one is passed over silently.
        if (needs(1) && Equal(action.parameters[0], "win_condition"))
        {
            Tutorial::BlockProxyMessages block;
            block.type = Tutorial::ProxyMessage::EndOfGameCheck;
            Emit(0, block);
        }
    }
    else if (Equal(action.command, "booster_allow"))
    {
        if (needs(1))
        {
            ExecuteCommandBoosterAllow(action);
        }
    }
}

void TutorialManager::ExecuteCommandPlayAnimation(const Action& action, IEntity& tutorialEntity)
{
    if (tutorialEntity.IsAlive())
    {
        // The helper takes the script's second parameter before its first, so the two are swapped
        // here on purpose of its signature.
        GameUtils::PlayAnimationForChildren1(tutorialEntity, action.parameters[1], action.parameters[0]);
    }
}

void TutorialManager::ExecuteCommandHide(const Action& action, IEntity& tutorialEntity)
{
    GameUtils::SetObjectVisible1(tutorialEntity, action.parameters[0], false);
}

void TutorialManager::ExecuteCommandShow(const Action& action, IEntity& tutorialEntity)
{
    GameUtils::SetObjectVisible1(tutorialEntity, action.parameters[0], true);
}

// Translates the script's booster name into a game constant. An unknown name returns before the
// emit, so no message with an unset booster goes out.
void TutorialManager::ExecuteCommandBoosterAllow(const Action& action)
{
    using namespace Game::BoosterConstants;
    const char* which = action.parameters[0];
    Tutorial::BoosterAllow allow;
    if (Equal(which, BOOSTER_ALLOW_LINEBLAST))
    {
        allow.booster = BOOSTER_FOUR_WAY_LINE_BLAST;
    }
    else if (Equal(which, BOOSTER_ALLOW_DYNAMITE))
    {
        allow.booster = BOOSTER_DYNAMITE;
    }
    else if (Equal(which, BOOSTER_ALLOW_FASTORB))
    {
        allow.booster = BOOSTER_FASTER_ORB;
    }
    else
    {
        return;
    }
    Emit(0, allow);
}
