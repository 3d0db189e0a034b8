#pragma once

#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/SParticleEffectData.h"

class CSceneObject;
struct CTimer;

// Releases the particles of one effect at the definition's interval.
class CParticleEmitter
{
public:
    // Starts with a full interval in the accumulator, so the first update with a frame time above 0
    // emits.
    void Reset(const SParticleEffectData* definition);

    // Emits into the dead particles among the first activeCount, one per elapsed interval, and
    // keeps at most one interval for later. The origin is the effect's space origin, or for a
    // world-space effect the object's world position. True when anything was emitted.
    bool EmitParticles(CVector<SParticle>& particles, int activeCount, const CTimer& timer, CSceneObject* object,
                       const SParticleEffectData* definition);
    void EmitParticle(SParticle& particle, const Math::CVector3f& origin);
    void SetRotationFromDirection(const Math::CVector2f& direction);

    float GetAccumulator() const { return mAccumulator; }
    float GetRotation() const { return mRotation; }

    // The frame's UVs within the effect's sprite; frame counts below 1 count as 1.
    static void SetFrameUVs(SParticle& particle, const SParticleEffectData& definition, long long frame);

private:
    const SParticleEffectData* mDefinition = nullptr;
    float mAccumulator = 0.0f;
    float mRotation = 0.0f;
};
