#include "EffectsScreen.h"

#include "BoardTestHost.h"

#include "core/CMultiPathFileLocator.h"
#include "debug/DebugParameters.h"

#include <algorithm>
#include <memory>
#include <numbers>

namespace EffectsTest
{
namespace
{
GameBoard::StartEarthQuake Quake(std::initializer_list<Pair> cells, bool beginRoom)
{
    GameBoard::StartEarthQuake start;
    start.targets.assign(cells.begin(), cells.end());
    start.beginRoom = beginRoom;
    return start;
}
} // namespace

class EarthQuakeScreen : public EffectsScreen
{
protected:
    void SetUp() override
    {
        EffectsScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        hits = std::make_unique<BoardTest::MessageCollector<GameBoard::EarthQuakeRockHit>>(App());
        finished = std::make_unique<BoardTest::MessageCollector<GameBoard::EarhQuakeFinished>>(App());
        quake = Make(Game::Entities::EarthQuakeEntity);
        logic = FindComponent<EarthQuakeComponentLogic>(quake);
        ASSERT_NE(logic, nullptr);
    }
    void TearDown() override
    {
        hits.reset();
        finished.reset();
        EffectsScreen::TearDown();
    }
    void Open()
    {
        Send(GameBoard::BoardScrollStopped{}, 0);
        Send(SceneDirector::PopupClosed{SCENE_LAUNCH_SWIPE_START_LEVEL}, 0);
    }

    std::unique_ptr<BoardTest::MessageCollector<GameBoard::EarthQuakeRockHit>> hits;
    std::unique_ptr<BoardTest::MessageCollector<GameBoard::EarhQuakeFinished>> finished;
    IEntity quake;
    EarthQuakeComponentLogic* logic = nullptr;
};

// Rocks start once the board has stopped scrolling and the level-start swipe has closed, in either
// order, and a scroll stop that came before the start still counts. A begin room waits for a new
// close of the swipe; another room only for the scroll.
TEST_F(EarthQuakeScreen, TheRocksWaitForTheScrollToStopAndTheStartSwipeToClose)
{
    Send(GameBoard::BoardScrollStopped{}, 0);
    Send(Quake({{2, 0}}, true), 2);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Idle);
    Send(SceneDirector::PopupClosed{SCENE_NONE}, 2);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Idle);
    Send(SceneDirector::PopupClosed{SCENE_LAUNCH_SWIPE_START_LEVEL}, 1);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Launching);
    Ticks(10);
    ASSERT_EQ(hits->messages.size(), 1u);
    EXPECT_EQ(hits->messages[0].cell, (Pair{2, 0}));
    ASSERT_EQ(finished->messages.size(), 1u);

    // Not a begin room: the swipe has closed already, only the scroll is waited for.
    Send(Quake({{3, 1}}, false), 3);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Idle);
    Send(GameBoard::BoardScrollStopped{}, 1);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Launching);
}

// The board's first earthquake launches at once, rocks follow one interval apart and land in
// launch order, one hit per cell (two in one column fall on the same line), then one end report.
// A later earthquake's first rock waits an interval.
TEST_F(EarthQuakeScreen, RocksLaunchOneIntervalApartAndTheEndComesAfterTheLastHit)
{
    // Falls of 0.289, 0.085 and 0.017 seconds, launched at 0, 0.5 and 1.0 seconds.
    Send(Quake({{4, 8}, {4, 2}, {0, 0}}, false), 0);
    Open();
    Tick(0.01f); // idle: launching
    Tick(0.01f); // the first rock
    EXPECT_EQ(logic->GetOutstandingHits(), 3);
    Ticks(40, 0.01f);
    ASSERT_EQ(hits->messages.size(), 1u) << "the second rock waits for the interval";
    Ticks(30, 0.01f);
    ASSERT_EQ(hits->messages.size(), 2u);
    EXPECT_TRUE(finished->messages.empty());
    Ticks(50, 0.01f);
    ASSERT_EQ(hits->messages.size(), 3u);
    EXPECT_EQ(hits->messages[0].cell, (Pair{4, 8}));
    EXPECT_EQ(hits->messages[1].cell, (Pair{4, 2}));
    EXPECT_EQ(hits->messages[2].cell, (Pair{0, 0}));
    EXPECT_EQ(finished->messages.size(), 1u);
    EXPECT_EQ(logic->GetOutstandingHits(), 0);

    // A hit with none outstanding is ignored.
    Send(GameBoard::EarthQuakeRockHit{{1, 1}}, 3);
    EXPECT_EQ(logic->GetOutstandingHits(), 0);
    EXPECT_EQ(finished->messages.size(), 1u);

    // The next earthquake: its first rock one interval (0.5 s) after launching begins.
    Send(Quake({{1, 0}}, false), 0);
    Send(GameBoard::BoardScrollStopped{}, 0);
    hits->messages.clear();
    Ticks(40, 0.01f);
    EXPECT_TRUE(hits->messages.empty());
    Ticks(20, 0.01f);
    EXPECT_EQ(hits->messages.size(), 1u);
}

// An earthquake without cells would wait for hits that never come: it reports its end on the next
// update, even before the board is ready.
TEST_F(EarthQuakeScreen, AnEarthquakeWithoutCellsEndsOnTheNextUpdate)
{
    Send(Quake({}, true), 0);
    Tick();
    EXPECT_EQ(finished->messages.size(), 1u);
    Ticks(3);
    EXPECT_EQ(finished->messages.size(), 1u);
    EXPECT_EQ(logic->GetState(), EarthQuakeComponentLogic::EState::Idle);
}

// A rock falls from the board's top edge straight to its cell's centre at the tuned speed: half a
// 68-pixel cell at 2000 pixels per second is 0.017 seconds; a speed of 0 lands it at once.
TEST_F(EffectsScreen, ARockFallsFromTheBoardsTopToItsCellAtTheTunedSpeed)
{
    struct Case
    {
        const char* tuning;
        float duration;
    };
    for (const Case& c : {Case{"{}", 0.017f}, Case{"{\"earth_quake_rock_movement_speed\": \"0\"}", 0.0f}})
    {
        SCOPED_TRACE(c.tuning);
        ASSERT_FALSE(folder.Write(Game::DebugParameters::k_ConfigFile, c.tuning).empty());
        CMultiPathFileLocator tuning;
        tuning.AddPath((folder.Path() + "/").c_str());
        Game::DebugParameters::Create(&tuning);
        BoardTest::MessageCollector<GameBoard::EarthQuakeRockHit> hits(App());
        IEntity rock = Make(Game::Entities::EarthQuakeRockEntity);
        GameBoard::SetupEarthQuakeRock setup;
        setup.start = CVector3f(CellCentre(3, 0, 82.0f).x, kOriginY, 82.0f);
        setup.target = CellCentre(3, 0, 82.0f);
        setup.column = 3;
        setup.row = 0;
        SendTo(rock, setup, 0);
        auto* render = FindComponent<EarthQuakeRockComponentRender>(rock);
        ASSERT_NE(render, nullptr);
        EXPECT_NEAR(render->GetDuration(), c.duration, 1e-5f);
        Ticks(3, 0.1f);
        EXPECT_FALSE(rock.IsAlive());
        ASSERT_EQ(hits.messages.size(), 1u);
        EXPECT_EQ(hits.messages[0].cell, (Pair{3, 0}));
        Game::DebugParameters::Destroy();
    }
}

class DragonScreen : public EffectsScreen
{
protected:
    void SetUp() override
    {
        EffectsScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        arrivals = std::make_unique<BoardTest::MessageCollector<GameBoard::MysteryEggDragonArrivedDestination>>(
            App());
        requests = std::make_unique<BoardTest::MessageCollector<GameBoard::NeedHudPosition>>(App());
        dragon = Make(Game::Entities::MysteryEggDragon);
        logic = FindComponent<MysteryEggDragonComponentLogic>(dragon);
        ASSERT_NE(logic, nullptr);
    }
    void TearDown() override
    {
        arrivals.reset();
        requests.reset();
        EffectsScreen::TearDown();
    }
    static GameBoard::SetupMysteryEggDragon Prize(int prize, Pair egg, Pair destination, int hud)
    {
        GameBoard::SetupMysteryEggDragon setup;
        setup.prize = prize;
        setup.destinationColour = 1;
        setup.eggColumn = egg.x;
        setup.eggRow = egg.y;
        setup.destinationColumn = destination.x;
        setup.destinationRow = destination.y;
        setup.hudAnchor = hud;
        return setup;
    }
    // Frames until the dragon is done (at most 3 seconds).
    void Fly(float dt = 0.02f)
    {
        for (int i = 0; i < 150 && dragon.IsEnabled(); ++i)
        {
            Tick(dt);
        }
    }

    std::unique_ptr<BoardTest::MessageCollector<GameBoard::MysteryEggDragonArrivedDestination>> arrivals;
    std::unique_ptr<BoardTest::MessageCollector<GameBoard::NeedHudPosition>> requests;
    IEntity dragon;
    MysteryEggDragonComponentLogic* logic = nullptr;
};

// A board-destination dragon flies at once from the egg to the cell in 1.2 to 1.5 seconds, mirrored
// to fly right (x scale -1, -0.7 at the end), bursts into an explosion on the cell and reports its
// arrival once, one frame later; then its entity is destroyed (a dragon is not pooled).
TEST_F(DragonScreen, ABoardDragonFliesToItsCellExplodesAndReportsItsArrivalOnce)
{
    SendTo(dragon, Prize(Game::DataModel::PRISE_COLOR, {1, 1}, {7, 5}, MysteryEggDragonComponentLogic::kNoHudAnchor),
           0);
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::Flying);
    EXPECT_GE(logic->GetDuration(), 1.2f);
    EXPECT_LE(logic->GetDuration(), 1.5f);
    EXPECT_EQ(logic->GetViewport(), Game::ViewPorts::kGameViewPort);
    ExpectNear(logic->GetStart(), CellCentre(1, 1, 122.0f));
    EXPECT_FLOAT_EQ(dragon.GetScale().x, -1.0f);
    // The bulge lies across the flight, towards the middle of the screen.
    EXPECT_GT(logic->GetSwing().x, 0.0f);
    EXPECT_GT(logic->GetSwing().y, 0.0f);
    int flyingFrames = 0;
    while (logic->GetState() == MysteryEggDragonComponentLogic::EState::Flying && flyingFrames < 200)
    {
        Tick(0.02f);
        ++flyingFrames;
    }
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::Arrived);
    EXPECT_FLOAT_EQ(dragon.GetScale().x, -0.7f);
    Tick(0.02f);
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_EQ(Explosions()[0].cell, (Pair{7, 5}));
    ExpectNear(Explosions()[0].position, CellCentre(7, 5, 122.0f + 55.0f));
    EXPECT_TRUE(arrivals->messages.empty());
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::Done);
    Tick(0.02f);
    ASSERT_EQ(arrivals->messages.size(), 1u);
    EXPECT_EQ(arrivals->messages[0].prize, Game::DataModel::PRISE_COLOR);
    EXPECT_EQ(arrivals->messages[0].eggCell, (Pair{1, 1}));
    EXPECT_EQ(arrivals->messages[0].destinationCell, (Pair{7, 5}));
    Fly();
    Tick(0.02f);
    EXPECT_FALSE(dragon.IsAlive());
    EXPECT_EQ(arrivals->messages.size(), 1u);
}

// A HUD-bound dragon stays hidden and asks for its anchor; an answer for another entity is
// ignored. A size change before the first answer asks again but keeps it waiting, so the answer
// still starts the flight and the arrival is reported. A gift is never mirrored.
TEST_F(DragonScreen, AHudDragonWaitsForItsAnchorEvenAcrossASizeChangeAndAlwaysArrives)
{
    SendTo(dragon, Prize(Game::DataModel::PRISE_EXTRA_MOVES, {2, 6}, {-1, -1}, 3), 0);
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::WaitingForPosition);
    EXPECT_EQ(logic->GetViewport(), Game::ViewPorts::kHUDViewPort);
    ASSERT_EQ(requests->messages.size(), 1u);
    EXPECT_EQ(requests->messages[0].receiverId, static_cast<int>(dragon.GetId()));
    EXPECT_EQ(requests->messages[0].kind, 3);

    const CVector3f anchor(900.0f, 40.0f, 10.0f);
    Send(GameBoard::BonusPositionMessage{static_cast<int>(dragon.GetId()) + 1000, 0, anchor}, 0);
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::WaitingForPosition);
    Send(GameBoard::BoardCellSizeChanded{76.0f, 68.0f}, 0);
    EXPECT_EQ(requests->messages.size(), 2u);
    Send(GameBoard::BonusPositionMessage{static_cast<int>(dragon.GetId()), 0, anchor}, 0);
    EXPECT_EQ(logic->GetState(), MysteryEggDragonComponentLogic::EState::Flying);
    ExpectNear(logic->GetEnd(), anchor);
    EXPECT_FLOAT_EQ(dragon.GetScale().x, 1.0f) << "a gift flying right is not mirrored";
    Fly();
    EXPECT_EQ(arrivals->messages.size(), 1u);
    EXPECT_FLOAT_EQ(dragon.GetScale().x, 0.7f);
}

// With a frame of 0.05 seconds the dragon is drawn at 95 % of the path point and 5 % of where it was.
TEST_F(DragonScreen, EachFrameBlendsThePathPointWithThePreviousPosition)
{
    SendTo(dragon, Prize(Game::DataModel::PRISE_ORB, {8, 0}, {0, 8}, MysteryEggDragonComponentLogic::kNoHudAnchor),
           0);
    const CVector3f start = logic->GetStart();
    const CVector3f delta = logic->GetEnd() - start;
    const CVector3f swing = logic->GetSwing();
    const float b = 0.05f / logic->GetDuration();
    Tick(0.05f);
    const CVector3f path = start + delta * (b * b * b) + swing * std::sin(std::numbers::pi_v<float> * b);
    ExpectNear(dragon.GetPosition(), path * 0.95f + start * 0.05f, 0.01f);
    EXPECT_FLOAT_EQ(dragon.GetScale().x, 1.0f) << "flying left keeps its own facing";
}

TEST_F(DragonScreen, TheBoardSceneGoingEndsAFlightWithoutAnArrival)
{
    SendTo(dragon, Prize(Game::DataModel::PRISE_HORIZONTAL, {0, 0}, {8, 8}, MysteryEggDragonComponentLogic::kNoHudAnchor),
           0);
    Ticks(10, 0.02f);
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 0);
    Fly();
    Tick(0.02f);
    EXPECT_FALSE(dragon.IsAlive());
    EXPECT_TRUE(arrivals->messages.empty());
    EXPECT_TRUE(Explosions().empty());
}
} // namespace EffectsTest
