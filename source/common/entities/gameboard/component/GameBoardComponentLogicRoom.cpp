/*
 * Builds a room on the board and clears it again. Initialization first resets the previous room,
 * then creates the cell layers, the items, the tiled background and the gates in turn, and finally
 * announces the start gate. Items are created hidden and are only handed their route; the
 * start-movement message, accepted once per reset, is what sends them off. The item slots, gate
 * slots and totem gate list filled here are what the reset later empties. The remaining handlers
 * answer gate events by looking up the matching live gate.
 */
#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include "Framework/Entity.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/cell/BoardSounds.h"
#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "factories/EntitiesFactory.h"

using namespace Game::Messages;
using Engine::Framework::IEntity;

namespace
{
constexpr int kStartGate = 0;
constexpr float kItemDepth = 50.0f;
constexpr float kGateDepth = 75.0f;
constexpr float kCellDepth = 20.0f;

// The cell of the last start gate of the room, or (0, 0) when it has none.
Pair EntryCell(const GameBoard::InitializeBoard& board)
{
    Pair entry{0, 0};
    for (const GameBoard::SGateData& gate : board.gates)
    {
        if (gate.kind == kStartGate)
        {
            entry = Pair{gate.column, gate.row};
        }
    }
    return entry;
}

// Cells are stored column by column: with a board size of 8, column 2, row 3 is at 2 * 8 + 3 = 19.
// The order is the reverse of the tutorial masks' cell index, so the two must not be mixed. There
// is no range check, so the caller has to pass a cell on the board.
const GameBoard::InitializeBoard::CellData& CellOf(const GameBoard::InitializeBoard& board, int column, int row)
{
    return board.cells[column * Game::kBoardSize + row];
}
} // namespace

void GameBoardComponentLogic::OnInitializeBoard(unsigned long, const GameBoard::InitializeBoard& message)
{
    // A refresh message leaves the room as it stands; going on would throw away the items and
    // gates in play.
    if (message.refresh)
    {
        return;
    }
    ResetBoard();
    CalculateBoardPositions(true);
    // ResetBoard has just disabled this entity, so it has to be enabled again before the layers
    // are sent to it.
    mCellEntity.Enable();

    const Pair entry = EntryCell(message);
    for (int i = 0; i < Game::kBoardSize * Game::kBoardSize; ++i)
    {
        // The counter runs row by row: with a board size of 8, i = 10 is column 2, row 1.
        CreateCellLayers(i % Game::kBoardSize, i / Game::kBoardSize, message, entry);
    }
    const Math::CVector2f cellSize(CellWidth(), CellHeight());
    for (unsigned int i = 0; i < static_cast<unsigned int>(Game::kBoardSize * Game::kBoardSize); ++i)
    {
        CreateCellItem(i % Game::kBoardSize, i / Game::kBoardSize, cellSize, message);
    }
    GenerateTiledBackground(message);
    CreateCellGates(message);

    // Has to follow CreateCellGates, since the reset emptied the slots. Only the first start gate
    // is announced, and a room without one sends no message.
    for (const GateSlot& slot : mGates)
    {
        if (slot.kind == kStartGate)
        {
            Emit(GameBoard::BoardInitialized{slot.gate});
            break;
        }
    }
}

void GameBoardComponentLogic::CreateCellLayers(int column, int row, const GameBoard::InitializeBoard& board,
                                               const Pair& entryCell)
{
    // Done once per room, when the loop reaches the entry cell, and before the check on the cell
    // entity so that it does not depend on it. A room without a start gate has (0, 0) as its
    // entry, so the reset still happens.
    if (entryCell == Pair{column, row})
    {
        SendTo(mWaterController, Water::ResetTotalWaterDrops{Pair{column, row}}, 0);
    }
    if (!mCellEntity.IsAlive())
    {
        return;
    }
    const GameBoard::InitializeBoard::CellData& cell = CellOf(board, column, row);
    GameBoard::SetupCellLayers layers;
    layers.cell = Pair{column, row};
    layers.blocker = cell.blocker;
    // The edge tiles carry a border of one around the board, so cell (0, 0) reads entry [1][1].
    layers.edge = board.edgeTiles[column + 1][row + 1];
    layers.water = false;
    layers.collect = cell.hasBuriedCollectable;
    layers.treasure = cell.hasTreasure;
    layers.flag = false;
    layers.mudBombCount = cell.mudBombMoves;
    SendTo(mCellEntity, layers);
    const Math::CVector3f centre = CellCentre(column, row, kCellDepth);
    // The scale is relative to the base cell size: a cell 1.5 times as wide as the base gets 1.5
    // on x.
    SendTo(mCellEntity, GameBoard::SetCellPosition{
                            Pair{column, row}, centre,
                            Math::CVector3f(CellWidth() / kBaseCellWidth, CellHeight() / kBaseCellHeight, 1.0f)});
    // The slot keeps the centre of the cell, not of the item that may sit in it. Bonuses and the
    // booster selector are placed from this point, so it is set for empty cells too.
    mItems[column][row].position = centre;
}

// Creates the item of one cell and sends it the route from the start gate to its place. The item
// remains invisible here and waits for OnStartLevelMovement.
void GameBoardComponentLogic::CreateCellItem(unsigned int column, unsigned int row, const Math::CVector2f& cellSize,
                                             const GameBoard::InitializeBoard& board)
{
    const int x = static_cast<int>(column);
    const int y = static_cast<int>(row);
    const GameBoard::InitializeBoard::CellData& cell = CellOf(board, x, y);
    // A cell gets no item when it has no power-up and its colour is either none or the gold totem.
    // A power-up alone is enough for an item, even without a colour.
    if (cell.powerUp == Game::kNone && (cell.colour == Game::kNone || cell.colour == Game::DataModel::DIAMOND_GOLD_TOTEM))
    {
        return;
    }
    EntitiesFactory* factory = EntitiesFactory::Get();
    IEntity item = factory != nullptr ? factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItem, mOwner)
                                      : IEntity();
    item.SetVisible(false);
    if (!item.IsAlive())
    {
        return;
    }
    mItems[x][y].item = item;
    const Math::CVector3f target = CellCentre(x, y, kItemDepth);
    item.SetScale(ItemScale(cell.colour, cellSize.x, cellSize.y));

    const GameBoard::SGateData* start = nullptr;
    // Only the first four gates are considered, and the first start gate among them wins.
    for (std::size_t i = 0; i < board.gates.size() && i < 4; ++i)
    {
        if (board.gates[i].kind == kStartGate)
        {
            start = &board.gates[i];
            break;
        }
    }
    // Without a start gate there is no route: the item keeps its slot and scale but gets no
    // position or movement here.
    if (start == nullptr)
    {
        return;
    }
    const Math::CVector3f gatePoint = CellCentre(start->column, start->row, kItemDepth);
    item.SetPosition(gatePoint);
    Math::CVector3f entryPoint = gatePoint;
    // The entry point lies one cell from the gate's cell, along the axis of the gate's side. With
    // 80 by 80 cells and a gate point of (200, 300), GATE_TOP gives (200, 380). An unknown side
    // leaves both points equal.
    switch (start->side)
    {
    case Game::DataModel::GATE_TOP:
        entryPoint.y += cellSize.y;
        break;
    case Game::DataModel::GATE_BOTTOM:
        entryPoint.y -= cellSize.y;
        break;
    case Game::DataModel::GATE_RIGHT:
        entryPoint.x -= cellSize.x;
        break;
    case Game::DataModel::GATE_LEFT:
        entryPoint.x += cellSize.x;
        break;
    default:
        break;
    }
    GameBoard::PrepareStartLevelMovement movement;
    movement.gatePoint = gatePoint;
    movement.entryPoint = entryPoint;
    movement.target = target;
    movement.value = 0;
    movement.side = start->side;
    movement.destinationCell = Pair{x, y};
    movement.entityId = static_cast<unsigned int>(item.GetId());
    movement.colour = cell.colour;
    movement.powerUp = cell.powerUp;
    movement.frozen = cell.frozen;
    movement.cellWidth = cellSize.x;
    movement.cellHeight = cellSize.y;
    movement.goldTotem = cell.colour == Game::DataModel::DIAMOND_TOTEM && board.totem;
    SendTo(item, movement);
}

void GameBoardComponentLogic::GenerateTiledBackground(const GameBoard::InitializeBoard& board)
{
    mCellBackground.Enable();
    for (const BoardGeometry::Tile& tile : BoardGeometry::Tiles(Math::CVector2f(OriginX(), OriginY()),
                                                                Math::CVector2f(CellWidth(), CellHeight()),
                                                                board.edgeTiles, kCellDepth))
    {
        CreateCellBackground(tile.index, tile.position, tile.value);
    }
}

// Tiles without a picture are sent too, with the first field false, and their position is recorded
// all the same. The position list thus has one entry per tile, in the order in which they were
// created.
void GameBoardComponentLogic::CreateCellBackground(int index, const Math::CVector3f& position, int value)
{
    SendTo(mCellBackground,
           GameBoard::CreateBackGroundCell{value != kNoTile, index, position,
                                           Math::CVector3f(CellWidth() / kBaseCellWidth,
                                                           CellHeight() / kBaseCellHeight, 1.0f),
                                           value});
    mTilePositions.push_back(position);
}

void GameBoardComponentLogic::CreateCellGates(const GameBoard::InitializeBoard& board)
{
    // The two callbacks tell the shared helper how to remove a gate and how to send a slot its
    // setup, which CalculateGateData works out from the current layout.
    BoardGeometry::MakeGates(
        board.gates, mGates, Game::Entities::Gate, GetScopeId(), mOwner, [](IEntity& gate) { gate.Destroy(); },
        [this](const GateSlot& slot) { CalculateGateData(slot); });
}

void GameBoardComponentLogic::CalculateGateData(const GateSlot& slot) const
{
    SendTo(slot.gate, BoardGeometry::GateSetup(slot, BoardGeometry::BoardSize(FindBoard()),
                                               Math::CVector2f(OriginX(), OriginY()),
                                               Math::CVector2f(CellWidth(), CellHeight())));
}

void GameBoardComponentLogic::OnStartLevelMovement(unsigned long, const GameBoard::StartLevelMovement& message)
{
    // A second start message would send the items off again, so it is ignored until ResetBoard
    // clears the flag.
    if (mLevelMovementStarted)
    {
        return;
    }
    mLevelMovementStarted = true;
    for (auto& column : mItems)
    {
        for (ItemSlot& slot : column)
        {
            SendTo(slot.item, message);
        }
    }
    if (!message.flag)
    {
        BoardSounds::PlaySound("DiamondsToFinalPosition", 1);
    }
}

void GameBoardComponentLogic::OnGateOpened(unsigned long sender, const GameBoard::GateOpened& message)
{
    // The handler emits the same message type it receives. Without this check it would answer its
    // own repeats without end.
    if (sender == GetId())
    {
        return;
    }
    for (const GateSlot& slot : mGates)
    {
        if (slot.side == message.side && slot.gate.IsAlive())
        {
            GameBoard::GateOpened repeat = message;
            // The repeat differs from the original only in its position, taken from the live gate
            // on that side.
            repeat.position = slot.gate.GetPosition();
            Emit(repeat);
        }
    }
}

void GameBoardComponentLogic::OnStrategyGameState(unsigned long, const GameBoard::StrategyGameState& message)
{
    // The gate number indexes mGates below, so anything outside 0 to 3 has to be turned away
    // first.
    if (message.result != Game::Messages::END_CHECK_DOOR_REACHED || message.gate < 0 || message.gate > 3)
    {
        return;
    }
    const GateSlot& slot = mGates[message.gate];
    if (slot.gate.IsAlive())
    {
        Emit(GameBoard::LaunchAttractionRay{message.gate, static_cast<int>(slot.gate.GetId()), false, true});
    }
}

void GameBoardComponentLogic::OnSetupTotemGates(unsigned long, const CellItem::SetupTotemGates& message)
{
    if (message.refresh)
    {
        return;
    }
    mTotemGates.clear();
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    const float cw = CellWidth();
    const float ch = CellHeight();
    for (const CellItem::TotemGateData& record : message.gates)
    {
        IEntity gate = factory->CreateGameEntity(GetScopeId(), Game::Entities::TotemGateEntity, mOwner,
                                                 message.totem ? 1 : 0);
        if (!gate.IsAlive())
        {
            continue;
        }
        // The gate is centred across its column but set a full cell height beyond the row's
        // origin. With origin (0, 0) and 80 by 80 cells, column 2, row 1 gives x = 160 + 40 = 200
        // and y = 80 + 80 = 160.
        SendTo(gate, CellItem::SetupTotemGate{
                         Math::CVector3f(OriginX() + cw * static_cast<float>(record.column) + cw / 2.0f,
                                         OriginY() + ch * static_cast<float>(record.row) + ch, kGateDepth),
                         Math::CVector3f(cw / kBaseCellWidth, ch / kBaseCellHeight, 1.0f), record.column,
                         record.row});
        gate.SetVisible(true);
        // Kept so that ResetBoard can destroy the gate with the room.
        mTotemGates.push_back(gate);
    }
}

// Brings the board back to an empty, idle state. Items are only disabled, since they come from the
// factory, while gates and totem gates are destroyed.
void GameBoardComponentLogic::ResetBoard()
{
    DestroyCellSelector();
    mCellEntity.Disable();
    mCellBackground.Disable();
    mTilePositions.clear();

    for (auto& column : mItems)
    {
        for (ItemSlot& slot : column)
        {
            if (slot.item.IsAlive())
            {
                slot.item.Disable();
            }
            // Only the item is dropped; the slot's position stays until CreateCellLayers writes
            // the next one.
            slot.item = IEntity();
        }
    }
    SendTo(mWaterController, Water::ResetWater{});

    for (GateSlot& slot : mGates)
    {
        if (slot.gate.IsAlive())
        {
            slot.gate.Destroy();
        }
        slot = GateSlot();
    }
    for (IEntity& gate : mTotemGates)
    {
        if (gate.IsAlive())
        {
            gate.Destroy();
        }
    }
    mTotemGates.clear();
    mCrushedItems.clear();
    mPendingBonuses.clear();
    mNewItems.clear();
    mItemMoves.clear();
    mFallOrder.clear();
    mPowerUpConversions.clear();
    mBigDiamonds.clear();
    mCrashedEggs.clear();
    mCellsToDestroy.clear();
    mDestroyBooster = Game::kNone;
    mDestroyUnused = 0;
    mDestroyOrigin = Pair{0, 0};
    // The queued blocker actions, the lava lists, the delayed bonuses and a running shuffle stay:
    // a shuffle cut by a reset still runs out and reports its end.

    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        factory->DisableElements(Game::Entities::CellItem);
    }

    mTransformationsInProgress = 0;
    mLavaCellsCooling = 0;
    mMovingItems = 0;
    mActiveFlyBonuses = 0;
    // These two start as true, unlike the flags around them, so they cannot be folded into a
    // common clearing to false.
    mBoardEndedUpdatingSent = true;
    mDiamondsEndedMovingSent = true;
    mResetRequested = false;
    mCellsDestructionInProgress = false;
    mLevelMovementStarted = false;
    mBoardState = Idle;
    mTurnClock = 0.0f;
    mShakeElapsed = 0.0f;
    mShakeDuration = 0.0f;
    mShakeAmplitude = 1.0f;

    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    render.StopParticleEffects();

    // A flag left set would carry over into the next room; the one for destroying cells, for
    // instance, would keep OnPatternIndicator from showing hints.
    for (bool& pending : mPending)
    {
        pending = false;
    }
}
