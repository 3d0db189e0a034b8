#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/Renderable.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector2f.h"
#include "datamodel/Pair.h"
#include "entities/water_controller/WaterDrop.h"

#include <vector>

class WaterControllerComponentRender;

// The water of one board cell: one drop per sub-cell, how many drops the cell expects and how many
// have arrived. Once every expected drop has arrived the cell is activated (it shows its water
// background) and its drops die away; it stays activated until it is reset.
class WaterCell
{
public:
    // Makes the cell's n by n drops, once.
    void Initialize(WaterControllerComponentRender* controller, int subCells);
    bool HasDrops() const { return !mDrops.empty(); }

    // Starts the drop of the target sub-cell, unless the cell is already activated or the source lies
    // beyond the board's sub-cell grid.
    void Create(const Pair& from, const Pair& to, int subCells, const Math::CVector2f& cellSize,
                const Math::CVector2f& origin, const Engine::Framework::IRenderable& renderable);
    // Steps the drops; activates the cell once every expected drop has arrived.
    void Update(float dt, int subCells);
    void ProcessWaterCellActivation();
    void RefreshResolution(const Math::CVector2f& subCellSize, const Math::CVector2f& origin);
    // Empty again; the drops give their renderables back. A running sparkle ends by itself.
    void ResetWater();
    // The component goes: the drops give their renderables back and an activated cell's sparkle dies.
    void Destroy();
    // Every drop stops and gives its renderable back; the cell's water state stays.
    void ReleaseDrops();
    void DestroyParticles();
    void RefreshParticlePosition(const Math::CVector2f& position);
    void CreateParticle(const Math::CVector2f& position,
                        const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& parent,
                        const char* effect);

    // A draw of rand() as a whole percentage, 0 to 99.
    static int PercentageRoll();

    bool CanSwitchToWaterBackground() const;
    // Three rolls in a hundred, and only while the cell has no sparkle yet.
    bool CanCreateWaterParticle() const;
    void SetTotalWaterDrops(unsigned int total) { mTotalDrops = total; }
    unsigned int GetTotalWaterDrops() const { return mTotalDrops; }
    unsigned int GetTotalWaterDropsFinished() const { return mFinishedDrops; }
    void AddWaterDrop() { ++mFinishedDrops; }

    bool IsActivated() const { return mActivated; }
    bool HasParticle() const { return mHasParticle; }
    const CParticleEffectHandle& GetParticle() const { return mParticle; }
    const std::vector<WaterDrop>& GetDrops() const { return mDrops; }

private:
    std::vector<WaterDrop> mDrops;
    unsigned int mTotalDrops = 0;
    unsigned int mFinishedDrops = 0;
    bool mActivated = false;
    bool mHasParticle = false;
    CParticleEffectHandle mParticle;
};
