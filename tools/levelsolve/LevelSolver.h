#pragma once

// Plays a level on the rules engine alone with the random refills of a seed, three ways: a beam
// search over taps (the solver), a player that takes the tap whose result looks best one move ahead
// (greedy) and a player that taps a random group (random). A play with a seed is repeatable: the
// rules' draws restart from the seed when the level loads and whenever a room's rules arrive, so a
// tap sequence replayed from the start reaches the same board, which is how the searching players
// look ahead: each candidate is the sequence so far plus one tap, played again from the start.
// Each search and each random play runs in a process of its own (see LevelSolver.cpp).

#include "datamodel/Pair.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LevelSolver
{
// Where a play of a tap sequence ended.
struct Outcome
{
    bool loaded = false;
    bool over = false; // the level ended (won or lost); a door leads on and is no end
    bool won = false;
    bool stuck = false; // the board jammed: no group left and no shuffle could make one
    int result = -1;    // the rules' last verdict
    int taps = 0;      // taps the rules accepted
    int rooms = 1;     // rooms entered
    int score = 0;
    int collected = 0;
    unsigned int movesLeft = 0;
    double value = 0.0;       // how far the play came toward a win; higher is better
    std::uint64_t key = 0;    // the board and the counters, to tell apart plays that reach one state
    std::vector<Pair> groups; // one cell of each group that can be tapped next
    std::string fault;        // what went wrong in the rules' answers; empty when nothing did
    std::vector<Pair> totems; // the cells of the totems' upper halves
};

// One level's text, its number and its file name.
struct Level
{
    std::string text;
    std::string name;
    int number = 0;
};

// The sequence played from the start of the level with the seed's refills.
Outcome Replay(const Level& level, unsigned int seed, const std::vector<Pair>& taps);

struct SearchResult
{
    Outcome outcome;        // the best play found (the winning one when won)
    std::vector<Pair> taps; // its taps
    int plays = 0;          // sequences played to find it
};

// Beam search: every sequence of the beam is extended by each group it can tap; the width best
// extensions (distinct states only) form the next beam, until one wins, none is left, or the
// budget of plays is spent. Greedy play is a beam of width 1.
SearchResult Search(const Level& level, unsigned int seed, int width, int budget);
// Random taps with a generator of the seed; the refills are those of the seed as well.
Outcome PlayRandom(const Level& level, unsigned int seed);

// The fair player sees the board and the colours in play but not the refills to come. Before each
// tap it values every group it can tap over `samples` guessed refills: for each guess the taps so
// far are played with the seed's refills (the board the player sees), the draws then restart from
// the guess, and a beam of `width` looks `depth` taps ahead; a group is worth the best value its
// taps reach under a guess, and the player taps the group of the highest mean. The guesses come
// from the seed and the number of taps made, so a play with a seed repeats.
struct FairOptions
{
    int samples = 3;
    int depth = 2;
    int width = 3;
    int budget = 60000; // plays for one whole game; past it the player takes the best first look
};
SearchResult PlayFair(const Level& level, unsigned int seed, const FairOptions& options);

// The taps played again from the start, with the seed's refills, in a process of its own started
// from a process that has played nothing: a win that replays there repeats in any new process.
Outcome ReplayIsolated(const Level& level, unsigned int seed, const std::vector<Pair>& taps);

// What the level's end gives a win: every move left is worth this many points.
constexpr int kBonusPerMoveLeft = 2000;

// The whole text to a pipe or file descriptor; false when it cannot all be written.
bool WriteAll(int fd, const std::string& text);
// Everything a descriptor gives until its end.
std::string ReadAll(int fd);
} // namespace LevelSolver
