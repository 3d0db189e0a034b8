#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

// Replays recorded turns of a room: each record holds both grids at the start of a turn, the group
// the player removed in it and the colours drawn while the turn refilled the board.
class RecorderManager
{
public:
    struct Record
    {
        ECellData cells[Game::kBoardSize][Game::kBoardSize];
        ECellStaticData statics[Game::kBoardSize][Game::kBoardSize]; // blocker objects shared
        unsigned int selectedPattern = 0;
        Pair cell;
        Engine::Common::Vector<Game::DataModel::EDiamondColor> drawnColours;
        int readCursor = 0;
    };

    // Enables the recorder and drops every record.
    void Initialise(const char* unused);
    // Appends a turn: the grids, the kept cell and the group the player removes, and records the
    // colours drawn from now on into it.
    void AddRecord(const StrategyGrids& grids, const Pair& cell, unsigned int selectedPattern);
    // While recording, appends a drawn colour to the last record.
    void RecordDiamond(Game::DataModel::EDiamondColor colour);
    void StartPlaying();
    bool IsPlaying() const { return mPlaying; }
    bool HasSomethingRecorded() const { return !mRecords.empty(); }
    void Stop();
    // While playing and a current record exists: copies its grids in and gives its group and cell.
    void GetBoard(ECellData (*cells)[Game::kBoardSize], ECellStaticData (*statics)[Game::kBoardSize],
                  unsigned int& selected, Pair& cell);
    // One turn on: 0 moved (or not playing), 1 the recording is exhausted.
    int Play();
    // The group removed from the next recorded board; -1 at the last record or when not playing.
    int GetSelectedPattern() const;
    // The next colour drawn in the turn that started at the record before the current one; none
    // when no such record exists or its colours are used up.
    Game::DataModel::EDiamondColor GetDiamond(unsigned int column, unsigned int row);
    // The power-up and the mystery-egg prize of a cell of the current record; none when no record
    // is current or the cell lies off the board.
    Game::DataModel::EPowerUpType GetPowerUp(unsigned int x, unsigned int y) const;
    Game::DataModel::EMysteryEggPrise GetMysteryEgg(unsigned int x, unsigned int y) const;

    int GetCurrent() const { return mCurrent; }
    bool IsRecording() const { return mRecording; }

private:
    const Record* CurrentRecord() const;

    Engine::Common::Vector<Record> mRecords;
    bool mEnabled = false;
    bool mRecording = false;
    bool mPlaying = false;
    Engine::Common::Vector<Record> mSpareRecords;
    int mCurrent = 0;
};
