#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/IEntity.h"
#include "core/CColorf.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/GameBoardMessages.h"

// The messages that the board view, the board effects, the board scene and HUD, the scene flow, the
// level map's board scroller and the bonus-mode popup exchange while a level is shown; the rules
// engine neither sends nor receives them. The conventions of the board messages hold. Positions are
// {x, y, z}, scales {x, y, 1}.

// Sent by the board to one item's entity unless said otherwise.
namespace Game::Messages::CellItem
{
struct SetupCellItem
{
    int colour = Game::kNone; // 5 marks the upper totem cell
    int powerUp = Game::kNone;
    bool frozen = false;
    Pair cell;
    Pair destinationCell; // reported back in CellItemArrivedToDestinationCell
    bool visible = false;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    bool goldTotem = false; // the item shows the gold-totem scene
};

// A colour of none leaves the look unchanged.
struct ChangeCellItemType
{
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    bool frozen = false;
};

struct PlayCellItemDestroyAnimation
{
    float delay = 0.0f;
    bool frozen = false;  // break the ice
    bool destroy = false;
};

// "DiamondsFallen1" or "DiamondsFallen2" when an item lands, "TotemFalls" when a totem lands.
struct PlayCellItemSound
{
    Engine::Common::StringId sound;
};

// The selected item starts or stops turning.
struct CellItemRotate
{
    bool rotate = false;
};

struct CellItemTip
{
    bool on = false;
};

struct ResetCellItemTip
{
};

// An item reached its cell.
struct CellItemStoppedMoving
{
};

// Nothing handles it.
struct CellItemArrivedToDestinationCell
{
    Pair cell;
};

// Depth 75; scale cell width / 76, cell height / 68, 1.
struct SetupTotemGate
{
    Math::CVector3f position;
    Math::CVector3f scale;
    int column = 0;
    int row = 0;
};

// After a resolution change.
struct SetupTotemGateTransformation
{
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float originX = 0.0f; // of the board
    float originY = 0.0f;
};
} // namespace Game::Messages::CellItem

// Board cells and layout, effects, HUD.
namespace Game::Messages::GameBoard
{
struct SetupCellLayers
{
    Pair cell;
    int blocker = Game::kNone;
    int edge = 0; // the cell's edge index; negative for an open cell
    bool water = false;
    bool collect = false;  // the cell holds a buried collectable
    bool treasure = false; // the cell is a treasure cell
    bool flag = false;     // set by the display-only board only
    int mudBombCount = 0;
};

// The edge slices of one edge index that are drawn: north, south, east, west and the four corners.
struct SetupEdge
{
    bool n = false;
    bool s = false;
    bool e = false;
    bool w = false;
    bool ne = false;
    bool nw = false;
    bool se = false;
    bool sw = false;
};

struct SwitchCellLayers
{
    Pair cell;
    int blocker = Game::kNone;  // the new blocker; none leaves it
    bool withParticles = false; // hit by a destruction or a blocker action
    bool showWater = false;
    bool removeWater = false;   // the cell's water plays its drying animation
};

// A blocker finished appearing in the cell.
struct CellBlockerCreated
{
    int column = 0;
    int row = 0;
    int blocker = Game::kNone;
};

struct CellsDestructionFinished
{
};

struct PlayCellAnimation
{
    Pair cell;
    Engine::Common::StringId animation;
};

// Depth 20; scale cell width / 76, cell height / 68, 1.
struct SetCellPosition
{
    Pair cell;
    Math::CVector3f position;
    Math::CVector3f scale;
};

struct SetBackGroundCellPosition
{
    int index = 0;
    Math::CVector3f position;
    Math::CVector3f scale;
};

struct CreateBackGroundCell
{
    bool visible = false;
    int index = 0;
    Math::CVector3f position;
    Math::CVector3f scale;
    int value = 0;
};

// Positions and sizes of the board and the item.
struct RefreshPosition
{
    Math::CVector2f oldCellSize;
    Math::CVector2f newCellSize;
    Math::CVector2f oldOrigin;
    Math::CVector2f newOrigin;
    float itemScaleXMultiplier = 1.0f;
    float itemScaleYMultiplier = 1.0f;
};

// The board's offset from its entity.
struct BoardOffsetChange
{
    float x = 0.0f;
    float y = 0.0f;
};

struct BoardCellSizeChanded
{
    float width = 0.0f;
    float height = 0.0f;
};

struct ResolutionChanged
{
};

// The board's entity.
struct BoardInitialized
{
    Engine::Framework::IEntity board;
};

struct BoardEndedUpdating
{
};

struct SetupGates
{
    Math::CVector3f position;
    float rotation = 0.0f; // radians about z
    float scale = 1.0f;
    // The four values of the gate, copied together.
    int side = Game::kNone;       // EGateLocalization
    int gateKind = 0;             // 0 start, 1 exit
    int lockColour = Game::kNone;
    int remainingAmount = 0;
    int lockReason = Game::kNone;
    bool open = false;
    Math::CVector3f arrowOffset;
};

struct CreateTunnel
{
    Engine::Framework::IEntity from; // gate entities
    Engine::Framework::IEntity to;
    bool entranceMode = false;
};

struct LaunchAttractionRay
{
    int gateSide = Game::kNone; // of the reached exit gate
    int gateEntityId = 0;
    bool bySide = false;
    bool start = false; // true plays the ray's start animation, false its loop
};

struct TransformCellToABigDiamond
{
};

struct BigDiamondTransformationFinished
{
};

// Raised by an animation event of the render object.
struct RepositionBigDiamond
{
    int value = 0;
    Engine::Common::WeakPtr<Engine::Framework::IRenderObject> renderObject;
};

// Power-up 7 also shows the colour-bomb look.
struct ConvertCellItemToPowerUp
{
    Pair cell;
    int powerUp = Game::kNone;
};

// Raised by an animation event of the render object.
struct SpawnBonus
{
    int value = 0;
    Engine::Common::WeakPtr<Engine::Framework::IRenderObject> renderObject;
};

struct LaunchPendingBonuses
{
    int column = 0;
    int row = 0;
};

struct StartLevelMovement
{
    bool flag = false;
};

// An item's entry; the item relays its last six values to itself as SetupCellItem.
struct PrepareStartLevelMovement
{
    Math::CVector3f gatePoint;
    Math::CVector3f entryPoint;
    Math::CVector3f target;
    int value = 0;
    int side = Game::kNone; // EGateLocalization of the entry
    Pair destinationCell;
    unsigned int entityId = 0;
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    bool frozen = false;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    bool goldTotem = false;
};

// The items' exit from the room.
struct EndLevelMovement
{
    Math::CVector3f target;
    Math::CVector3f endPoint;
    float delay = 0.0f; // 0.2 from the display-only board
    int side = Game::kNone; // EGateLocalization of the exit
    Math::CVector2f cellSize;
    Engine::Framework::IEntity entity;
};

struct StartShuffle
{
    Math::CVector3f position;
    int cellIndex = 0; // 0 to 80
    float distance = 0.0f;
    float angle = 0.0f; // radians, 0 to 2 pi
};

struct EndShuffle
{
    Math::CVector3f centre;
    int spiralNumber = 0;
    float distance = 0.0f;
    float angle = 0.0f; // radians, 0 to 2 pi
};

struct ShuffleFinished
{
};

struct ShowHUDShuffle
{
    Math::CVector3f position;
    bool animate = false;
};

// A touch in the board's viewport; the board sends SelectPattern when it lies on the board.
struct TrySelectPattern
{
    int x = 0;
    int y = 0;
};

// Effects.

struct SetupColorBombRayEffect
{
    Pair from;
    Pair to;
    float duration = 0.25f;
    CColorf colour;
};

struct SetupDynamiteExplosion
{
    Pair cell;
};

struct SetupAutoDestructibleExplosion
{
    Pair cell;
    int kind = Game::kNone;
    Math::CVector3f position;
};

// One ray: its end cell (the origin plus length times the direction) and its direction.
struct SetupLineblastOneDirection
{
    int endColumn = 0;
    int endRow = 0;
    int dx = 0;
    int dy = 0;
};

struct SetupLineblast
{
    Pair origin;
    int powerUp = Game::kNone;
    Engine::Common::Vector<SetupLineblastOneDirection> rays;
};

struct SetupCellItemSparkle
{
    int colour = Game::kNone;
    int kind = 0; // 0 to 2
    float delay = 0.15f;
};

struct SetupFlyBonus
{
    Pair from;
    Pair to;
    Engine::Common::StringId name; // copied from SpawnFlyBonus
    Engine::Common::String spriteName; // "bubble"
    float delay = 0.0f;
};

// No sender.
struct SetupEarthQuake
{
    int values[6] = {};
};

// Depth 82; the rock's cell goes back in EarthQuakeRockHit.
struct SetupEarthQuakeRock
{
    Math::CVector3f start;
    Math::CVector3f target;
    int column = 0;
    int row = 0;
};

struct SetupOrbSparkle
{
    Math::CVector3f position;
    float duration = 0.7f; // seconds
    int booster = Game::kNone;
};

// The state of the orb shown in a popup.
struct SetupOrbDummyState
{
    int state = 0;
};

struct OrbChanged
{
    float fill = 0.0f; // 1 full
    bool fasterOrb = false;
};

struct OrbForceDisable
{
};

struct OrbSetVisible
{
    bool visible = false;
};

struct OrbTrailAnimationFinished
{
};

// The DrawBonus of a cell placed on the board: depth 82 for a score label, 382 for a large one.
struct BonusMessage
{
    int kind = 0;
    int value = 0;
    Math::CVector3f position;
    int amount = 0;
    Pair cell;
};

struct SetupBonusMessage
{
    int kind = 0;
    int value = 0;
    Math::CVector3f position;
    int amount = 0;
    Pair cell;
    int overlay = 0;
};

// Only the component owned by the receiver entity takes it. Kind 13 is the orb's anchor.
struct BonusPositionMessage
{
    int receiverId = 0;
    int kind = 0;
    Math::CVector3f position;
};

struct BonusStateFinished
{
    int kind = Game::kNone;
};

struct NeedHudPosition
{
    int receiverId = 0;
    int kind = 0;
};

struct GetHudMovementState
{
};

struct HudMovementState
{
    bool moving = false;
};

struct HUDPendingUpdate
{
    bool pending = false;
};

struct EnableDisableInputHandler
{
    bool enable = false;
};

// The board scene passes the flags on as the active and orb flags of BoosterActivated.
struct BoosterActivationApproval
{
    int booster = Game::kNone;
    bool active = false;
    bool fromOrb = false;
};

// The episode (from 1) of the level selects the background layers.
struct SetupBackgroundLayers
{
    int episode = 1;
};

// The side through which the board leaves for the next room.
struct StartBoardToBoardScrollTransition
{
    int side = Game::kNone;
};

struct BoardScrollStopped
{
};

struct UpdateSettingsMenuPosition
{
    Math::CVector3f position;
};

struct WaterDropFinished
{
    Pair subCell;
};

// A water drop's bubble: where the drop started, the cell it flows into and the way it flows (the
// drop's move in x and y), which the bubble's particles are emitted along.
struct WaterSpawnBubble
{
    int word = 0;
    Pair cell;
    Math::CVector2f position;
    Math::CVector2f direction;
};

// Nothing handles it.
struct LavaCellCooledDown
{
};
} // namespace Game::Messages::GameBoard

// From the board to the water controller.
namespace Game::Messages::Water
{
struct ResetWater
{
};

struct ResetWaterCell
{
    Pair cell;
};

struct ResetTotalWaterDrops
{
    Pair cell;
};

struct RefreshWaterCellPosition
{
    Pair cell;
    Math::CVector2f position;
};

struct RefreshResolution
{
};
} // namespace Game::Messages::Water

namespace Game::Messages::BonusMode
{
struct SetupFirework
{
    Math::CVector2f startPosition;
    Math::CVector2f direction; // normalised by the receiver
    float speed = 0.0f;
    float flightTime = 0.0f;   // seconds
    float dampening = 0.0f;
    float scale = 1.0f;        // also passed on as BonusModeFireworkDepth
};

// The firework's colour alpha becomes value * 0.5.
struct BonusModeFireworkDepth
{
    float value = 0.0f;
};

struct BonusModeFireworkFinishedAnim
{
};
} // namespace Game::Messages::BonusMode

// Between the board scene and the level map's board scroller.
namespace Game::Messages::GameBoardScroller
{
// The target is the offset to scroll by. With notify set the scroller sends ScrollNotification as
// the scroll passes the two points, which the message carries as integers in hundredths (80 for
// 0.8). The flag comes back in FinishedScroll.
struct StartScroll
{
    Math::CVector2f target;
    int notificationPoint1 = 0;
    int notificationPoint2 = 0;
    bool notify = false;
    bool flag = false;
};

struct SetScroll
{
    int x = 0;
    int y = 0;
};

struct ResetScroll
{
    bool flag = false;
};

struct ScrollNotification
{
    float fraction = 0.0f; // of the scroll passed
};

struct FinishedScroll
{
    bool flag = false; // of the StartScroll that began the scroll
    float x = 0.0f;    // the distance scrolled
    float y = 0.0f;
};
} // namespace Game::Messages::GameBoardScroller
