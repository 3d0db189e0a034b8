// Runs an effect of whatever definition a reader accepted for a few frames, checking that the
// mesh never holds more quads than the pool and that no value escapes into undefined behaviour.
#pragma once

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CParticleEffect.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"
#include "core/SParticleEffectData.h"

inline void RunParticleEffect(const SParticleEffectData& definition)
{
    CSceneObject parent;
    CParticleSystem system(2);
    CParticleEffect effect(&parent, 1, nullptr, Math::CVector2f(10, 20), definition, 0.0f,
                           CParticleEffect::POOL_SIZE);
    system.AddEffect(&effect);
    CTimer timer;
    const float deltas[] = {0.0f, 0.016f, 0.35f, 1.0f, 0.05f, 3.0f};
    for (float delta : deltas)
    {
        timer.delta = delta;
        timer.total += delta;
        system.Update(timer);
        const CMeshData* data = effect.GetMesh()->GetMeshData().Get();
        if (data->GetVertexCount() > 4 * CParticleEffect::POOL_SIZE ||
            data->GetIndexCount() > 6 * CParticleEffect::POOL_SIZE ||
            effect.GetActiveCount() > CParticleEffect::POOL_SIZE || effect.GetActiveCount() < 0)
        {
            __builtin_trap();
        }
    }
    system.RemoveEffect(&effect);
}
