#pragma once

#include "core/CVector.h"

class CParticleEffect;
struct CTimer;

// Runs the registered particle effects once per frame and rebuilds their meshes. The slot table
// is fixed in size; effects are not owned.
class CParticleSystem
{
public:
    struct SEffectHandle
    {
        CParticleEffect* mEffect = nullptr;
        int mId = -1; // -1: free
    };

    explicit CParticleSystem(int slots);
    // Kills every registered effect.
    ~CParticleSystem();

    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // The effect's id (its old one when already registered); -1, with the effect killed at once,
    // when every slot is taken.
    int AddEffect(CParticleEffect* effect);
    CParticleEffect* GetEffect(int id) const;
    // Frees the effect's slot without touching the effect.
    void RemoveEffect(const CParticleEffect* effect);
    void Update(const CTimer& timer);
    // Kills every registered effect and frees all slots.
    void ClearEffects();

    int GetNumSlots() const { return mSlots.GetSize(); }
    int GetNumEffects() const;

private:
    CVector<SEffectHandle> mSlots;
    int mNextId = 1;
};
