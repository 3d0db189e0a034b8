/*
 * Feeds the level manager component the messages that the board, the scenes, the settings and the
 * popups would send, and checks the messages it answers with. Each test loads a level into the
 * data model, starts it through the fixture's Start and then reports moves, end checks, doors or
 * scenes through the small senders. The shared recorder logs the watched message types in order,
 * with payload and sender. Most tests clear it after the setup steps, so that the exact lists
 * compared afterwards hold only the reactions under test. Fake services for episodes, tutorials,
 * progression, store and lives supply the player's state and note what the component does to it.
 */
#include "GameFlowHarness.h"

#include "component/LevelManagerComponentLogic.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"

namespace
{
using namespace Game::Messages;
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
using Game::DataModel::RoomPosition;

// Fixture on top of the harness, which brings the recorder, the entity and the data model. The
// fakes are installed when the fixture object is constructed, so they are in place before SetUp
// runs.
class LevelManagerTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        // Has to come first: the recorder and the component looked up below are there only after
        // the harness is set up.
        Harness::SetUp();
        // The string is the name under which Order() lists the message. Several tests compare the
        // whole order list, so watching one more type here can change what they must expect.
        recorder->Watch<LockSettingsExit>("LockSettingsExit");
        recorder->Watch<SetupGameRules>("SetupGameRules");
        recorder->Watch<SceneDirector::OpenPopup>("OpenPopup");
        recorder->Watch<SceneDirector::ChangeScene>("ChangeScene");
        recorder->Watch<PopulateGrid>("PopulateGrid");
        recorder->Watch<GameBoard::BoosterFastOrbActive>("BoosterFastOrbActive");
        recorder->Watch<GameRound::StartGameRound>("StartGameRound");
        recorder->Watch<GameRound::EndGameRound>("EndGameRound");
        recorder->Watch<ContinuePlayingNextRoom>("ContinuePlayingNextRoom");
        recorder->Watch<GameBoard::SetOrbFullPower>("SetOrbFullPower");
        recorder->Watch<Tutorial::TutorialExit>("TutorialExit");
        recorder->Watch<VoyraMap::EndOfVoyraLevel>("EndOfVoyraLevel");
        recorder->Watch<GameBoard::AddMoves>("AddMoves");
        manager = Find<LevelManagerComponentLogic>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // the pointer without checking it again.
        ASSERT_NE(manager, nullptr);
    }

    // Starts the level with the boosters given.
    void Start(int level, std::initializer_list<int> boosters = {}, bool sendRules = true)
    {
        // Every booster given becomes its own entry with an amount of 1. Duplicates are not
        // merged: {6, 0, 6} gives three entries in that order.
        CVector<BoostersToUse> chosen;
        for (int booster : boosters)
        {
            chosen.PushBack(BoostersToUse{static_cast<Game::BoosterConstants::EBooster>(booster), 1});
        }
        // These thresholds travel in the message and differ on purpose from the level data: level
        // 1 has its one star at 2000, so a checked value of 1000 or 2000 tells which of the two
        // sources was used.
        const int stars[3] = {1000, 2000, 3000};
        Send(LevelManager::StartLevel(level, stars, sendRules, chosen));
    }
    // Reports a board state of which only the moves are filled in. The manager remembers the
    // number, and a later win reads it, so this has to be sent before EndCheck.
    void MovesLeft(unsigned int moves)
    {
        GameBoard::GameStateUpdate update;
        update.state.movesLeft = moves;
        Send(update);
    }
    // Sends the outcome of a target check. The result picks the reaction: a win, an offer to play
    // on, the next room, or nothing. The mode travels with the check and need not match the level
    // that was loaded.
    void EndCheck(int result, int score = 0, int collected = 0,
                  Game::DataModel::EGameModeType mode = Game::DataModel::GAMEMODE_SCORE)
    {
        CheckTargetEndOfGame check;
        check.result = result;
        check.score = score;
        check.collected = collected;
        check.gameMode = mode;
        Send(check);
    }
    // Announces a scene. The manager keeps some of these as its current scene, and leaving or
    // cheating takes effect only while that is the board.
    void Appear(ESceneState state) { Send(SceneDirector::WillAppear{state}); }

    // Borrowed from the harness's entity and looked up anew for each test; the fixture does not
    // delete it.
    LevelManagerComponentLogic* manager = nullptr;
    // Each fake stands before the Installed member that points to it. Members are destroyed in
    // reverse order, so the service slot is given up before its fake goes away.
    GameFlowTest::FakeEpisodes episodes;
    GameFlowTest::Installed<Episode::IManager> installedEpisodes{&episodes};
    GameFlowTest::FakeTutorials tutorials;
    GameFlowTest::Installed<Game::ITutorialLoader> installedTutorials{&tutorials};
    GameFlowTest::FakeProgression progression;
    GameFlowTest::Installed<Orvask::Backend::IProgressionService> installedProgression{&progression};
    GameFlowTest::FakeStore store;
    GameFlowTest::Installed<Orvask::Backend::IStoreService> installedStore{&store};
    GameFlowTest::FakeLives lives;
    GameFlowTest::Installed<Orvask::Backend::ILifeServiceProxy> installedLives{&lives};
};

TEST_F(LevelManagerTest, StartingALevelSetsUpTheBeginRoomAndAnnouncesTheRound)
{
    LoadLevel(3); // rescue, 30 moves, 3 objects
    using Slot = Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>;
    // The music check below needs an audio system, and the slot must be filled before Start,
    // because the music is chosen while the level starts. The last line of the test empties it
    // again.
    ASSERT_TRUE(Slot::Inject(new Engine::Audio::ApplicationAudioSystem()));
    Start(3, {6, 0, 6});

    // The two boosters numbered 6 each give a BoosterFastOrbActive, and the 0 between them gives
    // none. They come after PopulateGrid, and the round is announced last.
    const std::vector<std::string> expected = {"LockSettingsExit", "SetupGameRules",       "OpenPopup",
                                               "PopulateGrid",     "BoosterFastOrbActive", "BoosterFastOrbActive",
                                               "StartGameRound"};
    EXPECT_EQ(recorder->Order(), expected);

    const SetupGameRules& rules = recorder->All<SetupGameRules>()[0];
    EXPECT_EQ(rules.level, 3);
    EXPECT_EQ(rules.roomRow, 0);
    EXPECT_EQ(rules.roomColumn, 0);
    EXPECT_EQ(rules.entrySide, Game::DataModel::GATE_TOP);
    EXPECT_EQ(rules.depth, 0);
    // The rules carry all three boosters, including the one that sends no message of its own;
    // index 2 is the second 6.
    ASSERT_EQ(rules.boosters.GetSize(), 3);
    EXPECT_EQ(rules.boosters[2].booster, 6);

    // The start banner, once: game mode, level, target (the objects in the rescue mode).
    const SceneDirector::OpenPopup& banner = recorder->All<SceneDirector::OpenPopup>()[0];
    EXPECT_EQ(banner.popup, SCENE_LAUNCH_SWIPE_START_LEVEL);
    EXPECT_FALSE(banner.hideCurrent);
    ASSERT_EQ(banner.parameters.size(), 3u);
    // Parameters are read by position and type: the mode at 0, the level as int at 1, the target
    // as unsigned int at 2. The null check keeps a wrong type or place from being dereferenced on
    // the next line.
    ASSERT_NE((GetParameter<Game::DataModel::EGameModeType>(banner.parameters, 0)), nullptr);
    EXPECT_EQ((GetParameter<Game::DataModel::EGameModeType>(banner.parameters, 0)->mValue),
              Game::DataModel::GAMEMODE_RESCUE);
    EXPECT_EQ((GetParameter<int>(banner.parameters, 1)->mValue), 3);
    EXPECT_EQ((GetParameter<unsigned int>(banner.parameters, 2)->mValue), 3u);

    const PopulateGrid& populate = recorder->All<PopulateGrid>()[0];
    EXPECT_TRUE(populate.first && populate.second && populate.newLevel);
    // The senders differ: the booster message goes out under the entity's id, the rules under the
    // component's own id.
    EXPECT_EQ(recorder->Senders<GameBoard::BoosterFastOrbActive>()[0], entity.GetId());
    EXPECT_EQ(recorder->Senders<SetupGameRules>()[0], manager->GetId());

    const GameRound::StartGameRound& round = recorder->All<GameRound::StartGameRound>()[0];
    EXPECT_EQ(round.level, 3);
    EXPECT_EQ(round.gameMode, Game::DataModel::GAMEMODE_RESCUE);
    EXPECT_EQ(round.initialMoves, 30);
    EXPECT_EQ(round.objectiveRequirement, 3u);
    // Comes from the star scores in the StartLevel message, not from the level's data.
    EXPECT_EQ(round.firstStarScore, 1000);

    EXPECT_EQ(Engine::Audio::IAudioSystem::Get().GetImplementation()->GetCurrentMusic(),
              Engine::Common::StringId("ModeRescueMusic"));
    EXPECT_EQ(tutorials.loaded, std::vector<int>{3});
    // The begin room counts as visited as soon as the level starts.
    ASSERT_EQ(manager->GetVisitedRooms().GetSize(), 1);
    Slot::DestroySingleton();
}

TEST_F(LevelManagerTest, ScoreModeBannerShowsTheOneStarScoreAndNoRulesWithoutTheFlag)
{
    LoadLevel(1); // score mode, one star at 2000
    // Without the flag both LockSettingsExit and SetupGameRules are missing, while the banner, the
    // grid and the round still follow in the same order.
    Start(1, {}, false);
    const std::vector<std::string> expected = {"OpenPopup", "PopulateGrid", "StartGameRound"};
    EXPECT_EQ(recorder->Order(), expected);
    const SceneDirector::OpenPopup& banner = recorder->All<SceneDirector::OpenPopup>()[0];
    // The 2000 is the loaded level's own star score; the message sent by Start says 1000.
    EXPECT_EQ((GetParameter<unsigned int>(banner.parameters, 2)->mValue), 2000u);
}

TEST_F(LevelManagerTest, StartsThatCannotBePlayedSendNothing)
{
    Start(1); // nothing loaded
    // With a valid level loaded, the next two starts can be refused only for their number.
    LoadLevel(1);
    Start(0);
    Start(7); // beyond the six levels
    // A load that fails leaves no level behind, so the old one is not played either.
    EXPECT_FALSE(Model().LoadFromJSONString(R"({"level": {"columns": 12}})", "broken"));
    Start(1);
    // Loaded again because the failed load left no level. Otherwise the last start would be
    // refused for that reason and not for the missing begin room.
    LoadLevel(1);
    Model().GetLevelDefinition().mRooms.clear(); // no begin room
    Start(1);
    // Nothing is cleared in between, so this one check covers all five refused starts.
    EXPECT_TRUE(recorder->Order().empty());
    EXPECT_TRUE(tutorials.loaded.empty());
}

// A door leads to the neighbouring room on its side, and the new room is entered from the opposite
// side: out by the bottom, in by the top. Only going down adds to the depth.
TEST_F(LevelManagerTest, DoorsMoveAcrossTheRoomGrid)
{
    LoadLevel(1);
    Start(1);
    // One door taken and the room expected after it. Where rules is false no SetupGameRules is
    // sent, so the entry side and depth of that row are not compared, but its position still goes
    // into the visited list.
    struct Step
    {
        Game::DataModel::EGateLocalization door;
        int row;
        int column;
        Game::DataModel::EGateLocalization entry;
        int depth;
        bool rules;
    };
    // The first four steps walk a circle, (0,0), (1,0), (1,1), (0,1) and back to (0,0), which
    // shows that a room already visited gets its rules again. The last two leave the grid at
    // column -1 and then stay there without a door.
    const Step steps[] = {
        {Game::DataModel::GATE_BOTTOM, 1, 0, Game::DataModel::GATE_TOP, 1, true},
        {Game::DataModel::GATE_RIGHT, 1, 1, Game::DataModel::GATE_LEFT, 1, true},
        {Game::DataModel::GATE_TOP, 0, 1, Game::DataModel::GATE_BOTTOM, 1, true},
        {Game::DataModel::GATE_LEFT, 0, 0, Game::DataModel::GATE_RIGHT, 1, true},
        {Game::DataModel::GATE_LEFT, 0, -1, Game::DataModel::GATE_RIGHT, 1, false}, // left of the grid
        {Game::DataModel::GATE_NONE, 0, -1, Game::DataModel::GATE_NONE, 1, false},
    };
    std::vector<RoomPosition> visited = {{0, 0}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "door " << step.door);
        recorder->Clear();
        GameBoardSolved solved;
        solved.result = END_CHECK_DOOR_REACHED;
        solved.door = step.door;
        Send(solved);
        // Sent for every door, even when the room lies outside the grid and no rules follow.
        EXPECT_EQ(recorder->Count<LockSettingsExit>(), 1);
        ASSERT_EQ(recorder->Count<SetupGameRules>(), step.rules ? 1 : 0);
        if (step.rules)
        {
            const SetupGameRules& rules = recorder->All<SetupGameRules>()[0];
            EXPECT_EQ(rules.roomRow, step.row);
            EXPECT_EQ(rules.roomColumn, step.column);
            EXPECT_EQ(rules.entrySide, step.entry);
            EXPECT_EQ(rules.depth, step.depth);
        }
        // Mirrors the manager's list: rooms outside the grid and repeated positions are recorded
        // too, so (0,-1) appears twice.
        visited.push_back({step.row, step.column});
    }

    // Back into the grid, then down to row 8 and below the grid: recorded, no rules.
    GameBoardSolved solved;
    // From (0,-1) the right door leads back to (0,0). Only the door is set on this message; the
    // result keeps its default.
    solved.door = Game::DataModel::GATE_RIGHT;
    Send(solved);
    visited.push_back({0, 0});
    solved.door = Game::DataModel::GATE_BOTTOM;
    for (int row = 1; row <= 9; ++row)
    {
        recorder->Clear();
        Send(solved);
        // Row 8 is the last one that gets rules; the ninth step down reaches row 9 and is only
        // recorded.
        EXPECT_EQ(recorder->Count<SetupGameRules>(), row <= 8 ? 1 : 0) << row;
        visited.push_back({row, 0});
    }
    // One step down in the table and nine in the loop make 10. The last one counts although it
    // ended below the grid.
    EXPECT_EQ(manager->GetRules().depth, 10);
    // The begin room, six table steps, the way back and nine rows make 17 entries.
    ASSERT_EQ(manager->GetVisitedRooms().GetSize(), static_cast<int>(visited.size()));
    for (int i = 0; i < manager->GetVisitedRooms().GetSize(); ++i)
    {
        EXPECT_EQ(manager->GetVisitedRooms()[i], visited[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(LevelManagerTest, AWinWithMovesLeftOpensTheBonusMode)
{
    // Equal to the level played below, which makes this a first win and lets the booster be used
    // up.
    progression.currentLevel = 2;
    store.firstBoosterAmount = 3;
    lives.lives = 4;

    LoadLevel(2); // collect
    Start(2);
    MovesLeft(3);
    // Drops the start banner, which is an OpenPopup too and would spoil the count of one below.
    recorder->Clear();
    EndCheck(END_CHECK_WON, 5000, 6, Game::DataModel::GAMEMODE_COLLECT);

    // With moves left the level's end is not yet reported to the map, although the round itself
    // already ends below.
    EXPECT_EQ(recorder->Count<VoyraMap::EndOfVoyraLevel>(), 0);
    ASSERT_EQ(recorder->Count<SceneDirector::OpenPopup>(), 1);
    const SceneDirector::OpenPopup& popup = recorder->All<SceneDirector::OpenPopup>()[0];
    EXPECT_EQ(popup.popup, SCENE_LAUNCH_BONUS_MODE);
    ASSERT_EQ(popup.parameters.size(), 5u);
    EXPECT_EQ((GetParameter<unsigned int>(popup.parameters, 2)->mValue), 6u); // collected
    EXPECT_EQ((GetParameter<unsigned int>(popup.parameters, 3)->mValue), 3u); // moves left
    EXPECT_EQ((GetParameter<unsigned int>(popup.parameters, 4)->mValue), 5000u);

    ASSERT_EQ(recorder->Count<GameRound::EndGameRound>(), 1);
    const GameRound::EndGameRound& end = recorder->All<GameRound::EndGameRound>()[0];
    EXPECT_FALSE(end.failed);
    EXPECT_EQ(end.endReason, END_CHECK_WON);
    EXPECT_EQ(end.collected, 6);
    // Three moves left at 2000 each give 6000. This is reported apart from the 5000 scored, which
    // the popup carries.
    EXPECT_EQ(end.bonusScore, 3 * 2000);
    EXPECT_EQ(end.visitedRooms.GetSize(), 1);

    // The current level was won: its first-win booster is used up; a life comes back.
    ASSERT_EQ(store.updates.size(), 1u);
    // The whole amount the store reported is taken, 3 and not 1.
    EXPECT_EQ(store.updates[0], (std::pair<int, int>{1, -3}));
    EXPECT_EQ(lives.added, 1);
}

TEST_F(LevelManagerTest, AWinWithoutMovesShowsTheSuccessBanner)
{
    progression.currentLevel = 4; // a replay of an earlier level
    store.firstBoosterAmount = 3;

    LoadLevel(1);
    Start(1);
    MovesLeft(0);
    recorder->Clear();
    EndCheck(END_CHECK_WON, 4200);

    ASSERT_EQ(recorder->Count<VoyraMap::EndOfVoyraLevel>(), 1);
    // Unlike the win with moves left, this one reports the level's end at once, with the score
    // from the end check.
    EXPECT_EQ(recorder->All<VoyraMap::EndOfVoyraLevel>()[0].score, 4200);
    EXPECT_EQ(recorder->All<VoyraMap::EndOfVoyraLevel>()[0].level, 1);
    const SceneDirector::OpenPopup& popup = recorder->All<SceneDirector::OpenPopup>()[0];
    EXPECT_EQ(popup.popup, SCENE_LAUNCH_SWIPE_SUCCESS);
    ASSERT_EQ(popup.parameters.size(), 3u);
    // Read as int, while the start banner carries its target as unsigned int.
    EXPECT_EQ((GetParameter<int>(popup.parameters, 2)->mValue), 2000); // the one-star score
    EXPECT_EQ(recorder->All<GameRound::EndGameRound>()[0].bonusScore, 0);
    // The store holds a first-win booster here as well, but level 1 is not the current level 4, so
    // it stays.
    EXPECT_TRUE(store.updates.empty());
    EXPECT_EQ(lives.added, 0); // lives were full
}

TEST_F(LevelManagerTest, LosingOffersToPlayOnWithThePackageOfTheResult)
{
    LoadLevel(3);
    Start(3);
    struct Case
    {
        int result;
        Game::DataModel::EGameModeType mode;
        Game::StoreConstants::EProductPackage offer;
    };
    // The mode matters only when the door was reached with too few objects: rescue offers package
    // 2, collect package 3. The other results listed offer package 1.
    const Case cases[] = {
        {END_CHECK_DOOR_SHORT_OF_OBJECTS, Game::DataModel::GAMEMODE_RESCUE, Game::StoreConstants::PACKAGE_PLAY_ON_2},
        {END_CHECK_DOOR_SHORT_OF_OBJECTS, Game::DataModel::GAMEMODE_COLLECT, Game::StoreConstants::PACKAGE_PLAY_ON_3},
        {END_CHECK_OUT_OF_MOVES, Game::DataModel::GAMEMODE_RESCUE, Game::StoreConstants::PACKAGE_PLAY_ON_1},
        {END_CHECK_OUT_OF_MOVES_CLOSE, Game::DataModel::GAMEMODE_RESCUE, Game::StoreConstants::PACKAGE_PLAY_ON_1},
        {END_CHECK_NO_MORE_COMBINATIONS, Game::DataModel::GAMEMODE_RESCUE, Game::StoreConstants::PACKAGE_PLAY_ON_1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " mode " << c.mode);
        recorder->Clear();
        // Level 3 is a rescue level, so the collect row shows that the mode is taken from the
        // check and not from the loaded level.
        EndCheck(c.result, 100, 1, c.mode);
        // There is no EndGameRound here: the round stays open until the player declines the offer.
        const std::vector<std::string> expected = {"SetOrbFullPower", "OpenPopup", "TutorialExit"};
        EXPECT_EQ(recorder->Order(), expected);
        const SceneDirector::OpenPopup& popup = recorder->All<SceneDirector::OpenPopup>()[0];
        EXPECT_EQ(popup.popup, SCENE_LAUNCH_POPUP_END_LEVEL);
        ASSERT_EQ(popup.parameters.size(), 3u);
        EXPECT_EQ((GetParameter<int>(popup.parameters, 0)->mValue), 3);
        // The popup receives the whole check, stored as a const type, so it has to be asked for
        // with const as well.
        const auto* check = GetParameter<const CheckTargetEndOfGame>(popup.parameters, 1);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->mValue.result, c.result);
        EXPECT_EQ(check->mValue.score, 100);
        EXPECT_EQ((GetParameter<Game::StoreConstants::EProductPackage>(popup.parameters, 2)->mValue), c.offer);
        // The reason is kept for later; declining the offer reports it in EndGameRound.
        EXPECT_EQ(manager->GetEndReason(), c.result);
    }

    recorder->Clear();
    // Reaching the door properly is the only one of these four checks that gets an answer.
    // END_CHECK_NONE and the numbers 9 and -1 are ignored.
    EndCheck(END_CHECK_DOOR_REACHED);
    EndCheck(9);
    EndCheck(END_CHECK_NONE);
    EndCheck(-1);
    const std::vector<std::string> onlyNextRoom = {"ContinuePlayingNextRoom"};
    EXPECT_EQ(recorder->Order(), onlyNextRoom);
}

TEST_F(LevelManagerTest, DecliningToPlayOnReturnsToTheMapWithTheLosePopup)
{
    LoadLevel(2);
    Start(2);
    EndCheck(END_CHECK_OUT_OF_MOVES_CLOSE, 100, 1, Game::DataModel::GAMEMODE_COLLECT);
    recorder->Clear();
    // The reason sent here differs from the one in the check before, so the expectations below can
    // tell which of the two is used where.
    Send(LevelManager::PlayerDecidedToLoose{END_CHECK_OUT_OF_MOVES});

    // The tutorial flow ends any tutorial at every round end.
    const std::vector<std::string> expected = {"ChangeScene", "OpenPopup", "EndGameRound", "TutorialExit"};
    EXPECT_EQ(recorder->Order(), expected);
    EXPECT_EQ(recorder->All<SceneDirector::ChangeScene>()[0].state, SCENE_LOAD_VOYRA_MAP);
    EXPECT_TRUE(recorder->All<SceneDirector::ChangeScene>()[0].parameters.empty());
    const SceneDirector::OpenPopup& lose = recorder->All<SceneDirector::OpenPopup>()[0];
    EXPECT_EQ(lose.popup, SCENE_LAUNCH_POPUP_LOSE);
    ASSERT_EQ(lose.parameters.size(), 2u);
    EXPECT_FALSE((GetParameter<bool>(lose.parameters, 0)->mValue));
    EXPECT_TRUE((GetParameter<bool>(lose.parameters, 1)->mValue)); // the message's reason was 0
    const GameRound::EndGameRound& end = recorder->All<GameRound::EndGameRound>()[0];
    EXPECT_TRUE(end.failed);
    EXPECT_EQ(end.endReason, END_CHECK_OUT_OF_MOVES_CLOSE); // the stored reason
    EXPECT_EQ(end.gameMode, Game::DataModel::GAMEMODE_COLLECT);
    // The check before reported 1 collected, but a declined round ends with 0.
    EXPECT_EQ(end.collected, 0);
    EXPECT_EQ(end.bonusScore, 0);
}

TEST_F(LevelManagerTest, LeavingEndsTheRoundOnlyOnTheBoard)
{
    LoadLevel(1);
    Start(1);
    recorder->Clear();
    // With the map as the current scene, the leave message and both cheats must have no effect.
    Appear(SCENE_VOYRA_MAP);
    Send(EndGameBecauseOfLeaveSettingsButton());
#ifndef NDEBUG
    Send(Settings::CheatWin());
    Send(Settings::CheatLoose());
#endif
    Appear(SCENE_LAUNCH_POPUP_LOSE); // not a scene the component keeps
    EXPECT_EQ(manager->GetCurrentScene(), SCENE_VOYRA_MAP);
    EXPECT_TRUE(recorder->Order().empty());

    Appear(SCENE_GAMEBOARD);
    // The same message as before, now with the board showing, ends the round as failed with a
    // reason of its own.
    Send(EndGameBecauseOfLeaveSettingsButton());
    ASSERT_EQ(recorder->Count<GameRound::EndGameRound>(), 1);
    EXPECT_EQ(recorder->All<GameRound::EndGameRound>()[0].endReason, END_CHECK_LEFT_THROUGH_SETTINGS);
    EXPECT_TRUE(recorder->All<GameRound::EndGameRound>()[0].failed);
}

#ifndef NDEBUG
TEST_F(LevelManagerTest, CheatsOnTheBoardWinOrLoseAtOnce)
{
    LoadLevel(1);
    Start(1);
    Appear(SCENE_GAMEBOARD);
    MovesLeft(4);
    recorder->Clear();
    Send(Settings::CheatWin());
    // An ordinary win also sends EndGameRound; the cheat only opens the popup.
    const std::vector<std::string> win = {"OpenPopup"};
    EXPECT_EQ(recorder->Order(), win);
    EXPECT_EQ(recorder->All<SceneDirector::OpenPopup>()[0].popup, SCENE_LAUNCH_BONUS_MODE);
    EXPECT_EQ(recorder->All<SceneDirector::OpenPopup>()[0].parameters.size(), 5u);
    EXPECT_EQ(lives.added, 1); // even with full lives

    recorder->Clear();
    Send(Settings::CheatLoose());
    // A real loss sends TutorialExit after the popup; the cheat sends AddMoves in its place, with
    // -100 moves.
    const std::vector<std::string> lose = {"SetOrbFullPower", "OpenPopup", "AddMoves"};
    EXPECT_EQ(recorder->Order(), lose);
    EXPECT_EQ(recorder->All<GameBoard::AddMoves>()[0].moves, -100);
    EXPECT_EQ(manager->GetEndReason(), END_CHECK_OUT_OF_MOVES);
}
#endif
} // namespace
