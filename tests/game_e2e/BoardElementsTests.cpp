// The board's elements end to end, in the game application played through the shell's input path:
// the water that floods the cells a move digs out, a mystery egg broken by a move whose dragon takes
// its prize to the orb, and a won level whose moves left rise as fireworks over the board.
// A level of the test's own is the one after the packaged levels, written into the test's temporary
// folder, which is the working folder while the game runs; the progress file makes it the level the
// map starts, with no tutorial and no hero's entrance. Every cell of the level is given, and the runs
// fix the seed of the random numbers, so the board is the same in every run; the pictures are saved
// under <build>/frames/game_e2e/ and the settled ones compared with tests/game_e2e/reference/.

#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

std::unique_ptr<TestSupport::MessageRecorder> gMessages;
std::string gSeen;
TestSupport::MessageRecorder& Messages()
{
    return *gMessages;
}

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

// The test's folder: the level file and the progress that picks it, and the working folder for the
// length of the test.
class CLevelFolder
{
public:
    CLevelFolder(const std::string& name, const SLevel& level) : mFolder(name)
    {
        mWritten = !mFolder.Write(E2E::LevelFile(level.number), level.Text()).empty() &&
                   !mFolder.Write("state/home/progress.json", E2E::ProgressBefore(level.number)).empty();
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

// The failures, the last messages and the game's last log lines, to show where it stood.
std::string Report(const E2E::CScriptedPlayer& player)
{
    std::string text = E2E::Joined(player.Failures()) + gSeen;
    const std::vector<CLogCapture::SLine> lines = player.Log().Lines();
    for (std::size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
    {
        text += "  log: " + lines[i].message + "\n";
    }
    return text;
}

void SaveFrame(E2E::CScriptedPlayer& player, const std::string& name)
{
    EXPECT_TRUE(E2E::WriteFrame(player, name)) << name;
}

template <typename M> std::function<bool(E2E::CScriptedPlayer&)> Sent(int count = 1)
{
    return [count](E2E::CScriptedPlayer&) { return Messages().Count<M>() >= count; };
}

bool PopupClosed(ESceneState state)
{
    const auto& closed = Messages().All<SD::PopupClosed>();
    return std::any_of(closed.begin(), closed.end(), [state](const SD::PopupClosed& one) { return one.state == state; });
}

std::vector<int> OpenedPopups()
{
    std::vector<int> popups;
    for (const SD::PopupOpened& opened : Messages().All<SD::PopupOpened>())
    {
        popups.push_back(static_cast<int>(opened.state));
    }
    return popups;
}

// The cells the water waves reached from the n-th wave message on.
std::set<std::pair<int, int>> FloodedCells(std::size_t fromWave)
{
    std::set<std::pair<int, int>> cells;
    const auto& waves = Messages().All<GB::WaterWaveUpdate>();
    for (std::size_t i = fromWave; i < waves.size(); ++i)
    {
        for (const WaterPair& sub : waves[i].wave)
        {
            cells.insert({sub.toX / kWaterSubCells, sub.toY / kWaterSubCells});
        }
    }
    return cells;
}

// Records the game's messages for the run and keeps the last of them for a failure's report.
E2E::CScriptedPlayer& Recorded(E2E::CScriptedPlayer& player)
{
    return player
        .OnStart(
            [](E2E::CScriptedPlayer& p)
            {
                gMessages = std::make_unique<TestSupport::MessageRecorder>(p.App()->GetMessageManager());
                TestSupport::MessageRecorder& m = *gMessages;
                m.Watch<SD::PopupOpened>("PopupOpened");
                m.Watch<SD::PopupClosed>("PopupClosed");
                m.Watch<SD::OpenPopup>("OpenPopup");
                m.Watch<LM::StartLevel>("StartLevel");
                m.Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
                m.Watch<GB::RemovePattern>("RemovePattern");
                m.Watch<GB::TrySelectPattern>("TrySelectPattern");
                m.Watch<GB::SelectPattern>("SelectPattern");
                m.Watch<Game::Messages::PatternSelected>("PatternSelected");
                m.Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving");
                m.Watch<GB::GameStateUpdate>("GameStateUpdate");
                m.Watch<GB::WaterWaveUpdate>("WaterWaveUpdate");
                m.Watch<GB::DryWaterUpdate>("DryWaterUpdate");
                m.Watch<GB::WaterFinishedMoving>("WaterFinishedMoving");
                m.Watch<GB::MysteryEggCrashed>("MysteryEggCrashed");
                m.Watch<GB::MysteryEggDragonArrivedDestination>("MysteryEggDragonArrivedDestination");
                m.Watch<GB::MysteryEggCrashedFinished>("MysteryEggCrashedFinished");
                m.Watch<GB::OrbStateUpdate>("OrbStateUpdate");
                m.Watch<GB::StrategyGameState>("StrategyGameState");
                m.Watch<BM::BonusModeFireworkExploded>("BonusModeFireworkExploded");
                m.Watch<VM::EndOfVoyraLevel>("EndOfVoyraLevel");
            })
        .OnStop(
            [](E2E::CScriptedPlayer&)
            {
                std::string seen;
                for (const std::string& name : Messages().Order())
                {
                    seen += name + " ";
                }
                gSeen = "messages: " + seen.substr(seen.size() > 2000 ? seen.size() - 2000 : 0) + "\n";
                gMessages.reset();
            });
}

// From the title screen through the map to the level's board, once its start banner has gone and
// the water stands at the entrance.
E2E::CScriptedPlayer& PlayToTheBoard(E2E::CScriptedPlayer& player)
{
    return Recorded(player)
        .WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board is ready to play", Sent<GB::BoardReadyToPlay>())
        .WaitUntil("the start banner has gone",
                   [](E2E::CScriptedPlayer&) { return PopupClosed(SCENE_LAUNCH_SWIPE_START_LEVEL); })
        .WaitUntil("the water stands at the entrance", Sent<GB::WaterFinishedMoving>())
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
    auto waves = std::make_shared<std::size_t>(0);
    auto settled = std::make_shared<int>(0);
    PlayToTheBoard(player)
        .Do("count the waves so far",
            [=](E2E::CScriptedPlayer&)
            {
                *waves = static_cast<std::size_t>(Messages().Count<GB::WaterWaveUpdate>());
                *settled = Messages().Count<GB::WaterFinishedMoving>();
            })
        .TapCell(4, 2, 60)
        .WaitUntil("the column goes", Sent<GB::RemovePattern>())
        .WaitUntil("the water flows in",
                   [=](E2E::CScriptedPlayer&) { return Messages().Count<GB::WaterWaveUpdate>() > static_cast<int>(*waves); })
        .WaitFrames(40)
        .Do("save the water flowing", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "water_1_flowing"); })
        .WaitUntil("the water comes to rest",
                   [=](E2E::CScriptedPlayer&) { return Messages().Count<GB::WaterFinishedMoving>() > *settled; })
        .WaitFrames(30)
        .Do("check the flooded cells",
            [=](E2E::CScriptedPlayer&)
            {
                const GB::RemovePattern& removed = Messages().Last<GB::RemovePattern>();
                EXPECT_EQ(removed.column, 4);
                EXPECT_EQ(removed.row, 2);
                const std::set<std::pair<int, int>> expected = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
                EXPECT_EQ(FloodedCells(*waves), expected);
                EXPECT_EQ(Messages().Count<GB::DryWaterUpdate>() > 0 ? Messages().Last<GB::DryWaterUpdate>().cells.size() : 0u,
                          0u)
                    << "nothing is cut off from the entrance";
            })
        .Screenshot("water_level_flooded");
    EXPECT_TRUE(player.Run()) << Report(player);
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
    auto orbBefore = std::make_shared<int>(0);
    PlayToTheBoard(player)
        .Do("the egg is whole on its diamond",
            [=](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(Messages().Count<GB::MysteryEggCrashed>(), 0);
                *orbBefore = Messages().Count<GB::OrbStateUpdate>() > 0 ? Messages().Last<GB::OrbStateUpdate>().orbValue : 0;
            })
        .TapCell(4, 8, 60)
        .WaitUntil("the row goes", Sent<GB::RemovePattern>())
        .WaitUntil("the egg breaks on the bottom row", Sent<GB::MysteryEggCrashed>())
        .Do("check the egg's prize",
            [](E2E::CScriptedPlayer&)
            {
                const GB::MysteryEggCrashed& crashed = Messages().Last<GB::MysteryEggCrashed>();
                EXPECT_EQ(crashed.prize, kOrbPrize);
                EXPECT_EQ(crashed.eggColumn, 4);
                EXPECT_EQ(crashed.eggRow, 8);
                EXPECT_EQ(crashed.hudAnchor, kOrbAnchor);
                EXPECT_EQ(crashed.destinationColumn, -1);
            })
        .WaitFrames(80)
        .Do("save the dragon flying", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "mystery_egg_1_dragon"); })
        .WaitUntil("the dragon reaches the orb", Sent<GB::MysteryEggDragonArrivedDestination>(), 600)
        .WaitUntil("the egg is done", Sent<GB::MysteryEggCrashedFinished>())
        .WaitFrames(90)
        .Do("check the orb's charge",
            [=](E2E::CScriptedPlayer&)
            {
                const GB::MysteryEggDragonArrivedDestination& arrived =
                    Messages().Last<GB::MysteryEggDragonArrivedDestination>();
                EXPECT_EQ(arrived.prize, kOrbPrize);
                EXPECT_EQ(arrived.eggCell.x, 4);
                EXPECT_EQ(arrived.eggCell.y, 8);
                // The move's three diamonds charge the orb, and the egg's prize thirty more.
                ASSERT_GT(Messages().Count<GB::OrbStateUpdate>(), 0);
                const int charge = Messages().Last<GB::OrbStateUpdate>().orbValue;
                EXPECT_EQ(charge, *orbBefore + 3 + kEggOrbCharge);
            })
        .Screenshot("mystery_egg_orb_charged");
    EXPECT_TRUE(player.Run()) << Report(player);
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
    auto winScore = std::make_shared<int>(0);
    PlayToTheBoard(player)
        .TapCell(4, 2, 60)
        .WaitUntil("the bonus mode opens",
                   [](E2E::CScriptedPlayer&)
                   {
                       const std::vector<int> popups = OpenedPopups();
                       return std::find(popups.begin(), popups.end(), SCENE_LAUNCH_BONUS_MODE) != popups.end();
                   })
        .Do("keep the score of the win",
            [=](E2E::CScriptedPlayer&)
            {
                for (const SD::OpenPopup& open : Messages().All<SD::OpenPopup>())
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
        .WaitUntil("two fireworks burst", Sent<BM::BonusModeFireworkExploded>(2), 600)
        .WaitFrames(12)
        .Screenshot("won_level_fireworks")
        .WaitUntil("the level ends", Sent<VM::EndOfVoyraLevel>(), 900)
        .Do("check the fireworks and the score",
            [=](E2E::CScriptedPlayer&)
            {
                TestSupport::MessageRecorder& m = Messages();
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
        .WaitUntil("the won banner follows",
                   [](E2E::CScriptedPlayer&)
                   {
                       const std::vector<int> popups = OpenedPopups();
                       return std::find(popups.begin(), popups.end(), SCENE_LAUNCH_SWIPE_SUCCESS) != popups.end();
                   })
        .Do("check the popups' order",
            [](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(OpenedPopups(), (std::vector<int>{SCENE_LAUNCH_SWIPE_START_LEVEL, SCENE_LAUNCH_BONUS_MODE,
                                                            SCENE_LAUNCH_SWIPE_SUCCESS}));
            });
    EXPECT_TRUE(player.Run()) << Report(player);
}
