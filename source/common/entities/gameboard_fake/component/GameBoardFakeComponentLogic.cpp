/*
 * Holds a copy of a room's board while the real board is refilled, and plays that copy's
 * departure. A refreshing InitializeBoard clears the previous copy, measures the board object,
 * builds layers, items, background and gates, then emits PopulateGrid. EndLevelMovement sends the
 * items to the exit gate and records the two gates that StartScroll passes to the tunnel;
 * FinishedScroll switches off cells and background. The pieces are placed from mOrigin and
 * mCellSize, so these are measured before anything is built, and a screen size change moves the
 * pieces from the old pair to the new one.
 */
#include "entities/gameboard_fake/component/GameBoardFakeComponentLogic.h"

#include "Framework/Entity.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "entities/cell/BoardSounds.h"
#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "factories/EntitiesFactory.h"

using namespace Game::Messages;
using Engine::Framework::IEntity;

namespace
{
// Cells, items and totem gates each get their own z, so pieces that share a cell do not share a
// depth.
constexpr float kCellDepth = 20.0f;
constexpr float kItemDepth = 50.0f;
constexpr float kGateDepth = 75.0f;
constexpr float kLeaveDelay = 0.2f;
// Values of GateSlot::kind, which OnEndLevelMovement uses to decide which gates stay visible.
constexpr int kStartGate = 0;
constexpr int kExitGate = 1;

// Cells are stored column by column: column 2, row 3 is at 2 * kBoardSize + 3. mItems uses the
// same order, so one index serves both.
const GameBoard::InitializeBoard::CellData& CellOf(const GameBoard::InitializeBoard& board, int column, int row)
{
    return board.cells[column * Game::kBoardSize + row];
}
} // namespace

GameBoardFakeComponentLogic::GameBoardFakeComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

GameBoardFakeComponentLogic::~GameBoardFakeComponentLogic()
{
    mCellEntity = IEntity();
    mTileEntity = IEntity();
    mTunnel = IEntity();
    mExitGate = IEntity();
    mNextStartGate = IEntity();
    for (GateSlot& slot : mGates)
    {
        slot.gate = IEntity();
    }
    for (ItemSlot& slot : mItems)
    {
        slot.item = IEntity();
    }
    mTotemGates.clear();
}

void GameBoardFakeComponentLogic::DoInitialise()
{
    // Provisional geometry that stands until CalculateBoardPositions first manages to measure the
    // board object.
    mOrigin = Math::CVector2f(261.0f, 15.0f);
    mCellSize = Math::CVector2f(GameBoardComponentLogic::kBaseCellWidth, GameBoardComponentLogic::kBaseCellHeight);
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory != nullptr)
    {
        // Reserved here and released in DoDestroy; CreateCellItem creates entities of this same
        // type.
        factory->ReservePool(Game::Entities::CellItemFake, GetScopeId(), IEntity());
    }
    mOwner.SetVisible(false);
    mItemScaleX = Game::DebugParameters::ReadFloat("diamonds_scale_x_multiplier", 1.2f);
    mItemScaleY = Game::DebugParameters::ReadFloat("diamonds_scale_y_multiplier", 1.0f);
    if (factory != nullptr)
    {
        // The tunnel is created without a parent, while the cell and background entities are
        // children of the owner. One entity of each kind serves the whole board, with the cell or
        // tile index carried in each message.
        mTunnel = factory->CreateGameEntity(GetScopeId(), Game::Entities::TunnelEntity, IEntity());
        mCellEntity = factory->CreateGameEntity(GetScopeId(), Game::Entities::Cell, mOwner);
        mTileEntity = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellBackground, mOwner);
    }
}

void GameBoardFakeComponentLogic::DoUpdate(float)
{
    // The handler just raises a flag, so several size changes between two updates cost one
    // recalculation, done here with the latest geometry.
    if (mResolutionChanged)
    {
        CalculateBoardPositions(false);
        mResolutionChanged = false;
    }
}

void GameBoardFakeComponentLogic::DoDestroy()
{
    mTotemGates.clear();
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        factory->ReleasePool(Game::Entities::CellItemFake);
    }
}

void GameBoardFakeComponentLogic::DoRegisterMessageHandlers()
{
    using Self = GameBoardFakeComponentLogic;
    // EndLevelMovement is registered through the owner and ahead of the application check, so it
    // is handled even when there is no application. The other messages arrive through the
    // application's manager.
    RegisterOwnerHandler<Self, GameBoard::EndLevelMovement>(this, &Self::OnEndLevelMovement);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, GameBoard::InitializeBoard>(app, this, &Self::OnInitializeBoard);
    GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
        app, this, &Self::OnResolutionChanged);
    GetHandlers().RegisterHandler<Self, GameBoardScroller::StartScroll>(app, this, &Self::OnStartScroll);
    GetHandlers().RegisterHandler<Self, GameBoardScroller::FinishedScroll>(app, this, &Self::OnFinishedScroll);
    GetHandlers().RegisterHandler<Self, CellItem::SetupTotemGates>(app, this, &Self::OnSetupTotemGates);
}

// Geometry.

Engine::Common::SharedPtr<Engine::Framework::IRenderObject> GameBoardFakeComponentLogic::FindBoard() const
{
    const Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (!render.IsAlive())
    {
        return nullptr;
    }
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    if (renderables.empty())
    {
        return nullptr;
    }
    return renderables[0].GetRenderObject(Engine::Common::StringId(GameBoardComponentRender::kBoardObject)).lock();
}

// Measures the board again and moves the existing pieces to match. If measuring fails, the
// previous origin and cell size stay in force and nothing is moved.
void GameBoardFakeComponentLogic::CalculateBoardPositions(bool initial)
{
    Math::CVector2f oldOrigin = mOrigin;
    Math::CVector2f oldCellSize = mCellSize;
    BoardGeometry::Frame frame;
    if (!BoardGeometry::Measure(FindBoard(), mOwner.GetWorldPosition(), frame))
    {
        return;
    }
    mOrigin = frame.origin;
    mCellSize = frame.cellSize;
    if (initial)
    {
        // For a new board there is no earlier layout to convert from, so old and new are made
        // equal. With a measured origin of (300, 20), both become (300, 20) and the shift is zero,
        // instead of 39 and 5 from the provisional (261, 15).
        oldOrigin = mOrigin;
        oldCellSize = mCellSize;
    }
    RefreshCellsPositions(oldOrigin, mOrigin, oldCellSize, mCellSize);
    BoardGeometry::RemapTiles(mTilePositions, oldOrigin, oldCellSize, mOrigin, mCellSize,
                              [this](int index, const Math::CVector3f& tile, const Math::CVector3f& scale)
                              { SendTo(mTileEntity, GameBoard::SetBackGroundCellPosition{index, tile, scale}); });
}

// Items receive both geometries, so they can convert from one to the other, while gates and totem
// gates are placed afresh from mOrigin and mCellSize. Those members must therefore already hold
// the new values when this is called.
void GameBoardFakeComponentLogic::RefreshCellsPositions(const Math::CVector2f& oldOrigin,
                                                        const Math::CVector2f& newOrigin,
                                                        const Math::CVector2f& oldCellSize,
                                                        const Math::CVector2f& newCellSize)
{
    if (mCellEntity.IsAlive())
    {
        const Math::CVector3f scale = BoardGeometry::CellScale(newCellSize);
        for (int i = 0; i < Game::kBoardSize * Game::kBoardSize; ++i)
        {
            // The loop runs row by row but the slots are stored column by column, hence the split:
            // i = kBoardSize + 2 gives column 2, row 1, whose slot is 2 * kBoardSize + 1.
            const int column = i % Game::kBoardSize;
            const int row = i / Game::kBoardSize;
            const Math::CVector3f centre = BoardGeometry::CellCentre(newOrigin, newCellSize, column, row, kCellDepth);
            SendTo(mCellEntity, GameBoard::SetCellPosition{Pair{column, row}, centre, scale});
            ItemSlot& slot = mItems[column * Game::kBoardSize + row];
            slot.position = centre;
            if (slot.item.IsAlive())
            {
                SendTo(slot.item, GameBoard::RefreshPosition{oldCellSize, newCellSize, oldOrigin, newOrigin,
                                                             mItemScaleX, mItemScaleY});
            }
        }
    }
    for (const GateSlot& slot : mGates)
    {
        if (slot.gate.IsAlive())
        {
            CalculateGateData(slot);
        }
    }
    for (const IEntity& totemGate : mTotemGates)
    {
        SendTo(totemGate, CellItem::SetupTotemGateTransformation{mCellSize.x, mCellSize.y, mOrigin.x, mOrigin.y});
    }
}

void GameBoardFakeComponentLogic::OnResolutionChanged(unsigned long,
                                                      const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    mResolutionChanged = true;
}

// The room's copy.

void GameBoardFakeComponentLogic::OnInitializeBoard(unsigned long, const GameBoard::InitializeBoard& message)
{
    if (!message.refresh)
    {
        return;
    }
    ResetBoard();
    CalculateBoardPositions(true);
    if (mCellEntity.IsAlive())
    {
        // ResetBoard has just disabled this entity, so it is enabled again before the layers are
        // sent to it.
        mCellEntity.Enable();
    }
    for (int i = 0; i < Game::kBoardSize * Game::kBoardSize; ++i)
    {
        CreateCellLayers(i % Game::kBoardSize, i / Game::kBoardSize, message);
    }
    for (int i = 0; i < Game::kBoardSize * Game::kBoardSize; ++i)
    {
        CreateCellItem(i % Game::kBoardSize, i / Game::kBoardSize, message);
    }
    GenerateTiledBackground(message);
    CreateCellGates(message);
    // The rules fill the real board with the new room now that the old one is copied.
    Emit(PopulateGrid{true, true, false});
    Emit(GameBoard::BoardInitialized{IEntity()});
}

void GameBoardFakeComponentLogic::CreateCellLayers(int column, int row, const GameBoard::InitializeBoard& board)
{
    if (!mCellEntity.IsAlive())
    {
        return;
    }
    const Math::CVector3f centre = BoardGeometry::CellCentre(mOrigin, mCellSize, column, row, kCellDepth);
    SendTo(mCellEntity, GameBoard::SetCellPosition{Pair{column, row}, centre, BoardGeometry::CellScale(mCellSize)});
    mItems[column * Game::kBoardSize + row].position = centre;
    const GameBoard::InitializeBoard::CellData& cell = CellOf(board, column, row);
    GameBoard::SetupCellLayers layers;
    layers.cell = Pair{column, row};
    layers.blocker = cell.blocker;
    // The edge table has a border of one entry before the first cell, so cell (0, 0) reads entry
    // [1][1].
    layers.edge = board.edgeTiles[column + 1][row + 1];
    layers.water = cell.flooded;
    layers.collect = cell.hasBuriedCollectable;
    layers.treasure = cell.hasTreasure;
    layers.flag = true;
    layers.mudBombCount = cell.mudBombMoves;
    SendTo(mCellEntity, layers);
}

// Gives a cell its item, if it has one. A cell with a power-up but no colour still gets one; a
// cell with neither, or with a gold totem, is left with an empty slot.
void GameBoardFakeComponentLogic::CreateCellItem(int column, int row, const GameBoard::InitializeBoard& board)
{
    const GameBoard::InitializeBoard::CellData& cell = CellOf(board, column, row);
    if ((cell.colour == Game::kNone && cell.powerUp == Game::kNone) || cell.colour == Game::DataModel::DIAMOND_GOLD_TOTEM)
    {
        return;
    }
    EntitiesFactory* factory = EntitiesFactory::Get();
    IEntity item = factory != nullptr ? factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItemFake, mOwner)
                                      : IEntity();
    if (!item.IsAlive())
    {
        return;
    }
    // Kept hidden while it is positioned, scaled and set up; the setup message carries the visible
    // flag.
    item.SetVisible(false);
    mItems[column * Game::kBoardSize + row].item = item;
    item.SetPosition(BoardGeometry::CellCentre(mOrigin, mCellSize, column, row, kItemDepth));
    // The copy's items are sized from the start by the rule a geometry change applies to them, with
    // the copy's own multipliers.
    item.SetScale(GameBoardComponentLogic::ItemScale(cell.colour, mCellSize.x, mCellSize.y, mItemScaleX, mItemScaleY));
    CellItem::SetupCellItem setup;
    setup.colour = cell.colour;
    setup.powerUp = cell.powerUp;
    setup.frozen = cell.frozen;
    setup.cell = Pair{column, row};
    setup.destinationCell = Pair{column, row};
    setup.visible = true;
    // Both cells in the setup are the item's own, so it has nowhere to travel, and the size is the
    // one just measured for this copy.
    setup.cellWidth = mCellSize.x;
    setup.cellHeight = mCellSize.y;
    setup.goldTotem = false;
    SendTo(item, setup);
}

void GameBoardFakeComponentLogic::GenerateTiledBackground(const GameBoard::InitializeBoard& board)
{
    if (mTileEntity.IsAlive())
    {
        mTileEntity.Enable();
    }
    const Math::CVector3f scale = BoardGeometry::CellScale(mCellSize);
    for (const BoardGeometry::Tile& tile : BoardGeometry::Tiles(mOrigin, mCellSize, board.edgeTiles, kCellDepth))
    {
        SendTo(mTileEntity, GameBoard::CreateBackGroundCell{tile.value != GameBoardComponentLogic::kNoTile, tile.index,
                                                            tile.position, scale, tile.value});
        // Stored for entries without a tile too, in the order Tiles returns them.
        // CalculateBoardPositions later remaps this list and sends each result to mTileEntity by
        // index.
        mTilePositions.push_back(tile.position);
    }
}

void GameBoardFakeComponentLogic::CreateCellGates(const GameBoard::InitializeBoard& board)
{
    // MakeGates receives the slots to fill along with two callbacks: one destroys a gate as a
    // child of the owner, the other places a gate through CalculateGateData, as a later geometry
    // change also does.
    BoardGeometry::MakeGates(
        board.gates, mGates, Game::Entities::GateFake, GetScopeId(), mOwner,
        [this](IEntity& gate) { mOwner.DestroyChild(gate); }, [this](const GateSlot& slot) { CalculateGateData(slot); });
}

void GameBoardFakeComponentLogic::CalculateGateData(const GateSlot& slot) const
{
    const GameBoard::SetupGates setup =
        BoardGeometry::GateSetup(slot, BoardGeometry::BoardSize(FindBoard()), mOrigin, mCellSize);
    SendTo(slot.gate, setup);
    // The slot is const, so the handle is copied to move the entity it refers to.
    IEntity gate = slot.gate;
    gate.SetPosition(setup.position);
}

// Builds the totem gates of the copy with the current geometry. ResetBoard destroys the gates
// listed in mTotemGates, so this message has to follow the InitializeBoard of the same copy for
// its gates to remain.
void GameBoardFakeComponentLogic::OnSetupTotemGates(unsigned long, const CellItem::SetupTotemGates& message)
{
    if (!message.refresh)
    {
        return;
    }
    mTotemGates.clear();
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    for (const CellItem::TotemGateData& record : message.gates)
    {
        IEntity gate = factory->CreateGameEntity(GetScopeId(), Game::Entities::TotemGateEntity, mOwner, 0);
        if (!gate.IsAlive())
        {
            continue;
        }
        // The gate is centred across its column and set one full cell height beyond the start of
        // its row. With origin (261, 15) and 80 by 80 cells, column 2, row 1 gives x = 261 + 160 +
        // 40 = 461 and y = 15 + 80 + 80 = 175.
        SendTo(gate, CellItem::SetupTotemGate{
                         Math::CVector3f(mOrigin.x + mCellSize.x * static_cast<float>(record.column) + mCellSize.x / 2.0f,
                                         mOrigin.y + mCellSize.y * static_cast<float>(record.row) + mCellSize.y,
                                         kGateDepth),
                         BoardGeometry::CellScale(mCellSize), record.column, record.row});
        gate.SetVisible(true);
        mTotemGates.push_back(gate);
    }
}

// The room's leaving.

void GameBoardFakeComponentLogic::OnEndLevelMovement(unsigned long, const GameBoard::EndLevelMovement& message)
{
    // The side comes from the message and indexes mGates directly, so it is limited to 0 to 3
    // first. With another side, or no live gate there, nothing moves, but the sound still plays.
    if (message.side >= 0 && message.side <= 3 && mGates[message.side].gate.IsAlive())
    {
        IEntity exit = mGates[message.side].gate;
        Emit(GameBoard::LaunchAttractionRay{message.side, static_cast<int>(exit.GetId()), false, false});
        // Both gates are kept for OnStartScroll, and mExitGate must be set before the loop below
        // compares against it. If the start is on side 0 and exits are on 1 and 2, leaving by 2
        // shows 0 and 2 and hides and disables 1.
        mExitGate = exit;
        mNextStartGate = message.entity;
        GemsLeavingMovement(exit.GetWorldPosition(), message.side);
        for (GateSlot& slot : mGates)
        {
            if (!slot.gate.IsAlive())
            {
                continue;
            }
            if (slot.kind == kStartGate || slot.gate == mExitGate)
            {
                slot.gate.SetVisible(true);
            }
            else if (slot.kind == kExitGate)
            {
                // Only the door being left shows; the room's other exits go.
                slot.gate.SetVisible(false);
                slot.gate.Disable();
            }
        }
    }
    BoardSounds::PlaySound("DiamondsToDoor", 1);
}

// Sends the item slots one shared route: first a target one cell from the gate on the board's
// side, then the gate itself as end point. For a right gate at (600, 100) with cells 80 wide, the
// target is (520, 100). A side outside the four cases leaves the offset at zero, so both points
// coincide.
void GameBoardFakeComponentLogic::GemsLeavingMovement(const Math::CVector3f& gate, int side)
{
    Math::CVector3f offset(0.0f, 0.0f, 0.0f);
    switch (side)
    {
    case Game::DataModel::GATE_TOP:
        offset.y = mCellSize.y;
        break;
    case Game::DataModel::GATE_BOTTOM:
        offset.y = -mCellSize.y;
        break;
    case Game::DataModel::GATE_RIGHT:
        offset.x = -mCellSize.x;
        break;
    case Game::DataModel::GATE_LEFT:
        offset.x = mCellSize.x;
        break;
    default:
        break;
    }
    for (const ItemSlot& slot : mItems)
    {
        GameBoard::EndLevelMovement movement;
        movement.target = gate + offset;
        movement.endPoint = gate;
        movement.delay = kLeaveDelay;
        movement.side = side;
        movement.cellSize = mCellSize;
        SendTo(slot.item, movement);
    }
}

void GameBoardFakeComponentLogic::OnStartScroll(unsigned long, const GameBoardScroller::StartScroll& message)
{
    if (!message.flag)
    {
        // Uses the gates recorded by OnEndLevelMovement, which therefore has to come before the
        // scroll.
        SendTo(mTunnel, GameBoard::CreateTunnel{mExitGate, mNextStartGate, false});
    }
    Engine::Framework::Messages::SetRenderObjectVisibility hide;
    // The object is found by its name in whichever renderable holds it, and hidden by a message to
    // the owner, so this component needs no pointer to it.
    hide.finder = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
        Engine::Common::StringId(GameBoardComponentRender::kBoardObject));
    hide.visible = false;
    SendTo(mOwner, hide);
}

// Items and gates are left in their slots until the next ResetBoard. With the tile positions
// cleared, a later size change has no background to remap.
void GameBoardFakeComponentLogic::OnFinishedScroll(unsigned long, const GameBoardScroller::FinishedScroll&)
{
    if (mCellEntity.IsAlive())
    {
        mCellEntity.Disable();
    }
    if (mTileEntity.IsAlive())
    {
        mTileEntity.Disable();
    }
    mTilePositions.clear();
}

// Empties the copy before the next one is built. It repeats the work of OnFinishedScroll because a
// new board can arrive without a scroll having finished.
void GameBoardFakeComponentLogic::ResetBoard()
{
    if (mCellEntity.IsAlive())
    {
        mCellEntity.Disable();
    }
    if (mTileEntity.IsAlive())
    {
        mTileEntity.Disable();
    }
    mTilePositions.clear();
    // The items go back to their pool and the slots forget them: the pool hands an item out again
    // to the next copy, which must not find it in a slot it no longer fills.
    for (ItemSlot& slot : mItems)
    {
        if (slot.item.IsAlive())
        {
            slot.item.Disable();
        }
        slot.item = IEntity();
    }
    for (GateSlot& slot : mGates)
    {
        if (slot.gate.IsAlive())
        {
            mOwner.DestroyChild(slot.gate);
        }
        // A fresh slot drops the gate's kind and other data along with the handle, so a side
        // without a gate in the next room keeps nothing from this one.
        slot = GateSlot();
    }
    for (IEntity& gate : mTotemGates)
    {
        if (gate.IsAlive())
        {
            mOwner.DestroyChild(gate);
        }
    }
    mTotemGates.clear();
}
