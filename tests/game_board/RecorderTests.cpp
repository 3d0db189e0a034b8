/*
 * Checks that RecorderManager stores boards turn by turn and plays them back in the same order.
 * AddRecord stores a board with its selected cell and pattern, and RecordDiamond collects the
 * diamonds drawn between two boards. After StartPlaying, Play steps to the next record and the
 * getters answer for the current one.
 */
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/RecorderManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game::DataModel;

// The colour at (0, 0) tells one recorded board from another.
StrategyGrids BoardWithColour(int colour)
{
    StrategyGrids grids;
    grids.cellData[0][0].colour = colour;
    return grids;
}

TEST(RecorderTest, EmptyRecordingAnswersWithoutReadingRecords)
{
    RecorderManager recorder;
    recorder.Initialise(nullptr);
    EXPECT_FALSE(recorder.HasSomethingRecorded());
    EXPECT_EQ(recorder.Play(), 0); // not playing
    recorder.StartPlaying();
    EXPECT_TRUE(recorder.IsPlaying());
    // Play returns 1 when there is no further record to step to; 0 means it stepped or, as above,
    // was not playing.
    EXPECT_EQ(recorder.Play(), 1);
    EXPECT_EQ(recorder.GetSelectedPattern(), -1);
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_NONE);
    EXPECT_EQ(recorder.GetPowerUp(0, 0), POWERUP_NONE);
    EXPECT_EQ(recorder.GetMysteryEgg(0, 0), PRISE_NONE);
    StrategyGrids grids = BoardWithColour(DIAMOND_RED);
    // Arbitrary starting values that show GetBoard leaves its outputs untouched when nothing is
    // recorded.
    unsigned int selected = 77;
    Pair cell{5, 5};
    recorder.GetBoard(grids.cellData, grids.cellStaticData, selected, cell);
    EXPECT_EQ(grids.cellData[0][0].colour, DIAMOND_RED);
    EXPECT_EQ(selected, 77u);
    EXPECT_EQ(cell, (Pair{5, 5}));
}

TEST(RecorderTest, ReplayWalksTheRecordsTurnByTurn)
{
    RecorderManager recorder;
    recorder.Initialise(nullptr);
    recorder.RecordDiamond(DIAMOND_BLUE); // not recording yet: dropped
    StrategyGrids start = BoardWithColour(DIAMOND_PINK);
    start.cellStaticData[1][1].blocker = BlockerHelper::CreateBlocker(BLOCKER_EARTH);
    start.cellData[8][8].powerUp = POWERUP_COLOR_BOMB;
    // The first record also switches recording on: the blue diamond before it is lost, the green
    // one after it is kept.
    recorder.AddRecord(start, {2, 3}, 10);
    recorder.RecordDiamond(DIAMOND_GREEN);
    recorder.RecordDiamond(DIAMOND_RED);
    recorder.AddRecord(BoardWithColour(DIAMOND_BLUE), {0, 0}, 11);
    recorder.RecordDiamond(DIAMOND_YELLOW);
    recorder.AddRecord(BoardWithColour(DIAMOND_YELLOW), {0, 0}, 12);

    recorder.StartPlaying();
    EXPECT_FALSE(recorder.IsRecording());
    recorder.RecordDiamond(DIAMOND_PINK); // not recorded while playing
    StrategyGrids grids;
    unsigned int selected = 0;
    Pair cell;
    recorder.GetBoard(grids.cellData, grids.cellStaticData, selected, cell);
    EXPECT_EQ(grids.cellData[0][0].colour, DIAMOND_PINK);
    // The replayed board shares the blocker object of the recorded one; it is not a copy.
    EXPECT_EQ(grids.cellStaticData[1][1].blocker.get(), start.cellStaticData[1][1].blocker.get());
    EXPECT_EQ(selected, 10u);
    EXPECT_EQ(cell, (Pair{2, 3}));
    EXPECT_EQ(recorder.GetPowerUp(8, 8), POWERUP_COLOR_BOMB);
    EXPECT_EQ(recorder.GetPowerUp(9, 0), POWERUP_NONE); // off the board
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_NONE); // no record before the first

    // The player's group is the one removed from the next recorded board.
    EXPECT_EQ(recorder.GetSelectedPattern(), 11);
    ASSERT_EQ(recorder.Play(), 0);
    EXPECT_EQ(recorder.GetCurrent(), 1);
    // Diamonds come back in the order they were recorded, one per call, even when the same cell is
    // asked for twice.
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_GREEN);
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_RED);
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_NONE); // used up
    EXPECT_EQ(recorder.GetSelectedPattern(), 12);
    ASSERT_EQ(recorder.Play(), 0);
    EXPECT_EQ(recorder.GetDiamond(0, 0), DIAMOND_YELLOW);
    EXPECT_EQ(recorder.GetSelectedPattern(), -1); // the last record
    EXPECT_EQ(recorder.Play(), 1);
    EXPECT_EQ(recorder.GetCurrent(), 2);

    // Stopping rewinds to the first record; Initialise is what empties the recording.
    recorder.Stop();
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_EQ(recorder.GetCurrent(), 0);
    recorder.Initialise(nullptr);
    EXPECT_FALSE(recorder.HasSomethingRecorded());
}
} // namespace
