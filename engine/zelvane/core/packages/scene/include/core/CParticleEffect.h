#pragma once

#include "core/CMaterial.h"
#include "core/CParticleEmitter.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/SParticleEffectData.h"

class CMesh;
class CMeshData;
class CSceneObject;
struct CTimer;

// One running (or recycled) particle effect: a scene object with its own mesh and material copy, a
// pool of particles and an emitter.
class CParticleEffect
{
public:
    static constexpr int POOL_SIZE = 64;

    // The scene object is created as a child of parent (which may be null).
    CParticleEffect(CSceneObject* parent, int layer, CMaterial* material, const Math::CVector2f& position,
                    const SParticleEffectData& definition, float depth, int poolSize);
    ~CParticleEffect();

    CParticleEffect(const CParticleEffect&) = delete;
    CParticleEffect& operator=(const CParticleEffect&) = delete;

    // Starts the effect again from its definition, attached to parent.
    void Set(CSceneObject* parent, int layer, CMaterial* material, const Math::CVector2f& position,
             const SParticleEffectData& definition, float depth);

    // False when the effect died in this update.
    bool Update(const CTimer& timer);
    bool UpdateParticle(SParticle& particle, float dt);
    // Writes one quad per live particle; false when nothing is drawn.
    bool UpdateMesh(CMeshData* meshData);
    bool UpdateMesh();

    // Dies at once: no more emission, the scene object detached and never shown.
    void Kill();
    bool IsAlive() const { return mTimeToEmit != 0.0f; }
    bool IsDead() const { return mDead; }
    // Emission ends; live particles finish, then the effect dies.
    void Stop() { mTimeToEmit = 0.0f; }

    void SetUpdatePaused(bool paused) { mUpdatePaused = paused; }
    bool IsUpdatePaused() const { return mUpdatePaused; }
    void SetPosition(const Math::CVector2f& position);
    void SetDirection(const Math::CVector2f& direction) { mEmitter.SetRotationFromDirection(direction); }

    CSceneObject* GetSceneObject() const { return mSceneObject; }
    CMesh* GetMesh() const { return mMesh; }
    const CMaterial& GetMaterial() const { return mMaterial; }
    const CParticleEmitter& GetEmitter() const { return mEmitter; }
    const CVector<SParticle>& GetParticles() const { return mParticles; }
    CVector<SParticle>& EditParticles() { return mParticles; }
    int GetActiveCount() const { return mActiveCount; }
    bool HasLiveParticles() const { return mHasLiveParticles; }
    float GetTimeToEmit() const { return mTimeToEmit; }
    float GetStartDelay() const { return mStartDelay; }
    const SParticleEffectData* GetDefinition() const { return mDefinition; }

private:
    void Start(int layer, CMaterial* material, const Math::CVector2f& position, const SParticleEffectData& definition,
               float depth);
    void Die();

    bool mUpdatePaused = false;
    bool mDead = false;
    float mTimeToEmit = 0.0f;
    float mStartDelay = 0.0f;
    CParticleEmitter mEmitter;
    const SParticleEffectData* mDefinition = nullptr;
    // The effect runs on its own copy, so the library may replace or forget its definitions.
    SParticleEffectData mDefinitionCopy;
    CMaterial mMaterial;
    CVector<SParticle> mParticles;
    int mActiveCount = 0;
    CSceneObject* mSceneObject = nullptr;
    float mHalfTexelWidth = 0.0f;
    float mHalfTexelHeight = 0.0f;
    bool mHasLiveParticles = false;
    CMesh* mMesh = nullptr;
};
