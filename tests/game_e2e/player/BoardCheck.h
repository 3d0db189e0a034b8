#pragma once

// The board the player sees against the rules' board. After every settled turn of a scripted run
// (the board reported at rest, no turn message for a few frames, the board view idle and no item
// moving) every cell's shown item - whether there is one, its colour, power-up and ice, and its place
// on the board - is compared with the cell of the rules' grids; each difference fails the run.

#include "datamodel/Pair.h"

#include <memory>
#include <string>
#include <vector>

namespace E2E
{
class CScriptedPlayer;

// One line per cell where the board view's item differs from the rules' board; empty when they
// agree, or when either board is not there.
std::vector<std::string> BoardDifferences();

// What the board view and the rules are doing, one line (for a board that does not settle).
std::string BoardState();

// The groups the rules offer: one cell of each, in board order.
std::vector<Pair> GroupCells();

class CBoardCheck
{
public:
    // Frames without a turn message, after the board reported at rest, before a check.
    static constexpr int kQuietFrames = 8;

    // Listens to the player's run from its first frame and checks on every frame that follows a
    // settled turn. Call before the player's Run; the check outlives the run.
    explicit CBoardCheck(CScriptedPlayer& player);
    ~CBoardCheck();
    CBoardCheck(const CBoardCheck&) = delete;
    CBoardCheck& operator=(const CBoardCheck&) = delete;

    // Settled turns checked so far, and the frame of the last check (-1 before the first).
    int Checks() const;
    int LastCheck() const;
    // True while the board has settled and been checked since its last turn message.
    bool Settled() const;
    // What the check waits for before the next one (for a board that does not settle).
    std::string Waiting() const;
    // Every difference found, each with the frame and the turn it was found in.
    const std::vector<std::string>& Differences() const;

private:
    struct SState;
    std::shared_ptr<SState> mState;
};
} // namespace E2E
