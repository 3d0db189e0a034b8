#pragma once

#include "Common/Singleton.h"
#include "Framework/IEntity.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "scenes/SceneStates.h"
#include "tutorial/ITutorialLoader.h"
#include "tutorial/TutorialTypes.h"

#include <memory>

class IFileLocator;
namespace Json
{
class CJsonParser;
class CJsonNode;
} // namespace Json

// The one tutorial service: it loads a level's tutorial script, answers whether a tutorial is due
// for a scene, runs the script's transitions and actions, and holds the flag that blocks the board's
// input while a tutorial opens. It neither draws nor reads input; the tutorial scene reports the
// events and the tutorial flow component decides when the scene opens.
class TutorialManager : public Game::ITutorialLoader
{
public:
    static const char* const TUTORIAL_FILENAME;
    static const char* const TUTORIAL_FILENAME_ABTEST;
    static const char* const SCENE_FILENAME_KEY;
    static const char* const SCENE_FILENAME_LAYOUT_KEY;
    static const char* const ORB_STATE_KEY;
    static const char* const STATES_KEY;
    static const char* const NAME_KEY;
    static const char* const TRANSITIONS_KEY;
    static const char* const ACTION_KEY;
    static const char* const EVENT_KEY;
    static const char* const MASK_KEY;
    static const char* const STARTING_DEPTH;
    static const char* const SCENE_TYPE_KEY;
    static const char* const PARAMETERS_KEY;
    static const char* const COMMAND_KEY;
    static const char* const TYPE_KEY;
    static const char* const X_KEY;
    static const char* const Y_KEY;
    static const char* const WIDTH_KEY;
    static const char* const HEIGHT_KEY;
    static const char* const MASKS_KEY;
    static const char* const REACTIVE_NO_SCORE_NAME_WATER;
    static const char* const REACTIVE_NO_SCORE_NAME_EMPTY;
    static const char* const REACTIVE_SCORE_REACHED_NAME;
    static const char* const REACTIVE_LOW_MOVES_NAME;
    static const char* const REACTIVE_ORB_FULL_NAME;
    static const char* const ORB_STATE_DISABLE;
    static const char* const ORB_STATE_FULL;
    static const char* const BOOSTER_ALLOW_LINEBLAST;
    static const char* const BOOSTER_ALLOW_DYNAMITE;
    static const char* const BOOSTER_ALLOW_FASTORB;

    static constexpr int kMaxDepth = 10;
    static constexpr int kReactiveKinds = 5;

    struct Action
    {
        CString command;
        CVector<const char*> parameters; // into the parsed tree
    };
    struct Mask
    {
        Game::Tutorial::ETutorialMask type = Game::Tutorial::MASK_NONE;
        CString name;
        CVector<const char*> params; // into the parsed tree: x, y (cells) or x, y, width, height (groups)
    };
    struct Transition
    {
        Game::Tutorial::ETutorialEvent event = Game::Tutorial::EVENT_NONE;
        CString mask;
        CVector<Action> actions;
    };
    struct State
    {
        CString name;
        CVector<Transition> transitions;
        CVector<Mask> masks;
    };

    // The manager of the running game, or null before start-up made it.
    static TutorialManager* Get() { return Engine::Common::Singleton<TutorialManager*>::Get(); }

    // Scripts are found through the locator (the application's when none is given).
    explicit TutorialManager(IFileLocator* locator = nullptr);
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Reads the level's script (the A/B-test group's copy for players in the levels group, where
    // that copy exists).
    void LoadTutorial(int level) override;
    // Reads the script of a file name, looked up as "res_output/<name>".
    void ParseTutorialData(const char* fileName);

    bool HasLevelATutorial() const { return mHasTutorial; }
    // Whether the loaded tutorial runs in the scene; for the board it also picks the start state
    // from the current depth or, failing that, the pending reactive kind.
    bool IsTutorialForScene(const ESceneState& scene);
    // The board depth 1 to 10; other values are ignored.
    void SetCurrentDepth(int depth);
    // The pending reactive kind 0 to 4, or -1 for none; each report of a kind uses up one run.
    void SetReactive(int kind);
    // The tutorial scene is up: its boxes are asked for and the running depth is recorded.
    void Ready(const Engine::Framework::IEntity& tutorialEntity);
    void LaunchEvent(Game::Tutorial::ETutorialEvent event, Engine::Framework::IEntity& tutorialEntity);
    void LaunchEvent(Game::Tutorial::ETutorialEvent event, Engine::Framework::IEntity& tutorialEntity,
                     const char* maskName);
    // The running tutorial ended: input is unblocked and its depth does not start it again.
    void CancelCurrentTutorial();
    bool IsInputBlockedByTutorial() const { return mBlocked; }
    void SetBlocked(bool blocked) { mBlocked = blocked; }

    // What the script loaded.
    const CString& GetSceneFilename() const { return mSceneFilename; }
    const CString& GetSceneLayoutFilename() const { return mSceneLayoutFilename; }
    const CString& GetSceneType() const { return mSceneType; }
    const CString& GetOrbState() const { return mOrbState; }
    const CVector<State>& GetStates() const { return mStates; }
    int GetCurrentState() const { return mCurrentState; }

    static Game::Tutorial::ETutorialEvent ConvertEventStringToEvent(const char* text);
    static Game::Tutorial::ETutorialMask ConvertTypeStringToType(const char* text);

private:
    // Whether "res_output/<name>" is found by the locator.
    bool TutorialFileExists(const char* fileName) const;

    void ParseScene();
    void ParseOrbState(const char* text);
    bool ParseStates();
    void ParseState(const Json::CJsonNode& node, State& state, int index);
    void ParseTriggerInfo(const char* text, int index);
    void ParseTransitions(const Json::CJsonNode& node, State& state);
    void ParseTransition(const Json::CJsonNode& node, Transition& transition);
    void ParseActions(const Json::CJsonNode& node, Transition& transition);
    void ParseAction(const Json::CJsonNode& node, Action& action);
    void ParseMasks(const Json::CJsonNode& node, State& state);
    void ParseMask(const Json::CJsonNode& node, Mask& mask);
    void ParseMaskType(const Json::CJsonNode& node, Mask& mask);
    void CreateMasks(const Engine::Framework::IEntity& tutorialEntity);
    void ExecuteTransition(const Transition& transition, Engine::Framework::IEntity& tutorialEntity);
    void ExecuteAction(const Action& action, Engine::Framework::IEntity& tutorialEntity);
    void ExecuteCommandPlayAnimation(const Action& action, Engine::Framework::IEntity& tutorialEntity);
    void ExecuteCommandHide(const Action& action, Engine::Framework::IEntity& tutorialEntity);
    void ExecuteCommandShow(const Action& action, Engine::Framework::IEntity& tutorialEntity);
    void ExecuteCommandBoosterAllow(const Action& action);
    void ReleaseScript();

    IFileLocator* mLocator = nullptr;

    bool mHasTutorial = false;
    bool mDepthArmed[kMaxDepth + 1] = {}; // indexed by depth 1 to 10; slot 0 unused
    int mDepthState[kMaxDepth] = {};      // indexed by depth - 1
    short mReactiveCount[kReactiveKinds] = {-1, -1, -1, -1, -1};
    int mReactiveState[kReactiveKinds] = {};
    std::unique_ptr<Json::CJsonParser> mParser;
    Json::CJsonNode* mRoot = nullptr;
    CString mSceneFilename;
    CString mSceneLayoutFilename;
    CString mSceneType;
    CString mOrbState;
    CVector<State> mStates;
    int mCurrentState = 0;
    int mRunningDepth = -1;
    int mCurrentDepth = -1;
    int mReactive = -1;
    bool mBlocked = false;
    int mNesting = 0;      // change_state runs nested in the action list that asked for it
    int mStateChanges = 0; // in the event being run
};
