// The board scene's logic over the application's real message system and the engine's entity and
// logic managers. The rules engine, the board view and the display-only board are plain entities of
// their kinds here, so what the scene forwards to them can be read off their own queues.

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "factories/EntitiesFactory.h"
#include "scenes/director/ITutorialGate.h"
#include "scenes/gameboard/GameBoardScene.h"
#include "HeadlessStrategy.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
namespace GB = Game::Messages::GameBoard;
namespace Scroller = Game::Messages::GameBoardScroller;
using Engine::Framework::IEntity;
using Logic = GameBoardSceneComponentLogic;
// Marks the absence of a value in two places: as a result it means the round is not over, and as a
// door it means that no door was taken.
constexpr int kNone = 0xFFFFFF;

// Creates an entity with no component logic and ignores the parameters. Nothing on it reacts to a
// message, so what reaches its message manager is just what the scene sent there.
IEntity CreatePlain(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    return IEntity::Create(scope, parent);
}

class FakeTutorial : public Game::ITutorialGate
{
public:
    bool IsInputBlockedByTutorial() const override { return blocked; }
    // No scene counts as having a tutorial, so a test is held back by the tutorial only when it
    // sets the blocked flag itself.
    bool IsTutorialForScene(ESceneState) const override { return false; }
    bool blocked = false;
};

// Fixture that attaches the scene logic to a bare entity and records messages at three points: the
// application, the strategy entity and the board entity. A test sends to the application and reads
// off the other two what the logic let through. The members are public because the lambdas of the
// gate test reach them through a reference to this base class, which protected access would not
// allow.
class BoardSceneLogic : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The singletons go in before the application and the scene exist, because creating
        // entities and components below relies on the managers and the factory being in place.
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        Engine::Common::Singleton<EntitiesFactory*>::Inject(new EntitiesFactory());
        // The gate object is a member of the fixture, so the singleton only borrows its address.
        // TearDown has to take that address out again by hand.
        Engine::Common::Singleton<Game::ITutorialGate*>::Inject(&tutorial);
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        using Types = Game::Entities::Types;
        // These kinds must be registered before the logic is attached: the strategy and board
        // entities are read back from it a few lines further down and have to be the plain ones.
        for (Types kind : {Types::Strategy, Types::Board, Types::BoardFake, Types::TunnelEntity, Types::BackgroundLayer})
        {
            EntitiesFactory::Get()->RegisterEntity(kind, &CreatePlain, false, 0);
        }
        // The application's recorder watches before the scene is created, so messages sent while
        // the logic starts up are counted too. The strategy and board recorders can only follow
        // once their entities exist.
        app = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        WatchApp();
        scene = IEntity::Create(1, IEntity());
        Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create<Logic>(1);
        // A borrowed pointer to the implementation inside the component. It is for use only while
        // the scene holds that component, so not after TearDown has begun.
        logic = static_cast<Logic*>(component.GetImplementation());
        scene.AddComponent(component);
        Deliver();
        // A fatal check, because the next lines take the message manager of this entity. If it
        // fails, GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(logic->GetStrategyEntity().IsAlive());
        // Listens on the strategy entity's own message manager and not on the application's. A
        // SelectPattern sent to the application therefore counts here only if the scene logic
        // passed it on.
        strategy = std::make_unique<TestSupport::MessageRecorder>(logic->GetStrategyEntity().GetMessageManager());
        strategy->Watch<GB::SelectPattern>("SelectPattern");
        strategy->Watch<GB::RemovePattern>("RemovePattern");
        strategy->Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
        strategy->Watch<GB::CheckShuffle>("CheckShuffle");
        strategy->Watch<Game::Messages::FloodFillBoard>("FloodFillBoard");
        board = std::make_unique<TestSupport::MessageRecorder>(logic->GetBoardEntity().GetMessageManager());
        board->Watch<GB::TrySelectPattern>("TrySelectPattern");
        board->Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
        board->Watch<GB::StartLevelMovement>("StartLevelMovement");
    }

    // Lists the application messages the tests ask about. Type and name are both given for each
    // one, so a new check on another message needs its own line here.
    void WatchApp()
    {
        app->Watch<GB::BoardScrollStopped>("BoardScrollStopped");
        app->Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
        app->Watch<GB::EnableDisableInputHandler>("EnableDisableInputHandler");
        app->Watch<GB::BoosterActivated>("BoosterActivated");
        app->Watch<Game::Messages::Tutorial::CheckTargetEndOfGame>("CheckTargetEndOfGame");
        app->Watch<Game::Messages::Tutorial::TryStartTutorial>("TryStartTutorial");
        app->Watch<Game::Messages::LockSettingsExit>("LockSettingsExit");
        app->Watch<Game::Messages::ShowGameHUD>("ShowGameHUD");
        app->Watch<Game::Messages::GameBoardSolved>("GameBoardSolved");
        app->Watch<GB::StartBoardToBoardScrollTransition>("StartBoardToBoardScrollTransition");
        app->Watch<GB::AddRoomExtraMoves>("AddRoomExtraMoves");
        app->Watch<Scroller::StartScroll>("StartScroll");
        app->Watch<Scroller::ResetScroll>("ResetScroll");
    }

    // Undoes SetUp from the outside in. It also runs after a failed SetUp, when the strategy and
    // board recorders may still be null; resetting a null unique_ptr does nothing.
    void TearDown() override
    {
        // The recorders were built on the message managers of the entities and the application, so
        // they go first, while those managers still exist.
        strategy.reset();
        board.reset();
        app.reset();
        scene = IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        // Clears the holder directly instead of calling DestroySingleton as for the others, since
        // this object belongs to the fixture and was not created with new.
        Engine::Common::Internal::SingletonHolder<Game::ITutorialGate*>::ms_instance = nullptr;
        application.reset();
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // Advances the game by dt and then delivers once more, so that messages emitted during the
    // step have arrived when the caller checks its counts.
    void Frame(float dt = 1.0f / 60.0f)
    {
        HeadlessStrategy::Frame(*application, dt);
        Deliver();
    }
    // Emits on the application and delivers at once, so the effect can be checked in the next
    // statement. No frame is run, which means the start delay and the end-of-round wait do not
    // move on.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    // A level of the given number shown and played through its start delay to the playing state.
    void StartLevel(int level)
    {
        Game::Messages::SetupGameRules rules;
        rules.level = level;
        Send(rules);
        Send(Game::Messages::PopulateGrid{});
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD});
        // At most 70 frames, about 1.17 s, which covers the one-second start delay and keeps a
        // stuck logic from looping forever. Nothing is asserted here, so the caller checks the
        // state. An early level such as 40 would leave the loop in the pending entrance state and
        // not in play.
        for (int i = 0; i < 70 && logic->GetState() == Logic::STATE_STARTING; ++i)
        {
            Frame();
        }
    }

    FakeTutorial tutorial;
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::unique_ptr<TestSupport::MessageRecorder> strategy;
    std::unique_ptr<TestSupport::MessageRecorder> board;
    IEntity scene;
    Logic* logic = nullptr;
};

// Checks the rule for replacing a stored result with a new one, as a static function without a
// scene.
TEST(BoardSceneResults, AcceptanceTable)
{
    struct Row
    {
        int cur, m;
        bool accepted, resume;
    };
    // Each row is the stored result, the new one, and the two expected flags. With nothing stored,
    // any listed result is accepted, but only a repeated "not over" asks to resume. A lose (0)
    // gives way to a door (1) or a win (4), while 1 and 4 give way to "not over" alone. Results 7
    // and 8 stay even then.
    const Row rows[] = {
        {kNone, kNone, true, true}, {kNone, 0, true, false}, {kNone, 4, true, false}, {kNone, 1, true, false},
        {0, kNone, true, true},     {4, kNone, true, true},  {1, kNone, true, true},  {0, 1, true, true},
        {0, 4, true, true},         {2, 4, true, true},      {3, 4, true, true},      {3, 1, true, true},
        {0, 2, false, false},       {1, 4, false, false},    {4, 1, false, false},    {4, 0, false, false},
        {2, 1, false, false},       {7, kNone, false, false}, {8, kNone, false, false}, {8, 4, false, false},
        {6, 4, false, false},
    };
    for (const Row& row : rows)
    {
        const auto got = Logic::AcceptResult(row.cur, row.m);
        EXPECT_EQ(got.accepted, row.accepted) << row.cur << " then " << row.m;
        EXPECT_EQ(got.resume, row.resume) << row.cur << " then " << row.m;
    }
}

TEST(BoardSceneRoomChange, DistanceAndDirection)
{
    // Both bounds are 1, so the distance is pinned to one screen whatever the offsets are.
    EXPECT_FLOAT_EQ(Logic::RoomScrollDistance(1024.0f, 0.0f, 0.0f, 1.0f, 1.0f), 1024.0f);
    // Tuned bounds clamp the screen less the smaller offset.
    EXPECT_FLOAT_EQ(Logic::RoomScrollDistance(1024.0f, 100.0f, 24.0f, 0.5f, 2.0f), 1000.0f);
    // 1024 less 900 leaves 124, below the lower bound of 0.5 screens, so the result is 512.
    EXPECT_FLOAT_EQ(Logic::RoomScrollDistance(1024.0f, 900.0f, 900.0f, 0.5f, 2.0f), 512.0f);
    // The smaller offset is negative and lengthens the way: 1024 + 2000 = 3024, which the upper
    // bound of 2 screens cuts to 2048.
    EXPECT_FLOAT_EQ(Logic::RoomScrollDistance(1024.0f, -2000.0f, 0.0f, 0.5f, 2.0f), 2048.0f);
    // Doors 0 to 3 each give a unit step along one axis. A missing door and a negative number must
    // give the zero vector and not a direction left over from a neighbouring case.
    const struct
    {
        int door;
        float x, y;
    } doors[] = {{0, 0, -1}, {1, 0, 1}, {2, 1, 0}, {3, -1, 0}, {kNone, 0, 0}, {-5, 0, 0}};
    for (const auto& door : doors)
    {
        const Math::CVector3f d = Logic::DoorDirection(door.door);
        EXPECT_EQ(d.x, door.x) << door.door;
        EXPECT_EQ(d.y, door.y) << door.door;
    }
}

// Level 41 is the counterpart of level 40 in the next test: it has no hero entrance, so the board
// is flooded as soon as the scene appears.
TEST_F(BoardSceneLogic, LevelStartOfALateLevelFloodsAtOnceAndPlaysAfterOneSecond)
{
    Game::Messages::SetupGameRules rules;
    rules.level = 41;
    Send(rules);
    Send(Game::Messages::PopulateGrid{});
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD});
    EXPECT_EQ(strategy->Count<Game::Messages::FloodFillBoard>(), 1);
    ASSERT_EQ(app->Count<Game::Messages::ShowGameHUD>(), 1);
    EXPECT_TRUE(app->Last<Game::Messages::ShowGameHUD>().show);
    EXPECT_EQ(board->Count<GB::StartLevelMovement>(), 1);
    EXPECT_FALSE(logic->IsHeroEntranceRunning());
    // 59 frames of a 60th of a second are still inside the one-second start delay.
    for (int i = 0; i < 59; ++i)
    {
        Frame();
    }
    EXPECT_EQ(logic->GetState(), Logic::STATE_STARTING);
    EXPECT_EQ(app->Count<GB::BoardReadyToPlay>(), 0);
    // Brings the total to about 1.03 s. The longer step crosses the one-second mark clearly, where
    // a sixtieth frame of 1/60 s would depend on how the float sum rounds.
    Frame(0.05f);
    EXPECT_EQ(logic->GetState(), Logic::STATE_PLAYING);
    EXPECT_EQ(app->Count<GB::BoardScrollStopped>(), 1);
    EXPECT_EQ(app->Count<GB::AddRoomExtraMoves>(), 1);
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::TryStartTutorial>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::LockSettingsExit>().locked);
    // The application's BoardReadyToPlay comes back through the now open gate to the rules and the view.
    EXPECT_GE(strategy->Count<GB::BoardReadyToPlay>(), 1);
    EXPECT_GE(board->Count<GB::BoardReadyToPlay>(), 1);
}

TEST_F(BoardSceneLogic, EarlyLevelStartsTheHeroEntranceInsteadOfFlooding)
{
    // Keeps the hero of the level 1 pass, so that its end can be checked after the level 40 pass
    // has made another one.
    Engine::Framework::IEntity firstHero;
    // The second level is started without the scene disappearing in between, so it meets an
    // entrance that is still running. The strategy's flood count covers both passes and must still
    // be 0 after the second.
    for (int level : {1, 40})
    {
        Game::Messages::SetupGameRules rules;
        rules.level = level;
        Send(rules);
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD});
        EXPECT_TRUE(logic->IsHeroEntranceRunning()) << level;
        EXPECT_EQ(strategy->Count<Game::Messages::FloodFillBoard>(), 0) << level;
        EXPECT_FALSE(app->Last<Game::Messages::ShowGameHUD>().show) << level;
        EXPECT_TRUE(logic->GetTunnelEntity().IsEnabled()) << level;
        EXPECT_TRUE(logic->GetHeroEntity().IsAlive()) << level;
        if (level == 1)
        {
            firstHero = logic->GetHeroEntity();
        }
    }
    Frame();
    EXPECT_FALSE(firstHero.IsAlive()) << "a second entrance destroys the hero of the first";
    for (int i = 0; i < 70 && logic->GetState() == Logic::STATE_STARTING; ++i)
    {
        Frame();
    }
    // After the start delay: ready to play, but no scroll stop while the entrance runs.
    EXPECT_EQ(logic->GetState(), Logic::STATE_ENTRANCE_PENDING);
    EXPECT_EQ(app->Count<GB::BoardScrollStopped>(), 0);
    EXPECT_EQ(app->Count<GB::BoardReadyToPlay>(), 1);
    // The pending state outlasts one more frame and changes to running on the second, so two
    // single frames are stepped and checked separately.
    Frame();
    EXPECT_EQ(logic->GetState(), Logic::STATE_ENTRANCE_PENDING);
    Frame();
    EXPECT_EQ(logic->GetState(), Logic::STATE_ENTRANCE_RUNNING);
    // The scroll's end removes the entrance and starts play.
    Send(Scroller::FinishedScroll{true, 0.0f, 0.0f});
    EXPECT_FALSE(logic->IsHeroEntranceRunning());
    EXPECT_EQ(logic->GetState(), Logic::STATE_PLAYING);
    // The flood that a late level gets on appearing comes here only once the entrance is over, and
    // once in all although two levels were started.
    EXPECT_EQ(strategy->Count<Game::Messages::FloodFillBoard>(), 1);
    EXPECT_TRUE(app->Last<Game::Messages::ShowGameHUD>().show);
    EXPECT_TRUE(app->Last<Scroller::ResetScroll>().flag == false); // BoardScrollStopped's reset comes last
    EXPECT_EQ(app->Count<GB::AddRoomExtraMoves>(), 1);
    // The hero stays at the start of the entrance tunnel while the level is played, and goes with it.
    const Engine::Framework::IEntity hero = logic->GetHeroEntity();
    EXPECT_TRUE(hero.IsAlive());
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    Frame();
    EXPECT_FALSE(hero.IsAlive()) << "the hero of the entrance is destroyed with the level";
    EXPECT_FALSE(logic->GetHeroEntity().IsAlive());
}

TEST_F(BoardSceneLogic, GateLetsTapsThroughOnlyWhileTheBoardIsQuiet)
{
    StartLevel(41);
    ASSERT_EQ(logic->GetState(), Logic::STATE_PLAYING);
    // One reason for the gate to be closed, with the step that causes it and the step that ends
    // it. Both take the fixture, so they can send messages or set the tutorial flag.
    struct Closer
    {
        const char* what;
        std::function<void(BoardSceneLogic&)> close;
        std::function<void(BoardSceneLogic&)> open;
    };
    // Each entry has to leave the gate open again, because the next one starts from there. A new
    // reason for blocking input belongs in this table with its matching end. DiamondsEndedMoving
    // ends two of them, the removal and the earthquake.
    const Closer closers[] = {
        {"removal", [](BoardSceneLogic& t) { t.Send(GB::RemovePattern{}); },
         [](BoardSceneLogic& t) { t.Send(GB::DiamondsEndedMoving{}); }},
        {"shuffle", [](BoardSceneLogic& t) { t.Send(GB::ShuffleBoard{}); },
         [](BoardSceneLogic& t) { t.Send(GB::ShuffleFinished{}); }},
        {"tutorial", [](BoardSceneLogic& t) { t.tutorial.blocked = true; },
         [](BoardSceneLogic& t) { t.tutorial.blocked = false; }},
        {"totem", [](BoardSceneLogic& t) { t.Send(Game::Messages::CellItem::TotemDisappear{}); },
         [](BoardSceneLogic& t) { t.Send(Game::Messages::CellItem::TotemAbsorved{}); }},
        {"lava", [](BoardSceneLogic& t) { t.Send(GB::WaitForLavaCoolDown{}); },
         [](BoardSceneLogic& t) { t.Send(GB::CoolDownFinished{}); }},
        {"big diamond", [](BoardSceneLogic& t) { t.Send(GB::BigDiamondsTransformation{}); },
         [](BoardSceneLogic& t) { t.Send(GB::GameBoardBigDiamondsTransformationFinished{}); }},
        {"fly bonus", [](BoardSceneLogic& t) { t.Send(GB::SpawnFlyBonus{}); },
         [](BoardSceneLogic& t) { t.Send(GB::FlyBonusFinished{}); }},
        {"egg", [](BoardSceneLogic& t) { t.Send(GB::MysteryEggCrashed{}); },
         [](BoardSceneLogic& t) { t.Send(GB::MysteryEggCrashedFinished{}); }},
        {"earthquake", [](BoardSceneLogic& t) { t.Send(GB::EarthQuakeRockHit{}); },
         [](BoardSceneLogic& t) { t.Send(GB::DiamondsEndedMoving{}); }},
        {"result", [](BoardSceneLogic& t) { t.Send(GB::StrategyGameState{0, kNone, 0, 0}); },
         [](BoardSceneLogic& t) { t.Send(GB::StrategyGameState{kNone, kNone, 0, 0}); }},
    };
    for (const Closer& closer : closers)
    {
        closer.close(*this);
        EXPECT_FALSE(logic->IsGateOpen()) << closer.what;
        // The recorders keep the messages of earlier passes, so the checks compare with counts
        // taken in this pass: unchanged while closed, one more after opening.
        const int selects = strategy->Count<GB::SelectPattern>();
        const int tries = board->Count<GB::TrySelectPattern>();
        const int boosters = app->Count<GB::BoosterActivated>();
        Send(GB::SelectPattern{3, 4});
        Send(GB::TrySelectPattern{10, 10});
        Send(GB::BoosterActivationApproval{2, true, false});
        EXPECT_EQ(strategy->Count<GB::SelectPattern>(), selects) << closer.what;
        EXPECT_EQ(board->Count<GB::TrySelectPattern>(), tries) << closer.what;
        EXPECT_EQ(app->Count<GB::BoosterActivated>(), boosters) << closer.what;
        closer.open(*this);
        EXPECT_TRUE(logic->IsGateOpen()) << closer.what;
        Send(GB::SelectPattern{3, 4});
        Send(GB::TrySelectPattern{10, 10});
        // The last flag is true here and was false in the approval sent while the gate was closed.
        // The fromOrb check below thus also shows that the blocked approval was dropped and not
        // merely delivered late.
        Send(GB::BoosterActivationApproval{2, true, true});
        EXPECT_EQ(strategy->Count<GB::SelectPattern>(), selects + 1) << closer.what;
        EXPECT_EQ(board->Count<GB::TrySelectPattern>(), tries + 1) << closer.what;
        ASSERT_EQ(app->Count<GB::BoosterActivated>(), boosters + 1) << closer.what;
        EXPECT_EQ(app->Last<GB::BoosterActivated>().booster, 2);
        EXPECT_TRUE(app->Last<GB::BoosterActivated>().fromOrb);
    }
    // A fly bonus that finishes without having started leaves the count at 0.
    Send(GB::FlyBonusFinished{});
    EXPECT_TRUE(logic->IsGateOpen());
    // A removal that passed keeps the strategy's copy; the gate closes at once.
    EXPECT_EQ(strategy->Count<GB::RemovePattern>(), 1);
    // Gone from the screen, nothing is forwarded any more.
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    const int selects = strategy->Count<GB::SelectPattern>();
    Send(GB::SelectPattern{3, 4});
    EXPECT_EQ(strategy->Count<GB::SelectPattern>(), selects);
}

TEST_F(BoardSceneLogic, ResultsAndTheEndOfARound)
{
    StartLevel(41);
    // A lose result waits for the end-of-round wait (1 s) and then reports the round.
    Send(GB::StrategyGameState{0, kNone, 120, 3});
    EXPECT_TRUE(app->Last<GB::EnableDisableInputHandler>().enable);
    EXPECT_EQ(logic->GetRoundResult(), 0);
    // A so-close result does not replace it; a win does.
    Send(GB::StrategyGameState{2, kNone, 0, 0});
    EXPECT_EQ(logic->GetRoundResult(), 0);
    Send(GB::StrategyGameState{4, kNone, 500, 7});
    EXPECT_EQ(logic->GetRoundResult(), 4);
    // A fly bonus in flight holds the end back.
    Send(GB::SpawnFlyBonus{});
    // Two seconds, twice the normal wait, so only the fly bonus can be what keeps the report from
    // coming.
    for (int i = 0; i < 120; ++i)
    {
        Frame();
    }
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 0);
    Send(GB::FlyBonusFinished{});
    // The wait starts afresh when the bonus lands: the two seconds before do not count, 59 frames
    // give 0.98 s without a report, and the 0.05 s after them complete the second.
    for (int i = 0; i < 59; ++i)
    {
        Frame();
    }
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 0);
    Frame(0.05f);
    ASSERT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 1);
    const auto& check = app->Last<Game::Messages::Tutorial::CheckTargetEndOfGame>();
    // Result, score and collected count all come from the win that was accepted last (4, 500, 7);
    // nothing of the first lose result with 120 and 3 remains.
    EXPECT_EQ(check.result, 4);
    EXPECT_EQ(check.score, 500);
    EXPECT_EQ(check.collected, 7);
    EXPECT_EQ(logic->GetState(), Logic::STATE_FINISHED);
    // A later "not over" (extra moves bought) withdraws the result and resumes play.
    Send(GB::StrategyGameState{kNone, kNone, 0, 0});
    EXPECT_EQ(logic->GetState(), Logic::STATE_PLAYING);
    EXPECT_TRUE(app->Last<GB::EnableDisableInputHandler>().enable);
}

// The earthquake hit closes the gate and no DiamondsEndedMoving follows, so the normal
// end-of-round wait cannot finish and only the upper limit ends the round.
TEST_F(BoardSceneLogic, ABoardThatNeverSettlesEndsTheRoundAfterThirtySeconds)
{
    StartLevel(41);
    Send(GB::StrategyGameState{0, kNone, 0, 0});
    Send(GB::EarthQuakeRockHit{});
    // Whole-second steps reach 29 s, just inside the limit. The next step of 1.5 s takes the total
    // to 30.5 s and past it.
    for (int i = 0; i < 29; ++i)
    {
        Frame(1.0f);
    }
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 0);
    Frame(1.5f);
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 1);
    EXPECT_EQ(logic->GetState(), Logic::STATE_FINISHED);
}

TEST_F(BoardSceneLogic, ADoorResultLeadsToTheRoomChange)
{
    StartLevel(41);
    // Result 1 with door 2. Unlike the lose result in the test above, which leaves the input
    // handler enabled, a door switches it off straight away.
    Send(GB::StrategyGameState{1, 2, 10, 1});
    EXPECT_FALSE(app->Last<GB::EnableDisableInputHandler>().enable);
    // After a door only "not over" changes the result.
    Send(GB::StrategyGameState{4, kNone, 0, 0});
    EXPECT_EQ(logic->GetRoundResult(), 1);
    // The cap of 70 frames covers the one-second wait. If the round does not finish, the loop
    // still ends and the assertion after it fails.
    for (int i = 0; i < 70 && logic->GetState() != Logic::STATE_FINISHED; ++i)
    {
        Frame();
    }
    ASSERT_EQ(app->Count<Game::Messages::Tutorial::CheckTargetEndOfGame>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::Tutorial::CheckTargetEndOfGame>().door, 2);
    // The message alone only changes the state. GameBoardSolved and the scroll transition are sent
    // by the following frame, which is why a frame is run before they are counted.
    Send(Game::Messages::ContinuePlayingNextRoom{});
    EXPECT_EQ(logic->GetState(), Logic::STATE_ROOM_SOLVED);
    Frame();
    ASSERT_EQ(app->Count<Game::Messages::GameBoardSolved>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::GameBoardSolved>().result, 1);
    EXPECT_EQ(app->Last<Game::Messages::GameBoardSolved>().door, 2);
    ASSERT_EQ(app->Count<GB::StartBoardToBoardScrollTransition>(), 1);
    // The door number is handed on unchanged as the side, so door 2 scrolls towards side 2.
    EXPECT_EQ(app->Last<GB::StartBoardToBoardScrollTransition>().side, 2);
    // The transition puts the logic back into starting; one report of an initialised board does
    // not scroll.
    EXPECT_EQ(logic->GetState(), Logic::STATE_STARTING);
    Send(GB::BoardInitialized{logic->GetBoardEntity()});
    EXPECT_EQ(logic->GetState(), Logic::STATE_STARTING);
}
} // namespace
