#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameBoardMessages.h"

struct StrategyGrids;

// The totem gates of the room on screen. A totem takes two cells of one column, the totem (colour
// 5) above the gold totem (colour 6); its gate is the cell where the lower half comes to rest. The
// manager finds the gates when a room is populated, opens a gate once a lower half lies in it,
// counts the gates opened and takes a delivered totem off the board.
class TotemManager
{
public:
    // Keeps the grids (not owned), drops the gates and zeroes the count.
    void Initialise(StrategyGrids* grids);
    // At the level's first room: zeroes the count and drops the gates.
    void ResetPerLevel();
    // Rebuilds the gates from the grids: below each lower half, the cell above the first rock,
    // pass-through rock or edge of its column, or the bottom row; that blocker cell is marked as
    // the totem's stopper.
    void CreateTotemGates();
    // Opens every gate that holds the lower half of a totem.
    void Solve();
    // True when every gate is open, and when there is none.
    bool AreAllGatesOpenend() const;
    // The gates whose opened flag is set.
    int GetGatesOpened() const;
    // True when the cell below `cell` is an opened gate: `cell` is the upper half of a delivered totem.
    bool IsTotemCollected(Pair cell) const;
    // Takes the totem whose upper half is `cell` off the board; nothing unless the cell holds a
    // totem and the one below it a gold totem.
    void RemoveTotem(const Pair& cell);

    const Engine::Common::Vector<Game::Messages::CellItem::TotemGateData>& GetGates() const { return mGates; }
    // Gates opened since the last reset: the totems delivered.
    int GetOpenedCount() const { return mOpenedCount; }
    bool IsInitialised() const { return mInitialised; }

private:
    bool mInitialised = false;
    StrategyGrids* mGrids = nullptr;
    Engine::Common::Vector<Game::Messages::CellItem::TotemGateData> mGates;
    int mOpenedCount = 0;
};
