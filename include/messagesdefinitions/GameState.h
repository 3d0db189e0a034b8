#pragma once

// The counters of a round, 24 fields of 32 bits in this order; it travels whole in the game-state,
// HUD set-up and last-orb messages.
struct SGameState
{
    unsigned int movesLeft = 0;
    int score = 0;
    int depth = 0; // how many rooms deep the player has gone
    int doorActivatorsFlooded = 0;
    int collected = 0; // collectables found, rescue objects saved or totems delivered
    int destroyedByColour[8] = {}; // items destroyed per EDiamondColor 0 to 7
    int diamondsDestroyed = 0;
    int itemsDestroyedByGroups = 0;
    int lastMoveTurn = 0;
    int colourBombsFired = 0;
    int lineblastsFired = 0;
    int dynamiteCellsHit = 0;
    int boostersConfirmed = 0;
    int colourBombsAppeared = 0;
    int lineblastsAppeared = 0;
    int otherItemsAppeared = 0;
    int orbsFilled = 0;

    bool operator==(const SGameState&) const = default;
};

static_assert(sizeof(SGameState) == 24 * 4, "the game state is 24 fields of 32 bits");

// The kind of a removal request.
enum EPatternType : int
{
    PATTERN_BOOSTER = 1, // a booster applied on a cell
    PATTERN_GROUP = 2,   // a colour group
};

// One ray of a line blast: its length in cells and its direction, up (0, -1), down (0, 1),
// left (-1, 0) or right (1, 0).
struct LineblastDestructionData
{
    int length = 0;
    int dx = 0;
    int dy = 0;

    bool operator==(const LineblastDestructionData&) const = default;
};
