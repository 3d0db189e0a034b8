// The board's elements end to end, in the game application played through the shell's input path:
// the water that floods the cells a move digs out, a mystery egg broken by a move whose dragon takes
// its prize to the orb, and a won level whose moves left rise as fireworks over the board.
// A level of the test's own is the one after the packaged levels, written into the test's temporary
// folder, which is the working folder while the game runs; the progress file makes it the level the
// map starts, with no tutorial and no hero's entrance. Every cell of the level is given, and the runs
// fix the seed of the random numbers, so the board is the same in every run; the pictures are saved
// under <build>/frames/game_e2e/ and the settled ones compared with tests/game_e2e/reference/.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace GB = Game::Messages::GameBoard;
namespace BM = Game::Messages::BonusMode;
namespace LM = Game::Messages::LevelManager;
namespace VM = Game::Messages::VoyraMap;

constexpr int kWaterSubCells = 5; // sub-cells per cell side of the water grid
constexpr int kPink = 0;
constexpr int kOrbPrize = 6;      // the egg's prize that charges the orb
constexpr int kOrbAnchor = 13;    // the orb's place on the HUD
constexpr int kEggOrbCharge = 30;

// A level of one room with the entrance at the top of column 4, each cell given as its level-file
// array ([item, ground, treasure, power-up]), column by column.
struct SLevel
{
    int number = E2E::LevelAfterThePackagedOnes();
    int moves = 20;
    int oneStarScore = 100000;
    std::string cells[9][9];
    std::vector<std::string> extras; // boardMatrixExtraParameters entries

    // Diamonds on earth, coloured so that no two neighbours match: the only groups are the ones a
    // test paints in pink.
    SLevel()
    {
        for (int column = 0; column < 9; ++column)
        {
            for (int row = 0; row < 9; ++row)
            {
                Diamond(column, row, (column + row) % 3 + 1);
            }
        }
    }
    void Diamond(int column, int row, int colour)
    {
        char cell[16];
        std::snprintf(cell, sizeof(cell), "[%d, 1]", colour);
        cells[column][row] = cell;
    }

    std::string Text() const
    {
        std::string matrix;
        for (int row = 0; row < 9; ++row)
        {
            for (int column = 0; column < 9; ++column)
            {
                matrix += (matrix.empty() ? "" : ", ") + cells[column][row];
            }
        }
        std::string extra;
        for (const std::string& one : extras)
        {
            extra += (extra.empty() ? "" : ", ") + one;
        }
        const std::string colours = "\"roomRules\": [{\"type\": \"DiamondColorRule\", \"fixed\": false, \"colors\": 4,"
                                    " \"fixedColors\": []}], \"columnRules\": []";
        return "{\"level\": {\"id\": " + std::to_string(number) + ", \"version\": 1, \"columns\": 9, \"rows\": 9,"
               " \"initialMoves\": " + std::to_string(moves) +
               ", \"randomVariableSeed\": 0, \"orbType\": \"colorBomb\", \"diamondsToFillOrb\": 100,"
               " \"gameMode\": {\"type\": \"reachTargetScore\", \"objectRequirements\": 0},"
               " \"existences\": {\"hasExplode\": false, \"hasIndestructibleBigRock\": false, \"hasToken\": false,"
               " \"hasDestructibleBigRock\": false, \"hasFrozenJewel\": false, \"hasDoorActivator\": false,"
               " \"hasPassingBigRock\": false, \"hasColoredExit\": false, \"hasMultiClearRock\": false},"
               " \"starLevelDef\": {\"oneStarScore\": " + std::to_string(oneStarScore) +
               ", \"twoStarScore\": " + std::to_string(oneStarScore * 2) +
               ", \"threeStarScore\": " + std::to_string(oneStarScore * 3) +
               "}, \"defaultRoomParameters\": {\"row\": 0, \"column\": 0, \"isBeginRoom\": false,"
               " \"isTreasureRoom\": false, \"usedColors\": [0, 1, 2, 3], " + colours +
               ", \"boardMatrix\": [], \"boardMatrixExtraParameters\": []},"
               " \"roomsParameters\": [{\"row\": 0, \"column\": 0, \"isBeginRoom\": true, \"isTreasureRoom\": false,"
               " \"usedColors\": [0, 1, 2, 3], " + colours + ", \"boardMatrix\": [" + matrix +
               "], \"boardMatrixExtraParameters\": [" + extra + "]}],"
               " \"doorsParameters\": [{\"row\": -5, \"column\": 0, \"positionInRoom\": 4, \"isEntrance\": true,"
               " \"colorLocked\": {}, \"numberOfAccessibleObjectsToLeft\": 0, \"numberOfAccessibleObjectsToRight\": 0,"
               " \"numberOfAccessibleObjectsToDown\": 0}]}}";
    }
};

// The test's folder: the level file, the progress that picks it and the stored episode that opens
// it, and the working folder for the length of the test.
class CLevelFolder
{
public:
    CLevelFolder(const std::string& name, const SLevel& level) : mFolder(name)
    {
        mWritten = !mFolder.Write(E2E::LevelFile(level.number), level.Text()).empty() &&
                   !mFolder.Write("state/home/progress.json", E2E::ProgressBefore(level.number)).empty() &&
                   !mFolder.Write(E2E::kEpisodeFile, E2E::EpisodesOpenedTo(level.number)).empty();
        if (mWritten)
        {
            mWorking = std::make_unique<E2E::CWorkingFolder>(mFolder.Path());
        }
    }

    bool Written() const { return mWritten; }
    std::string State() const { return mFolder.Path() + "state"; }

private:
    TestSupport::CTempFolder mFolder;
    std::unique_ptr<E2E::CWorkingFolder> mWorking;
    bool mWritten = false;
};

// The cells the water waves reached from the n-th wave message on.
std::set<std::pair<int, int>> FloodedCells(const E2E::CRecordedRun& run, std::size_t fromWave)
{
    std::set<std::pair<int, int>> cells;
    const auto& waves = run.Messages().All<GB::WaterWaveUpdate>();
    for (std::size_t i = fromWave; i < waves.size(); ++i)
    {
        for (const WaterPair& sub : waves[i].wave)
        {
            cells.insert({sub.toX / kWaterSubCells, sub.toY / kWaterSubCells});
        }
    }
    return cells;
}

// From the title screen through the map to the level's board, once its start banner has gone and
// the water stands at the entrance.
E2E::CScriptedPlayer& PlayToTheBoard(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run)
{
    run.Watch<SD::PopupOpened>("PopupOpened")
        .Watch<SD::PopupClosed>("PopupClosed")
        .Watch<SD::OpenPopup>("OpenPopup")
        .Watch<LM::StartLevel>("StartLevel")
        .Watch<GB::BoardReadyToPlay>("BoardReadyToPlay")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<GB::TrySelectPattern>("TrySelectPattern")
        .Watch<GB::SelectPattern>("SelectPattern")
        .Watch<Game::Messages::PatternSelected>("PatternSelected")
        .Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving")
        .Watch<GB::GameStateUpdate>("GameStateUpdate")
        .Watch<GB::WaterWaveUpdate>("WaterWaveUpdate")
        .Watch<GB::DryWaterUpdate>("DryWaterUpdate")
        .Watch<GB::WaterFinishedMoving>("WaterFinishedMoving")
        .Watch<GB::MysteryEggCrashed>("MysteryEggCrashed")
        .Watch<GB::MysteryEggDragonArrivedDestination>("MysteryEggDragonArrivedDestination")
        .Watch<GB::MysteryEggCrashedFinished>("MysteryEggCrashedFinished")
        .Watch<GB::OrbStateUpdate>("OrbStateUpdate")
        .Watch<GB::StrategyGameState>("StrategyGameState")
        .Watch<BM::BonusModeFireworkExploded>("BonusModeFireworkExploded")
        .Watch<VM::EndOfVoyraLevel>("EndOfVoyraLevel");
    return player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board is ready to play", run.Sent<GB::BoardReadyToPlay>())
        .WaitUntil("the start banner has gone",
                   run.Announced<SD::PopupClosed>(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .WaitUntil("the water stands at the entrance", run.Sent<GB::WaterFinishedMoving>())
        .WaitFrames(10);
}
} // namespace

// A move that digs a column of five cells below the entrance lets the water in: it floods those
// cells and no others, in waves that the water controller draws with its drops.
TEST(PlayingTheBoardElements, TheWaterFloodsTheCellsAMoveDigsBelowTheEntrance)
{
    SLevel level;
    for (int row = 0; row < 5; ++row)
    {
        level.Diamond(4, row, kPink);
    }
    CLevelFolder folder("e2e_water", level);
    ASSERT_TRUE(folder.Written());
    E2E::CScriptedPlayer player(folder.State());
    E2E::CRecordedRun run(player);
    auto waves = std::make_shared<std::size_t>(0);
    auto settled = std::make_shared<int>(0);
    PlayToTheBoard(player, run)
        .Do("count the waves so far",
            [=, &run](E2E::CScriptedPlayer&)
            {
                *waves = static_cast<std::size_t>(run.Messages().Count<GB::WaterWaveUpdate>());
                *settled = run.Messages().Count<GB::WaterFinishedMoving>();
            })
        .TapCell(4, 2, 60)
        .WaitUntil("the column goes", run.Sent<GB::RemovePattern>())
        .WaitUntil("the water flows in", [=, &run](E2E::CScriptedPlayer&)
                   { return run.Messages().Count<GB::WaterWaveUpdate>() > static_cast<int>(*waves); })
        .WaitFrames(40)
        .Do("save the water flowing", [](E2E::CScriptedPlayer& p) { E2E::SaveFrame(p, "water_1_flowing"); })
        .WaitUntil("the water comes to rest", [=, &run](E2E::CScriptedPlayer&)
                   { return run.Messages().Count<GB::WaterFinishedMoving>() > *settled; })
        .WaitFrames(30)
        .Do("check the flooded cells",
            [=, &run](E2E::CScriptedPlayer&)
            {
                const GB::RemovePattern& removed = run.Messages().Last<GB::RemovePattern>();
                EXPECT_EQ(removed.column, 4);
                EXPECT_EQ(removed.row, 2);
                const std::set<std::pair<int, int>> expected = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
                EXPECT_EQ(FloodedCells(run, *waves), expected);
                EXPECT_EQ(run.Messages().Count<GB::DryWaterUpdate>() > 0
                              ? run.Messages().Last<GB::DryWaterUpdate>().cells.size()
                              : 0u,
                          0u)
                    << "nothing is cut off from the entrance";
            })
        .Screenshot("water_level_flooded");
    EXPECT_TRUE(player.Run()) << run.Report();
}

// An egg on a diamond stays whole; a move that takes the diamonds below it lets it fall onto the
// bottom row, where it breaks: its dragon flies to the orb and the orb gains the egg's charge on
// top of the move's.
TEST(PlayingTheBoardElements, AnEggBrokenByAMoveChargesTheOrbThroughItsDragon)
{
    SLevel level;
    for (int column = 3; column <= 5; ++column)
    {
        level.Diamond(column, 8, kPink);
    }
    level.cells[4][7] = "[null, 1, null, 17]";
    level.extras.push_back("{\"col\": 4, \"row\": 7, \"params\": {\"orb\": 100}}");
    CLevelFolder folder("e2e_mystery_egg", level);
    ASSERT_TRUE(folder.Written());
    E2E::CScriptedPlayer player(folder.State());
    E2E::CRecordedRun run(player);
    auto orbBefore = std::make_shared<int>(0);
    PlayToTheBoard(player, run)
        .Do("the egg is whole on its diamond",
            [=, &run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.Messages().Count<GB::MysteryEggCrashed>(), 0);
                *orbBefore = run.Messages().Count<GB::OrbStateUpdate>() > 0
                                 ? run.Messages().Last<GB::OrbStateUpdate>().orbValue
                                 : 0;
            })
        .TapCell(4, 8, 60)
        .WaitUntil("the row goes", run.Sent<GB::RemovePattern>())
        .WaitUntil("the egg breaks on the bottom row", run.Sent<GB::MysteryEggCrashed>())
        .Do("check the egg's prize",
            [&run](E2E::CScriptedPlayer&)
            {
                const GB::MysteryEggCrashed& crashed = run.Messages().Last<GB::MysteryEggCrashed>();
                EXPECT_EQ(crashed.prize, kOrbPrize);
                EXPECT_EQ(crashed.eggColumn, 4);
                EXPECT_EQ(crashed.eggRow, 8);
                EXPECT_EQ(crashed.hudAnchor, kOrbAnchor);
                EXPECT_EQ(crashed.destinationColumn, -1);
            })
        .WaitFrames(80)
        .Do("save the dragon flying",
            [](E2E::CScriptedPlayer& p) { E2E::SaveFrame(p, "mystery_egg_1_dragon"); })
        .WaitUntil("the dragon reaches the orb", run.Sent<GB::MysteryEggDragonArrivedDestination>(), 600)
        .WaitUntil("the egg is done", run.Sent<GB::MysteryEggCrashedFinished>())
        .WaitFrames(90)
        .Do("check the orb's charge",
            [=, &run](E2E::CScriptedPlayer&)
            {
                const GB::MysteryEggDragonArrivedDestination& arrived =
                    run.Messages().Last<GB::MysteryEggDragonArrivedDestination>();
                EXPECT_EQ(arrived.prize, kOrbPrize);
                EXPECT_EQ(arrived.eggCell.x, 4);
                EXPECT_EQ(arrived.eggCell.y, 8);
                // The move's three diamonds charge the orb, and the egg's prize thirty more.
                ASSERT_GT(run.Messages().Count<GB::OrbStateUpdate>(), 0);
                const int charge = run.Messages().Last<GB::OrbStateUpdate>().orbValue;
                EXPECT_EQ(charge, *orbBefore + 3 + kEggOrbCharge);
            })
        .Screenshot("mystery_egg_orb_charged");
    EXPECT_TRUE(player.Run()) << run.Report();
}

// A move that reaches the level's target wins it with five moves left: the bonus mode casts one
// firework per move left over the board, each burst adds its points to the HUD's score and takes a
// move off, and after the last burst the level ends with the score of the win and the fireworks.
TEST(PlayingTheBoardElements, AWonLevelsMovesLeftRiseAsFireworksAndCountIntoTheScore)
{
    constexpr int kMoves = 6;
    constexpr int kFireworkScore = 2000;
    SLevel level;
    level.moves = kMoves;
    level.oneStarScore = 10;
    for (int row = 0; row < 5; ++row)
    {
        level.Diamond(4, row, kPink);
    }
    CLevelFolder folder("e2e_bonus_mode", level);
    ASSERT_TRUE(folder.Written());
    E2E::CScriptedPlayer player(folder.State());
    E2E::CRecordedRun run(player);
    auto winScore = std::make_shared<int>(0);
    PlayToTheBoard(player, run)
        .TapCell(4, 2, 60)
        .WaitUntil("the bonus mode opens", run.Announced<SD::PopupOpened>(SCENE_LAUNCH_BONUS_MODE))
        .Do("keep the score of the win",
            [=, &run](E2E::CScriptedPlayer&)
            {
                for (const SD::OpenPopup& open : run.Messages().All<SD::OpenPopup>())
                {
                    if (open.popup == SCENE_LAUNCH_BONUS_MODE)
                    {
                        const auto* moves = Engine::Common::GetParameter<unsigned int>(open.parameters, 3);
                        const auto* score = Engine::Common::GetParameter<unsigned int>(open.parameters, 4);
                        ASSERT_TRUE(moves != nullptr && score != nullptr);
                        EXPECT_EQ(moves->mValue, static_cast<unsigned int>(kMoves - 1));
                        *winScore = static_cast<int>(score->mValue);
                    }
                }
                EXPECT_GT(*winScore, 0);
            })
        .WaitUntil("two fireworks burst", run.Sent<BM::BonusModeFireworkExploded>(2), 600)
        .WaitFrames(12)
        .Screenshot("won_level_fireworks")
        .WaitUntil("the level ends", run.Sent<VM::EndOfVoyraLevel>(), 900)
        .Do("check the fireworks and the score",
            [=, &run](E2E::CScriptedPlayer&)
            {
                const TestSupport::MessageRecorder& m = run.Messages();
                EXPECT_EQ(m.Count<BM::BonusModeFireworkExploded>(), kMoves - 1) << "one firework per move left";
                const VM::EndOfVoyraLevel& end = m.Last<VM::EndOfVoyraLevel>();
                EXPECT_EQ(end.level, E2E::LevelAfterThePackagedOnes());
                EXPECT_EQ(end.score, *winScore + (kMoves - 1) * kFireworkScore);
                // The HUD's last figures: every firework's points counted and every move spent.
                const GB::GameStateUpdate& state = m.Last<GB::GameStateUpdate>();
                EXPECT_EQ(state.state.score, end.score);
                EXPECT_EQ(state.state.movesLeft, 0u);
                // The level ends after the last burst.
                const std::vector<std::string>& order = m.Order();
                const auto lastBurst = std::find(order.rbegin(), order.rend(), "BonusModeFireworkExploded");
                const auto ended = std::find(order.rbegin(), order.rend(), "EndOfVoyraLevel");
                EXPECT_LT(ended - order.rbegin(), lastBurst - order.rbegin());
            })
        .WaitUntil("the won banner follows", run.Announced<SD::PopupOpened>(SCENE_LAUNCH_SWIPE_SUCCESS))
        .Do("check the popups' order",
            [&run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.OpenedPopups(),
                          (std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_SWIPE_START_LEVEL,
                                            SCENE_LAUNCH_BONUS_MODE, SCENE_LAUNCH_SWIPE_SUCCESS}));
            });
    EXPECT_TRUE(player.Run()) << run.Report();
}
