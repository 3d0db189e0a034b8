/*
 * Stores board snapshots together with the colours drawn after each, and hands them back in order.
 * AddRecord starts recording, and each drawn colour joins the newest record; StartPlaying ends
 * recording and returns to the first record, and Play moves mCurrent forward. Board, power-up and
 * egg lookups read the current record, while colours come from the one before it.
 */
#include "entities/gameboard_strategy/RecorderManager.h"

using namespace Game::DataModel;

void RecorderManager::Initialise(const char*)
{
    mEnabled = true;
    mRecords.clear();
}

void RecorderManager::AddRecord(const StrategyGrids& grids, const Pair& cell, unsigned int selectedPattern)
{
    Record& record = mRecords.emplace_back();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            record.cells[x][y] = grids.cellData[x][y];
            record.statics[x][y] = grids.cellStaticData[x][y];
        }
    }
    record.cell = cell;
    record.selectedPattern = selectedPattern;
    mRecording = true;
}

// Colours drawn before the first AddRecord are dropped, as there is no record to hold them.
void RecorderManager::RecordDiamond(EDiamondColor colour)
{
    if (mRecording && !mRecords.empty())
    {
        mRecords.back().drawnColours.push_back(colour);
    }
}

void RecorderManager::StartPlaying()
{
    mPlaying = true;
    mCurrent = 0;
    mRecording = false;
}

void RecorderManager::Stop()
{
    if (mPlaying)
    {
        mCurrent = 0;
        mPlaying = false;
    }
}

// Leaves all outputs untouched when not playing or without a current record.
void RecorderManager::GetBoard(ECellData (*cells)[Game::kBoardSize], ECellStaticData (*statics)[Game::kBoardSize],
                               unsigned int& selected, Pair& cell)
{
    const Record* record = mPlaying ? CurrentRecord() : nullptr;
    if (record == nullptr)
    {
        return;
    }
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            cells[x][y] = record->cells[x][y];
            statics[x][y] = record->statics[x][y];
        }
    }
    selected = record->selectedPattern;
    cell = record->cell;
}

// Returns 1 once the last record is reached. With three records the calls give 0, 0, 1 and
// mCurrent stops at 2. The size is cast before the subtraction, so an empty list gives -1 instead
// of wrapping.
int RecorderManager::Play()
{
    if (!mPlaying)
    {
        return 0;
    }
    if (mCurrent >= static_cast<int>(mRecords.size()) - 1)
    {
        return 1;
    }
    ++mCurrent;
    return 0;
}

// Looks one record ahead without moving; -1 means no playback or no next record.
int RecorderManager::GetSelectedPattern() const
{
    if (mPlaying && mCurrent < static_cast<int>(mRecords.size()) - 1)
    {
        return static_cast<int>(mRecords[static_cast<size_t>(mCurrent) + 1].selectedPattern);
    }
    return -1;
}

EDiamondColor RecorderManager::GetDiamond(unsigned int, unsigned int)
{
    // Colours drawn after record 0 was stored belong to the step towards record 1, so at mCurrent
    // 1 they are read from record 0. At mCurrent 0 there is no source.
    const int previous = mCurrent - 1;
    if (previous < 0 || previous >= static_cast<int>(mRecords.size()))
    {
        return DIAMOND_NONE;
    }
    Record& record = mRecords[static_cast<size_t>(previous)];
    if (record.readCursor < 0 || record.readCursor >= static_cast<int>(record.drawnColours.size()))
    {
        return DIAMOND_NONE;
    }
    return record.drawnColours[static_cast<size_t>(record.readCursor++)];
}

EPowerUpType RecorderManager::GetPowerUp(unsigned int x, unsigned int y) const
{
    const Record* record = CurrentRecord();
    // A negative coordinate converted to unsigned becomes a large value and fails the same check.
    if (record == nullptr || x >= static_cast<unsigned int>(Game::kBoardSize) || y >= static_cast<unsigned int>(Game::kBoardSize))
    {
        return POWERUP_NONE;
    }
    return static_cast<EPowerUpType>(record->cells[x][y].powerUp);
}

EMysteryEggPrise RecorderManager::GetMysteryEgg(unsigned int x, unsigned int y) const
{
    const Record* record = CurrentRecord();
    if (record == nullptr || x >= static_cast<unsigned int>(Game::kBoardSize) || y >= static_cast<unsigned int>(Game::kBoardSize))
    {
        return PRISE_NONE;
    }
    return static_cast<EMysteryEggPrise>(record->cells[x][y].mysteryEggPrise);
}

const RecorderManager::Record* RecorderManager::CurrentRecord() const
{
    if (mCurrent < 0 || mCurrent >= static_cast<int>(mRecords.size()))
    {
        return nullptr;
    }
    return &mRecords[static_cast<size_t>(mCurrent)];
}
