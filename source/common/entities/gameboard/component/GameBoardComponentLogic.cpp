/*
 * Controls the game board: it owns the grid geometry, the cell, water and gate entities, the bonus
 * pool and the reactions to board messages. The geometry is static, so rocks, explosions and other
 * entities can ask for cell positions without a reference to the board. When the screen changes,
 * the board is measured again and the new values are sent to whatever sits on the grid. Message
 * handlers often just set a flag, which DoUpdate acts on in a fixed order.
 */
#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include "Framework/Application.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"

using namespace Game::Messages;
using Engine::Framework::IEntity;

// Shared geometry in the order origin x, origin y, cell width, cell height, board scale x, board
// scale y. It is zero until DoInitialise, so positions requested earlier all fall on the same
// point.
float GameBoardComponentLogic::m_Dimensions[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

GameBoardComponentLogic::GameBoardComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

GameBoardComponentLogic::~GameBoardComponentLogic() = default;

// Reads the current shared geometry, so a result kept by a caller is outdated after the next
// resize and has to be requested again.
Math::CVector3f GameBoardComponentLogic::CellCentre(int column, int row, float z)
{
    return Math::CVector3f(OriginX() + CellWidth() * static_cast<float>(column) + CellWidth() / 2.0f,
                           OriginY() + CellHeight() * static_cast<float>(row) + CellHeight() / 2.0f, z);
}

Math::CVector3f GameBoardComponentLogic::ItemScale(int colour, float cellWidth, float cellHeight)
{
    return ItemScale(colour, cellWidth, cellHeight, ITEMS_SCALE_X_MULTIPLIER, ITEMS_SCALE_Y_MULTIPLIER);
}

Math::CVector3f GameBoardComponentLogic::ItemScale(int colour, float cellWidth, float cellHeight, float xMultiplier,
                                                   float yMultiplier)
{
    // The totem is stretched to fill its cell on both axes, without the item multipliers.
    if (colour == Game::DataModel::DIAMOND_TOTEM)
    {
        return Math::CVector3f(cellWidth / kBaseCellWidth, cellHeight / kBaseCellHeight, 1.0f);
    }
    // Other items keep their proportions: the shorter side of the cell decides, together with the
    // multiplier for that axis. A cell of 60 by 50 uses the height, and a square cell uses the
    // width.
    const float scale = cellWidth > cellHeight ? cellHeight / kBaseCellHeight * yMultiplier
                                               : cellWidth / kBaseCellWidth * xMultiplier;
    return Math::CVector3f(scale, scale, 1.0f);
}

// The message type is deduced from the handler's signature, so a call needs just the member
// function. Without an application nothing is registered.
template <typename M>
void GameBoardComponentLogic::Register(void (GameBoardComponentLogic::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<GameBoardComponentLogic, M>(manager, this, handler);
}

// Counterpart of Register for messages addressed to the board entity itself instead of the whole
// game.
template <typename M>
void GameBoardComponentLogic::RegisterOnEntity(void (GameBoardComponentLogic::*handler)(unsigned long, const M&))
{
    RegisterOwnerHandler<GameBoardComponentLogic, M>(this, handler);
}

void GameBoardComponentLogic::DoRegisterMessageHandlers()
{
    using Self = GameBoardComponentLogic;
    Register(&Self::OnInitializeBoard);
    Register(&Self::OnStrategyGameState);
    Register(&Self::OnGateOpened);
    Register(&Self::OnSetupTotemGates);
    Register(&Self::OnDestroyCellsData);
    Register(&Self::OnChangeCellStateMessages);
    Register(&Self::OnCellsUpdate);
    Register(&Self::OnNewCellItems);
    Register(&Self::OnUpdatePendingCells);
    Register(&Self::OnBigDiamondsTransformation);
    Register(&Self::OnBigDiamondTransformationFinished);
    Register(&Self::OnMysteryEggCrashed);
    Register(&Self::OnBoardReadyToPlay);
    Register(&Self::OnCellItemStoppedMoving);
    Register(&Self::OnSettingsOpened);
    Register(&Self::OnScreenSizeChange);
    Register(&Self::OnDestroyCellsDataLava);
    Register(&Self::OnCoolDownLava);
    Register(&Self::OnCellBlockerCreated);
    Register(&Self::OnCellsDestructionFinished);
    Register(&Self::OnLineblastExploded);
    Register(&Self::OnSwitchCellBlocker);
    Register(&Self::OnConvertCellItemToPowerUp);
    Register(&Self::OnDestroyInstantCellItem);
    Register(&Self::OnTotemAbsorved);
    Register(&Self::OnShuffleBoard);
    Register(&Self::OnChangeScene);
    Register(&Self::OnDrawBonus);
    Register(&Self::OnLaunchPendingBonuses);
    Register(&Self::OnSpawnFlyBonus);
    Register(&Self::OnFlyBonusFinished);
    Register(&Self::OnGameStateUpdate);
    Register(&Self::OnPatternIndicator);
    Register(&Self::OnHighlightAndOverlayBooster);
    Register(&Self::OnChangeCellItemState);
    Register(&Self::OnPlayCollectableAnimation);
    Register(&Self::OnPlayCollectableAlertAnimation);
    Register(&Self::OnPlayCellItemSound);
    Register(&Self::OnCreateBoxMask);
    // These four are received through the owner, so their senders have to address the board entity
    // directly.
    RegisterOnEntity(&Self::OnTrySelectPattern);
    RegisterOnEntity(&Self::OnStartLevelMovement);
    RegisterOnEntity(&Self::OnSwitchCellLayers);
    RegisterOnEntity(&Self::OnWaterDropFinished);
}

void GameBoardComponentLogic::DoInitialise()
{
    // Starting values that give other code a usable geometry until CalculateBoardPositions
    // replaces them with measured ones. The board scale in the last two entries is not set here.
    m_Dimensions[0] = 261.0f;
    m_Dimensions[1] = 15.0f;
    m_Dimensions[2] = kBaseCellWidth;
    m_Dimensions[3] = kBaseCellHeight;
    mBonusPool.InitPool(GetScopeId(), IEntity());

    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory != nullptr)
    {
        // Both pools are given back in DoDestroy, so a kind added here needs a matching
        // ReleasePool there.
        factory->ReservePool(Game::Entities::CellItem, GetScopeId(), mOwner);
        factory->ReservePool(Game::Entities::FlyBonus, GetScopeId(), mOwner);
    }
    mTotemGates.clear();
    mShuffleStartDuration = Game::DebugParameters::ReadFloat("shuffle_start_duration", 3.5f);
    mShuffleEndDuration = Game::DebugParameters::ReadFloat("shuffle_end_duration", 3.0f);
    if (factory != nullptr)
    {
        // These helpers are created once with the board as their parent. Without a factory none of
        // them is created, which is why later code tests the cell entity before using it.
        mCellEntity = factory->CreateGameEntity(GetScopeId(), Game::Entities::Cell, mOwner);
        mCellBackground = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellBackground, mOwner);
        mEarthQuake = factory->CreateGameEntity(GetScopeId(), Game::Entities::EarthQuakeEntity, mOwner);
        mWaterController = factory->CreateGameEntity(GetScopeId(), Game::Entities::WaterController, mOwner);
    }
    for (bool& pending : mPending)
    {
        pending = false;
    }
}

// The resolution is refreshed first so that the reset and the other steps work with current
// geometry. A requested reset ends the update, so no timer advances on a board that was just
// reset.
void GameBoardComponentLogic::DoUpdate(float dt)
{
    if (mResolutionChanged)
    {
        RefreshBoardResolution();
        mResolutionChanged = false;
    }
    if (mResetRequested)
    {
        ResetBoard();
        return;
    }
    UpdateState(dt);
    UpdateShake(dt);
    UpdateCoolDownLava(dt);
    UpdateShuffle(dt);
    CheckDelayedBonuses(dt);
    UpdateBigDiamondWatchdog(dt);
}

void GameBoardComponentLogic::DoDestroy()
{
    mBonusPool.Release();
    mTotemGates.clear();
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        factory->ReleasePool(Game::Entities::CellItem);
        factory->ReleasePool(Game::Entities::FlyBonus);
    }
}

// Geometry.

Engine::Common::SharedPtr<Engine::Framework::IRenderObject> GameBoardComponentLogic::FindBoard() const
{
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    // A board without renderables gives a null pointer, which Measure reports as a failure.
    if (renderables.empty())
    {
        return nullptr;
    }
    // The render object is held weakly by its renderable; lock gives null if it no longer exists.
    return renderables[0].GetRenderObject(Engine::Common::StringId(GameBoardComponentRender::kBoardObject)).lock();
}

// Measures the board again and passes the change on to everything placed on it. With initial set
// there is no earlier layout to convert from, so the old geometry is replaced by the new one and
// the conversion leaves points where they are.
void GameBoardComponentLogic::CalculateBoardPositions(bool initial)
{
    // Copied before the shared array is overwritten, because items and tiles need the old geometry
    // to convert their positions.
    Math::CVector2f oldOrigin(OriginX(), OriginY());
    Math::CVector2f oldCellSize(CellWidth(), CellHeight());

    BoardGeometry::Frame frame;
    // Without a board object the old geometry stays in force and no message is sent.
    if (!BoardGeometry::Measure(FindBoard(), mOwner.GetWorldPosition(), frame))
    {
        return;
    }
    m_Dimensions[0] = frame.origin.x;
    m_Dimensions[1] = frame.origin.y;
    Emit(GameBoard::BoardOffsetChange{OriginX(), OriginY()});
    m_Dimensions[4] = frame.boardScale.x;
    m_Dimensions[5] = frame.boardScale.y;
    m_Dimensions[2] = frame.cellSize.x;
    m_Dimensions[3] = frame.cellSize.y;
    // Sent after all six values are stored, because receivers such as DynamiteComponentRender read
    // the shared geometry again instead of using the message's numbers.
    Emit(GameBoard::BoardCellSizeChanded{CellWidth(), CellHeight()});

    const Math::CVector2f newOrigin(OriginX(), OriginY());
    const Math::CVector2f newCellSize(CellWidth(), CellHeight());
    if (initial)
    {
        oldOrigin = newOrigin;
        oldCellSize = newCellSize;
    }
    RefreshCellsPositions(oldOrigin, newOrigin, oldCellSize, newCellSize);

    BoardGeometry::RemapTiles(mTilePositions, oldOrigin, oldCellSize, newOrigin, newCellSize,
                              [this](int index, const Math::CVector3f& tile, const Math::CVector3f& scale)
                              { SendTo(mCellBackground, GameBoard::SetBackGroundCellPosition{index, tile, scale}); });
}

void GameBoardComponentLogic::RefreshCellsPositions(const Math::CVector2f& oldOrigin, const Math::CVector2f& newOrigin,
                                                    const Math::CVector2f& oldCellSize,
                                                    const Math::CVector2f& newCellSize)
{
    // Sends new positions to the cells, their items and the water. Gates, totem gates and the
    // selector are handled further down, whether or not the cell entity exists.
    if (mCellEntity.IsAlive())
    {
        const Math::CVector3f cellScale(CellWidth() / kBaseCellWidth, CellHeight() / kBaseCellHeight, 1.0f);
        for (int i = 0; i < Game::kBoardSize * Game::kBoardSize; ++i)
        {
            // Splits a running index into column and row. With a board size of 9, i = 23 gives
            // column 5 and row 2.
            const int column = i % Game::kBoardSize;
            const int row = i / Game::kBoardSize;
            const Math::CVector3f centre = CellCentre(column, row, 20.0f);
            SendTo(mCellEntity, GameBoard::SetCellPosition{Pair{column, row}, centre, cellScale});
            ItemSlot& slot = mItems[column][row];
            // The stored centre is also used by the selector below and by the shuffle display, so
            // it has to be updated before them.
            slot.position = centre;
            if (slot.item.IsAlive())
            {
                // The item gets both the old and the new geometry, as its current position may lie
                // between two cell centres.
                SendTo(slot.item, GameBoard::RefreshPosition{oldCellSize, newCellSize, oldOrigin, newOrigin,
                                                             ITEMS_SCALE_X_MULTIPLIER, ITEMS_SCALE_Y_MULTIPLIER});
            }
            SendTo(mWaterController,
                   Water::RefreshWaterCellPosition{Pair{column, row}, Math::CVector2f(centre.x, centre.y)});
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
        SendTo(totemGate, CellItem::SetupTotemGateTransformation{CellWidth(), CellHeight(), OriginX(), OriginY()});
    }
    // The cell is used as an array index, so it is checked against the board first. The selector
    // sits 50 in front of the stored centre: a cell at depth 20 puts it at 70, and the preview
    // item shares that point.
    if (mSelector.IsAlive() && Game::IsPosInsideBoard(mSelectorCell))
    {
        const Math::CVector3f at = mItems[mSelectorCell.x][mSelectorCell.y].position + Math::CVector3f(0.0f, 0.0f, 50.0f);
        mSelector.SetPosition(at);
        mSelector.SetScale(Math::CVector3f(m_Dimensions[4], m_Dimensions[5], 1.0f));
        if (mPreviewItem.IsAlive())
        {
            mPreviewItem.SetPosition(at);
        }
    }
}

void GameBoardComponentLogic::RefreshBoardResolution()
{
    // Has to come first, since the shuffle position below is read from the refreshed item slots.
    CalculateBoardPositions(false);
    // During shuffle phases 1 and 2 the display is sent again, because the centre of the board,
    // cell (4, 4), has moved. It is converted to world coordinates for use outside the board
    // entity.
    if (mCellEntity.IsAlive() && (mShufflePhase == 1 || mShufflePhase == 2))
    {
        const Math::CVector3f centre = mOwner.LocalToWorld(mItems[4][4].position);
        Emit(GameBoard::ShowHUDShuffle{centre, false});
    }
    SendTo(mWaterController, Water::RefreshResolution{});
    // Sent last, so receivers find the geometry already updated.
    Emit(GameBoard::ResolutionChanged{});
}

// Input and screen.

void GameBoardComponentLogic::OnTrySelectPattern(unsigned long, const GameBoard::TrySelectPattern& message)
{
    // Input is ignored while items are moving, the board is busy or the settings are open; a
    // selection then would refer to cells that may still change.
    if (mMovingItems != 0 || mBoardState != Idle || mSettingsOpen)
    {
        return;
    }
    const float x = static_cast<float>(message.x);
    const float y = static_cast<float>(message.y);
    const float right = OriginX() + 9.0f * CellWidth();
    const float bottom = OriginY() + 9.0f * CellHeight();
    // The point has to be in the board entity's own coordinates, like the origin. Points exactly
    // on the border are rejected as well, which keeps the differences below positive.
    if (!(x > OriginX() && x < right && y > OriginY() && y < bottom))
    {
        return;
    }
    // The cast cuts off the fraction. With origin 100 and a cell width of 60, x = 290 gives 190 /
    // 60 = 3.17, so column 3.
    const int column = static_cast<int>((x - OriginX()) / CellWidth());
    const int row = static_cast<int>((y - OriginY()) / CellHeight());
    Emit(GameBoard::SelectPattern{column, row});
}

void GameBoardComponentLogic::OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // Just noted here, so several size changes between two updates cause a single recalculation.
    mResolutionChanged = true;
}

void GameBoardComponentLogic::OnChangeScene(unsigned long, const SceneDirector::ChangeScene& message)
{
    if (message.state == SCENE_GO_BACK)
    {
        // The reset is left to the next DoUpdate, so the board is not taken apart while this
        // message is being handled.
        mResetRequested = true;
    }
}

// What reaches the board entity for the cells and the water goes on unchanged.
void GameBoardComponentLogic::OnSwitchCellLayers(unsigned long, const GameBoard::SwitchCellLayers& message)
{
    SendTo(mCellEntity, message);
}

void GameBoardComponentLogic::OnWaterDropFinished(unsigned long, const GameBoard::WaterDropFinished& message)
{
    SendTo(mWaterController, message);
}

void GameBoardComponentLogic::OnSettingsOpened(unsigned long, const SettingsOpened& message)
{
    // Follows the message in both directions, so closing the settings allows cell selection again.
    mSettingsOpen = message.open;
}
