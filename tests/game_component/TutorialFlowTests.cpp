// The tutorial flow on the components-manager entity, over a real tutorial manager reading its
// script from a temporary folder: when the tutorial scene is asked for, and the end-of-game checks
// it forwards or holds back.

#include "GameFlowHarness.h"

#include "component/TutorialFlowComponentLogic.h"
#include "core/CMultiPathFileLocator.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "testsupport/CTempFolder.h"
#include "tutorial/TutorialManager.h"

namespace
{
using namespace Game::Messages;

// A board tutorial at depth 1 and a map tutorial in one script, with a low-moves state.
constexpr const char* kScript = R"({"scene_type":"both","states":[
    {"name":"first","starting_depth":"1"},
    {"name":"low","starting_depth":"on_low_moves"}]})";

// The flow component alone on an entity, so that no level manager acts on what it forwards.
class TutorialFlowTest : public ::testing::Test
{
protected:
    // The script has to be on disk and its folder known to the locator before LoadTutorial(1)
    // reads it, and the managers are injected before the entity and component are created. The
    // state is LAUNCH_CONSTRUCTED until the component joins the entity; by the time a test body
    // runs it is LAUNCH_IDLE.
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        locator.AddPath(folder.Path().c_str());
        ASSERT_FALSE(folder.Write("res_output/tutorials/tutorial_1.json", kScript).empty());
        ASSERT_TRUE(Engine::Common::Singleton<TutorialManager*>::Inject(new TutorialManager(&locator)));
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        recorder = std::make_unique<GameFlowTest::Recorder>(application->GetMessageManager());
        recorder->Watch<SceneDirector::OpenPopup>("OpenPopup");
        recorder->Watch<CheckTargetEndOfGame>("CheckTargetEndOfGame");
        recorder->Watch<Tutorial::TutorialExit>("TutorialExit");
        entity = Engine::Framework::IEntity::Create(3, Engine::Framework::IEntity());
        Engine::Framework::IComponentLogic component = Engine::Framework::IComponentLogic::Create<TutorialFlowComponentLogic>(3);
        ASSERT_TRUE(entity.IsAlive() && component.IsAlive());
        // A borrowed pointer, used to read state that no message reports. The local handle ends
        // with SetUp, so the pointer depends on the entity holding the component and must not be
        // used once TearDown clears the entity.
        flow = dynamic_cast<TutorialFlowComponentLogic*>(component.GetImplementation());
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_CONSTRUCTED);
        entity.AddComponent(component);
        Deliver();
        Tutorials().LoadTutorial(1);
        Send(SetupGameRules());
    }
    void TearDown() override
    {
        // The recorder was built on the application's message manager, so it goes first, and the
        // entity handle is dropped while both framework managers still exist. The tutorial manager
        // goes last, after the component that works with it.
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        Engine::Common::Singleton<TutorialManager*>::DestroySingleton();
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // A frame of the logic components, and the delivery of what it sent.
    void Frame()
    {
        HeadlessStrategy::Frame(*application, 1.0f / 60.0f);
        Deliver();
    }
    // Emits and delivers in one go, so a check on the next line sees what the handlers did. A
    // launch also needs a Frame() before its opening is counted.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    static TutorialManager& Tutorials() { return *TutorialManager::Get(); }
    int TutorialOpens() const
    {
        int opens = 0;
        for (const SceneDirector::OpenPopup& open : recorder->All<SceneDirector::OpenPopup>())
        {
            opens += open.popup == SCENE_LAUNCH_TUTORIAL ? 1 : 0;
        }
        return opens;
    }
    template <typename M> void SendFrom(unsigned long sender, const M& message)
    {
        application->GetMessageManager().EmitMessage(sender, message);
        Deliver();
    }
    // Builds the message that goes into the flow component. What comes out is the unqualified type
    // of the same name, so the recorder does not mistake an input for a forwarded check. The score
    // serves as a tag that tells which check arrived and in what order.
    static Tutorial::CheckTargetEndOfGame Check(int result, int score)
    {
        Tutorial::CheckTargetEndOfGame check;
        check.result = result;
        check.score = score;
        return check;
    }
    void BlockWins()
    {
        Tutorial::BlockProxyMessages block;
        block.type = Tutorial::ProxyMessage::EndOfGameCheck;
        Send(block);
    }
    std::vector<int> ForwardedScores() const
    {
        std::vector<int> scores;
        for (const CheckTargetEndOfGame& check : recorder->All<CheckTargetEndOfGame>())
        {
            scores.push_back(check.score);
        }
        return scores;
    }
    Tutorial::TryStartTutorial Board() const
    {
        Tutorial::TryStartTutorial start;
        start.scene = SCENE_GAMEBOARD;
        return start;
    }

    TestSupport::CTempFolder folder{"tutorial_flow"};
    CMultiPathFileLocator locator;
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<GameFlowTest::Recorder> recorder;
    Engine::Framework::IEntity entity;
    TutorialFlowComponentLogic* flow = nullptr;
};

// Either signal alone moves the state only to its own middle value. The second one completes the
// launch, and the next frame turns it into a single OpenPopup and LAUNCH_REQUESTED.
TEST_F(TutorialFlowTest, TheBoardTutorialOpensOnceBoardAndWaterAreReadyInEitherOrder)
{
    EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_IDLE);
    struct
    {
        bool waterFirst;
        int middleState;
    } cases[] = {{true, TutorialFlowComponentLogic::LAUNCH_WATER_READY},
                 {false, TutorialFlowComponentLogic::LAUNCH_BOARD_READY}};
    for (const auto& c : cases)
    {
        // The first pass ends at LAUNCH_REQUESTED, so each pass exits the tutorial, reloads the
        // script and sends the rules again before its signals. Without the Clear() below, the
        // second pass would count 2 openings.
        Send(Tutorial::TutorialExit());
        Tutorials().LoadTutorial(1);
        Send(SetupGameRules());
        recorder->Clear();
        if (c.waterFirst)
        {
            Send(GameBoard::WaterFinishedMoving());
        }
        else
        {
            Send(Board());
        }
        EXPECT_EQ(flow->GetLaunchState(), c.middleState);
        EXPECT_TRUE(Tutorials().IsInputBlockedByTutorial());
        Frame();
        EXPECT_EQ(TutorialOpens(), 0);
        if (c.waterFirst)
        {
            Send(Board());
        }
        else
        {
            Send(GameBoard::WaterFinishedMoving());
        }
        Frame();
        EXPECT_EQ(TutorialOpens(), 1) << (c.waterFirst ? "water first" : "board first");
        EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_REQUESTED);
        Frame();
        EXPECT_EQ(TutorialOpens(), 1) << "asked for once";
    }
}

// Two separate holds are tested: the banner, which shows as a launch state, and the count of open
// popups. Lifting the banner is not enough while the count is 1; the scene is asked for in the
// first frame with both holds gone.
TEST_F(TutorialFlowTest, TheStartBannerAndOpenPopupsDelayTheLaunch)
{
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_SWIPE_START_LEVEL});
    Send(SceneDirector::PopupOpened{SCENE_LAUNCH_POPUP_START_LEVEL}); // not counted
    Send(SceneDirector::PopupOpened{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    Send(Board());
    Send(GameBoard::WaterFinishedMoving());
    EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_WAIT_BANNER);
    Frame();
    EXPECT_EQ(TutorialOpens(), 0);

    Send(SceneDirector::WillDisappear{SCENE_LAUNCH_SWIPE_START_LEVEL});
    EXPECT_TRUE(flow->IsLaunchPending());
    Frame();
    EXPECT_EQ(TutorialOpens(), 0) << "the gold shop is still open";
    // This popup was not counted on opening, so its closing must not count either; otherwise the
    // count would drop from 1 to 0 with the gold shop still open.
    Send(SceneDirector::PopupClosed{SCENE_LAUNCH_POPUP_START_LEVEL});
    EXPECT_EQ(flow->GetOpenPopups(), 1);
    Send(SceneDirector::PopupClosed{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    // A second close without an open. At -1, the next popup to open would bring the count to 0 and
    // no longer hold a launch.
    Send(SceneDirector::PopupClosed{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    EXPECT_EQ(flow->GetOpenPopups(), 0) << "never below zero";
    Frame();
    ASSERT_EQ(TutorialOpens(), 1);
    const SceneDirector::OpenPopup& open = recorder->Last<SceneDirector::OpenPopup>();
    EXPECT_TRUE(open.parameters.empty());
    EXPECT_FALSE(open.hideCurrent);
}

TEST_F(TutorialFlowTest, MapReactiveAndMissingTutorialsAndTheDepth)
{
    // No water message is sent: unlike the board, the map needs just this request and one frame.
    Send(Tutorial::TryStartTutorial{SCENE_VOYRA_MAP});
    Frame();
    EXPECT_EQ(TutorialOpens(), 1) << "a map tutorial opens at once";
    EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_REQUESTED);
    Send(Tutorial::TutorialExit());

    // Depth 2 has no state; the first low-moves report opens the reactive state, later ones do not.
    SetupGameRules rules;
    rules.depth = 1;
    Send(rules);
    recorder->Clear();
    Send(Tutorial::TryReactiveLowMoves());
    Frame();
    EXPECT_EQ(TutorialOpens(), 1);
    // States are numbered from 0 in script order, so 1 is the state "low".
    EXPECT_EQ(Tutorials().GetCurrentState(), 1);
    Send(Tutorial::TutorialExit());
    // The recorder is not cleared after the first opening, so a count of 1 below means this second
    // report added nothing.
    Send(Tutorial::TryReactiveLowMoves());
    Frame();
    EXPECT_EQ(TutorialOpens(), 1);

    // Depth 9 in the rules is depth 10 for the tutorial; depth 10 and more leave it.
    ASSERT_FALSE(folder.Write("res_output/tutorials/tutorial_2.json",
                              R"({"scene_type":"gameboard","states":[{"starting_depth":"10"}]})").empty());
    Tutorials().LoadTutorial(2);
    rules.depth = 9;
    Send(rules);
    rules.depth = 10;
    Send(rules);
    EXPECT_TRUE(Tutorials().IsTutorialForScene(SCENE_GAMEBOARD));

    // A level without a tutorial: nothing moves.
    Tutorials().LoadTutorial(3);
    recorder->Clear();
    // The folder holds scripts 1 and 2 only, so there is no tutorial 3 to load, and neither the
    // two board signals nor the orb report may move the state.
    Send(Board());
    Send(GameBoard::WaterFinishedMoving());
    Send(Tutorial::TryReactiveOrbFull());
    Frame();
    EXPECT_EQ(flow->GetLaunchState(), TutorialFlowComponentLogic::LAUNCH_IDLE);
    EXPECT_EQ(TutorialOpens(), 0);
}

TEST_F(TutorialFlowTest, ABlockedWinIsHeldUntilDispatchWhileOtherResultsPass)
{
    SendFrom(41, Check(END_CHECK_WON, 1));
    EXPECT_EQ(ForwardedScores(), std::vector<int>{1}) << "nothing blocked: forwarded at once";
    EXPECT_EQ(recorder->Senders<CheckTargetEndOfGame>(), std::vector<unsigned long>{41});

    recorder->Clear();
    BlockWins();
    SendFrom(42, Check(END_CHECK_OUT_OF_MOVES, 2));
    SendFrom(43, Check(END_CHECK_DOOR_REACHED, 3));
    for (int i = 0; i < 12; ++i) // more than the pool's ready slots
    {
        // Scores 10 to 21 and senders 100 to 111 make each held win recognisable, so a lost,
        // doubled or swapped one shows in the comparisons below.
        SendFrom(100 + i, Check(END_CHECK_WON, 10 + i));
    }
    EXPECT_EQ(ForwardedScores(), (std::vector<int>{2, 3}));
    EXPECT_EQ(flow->GetHeldCount(), 12);

    // Dispatch both releases the held wins, each with its original sender, and drops the block.
    // That is why the win with score 99 passes at once.
    Send(Tutorial::DispatchBlockedMessages());
    std::vector<int> expected = {2, 3};
    std::vector<unsigned long> senders = {42, 43};
    for (int i = 0; i < 12; ++i)
    {
        expected.push_back(10 + i);
        senders.push_back(100 + i);
    }
    EXPECT_EQ(ForwardedScores(), expected) << "held wins follow in arrival order";
    EXPECT_EQ(recorder->Senders<CheckTargetEndOfGame>(), senders);
    EXPECT_EQ(flow->GetHeldCount(), 0);
    EXPECT_EQ(flow->GetBlockedTypes().GetSize(), 0);

    SendFrom(44, Check(END_CHECK_WON, 99));
    EXPECT_EQ(ForwardedScores().back(), 99) << "a second win passes straight through";
}

// All three endings empty the block list and the held wins, but only the exit forwards what was
// held. The round end and the new level drop it, so a win from the old round does not reach the
// next one.
TEST_F(TutorialFlowTest, ATutorialThatEndsReleasesItsHeldWins)
{
    struct
    {
        const char* how;
        bool forwarded; // the held win reaches the level manager
    } cases[] = {{"exit", true}, {"round end", false}, {"new level", false}};
    for (const auto& c : cases)
    {
        recorder->Clear();
        BlockWins();
        // The release has to remove every entry of the type; if one stayed, the win sent by sender
        // 8 below would be held.
        BlockWins(); // a type may be blocked twice
        SendFrom(7, Check(END_CHECK_WON, 5));
        ASSERT_EQ(flow->GetHeldCount(), 1) << c.how;
        const std::string how = c.how;
        if (how == "exit")
        {
            Send(Tutorial::TutorialExit());
        }
        else if (how == "round end")
        {
            Send(GameRound::EndGameRound());
            // The round end itself leads to a TutorialExit, the message that forwards held wins in
            // the first case. Here the win with score 5 must stay unsent, so this exit must find
            // nothing left to release.
            EXPECT_EQ(recorder->Count<Tutorial::TutorialExit>(), 1) << "every round end ends the tutorial";
        }
        else
        {
            Send(LevelManager::StartLevel());
        }
        EXPECT_EQ(flow->GetHeldCount(), 0) << c.how;
        EXPECT_EQ(flow->GetBlockedTypes().GetSize(), 0) << c.how;
        EXPECT_EQ(ForwardedScores(), c.forwarded ? std::vector<int>{5} : std::vector<int>{}) << c.how;

        SendFrom(8, Check(END_CHECK_WON, 6));
        EXPECT_EQ(ForwardedScores().back(), 6) << c.how << ": the next win is not held";
        // With nothing held, dispatch must send nothing. Had the win with score 5 been kept, it
        // would arrive now and become the last entry instead of 6.
        Send(Tutorial::DispatchBlockedMessages());
        EXPECT_EQ(ForwardedScores().back(), 6) << c.how;
    }
}
} // namespace
