#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "entities/gameboard_strategy/BoardLevel.h"

struct StrategyGrids;

// Chooses, once per use, how many and which cells an earthquake destroys. The strategy applies
// the destruction and the view plays the rocks that hit the chosen cells.
class EarthQuakeBooster
{
public:
    // Keeps the grids (not owned); clears the earthquake-booster flag.
    void Initialise(StrategyGrids* grids);
    bool IsInitialised() const { return mInitialised; }
    // The level whose rooms Solve reads (not owned); the model's current level until set.
    void SetBoardLevel(const BoardLevel* level) { mBoardLevel = level != nullptr ? level : &BoardLevel::ModelLevel(); }
    // Empties the cell list and clears the earthquake-booster flag.
    void ResetPerLevel();

    // Draws the count for the room (15 to 19, or 7 to 9 where that is more than half of the room's
    // destructible ground) and chooses the cells.
    void Solve(int roomRow, int roomColumn);
    // Appends up to count cells drawn from the candidates, uniformly among those left; a big
    // diamond chosen through its anchor adds its three other cells first.
    void CalculateCellsToDestroy(unsigned int count);
    const Engine::Common::Vector<Pair>& GetCellsToDestroy() const { return mCellsToDestroy; }

    // The level's earthquake booster was chosen and is still to be launched.
    bool IsEarthQuakeBoosterSet() const { return mEarthQuakeBooster; }
    void SetEarthQuakeBooster(bool set) { mEarthQuakeBooster = set; }

    // The count for a draw of rand(): 15 + rand * 5 / 2^31, and the small-room count
    // 7.5 + rand * 2.5 / 2^31, both truncated, computed exactly in integers.
    static unsigned int CountForDraw(int draw);
    static unsigned int SmallRoomCountForDraw(int draw);

private:
    StrategyGrids* mGrids = nullptr;
    const BoardLevel* mBoardLevel = &BoardLevel::ModelLevel();
    bool mInitialised = false;
    bool mEarthQuakeBooster = false;
    Engine::Common::Vector<Pair> mCellsToDestroy;
    Engine::Common::Vector<Pair> mCandidates; // scratch, kept between calls
};
