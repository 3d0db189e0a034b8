/*
 * Tracks the water drops flowing into one board cell and the particle effect shown on it.
 * Initialize allocates one drop per sub-cell, and Create starts them one at a time. Update
 * advances them and, once the finished count reaches the started count, activates the cell and
 * winds the drops down. An activated cell refuses new drops until ResetWater.
 */
#include "entities/water_controller/WaterCell.h"

#include "Common/String.h"
#include "entities/water_controller/component/WaterControllerComponentRender.h"
#include "factories/EffectsManager.h"

#include <algorithm>
#include <cstdlib>

namespace
{
void StopAndKill(CParticleEffectHandle& handle)
{
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->RemoveParticleEffect(handle);
    }
    handle.Stop();
    handle.Kill();
}
} // namespace

int WaterCell::PercentageRoll()
{
    // Where RAND_MAX is 2147483647 the quotient stays below 1, so the result runs from 0 to 99.
    return static_cast<int>(static_cast<double>(std::rand()) / 2147483648.0 * 100.0);
}

void WaterCell::Initialize(WaterControllerComponentRender* controller, int subCells)
{
    // Allocation happens once; a later call leaves existing drops untouched. With 2 sub-cells per
    // side there are 4 drops.
    if (!mDrops.empty() || subCells <= 0)
    {
        return;
    }
    mDrops.resize(static_cast<std::size_t>(subCells * subCells));
    for (WaterDrop& drop : mDrops)
    {
        drop.Initialize(controller);
    }
}

void WaterCell::Create(const Pair& from, const Pair& to, int subCells, const Math::CVector2f& cellSize,
                       const Math::CVector2f& origin, const Engine::Framework::IRenderable& renderable)
{
    if (mActivated || subCells <= 0 || mDrops.size() != static_cast<std::size_t>(subCells * subCells))
    {
        return;
    }
    const int grid = Game::kBoardSize * subCells;
    // A source may be negative, so a drop can start outside the board. A target may not, which
    // also keeps the remainders below from going negative: with 2 sub-cells, target (5, 3) gives
    // index 1 * 2 + 1 = 3.
    if (from.x >= grid || from.y >= grid || to.x < 0 || to.y < 0)
    {
        return;
    }
    // One drop per sub-cell: a second pair aimed at a sub-cell whose drop is still in use is
    // refused. Restarting that drop would count two drops for the one finish it sends, and the cell
    // would wait for ever.
    const std::size_t index = static_cast<std::size_t>((to.x % subCells) * subCells + (to.y % subCells));
    if (mDrops[index].IsInUse())
    {
        return;
    }
    const unsigned int all = static_cast<unsigned int>(subCells * subCells);
    mTotalDrops = std::min(all, mTotalDrops + 1);
    const float n = static_cast<float>(subCells);
    const Math::CVector2f size(cellSize.x / n, cellSize.y / n);
    const auto centre = [&](const Pair& subCell)
    {
        // Middle of the sub-cell: with origin 0 and sub-cells 40 wide, x = 5 gives 5 * 40 + 20 =
        // 220.
        return Math::CVector3f(origin.x + static_cast<float>(subCell.x) * size.x + size.x / 2.0f,
                               origin.y + static_cast<float>(subCell.y) * size.y + size.y / 2.0f, 10.0f);
    };
    mDrops[index].Create(centre(from), centre(to), from, to, renderable);
}

void WaterCell::Update(float dt, int /*subCells*/)
{
    if (mTotalDrops == 0)
    {
        return;
    }
    for (WaterDrop& drop : mDrops)
    {
        drop.Update(dt);
    }
    // Only started drops are awaited, so a cell with 3 of its 4 drops started activates after 3
    // finishes.
    if (mFinishedDrops < mTotalDrops)
    {
        return;
    }
    ProcessWaterCellActivation();
}

void WaterCell::ProcessWaterCellActivation()
{
    bool inUse = false;
    for (WaterDrop& drop : mDrops)
    {
        // Runs again on later updates while drops are dying, so those already dying are not told
        // twice.
        if (drop.IsInUse() && !drop.IsDiying())
        {
            drop.ReadyForDestruction();
        }
        inUse = inUse || drop.IsInUse();
    }
    if (!inUse)
    {
        // A zero total makes Update return early, which ends the wind-down.
        mTotalDrops = 0;
    }
    mActivated = true;
}

void WaterCell::RefreshResolution(const Math::CVector2f& subCellSize, const Math::CVector2f& origin)
{
    for (WaterDrop& drop : mDrops)
    {
        if (drop.IsInUse())
        {
            drop.RefreshPosition(subCellSize, origin);
        }
    }
}

// Makes the cell usable again but does not stop the particle. DestroyParticles does nothing once
// mActivated is false, so it has to be called before this when the particle must go.
void WaterCell::ResetWater()
{
    if (mDrops.empty())
    {
        return;
    }
    mTotalDrops = 0;
    mFinishedDrops = 0;
    mActivated = false;
    mHasParticle = false;
    ReleaseDrops();
}

void WaterCell::ReleaseDrops()
{
    for (WaterDrop& drop : mDrops)
    {
        drop.Destroy();
    }
}

void WaterCell::Destroy()
{
    ReleaseDrops();
    if (mActivated && mParticle.IsAlive())
    {
        StopAndKill(mParticle);
    }
}

void WaterCell::DestroyParticles()
{
    if (!mActivated)
    {
        return;
    }
    if (mParticle.IsAlive())
    {
        StopAndKill(mParticle);
    }
    mHasParticle = false;
}

void WaterCell::RefreshParticlePosition(const Math::CVector2f& position)
{
    if (mHasParticle && mParticle.IsAlive())
    {
        mParticle.SetPosition(position);
    }
}

void WaterCell::CreateParticle(const Math::CVector2f& position,
                               const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& parent,
                               const char* effect)
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr)
    {
        return;
    }
    mParticle = effects->CreateParticleEffect(Engine::Common::String(effect), position, parent,
                                              WaterControllerComponentRender::kParticleDepth, -1,
                                              WaterControllerComponentRender::kWaterStarsParticlesCap);
    mHasParticle = true;
}

bool WaterCell::CanSwitchToWaterBackground() const
{
    // True only between the last finish and the moment ProcessWaterCellActivation zeroes the
    // total.
    return mTotalDrops != 0 && mFinishedDrops >= mTotalDrops;
}

bool WaterCell::CanCreateWaterParticle() const
{
    // Rolls of 97, 98 and 99 pass, about 3 in 100. The roll comes first, so each call uses up a
    // random number even when a particle exists.
    return PercentageRoll() > 96 && !mHasParticle;
}
