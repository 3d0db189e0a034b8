/*
 * Runs the water of the whole board: queued waves become drops in the cells, cells that fill up
 * are announced as flooded, and queued dryings empty them again. Messages only fill the queues or
 * reset state, and DoUpdate works through them, waves before dryings. Drops borrow their
 * renderables from a pool kept here and report back through WaterDropFinished, which is counted in
 * the target cell. Two flags in the owner's data show whether water or drying is still pending.
 * Bubbles and stars are a separate branch, hung under a holder entity that is made on demand.
 */
#include "entities/water_controller/component/WaterControllerComponentRender.h"

#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard_strategy/WaterManager.h"
#include "factories/EffectsManager.h"

#include <algorithm>

using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderable;
using Engine::Framework::IRenderObject;

// The render object of the particles scene that serves as parent for bubbles and stars.
const StringId WaterControllerComponentRender::DUMMY_OBJECT_ID("Dummy");
// False from the moment a wave is queued until the end of the movement is reported or the water is
// reset.
const StringId WaterControllerComponentRender::kIsWaterFinished("IsWaterFinished");
// False from the moment a drying is queued until the last queued one is done or the water is
// reset.
const StringId WaterControllerComponentRender::kIsDryWaterFinished("IsDryWaterFinished");

namespace
{
// Origin and CellSize ask the board on each call instead of keeping a copy, so a changed layout is
// picked up by the next drop or refresh.
Math::CVector2f Origin()
{
    return Math::CVector2f(GameBoardComponentLogic::OriginX(), GameBoardComponentLogic::OriginY());
}

Math::CVector2f CellSize()
{
    return Math::CVector2f(GameBoardComponentLogic::CellWidth(), GameBoardComponentLogic::CellHeight());
}
} // namespace

WaterControllerComponentRender::WaterControllerComponentRender(unsigned long scopeId)
    : ComponentRender(scopeId, false)
{
}

WaterControllerComponentRender::~WaterControllerComponentRender() = default;

// Sends to the entity above the owner, with this component's id as sender. Layer changes go this
// way, while news about flooding goes through EmitToApplication.
template <typename M> void WaterControllerComponentRender::EmitToParent(const M& message)
{
    Engine::Framework::IMessageManager parent = GetParentMessageManager();
    parent.EmitMessage(GetId(), message);
}

template <typename M> void WaterControllerComponentRender::EmitToApplication(const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

// The parent is looked up through the owner on each call. Drops use this too, to report that they
// have finished.
Engine::Framework::IMessageManager WaterControllerComponentRender::GetParentMessageManager() const
{
    return mOwner.GetParent().GetMessageManager();
}

void WaterControllerComponentRender::SetFlag(const StringId& name, bool value)
{
    // An owner without data keeps no flags, and the call then has no effect.
    if (Engine::Framework::EntityData* data = mOwner.GetData())
    {
        data->Set<bool>(name, value);
    }
}

// Requests about single cells and resets are heard on the owner's own message manager; waves,
// dryings, bubbles and scene changes are heard on the application's.
void WaterControllerComponentRender::DoRegisterMessageHandlers()
{
    using Self = WaterControllerComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Water::ResetWater>(own, this, &Self::OnResetWater);
    mHandlers.RegisterHandler<Self, Water::ResetWaterCell>(own, this, &Self::OnResetWaterCell);
    mHandlers.RegisterHandler<Self, Water::ResetTotalWaterDrops>(own, this, &Self::OnResetTotalWaterDrops);
    mHandlers.RegisterHandler<Self, Water::RefreshWaterCellPosition>(own, this,
                                                                     &Self::OnRefreshWaterCellPosition);
    mHandlers.RegisterHandler<Self, Water::RefreshResolution>(own, this, &Self::OnRefreshResolution);
    mHandlers.RegisterHandler<Self, GameBoard::WaterDropFinished>(own, this, &Self::OnWaterDropFinished);
    // Without an application the component still answers the messages of its own entity.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager application =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::WaterWaveUpdate>(application, this, &Self::OnWaterWaveUpdate);
    mHandlers.RegisterHandler<Self, GameBoard::DryWaterUpdate>(application, this, &Self::OnDryWaterUpdate);
    mHandlers.RegisterHandler<Self, GameBoard::CallWhenFlooded>(application, this, &Self::OnCallWhenFlooded);
    mHandlers.RegisterHandler<Self, GameBoard::ResetFloodedCellsList>(application, this,
                                                                      &Self::OnResetFloodedCellsList);
    mHandlers.RegisterHandler<Self, GameBoard::WaterSpawnBubble>(application, this,
                                                                 &Self::OnWaterSpawnBubble);
    mHandlers.RegisterHandler<Self, GameBoardScroller::FinishedScroll>(application, this,
                                                                       &Self::OnFinishedScroll);
    mHandlers.RegisterHandler<Self, SceneDirector::ChangeScene>(application, this, &Self::OnChangeScene);
    mHandlers.RegisterHandler<Self, GameRound::StartGameRound>(application, this, &Self::OnStartGameRound);
}

void WaterControllerComponentRender::DoInitialise()
{
    for (WaterCell& cell : mCells)
    {
        cell.ResetWater();
    }
    mPendingWaves.clear();
    mPendingDries.clear();
    mFloodWatch.clear();
    mMovementTime = Game::DebugParameters::ReadFloat("water_movement_time", 1.0f);
    // The number of sub cells along one side of a cell depends on the device. It is set before the
    // cells are initialized with it, and later turns sub cell coordinates into cell coordinates by
    // division.
    const int subCells = WaterManager::GetAmountOfInnerWaterCellsForThisDevice();
    mSubCells = Math::CVector2i(subCells, subCells);
    for (WaterCell& cell : mCells)
    {
        cell.Initialize(this, subCells);
    }
    // With both queues empty nothing is pending, so whoever reads the flags need not wait.
    SetFlag(kIsDryWaterFinished, true);
    SetFlag(kIsWaterFinished, true);
}

void WaterControllerComponentRender::DoDestroy()
{
    for (WaterCell& cell : mCells)
    {
        cell.Destroy();
    }
    DestroyPool();
}

// The drop pool.

IRenderable WaterControllerComponentRender::MakePoolRenderable()
{
    // The drop's two sprites are loaded when a drop first takes the renderable (WaterDrop::Create):
    // the pool holds 600, and most levels have no water.
    static constexpr const char* kSprites[] = {WaterDrop::kDarkerDropName, WaterDrop::kScumName};
    static const CVector<CStringId> sprites = IRenderable::NameIds(kSprites);
    IRenderable renderable =
        IRenderable::CreateFromSceneDeferring(kDropScene, sprites, Game::ViewPorts::kGameViewPort);
    // A disabled renderable counts as free in GetNewRenderable, so new pool entries start that
    // way.
    renderable.SetEnabled(false);
    renderable.SetVisible(false);
    renderable.SetViewPort(Game::ViewPorts::kGameViewPort);
    return renderable;
}

// Fills the pool when a round starts, so that waves find renderables ready. Beyond that
// GetNewRenderable adds them one by one.
void WaterControllerComponentRender::InitRenderables()
{
    mPoolCount = kPoolSize;
    mPool.reserve(mPool.size() + kPoolSize);
    for (unsigned int i = 0; i < kPoolSize; ++i)
    {
        mPool.push_back(MakePoolRenderable());
    }
}

// Hands out the first free renderable, or a new one if none is free. The result is still disabled
// and stays free for the next search until someone enables it, as WaterDrop::Create does, so it
// should be put to use before another is asked for.
IRenderable WaterControllerComponentRender::GetNewRenderable()
{
    // The search covers the first mPoolCount entries and is bounded by the real size, so an
    // emptied pool is simply skipped.
    const std::size_t lent = std::min<std::size_t>(mPoolCount, mPool.size());
    for (std::size_t i = 0; i < lent; ++i)
    {
        if (!mPool[i].IsEnabled())
        {
            return mPool[i];
        }
    }
    mPool.push_back(MakePoolRenderable());
    // With 600 entries all lent, the new one stands at index 600 and is handed out, and the count
    // becomes 601. From then on the search includes it.
    const IRenderable handed = mPool[std::min<std::size_t>(mPoolCount, mPool.size() - 1)];
    ++mPoolCount;
    return handed;
}

void WaterControllerComponentRender::DestroyPool()
{
    // Drops still flowing hold pool renderables: they give them back first, or their next update
    // would write through destroyed render objects.
    for (WaterCell& cell : mCells)
    {
        cell.ReleaseDrops();
    }
    for (IRenderable& renderable : mPool)
    {
        // The renderable leaves this component before it is destroyed, so the component is not
        // left drawing a dead one.
        RemoveRenderable(renderable);
        renderable.Destroy();
    }
    mPool.clear();
    // The count goes back together with the list, so that a renderable asked for before the next
    // round becomes entry 0.
    mPoolCount = 0;
}

// Messages of the rules and the game.

void WaterControllerComponentRender::OnWaterWaveUpdate(unsigned long,
                                                       const GameBoard::WaterWaveUpdate& message)
{
    mPendingWaves.push_back(message);
    SetFlag(kIsWaterFinished, false);
    // Each new wave restarts the delay, also for waves that were already waiting.
    mMovementDelay = mMovementTime;
}

void WaterControllerComponentRender::OnDryWaterUpdate(unsigned long, const GameBoard::DryWaterUpdate& message)
{
    mPendingDries.push_back(message);
    SetFlag(kIsDryWaterFinished, false);
}

void WaterControllerComponentRender::OnCallWhenFlooded(unsigned long,
                                                       const GameBoard::CallWhenFlooded& message)
{
    // An entry is a request for one answer: CallFloodedCells removes it when the first drop sets
    // out for that cell. A second entry for the same cell is answered by a later drop.
    mFloodWatch.push_back(message);
}

void WaterControllerComponentRender::OnResetFloodedCellsList(unsigned long,
                                                             const GameBoard::ResetFloodedCellsList&)
{
    mFloodWatch.clear();
}

void WaterControllerComponentRender::OnFinishedScroll(unsigned long, const GameBoardScroller::FinishedScroll&)
{
    DestroyAllParticles();
}

// Loading the map gives up the whole pool, which the next round fills again. Going back removes
// the particles and keeps the pool.
void WaterControllerComponentRender::OnChangeScene(unsigned long, const SceneDirector::ChangeScene& message)
{
    if (message.state == SCENE_LOAD_VOYRA_MAP)
    {
        DestroyPool();
    }
    else if (message.state == SCENE_GO_BACK)
    {
        DestroyAllParticles();
    }
}

void WaterControllerComponentRender::OnStartGameRound(unsigned long, const GameRound::StartGameRound&)
{
    InitRenderables();
}

// Messages of the board.

void WaterControllerComponentRender::OnResetWater(unsigned long, const Water::ResetWater&)
{
    ResetWater();
}

void WaterControllerComponentRender::OnResetWaterCell(unsigned long, const Water::ResetWaterCell& message)
{
    // The board check comes before Index, since the position arrives from outside and would
    // otherwise reach past the cells.
    if (Game::IsPosInsideBoard(message.cell))
    {
        mCells[Index(message.cell.x, message.cell.y)].ResetWater();
    }
}

void WaterControllerComponentRender::OnResetTotalWaterDrops(unsigned long,
                                                            const Water::ResetTotalWaterDrops& message)
{
    if (Game::IsPosInsideBoard(message.cell))
    {
        // A full cell holds one drop for each sub cell, so 5 sub cells a side make 25.
        mCells[Index(message.cell.x, message.cell.y)].SetTotalWaterDrops(
            static_cast<unsigned int>(mSubCells.x * mSubCells.y));
    }
}

void WaterControllerComponentRender::OnRefreshWaterCellPosition(
    unsigned long, const Water::RefreshWaterCellPosition& message)
{
    if (Game::IsPosInsideBoard(message.cell))
    {
        mCells[Index(message.cell.x, message.cell.y)].RefreshParticlePosition(message.position);
    }
}

void WaterControllerComponentRender::OnRefreshResolution(unsigned long, const Water::RefreshResolution&)
{
    // Until DoInitialise has set the count there is no sub cell size to compute, and the division
    // below would be by zero.
    if (mSubCells.x <= 0)
    {
        return;
    }
    const float n = static_cast<float>(mSubCells.x);
    // A cell 80 wide with 5 sub cells a side gives sub cells 16 wide. Drops recompute both ends of
    // their path from this size and the origin.
    const Math::CVector2f size(CellSize().x / n, CellSize().y / n);
    for (WaterCell& cell : mCells)
    {
        cell.RefreshResolution(size, Origin());
    }
}

void WaterControllerComponentRender::OnWaterDropFinished(unsigned long,
                                                         const GameBoard::WaterDropFinished& message)
{
    if (mSubCells.x <= 0)
    {
        return;
    }
    // Whole division finds the cell that owns the sub cell: with 5 a side, (13, 4) lies in cell
    // (2, 0).
    const Pair cell{message.subCell.x / mSubCells.x, message.subCell.y / mSubCells.y};
    if (Game::IsPosInsideBoard(cell))
    {
        mCells[Index(cell.x, cell.y)].AddWaterDrop();
    }
}

// The frame.

void WaterControllerComponentRender::DoUpdate(float dt)
{
    // Water goes first because drying waits for an empty wave queue. When the last wave starts in
    // this frame, drying can begin in the same frame.
    UpdateWater(dt);
    UpdateDryWater();
}

// Starts the next wave when its time has come, updates the cells, then reports once when nothing
// flows any more. A wave needs both the delay after its message and the wave timer to have run
// out, so queued waves follow each other one drop life apart.
void WaterControllerComponentRender::UpdateWater(float dt)
{
    const int n = mSubCells.x;
    if (!mPendingWaves.empty())
    {
        mMovementDelay -= dt;
        if (mMovementDelay <= 0.0f)
        {
            if (mWaveTimer <= 0.0f)
            {
                const GameBoard::WaterWaveUpdate wave = mPendingWaves.front();
                for (const WaterPair& pair : wave.wave)
                {
                    if (n <= 0)
                    {
                        break;
                    }
                    const Pair target{pair.toX / n, pair.toY / n};
                    // The signs are tested on the sub cell itself, because whole division rounds
                    // towards zero: -3 / 5 gives 0 and would pass for a cell on the board.
                    if (pair.toX < 0 || pair.toY < 0 || !Game::IsPosInsideBoard(target))
                    {
                        continue;
                    }
                    const IRenderable renderable = GetNewRenderable();
                    mCells[Index(target.x, target.y)].Create(Pair{pair.fromX, pair.fromY},
                                                             Pair{pair.toX, pair.toY}, n, CellSize(),
                                                             Origin(), renderable);
                    // This is reported when a drop sets out for the cell, well before the cell
                    // counts as flooded.
                    CallFloodedCells(target.x, target.y);
                }
                mWaveTimer = WaterDrop::WATER_DROP_LIFE_TIME;
                mPendingWaves.pop_front();
            }
            mWaveTimer -= dt;
            if (mPendingWaves.empty())
            {
                // The report is armed when the queue runs empty, so a series of waves ends in one
                // WaterFinishedMoving and not in one per wave.
                mFinishReported = false;
            }
        }
    }

    bool moving = false;
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            WaterCell& cell = mCells[Index(column, row)];
            // The state is read before the update, because the update may be what activates the
            // cell. Comparing the two finds the frame of the change.
            const bool wasActivated = cell.IsActivated();
            cell.Update(dt, n);
            // A cell that still waits for drops it has started keeps the water moving, also before
            // the first of them has arrived (a finish counted after the cell was reset does not).
            if (!wasActivated && !TryToActivateWaterCell(column, row) && cell.GetTotalWaterDrops() != 0)
            {
                moving = true;
            }
        }
    }

    // Three things must hold: a report is due, no wave waits, and no cell still expects drops. The
    // last test covers drops on their way after the queue has run empty.
    if (!mFinishReported && mPendingWaves.empty() && !moving)
    {
        EmitToApplication(GameBoard::WaterFinishedMoving{});
        SetFlag(kIsWaterFinished, true);
        mFinishReported = true;
    }
}

// Announces a cell that has just become active: the parent is told to switch its layers, the
// application that it is flooded. The result is whether the water background is shown, not whether
// the cell is active, so an active cell that cannot show it also gives false.
bool WaterControllerComponentRender::TryToActivateWaterCell(int column, int row)
{
    if (column >= Game::kBoardSize || row >= Game::kBoardSize)
    {
        return false;
    }
    const WaterCell& cell = mCells[Index(column, row)];
    if (!cell.IsActivated())
    {
        return false;
    }
    GameBoard::SwitchCellLayers layers;
    layers.cell = Pair{column, row};
    layers.blocker = static_cast<int>(kNoBlockerChange);
    layers.withParticles = false;
    layers.showWater = cell.CanSwitchToWaterBackground();
    layers.removeWater = false;
    EmitToParent(layers);
    EmitToApplication(GameBoard::CellTotallyFlooded{Pair{column, row}});
    return layers.showWater;
}

// Answers the first watch entry for this cell, if there is one, and removes it. Cells nobody
// watches pass without a message.
void WaterControllerComponentRender::CallFloodedCells(int column, int row)
{
    const auto found = std::find_if(mFloodWatch.begin(), mFloodWatch.end(),
                                    [&](const GameBoard::CallWhenFlooded& entry)
                                    { return entry.column == column && entry.row == row; });
    if (found == mFloodWatch.end())
    {
        return;
    }
    // The type is copied and the entry erased before the message goes out. The iterator is dead
    // after the erase, and a receiver may add new entries to the list.
    const int type = found->type;
    mFloodWatch.erase(found);
    EmitToApplication(GameBoard::CellStartingToFlood{Pair{column, row}, type});
}

// Handles one queued drying per frame, and none while waves wait. The cells named in it lose their
// particles and water, and the parent is told to remove their water layer.
void WaterControllerComponentRender::UpdateDryWater()
{
    if (!mPendingWaves.empty() || mPendingDries.empty())
    {
        return;
    }
    // This has to be a copy, because pop_front destroys the queued message while its cells are
    // still needed.
    const GameBoard::DryWaterUpdate dry = mPendingDries.front();
    mPendingDries.pop_front();
    for (const Pair& cellPosition : dry.cells)
    {
        // A cell off the board has no water to dry.
        if (!Game::IsPosInsideBoard(cellPosition))
        {
            continue;
        }
        WaterCell& cell = mCells[Index(cellPosition.x, cellPosition.y)];
        cell.DestroyParticles();
        cell.ResetWater();
        GameBoard::SwitchCellLayers layers;
        layers.cell = cellPosition;
        layers.blocker = static_cast<int>(kNoBlockerChange);
        layers.withParticles = false;
        layers.showWater = false;
        layers.removeWater = true;
        EmitToParent(layers);
    }
    if (mPendingDries.empty())
    {
        SetFlag(kIsDryWaterFinished, true);
    }
    // Cells that stay wet lose their stars too: GetBestParticlePosition may have put one on an
    // edge or corner shared with a cell that is now dry.
    for (WaterCell& cell : mCells)
    {
        cell.DestroyParticles();
    }
}

// Drops pending waves and dryings and empties the cells. The flood watch is kept; it has its own
// message for clearing.
void WaterControllerComponentRender::ResetWater()
{
    mPendingWaves.clear();
    mPendingDries.clear();
    // A wave queued after the reset waits for its own delay only, without what was left of an
    // earlier wave's time.
    mWaveTimer = 0.0f;
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->DestroyParticleEffect(Engine::Common::String(WATER_DROP_PARTICLE_NAME));
    }
    for (WaterCell& cell : mCells)
    {
        cell.ResetWater();
    }
    // This keeps UpdateWater from sending WaterFinishedMoving for water that was thrown away.
    mFinishReported = true;
    // Nothing moves any more: the next room's turn does not wait for water that was dropped.
    SetFlag(kIsWaterFinished, true);
    SetFlag(kIsDryWaterFinished, true);
}

// Particles.

void WaterControllerComponentRender::DestroyAllParticles()
{
    EffectsManager* effects = EffectsManager::Get();
    for (WaterCell& cell : mCells)
    {
        // The cells let go of their stars first; the call by name below then takes any still
        // listed with the effects manager.
        cell.DestroyParticles();
    }
    if (effects != nullptr)
    {
        effects->DestroyParticleEffect(Engine::Common::String(WATER_STARS_PARTICLE_NAME));
    }
    if (mParticlesHolder.IsAlive())
    {
        // The bubbles hang under the holder: they go with it, and the next bubble makes a new one.
        if (effects != nullptr)
        {
            effects->DestroyParticleEffect(Engine::Common::String(WATER_DROP_PARTICLE_NAME));
        }
        mParticlesHolder.Destroy();
    }
    mParticlesHolder = Engine::Framework::IEntity();
}

void WaterControllerComponentRender::CreateParticlesHolderEntity()
{
    Engine::Framework::IEntity holder =
        Engine::Framework::IEntity::Create(GetScopeId(), Engine::Framework::IEntity());
    // The member is set at the very end, so a failed creation leaves it dead and
    // CreateWaterDropParticles can tell by testing it again.
    if (!holder.IsAlive())
    {
        return;
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(
        GetScopeId(), kParticlesScene, Game::ViewPorts::kGameViewPort, nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        holder.AddComponent(component);
    }
    holder.SetVisible(true);
    holder.SetPosition(Math::CVector3f(0.0f, 0.0f, 0.0f));
    mParticlesHolder = holder;
}

void WaterControllerComponentRender::OnWaterSpawnBubble(unsigned long,
                                                        const GameBoard::WaterSpawnBubble& message)
{
    CreateWaterDropParticles(message.position, message.direction, message.cell);
}

// Shows one bubble and perhaps a star in the cell. The holder is made at the first bubble and
// again after DestroyAllParticles; if it or its parent object cannot be had, nothing is shown.
void WaterControllerComponentRender::CreateWaterDropParticles(const Math::CVector2f& position,
                                                              const Math::CVector2f& direction,
                                                              const Pair& cell)
{
    if (!mParticlesHolder.IsAlive())
    {
        CreateParticlesHolderEntity();
    }
    // This second test catches a holder that could not be created just above.
    if (!mParticlesHolder.IsAlive())
    {
        return;
    }
    const Engine::Framework::IComponentRender render(mParticlesHolder.GetComponentRender());
    const Engine::Common::Vector<IRenderable> renderables = render.GetRenderables();
    if (renderables.empty())
    {
        return;
    }
    const SharedPtr<IRenderObject> dummy = renderables[0].GetRenderObject(DUMMY_OBJECT_ID).lock();
    EffectsManager* effects = EffectsManager::Get();
    if (!dummy || effects == nullptr)
    {
        return;
    }
    // The cap is enforced by the effects manager: when it is reached, the oldest bubble is removed
    // to make room for this one.
    CParticleEffectHandle effect =
        effects->CreateParticleEffect(Engine::Common::String(WATER_DROP_PARTICLE_NAME), position, dummy,
                                      kParticleDepth, -1, kWaterDropParticlesCap);
    effect.SetDirection(direction);
    CreateWaterStarsParticle(cell, dummy);
}

void WaterControllerComponentRender::CreateWaterStarsParticle(const Pair& cell,
                                                              const SharedPtr<IRenderObject>& parent)
{
    // A bubble from a drop without a sub cell count carries the cell (-1, -1); it is shown, but
    // gets no star.
    if (!Game::IsPosInsideBoard(cell))
    {
        return;
    }
    WaterCell& water = mCells[Index(cell.x, cell.y)];
    if (!water.CanCreateWaterParticle())
    {
        return;
    }
    water.CreateParticle(GetBestParticlePosition(cell), parent, WATER_STARS_PARTICLE_NAME);
}

// Picks a place for a star so that it may also sit between wet cells: by chance a shared corner,
// the centre or the middle of a shared edge. The lists are tried in order and the first match
// wins.
Math::CVector2f WaterControllerComponentRender::GetBestParticlePosition(const Pair& cell) const
{
    const Math::CVector2f origin = Origin();
    const Math::CVector2f size = CellSize();
    const Math::CVector2f centre(origin.x + (static_cast<float>(cell.x) + 0.5f) * size.x,
                                 origin.y + (static_cast<float>(cell.y) + 0.5f) * size.y);
    const auto wet = [&](const Pair& offset)
    {
        const Pair next{cell.x + offset.x, cell.y + offset.y};
        // The board check must come first, as a neighbour of a border cell may have no entry in
        // mCells.
        return Game::IsPosInsideBoard(next) && mCells[Index(next.x, next.y)].GetTotalWaterDrops() != 0;
    };
    const auto towards = [&](const Pair& offset)
    {
        // Half a cell towards the neighbour reaches the shared border. With origin 0 and size 80,
        // cell (2, 3) has its centre at (200, 280), and the offset (-1, -1) gives the corner (160,
        // 240).
        return Math::CVector2f(centre.x + static_cast<float>(offset.x) * size.x / 2.0f,
                               centre.y + static_cast<float>(offset.y) * size.y / 2.0f);
    };
    // If no corner has three wet neighbours, the choice falls through to the second, separate roll
    // below.
    if (WaterCell::PercentageRoll() >= 51)
    {
        // The corner shared with three wet neighbours: upper left, upper right, lower right, lower left.
        static constexpr Pair kCorners[4][3] = {{{-1, 0}, {-1, -1}, {0, -1}},
                                                {{0, -1}, {1, -1}, {1, 0}},
                                                {{1, 0}, {1, 1}, {0, 1}},
                                                {{0, 1}, {-1, 1}, {-1, 0}}};
        for (const auto& group : kCorners)
        {
            if (wet(group[0]) && wet(group[1]) && wet(group[2]))
            {
                // The middle entry of a group is the diagonal neighbour, so its offset points at
                // the corner itself.
                return towards(group[1]);
            }
        }
    }
    if (WaterCell::PercentageRoll() < 41)
    {
        return centre;
    }
    // The middle of an edge shared with a wet neighbour.
    static constexpr Pair kSides[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const Pair& side : kSides)
    {
        if (wet(side))
        {
            return towards(side);
        }
    }
    // Without a wet neighbour beside it the cell keeps its star in the centre.
    return centre;
}
