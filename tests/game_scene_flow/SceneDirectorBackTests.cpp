// The back key and leaving a level.
#include "SceneFlowHarness.h"
#include "scenes/director/ITutorialGate.h"

using namespace SceneFlowTest;

namespace
{
// Both answers are plain fields, so a test can switch them between two presses of the back key.
// With the defaults nothing is blocked and a question about a real scene gets false.
class FakeTutorial : public Game::ITutorialGate
{
public:
    bool IsInputBlockedByTutorial() const override { return blocked; }
    bool IsTutorialForScene(ESceneState state) const override { return state == boardTutorial; }
    bool blocked = false;
    ESceneState boardTutorial = SCENE_NONE;
};

class SceneDirectorBack : public Harness
{
protected:
    // Runs one frame past the title screen because the last queued scene loads only then, and Take
    // drops the trace so far, so a test sees just what it causes itself. The ASSERT returns from
    // this helper alone; the calling test carries on after a failure.
    void Boot(bool lowMemory)
    {
        Start(lowMemory);
        ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
        Frame();
        Take();
    }
    // Waits for a state that the director reaches by itself: asking for SCENE_LOAD_GAMEBOARD, for
    // instance, ends in SCENE_GAMEBOARD some frames later.
    void GoTo(ESceneState first, ESceneState last)
    {
        Send(Director::ChangeScene{first, {}});
        ASSERT_GT(FramesUntil(last), 0);
        Frame();
        Take();
    }
    // Runs no frame, so the caller can look at the state the message itself leaves behind.
    void BackKey() { Send(Director::ChangeScene{SCENE_BACK_KEY, {}}); }

    // The three texts of the yes/no popup last created.
    std::vector<std::string> YesNoTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& [name, parameters] : Created())
        {
            if (name == "YesNoPopup")
            {
                // A later popup of the same name replaces the texts of an earlier one. With no
                // such popup the result is empty.
                texts.clear();
                for (std::size_t i = 0; i < parameters.size(); ++i)
                {
                    // GetParameter gives null for a parameter of another type; the marker text
                    // then shows up in the comparison instead of a crash.
                    const auto* text = Engine::Common::GetParameter<Engine::Common::String>(parameters, i);
                    texts.emplace_back(text != nullptr ? text->mValue.GetText() : "<not a text>");
                }
            }
        }
        return texts;
    }
};
} // namespace

TEST_F(SceneDirectorBack, BackKeyAsksToQuitOnTheTitleScreenAndTheBoard)
{
    struct SCase
    {
        ESceneState first;
        ESceneState screen;
        std::vector<std::string> texts;
    };
    const SCase cases[] = {
        {SCENE_MAIN_SCREEN, SCENE_MAIN_SCREEN, {"QuittingFromMainMenu", "quit_game_header", "quitting_from_mainmenu_m"}},
        {SCENE_LOAD_GAMEBOARD, SCENE_GAMEBOARD, {"QuittingFromBoard", "quit_header", "quitting_from_gameboard_m"}},
    };
    for (const SCase& test : cases)
    {
        Boot(false);
        // The title screen is where Boot ends, so its row has nowhere to go.
        if (test.first != test.screen)
        {
            GoTo(test.first, test.screen);
        }
        BackKey();
        EXPECT_EQ(Director()->GetCurrentState(), test.screen) << "the back key never becomes the current state";
        EXPECT_EQ(Stack(), (std::vector<int>{47}));
        // The popup is on the stack at once, but its scene, which holds the texts, is created in
        // the next frame.
        Frame();
        EXPECT_EQ(YesNoTexts(), test.texts);
        // Called by hand so that the next row boots a new director. gtest calls it again after the
        // body, so it has to cope with a second call.
        TearDown();
    }
}

TEST_F(SceneDirectorBack, BackKeyOnTheMapGoesToTheTitleScreen)
{
    struct SCase
    {
        bool lowMemory;
        std::vector<int> states;
    };
    // The first state is read before any frame: 11 is SCENE_GO_BACK, current as soon as the key is
    // sent. The low-memory device then passes the two title loading steps, 8 and 9, before 10.
    const SCase cases[] = {{false, {11, 10}}, {true, {11, 8, 9, 10}}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.lowMemory ? "low memory" : "ordinary");
        Boot(test.lowMemory);
        GoTo(SCENE_LOAD_VOYRA_MAP, SCENE_VOYRA_MAP);
        BackKey();
        std::vector<int> states{Director()->GetCurrentState()};
        // The size limit ends the loop if the title screen never comes, and the comparison then
        // shows the states that were passed.
        while (Director()->GetCurrentState() != SCENE_MAIN_SCREEN && states.size() < 8)
        {
            Frame();
            states.push_back(Director()->GetCurrentState());
        }
        EXPECT_EQ(states, test.states);
        EXPECT_EQ(Director()->GetPreviousState(), test.lowMemory ? SCENE_LOAD_MAIN_SCREEN_PART_2 : SCENE_GO_BACK);
        TearDown();
    }
}

TEST_F(SceneDirectorBack, LeavingTheMapWhilePopupsLoadStaysThere)
{
    Boot(false);
    GoTo(SCENE_LOAD_VOYRA_MAP, SCENE_VOYRA_MAP);
    // No frame follows, so this popup is still loading when the request to leave arrives.
    OpenPopup(SCENE_LAUNCH_POPUP_REFILL_LIVES);
    Send(Director::ChangeScene{SCENE_GO_BACK, {}});
    // The state to go to next is the map itself, so the frame below comes back to it instead of
    // going on to the title screen.
    EXPECT_EQ(Director()->GetPendingState(), SCENE_VOYRA_MAP);
    OpenPopup(SCENE_LAUNCH_POPUP_YES_NO); // dropped while the director is leaving
    EXPECT_EQ(Stack(), (std::vector<int>{34}));
    Frame();
    EXPECT_EQ(Director()->GetCurrentState(), SCENE_VOYRA_MAP);
}

TEST_F(SceneDirectorBack, LeavingTheBoardLosesTheLevelAndOpensTheLosePopupOnTheMap)
{
    Boot(false);
    GoTo(SCENE_LOAD_GAMEBOARD, SCENE_GAMEBOARD);
    Send(Director::ChangeScene{SCENE_GO_BACK, {}});
    // The order is part of the check: the level ends before the map is asked for (14), and the
    // lose popup (27) is requested after that, while the map is still to come.
    EXPECT_EQ(Take({"EndGame", "ChangeScene", "OpenPopup", "PopupOpened"}),
              (std::vector<std::string>{"ChangeScene 11", "EndGameBecauseOfLeaveSettingsButton", "ChangeScene 14", "OpenPopup 27",
                                        "PopupOpened 27"}));
    EXPECT_EQ(Stack(), (std::vector<int>{27}));
    ASSERT_GT(FramesUntil(SCENE_VOYRA_MAP), 0);
    ASSERT_FALSE(Created().empty());
    // The full scenes were created at boot, so the popup is the newest entry.
    const auto& lose = Created().back();
    EXPECT_EQ(lose.first, "LoosePopupScene");
    ASSERT_EQ(lose.second.size(), 2u);
    EXPECT_TRUE(Engine::Common::GetParameter<bool>(lose.second, 0)->mValue);
    EXPECT_FALSE(Engine::Common::GetParameter<bool>(lose.second, 1)->mValue);
}

TEST_F(SceneDirectorBack, TutorialHoldsTheBackKey)
{
    FakeTutorial tutorial;
    Boot(false);
    ASSERT_TRUE(Engine::Common::Singleton<Game::ITutorialGate*>::Inject(&tutorial));
    GoTo(SCENE_LOAD_VOYRA_MAP, SCENE_VOYRA_MAP);
    // Two separate reasons hold the key: input blocked as a whole, and further down a tutorial for
    // the board, which counts even though the map is showing. They are set one at a time so that
    // each is seen to be enough.
    tutorial.blocked = true;
    BackKey();
    Frame();
    EXPECT_EQ(Director()->GetCurrentState(), SCENE_VOYRA_MAP);
    tutorial.blocked = false;
    tutorial.boardTutorial = SCENE_GAMEBOARD;
    BackKey();
    Frame();
    EXPECT_EQ(Director()->GetCurrentState(), SCENE_VOYRA_MAP);
    tutorial.boardTutorial = SCENE_NONE;
    BackKey();
    EXPECT_EQ(Director()->GetCurrentState(), SCENE_GO_BACK);
    // The singleton points at a local object, so it is cleared before that object goes. An ASSERT
    // added above in this body would return early and skip this line.
    Engine::Common::Internal::SingletonHolder<Game::ITutorialGate*>::ms_instance = nullptr;
}
