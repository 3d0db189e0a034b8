#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "core/CVector3f.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameState.h"
#include "messagesdefinitions/WaterPair.h"

// The messages that the rules engine of the board or the game core sends or receives. Plain values
// copied into the queues: vectors copy their elements. Colours, power-ups, blocker types and
// boosters are ints holding their enumeration's value, 0xFFFFFF for none; cells are {column, row}
// with (-1, -1) for no cell; delays are seconds.

namespace Game::Messages::GameBoard
{
// A label or flying bonus shown from a cell. Kinds 0 to 12; the view ignores larger ones. Every kind
// but 0, 2 and 3 releases a flying bonus; board-wide effects use cell (4, 4).
struct DrawBonus
{
    int kind = 0;
    int value = 0;  // an icon code
    Pair cell;
    int amount = 0; // points, the room depth, ...
    float delay = 0.0f;
};

// One destroyed or hit cell of a removal.
struct SDestroyCellData
{
    // What was hit: 1 the item, 2 the blocker, 4 the frozen layer, 8 lava took the cell, 16 a
    // mystery egg.
    int hitFlags = 0;
    Pair cell;
    float delay = 0.0f;
    int blocker = Game::kNone; // after the removal; none when it was cleared
    int colour = Game::kNone;  // of the item before the removal
    Engine::Common::Vector<DrawBonus> bonuses;
    bool bigItemRoot = false;  // the anchor cell of a big item
};

// One gate of the room.
struct SGateData
{
    int side = Game::kNone;       // EGateLocalization
    int kind = 0;                 // 0 start gate, 1 exit gate
    int lockColour = Game::kNone; // the colour that opens a colour-locked gate
    int lockCount = 0;            // objects the lock asks for
    int lockReason = 0;
    bool opened = false;
    int column = 0;
    int row = 0;
};

// One change of a cell caused by a blocker; also relayed alone to the cell's entity.
struct ChangeCellState
{
    int sourceBlocker = Game::kNone; // the kind causing the change
    int newBlocker = Game::kNone;    // the blocker the target takes
    float delay = 0.0f;              // after the list arrives
    Pair source;
    Pair target;
    bool frozen = false;             // the target item's flag after the change
    bool isSource = false;           // the target is the source itself
    bool sourceWithoutItem = false;
    bool dried = false;              // the target's water was removed
    int colour = Game::kNone;        // the target item's look after the change
    int powerUp = Game::kNone;
};

// Turn, selection and hints.

// The tapped cell; (-1, -1) asks for a hint pattern instead.
struct SelectPattern
{
    int column = 0;
    int row = 0;

    bool IsHintRequest() const { return column == -1 && row == -1; }
};

struct RemovePattern
{
    int patternId = -1;
    int patternType = 0; // EPatternType
    int column = -1;     // the tapped cell
    int row = -1;
    Engine::Common::Vector<Pair> cells; // empty from the touch controller
};

struct HighlightCell
{
    Pair cell;
    int booster = Game::kNone;
    bool show = false;
};

struct HighlightAndOverlayBooster
{
    Pair cell;
    int powerUp = Game::kNone; // shown on the cell's item
    int colour = Game::kNone;  // the item's colour
    bool frozen = false;
    bool show = false;         // false removes the cell selector
    bool bigItem = false;      // the cell belongs to a big item, whose look stays
    bool boosterGiven = false;
};

struct SetupPatternIndicator
{
    int type = 0;
    int patternId = -1;
    bool recomputeDestructionMatrix = false;
    bool groupOnly = false;
};

struct PatternIndicator
{
    Engine::Common::Vector<Pair> cells;
    bool recompute = false;
    bool groupOnly = false;
};

struct CheckShuffle
{
};
struct BoardReadyToPlay
{
    bool beginRoom = false; // the room the level starts in
};
struct UpdatePendingCells
{
};
// The view's items stopped after a turn.
struct DiamondsEndedMoving
{
};
// The view finished applying blocker changes.
struct CellStateChangeFinished
{
};

// Board content to the view.

// The whole room.
struct InitializeBoard
{
    static constexpr int kCellCount = 81;
    static constexpr int kEdgeSize = 11;

    // One cell; the cells run column by column, each column row 0 to 8 (index column * 9 + row).
    struct CellData
    {
        int mudBombMoves = 0;
        int colour = Game::kNone;
        int blocker = Game::kNone;
        int powerUp = Game::kNone;
        bool frozen = false;
        bool hasTreasure = false;
        bool hasBuriedCollectable = false;
        bool flooded = false;
    };

    explicit InitializeBoard(bool totemObjective = false) : totem(totemObjective)
    {
        for (auto& column : edgeTiles)
        {
            for (int& tile : column)
            {
                tile = -1;
            }
        }
    }

    CellData cells[kCellCount];
    // Entry (i, j) is board cell (i - 1, j - 1): the tile of a solid cell, -1 for an open one.
    int edgeTiles[kEdgeSize][kEdgeSize];
    bool refresh = false; // refreshes a board already shown
    bool totem;           // the level's totem objective can be met in this room
    Engine::Common::Vector<SGateData> gates;
};

// The shuffled room, in the cell order of InitializeBoard.
struct ShuffleBoard
{
    static constexpr int kCellCount = 81;

    ShuffleBoard()
    {
        for (int cell = 0; cell < kCellCount; ++cell)
        {
            colours[cell] = Game::kNone;
            blockerTypes[cell] = Game::kNone;
            powerUps[cell] = Game::kNone;
            frozen[cell] = false;
        }
    }

    int colours[kCellCount];
    int blockerTypes[kCellCount];
    int powerUps[kCellCount];
    bool frozen[kCellCount];
};

struct DestroyCellsData
{
    Engine::Common::Vector<SDestroyCellData> cells;
    int effectPowerUp = Game::kNone; // 7 colour bomb, 8 dynamite or none: the effect of the removal
    int unused = 0;
    Pair effectOrigin;
};

// Cells taken by expanding lava.
struct DestroyCellsDataLava
{
    Engine::Common::Vector<SDestroyCellData> cells;
};

// Blocker changes in the order the blockers appended them.
struct ChangeCellStateMessagesMessage
{
    Engine::Common::Vector<ChangeCellState> changes;
};

// The item of the cell takes this look.
struct ChangeCellItemState
{
    int column = 0;
    int row = 0;
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    bool frozen = false;
};

struct SwitchCellBlocker
{
    Pair cell;
    int blocker = Game::kNone;
};

struct ApplyHitToBlocker
{
    Pair cell;
    int blocker = Game::kNone;
    int movesLeft = 0; // the mud bomb's countdown after the hit
};

struct DestroyInstantCellItem
{
    int column = 0;
    int row = 0;
    bool totem = false; // the item is the upper cell of a totem
};

// A falling item enters the cell; the rules react only when act is set.
struct CellCollisionEnter
{
    Pair cell;
    bool act = false;
};

struct PlayCollectableAnimation
{
    Pair cell;
};

struct PlayCollectableAlertAnimation
{
    Pair cell;
};

// A flying toy from its box to a cell.
struct SpawnFlyBonus
{
    Pair from;
    Pair to;
    Engine::Common::StringId name; // the empty id from the toys
};

struct FlyBonusFinished
{
    Pair cell; // where the flying bonus landed
};

struct BonusCollectedAnimationComplete
{
    int kind = 0;  // 5 score, 9 moves, 10 collected objects or totems
    int value = 0; // the amount added, or the collected count
};

struct BigDiamondsTransformation
{
    int colour = Game::kNone;
    Pair cells[4]; // the 2 by 2 block, index column offset + row offset * 2
    int value = 0;
};

struct GameBoardBigDiamondsTransformationFinished
{
};

struct LineblastExploded
{
    Engine::Common::Vector<LineblastDestructionData> rays;
    Pair origin;
    int powerUp = Game::kNone;
};

struct GateOpened
{
    Pair cell;
    int side = Game::kNone; // EGateLocalization
    Math::CVector3f position;
    bool flag = false;
};

// Game state and moves.

struct GameStateUpdate
{
    SGameState state;
    Pair cell; // the selected cell, or one off the board
};

// The board's win state: result none the level goes on, 0 lost, 1 a door is left, 2 or 6 close to
// winning, 3 a door reached without enough objects, 4 won, 8 a stuck board.
struct StrategyGameState
{
    int result = Game::kNone;
    int gate = Game::kNone; // the side of the reached exit gate
    int score = 0;
    int collected = 0;
};

// Nothing handles it.
struct AddMoves
{
    int moves = 0;
};

// Moves added during the level (a booster used or bought).
struct AddLevelExtraMoves
{
    int moves = 0;
};

// Moves added by a play-on purchase at the end of the level.
struct AddEndLevelExtraMoves
{
    int moves = 0;
};

// Sent on entering a room.
struct AddRoomExtraMoves
{
};

struct CollectMissingCollectables
{
    int gateSide = Game::kNone; // EGateLocalization
};

// Boosters, orb and earthquake.

struct BoosterActivated
{
    int booster = Game::kNone;
    bool active = false;
    bool fromOrb = false;
};

struct ShowBoosterConfirmationPopup
{
    bool fromOrb = false;
    int booster = Game::kNone;
};

// The faster-orb booster is on for this level.
struct BoosterFastOrbActive
{
};

struct OrbStateUpdate
{
    int orbValue = 0;
    Math::CVector3f position; // of the selected cell's item; zero for a mystery-egg prize
    bool withSparkle = false; // fly a sparkle from the position to the orb
};

// The orb is full.
struct OrbReady
{
};
struct SetOrbFullPower
{
};
// Release the orb's booster.
struct TriggerOrbBooster
{
};

struct StartEarthQuake
{
    Engine::Common::Vector<Pair> targets; // the rock targets
    bool beginRoom = false;
};

struct EarthQuakeRockHit
{
    Pair cell;
};

struct EarhQuakeFinished
{
};

// Lava, water, mystery eggs and totems.

struct CoolDownLava
{
    Engine::Common::Vector<Pair> cells; // the lava group that cools
    Pair origin;
};

struct WaitForLavaCoolDown
{
};
struct CoolDownFinished
{
};

struct WaterWaveUpdate
{
    Engine::Common::Vector<WaterPair> wave;
    int value = 0;
};

struct DryWaterUpdate
{
    Engine::Common::Vector<Pair> cells; // that dried
};

struct WaterFinishedMoving
{
};

// Type: 0 an exit gate's cell, 1 rescue object, 2 door activator, 3 mud bomb.
struct CallWhenFlooded
{
    int column = 0;
    int row = 0;
    int type = 0;
};

struct ResetFloodedCellsList
{
};

struct CellStartingToFlood
{
    Pair cell;
    int type = 0; // as in CallWhenFlooded
};

struct CellTotallyFlooded
{
    Pair cell;
};

struct MysteryEggCrashed
{
    int prize = Game::kNone; // EMysteryEggPrise
    int eggColumn = 0;
    int eggRow = 0;
    int destinationColumn = -1; // -1 for a prize that goes to the HUD
    int destinationRow = -1;
    int hudAnchor = Game::kNone; // eBonusHud; none for prizes on the board
};

struct MysteryEggCrashedFinished
{
};

struct SetupMysteryEggDragon
{
    int prize = Game::kNone;
    int destinationColour = Game::kNone; // colour of the destination cell
    int eggColumn = 0;
    int eggRow = 0;
    int destinationColumn = -1;
    int destinationRow = -1;
    int hudAnchor = Game::kNone;
};

struct MysteryEggDragonReadyToFly
{
    Pair cell; // of the egg
};

struct MysteryEggDragonArrivedDestination
{
    int prize = Game::kNone;
    Pair eggCell;
    Pair destinationCell;
};
} // namespace Game::Messages::GameBoard

namespace Game::Messages::CellItem
{
// One item movement; also sent alone to an item's entity by the view.
struct CellItemUpdateData
{
    bool leading = false; // false from the rules engine; the view's own flag
    bool frozen = false;
    int column = 0;       // a move: the cell left; a new item: the landing cell
    int row = 0;
    int colour = Game::kNone;  // of a new or big item; none for the move of a single item
    int powerUp = Game::kNone; // of a new item; none for moves
    // Steps {column delta, row delta}: a fall {0, n}, a slide {+1, +1} or {-1, +1}, a new item
    // {0, landing row + 1}.
    Engine::Common::Vector<Pair> path;
    int furtherData[2] = {0, 0};
    bool overrun = false; // overrun by a sinking totem (empty path)
};

// Falls, slides and overrun records of existing items.
struct CellsUpdate
{
    Engine::Common::Vector<CellItemUpdateData> moves;
};

// New items with their entry paths.
struct NewCellItems
{
    Engine::Common::Vector<CellItemUpdateData> items;
};

// Replace non-zero takes the delay even when it is smaller than the one already requested.
struct AddDelayToFall
{
    float delay = 0.0f;
    int replace = 0;
};

// A totem gate cell.
struct TotemGateData
{
    int column = 0;
    int row = 0;
    bool opened = false;
};

struct SetupTotemGates
{
    Engine::Common::Vector<TotemGateData> gates;
    bool totem = false;
    bool refresh = false; // sent for a board already shown
};

struct UpdateTotemGates
{
    Engine::Common::Vector<TotemGateData> gates;
};

struct TotemAbsorved
{
    Pair cell; // (-1, -1) from the item view
};

struct TotemFell
{
    Pair cell;
};

struct TotemDisappear
{
    Pair cell;
};
} // namespace Game::Messages::CellItem

namespace Game::Messages::Recorder
{
struct RecorderReplay
{
};
struct RecorderStop
{
};
} // namespace Game::Messages::Recorder

namespace Game::Messages::BonusMode
{
struct BonusModeFireworkExploded
{
};
} // namespace Game::Messages::BonusMode
