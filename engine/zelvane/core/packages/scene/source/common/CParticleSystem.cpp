/*
 * Runs particle effects from a fixed number of slots and hands out ids by which they can be found
 * again. An id of -1 marks a free slot, and a reused slot gets a new id, so an old id does not
 * lead to the next effect. Effects are killed but not deleted here; their owner must take them out
 * before deleting them.
 */
#include "core/CParticleSystem.h"

#include "core/CParticleEffect.h"

CParticleSystem::CParticleSystem(int slots)
{
    mSlots.Resize(slots > 0 ? slots : 0);
}

CParticleSystem::~CParticleSystem()
{
    ClearEffects();
}

int CParticleSystem::AddEffect(CParticleEffect* effect)
{
    if (effect == nullptr)
    {
        return -1;
    }
    SEffectHandle* free = nullptr;
    // The search cannot stop at the first free slot, because the effect may already sit in a later
    // one and must keep its id.
    for (SEffectHandle& slot : mSlots)
    {
        if (slot.mId != -1 && slot.mEffect == effect)
        {
            return slot.mId;
        }
        if (free == nullptr && slot.mId == -1)
        {
            free = &slot;
        }
    }
    if (free == nullptr)
    {
        effect->Kill();
        return -1;
    }
    free->mEffect = effect;
    free->mId = mNextId;
    // Wraps to 1 before the int overflows, and so never reaches the -1 of free slots.
    mNextId = mNextId == 2147483647 ? 1 : mNextId + 1;
    return free->mId;
}

CParticleEffect* CParticleSystem::GetEffect(int id) const
{
    if (id < 0)
    {
        return nullptr;
    }
    for (const SEffectHandle& slot : mSlots)
    {
        if (slot.mId == id)
        {
            return slot.mEffect;
        }
    }
    return nullptr;
}

// Frees the slot without killing the effect, so that its owner can set it up again or delete it.
void CParticleSystem::RemoveEffect(const CParticleEffect* effect)
{
    for (SEffectHandle& slot : mSlots)
    {
        if (slot.mId != -1 && slot.mEffect == effect)
        {
            slot.mEffect = nullptr;
            slot.mId = -1;
        }
    }
}

void CParticleSystem::Update(const CTimer& timer)
{
    for (SEffectHandle& slot : mSlots)
    {
        if (slot.mId == -1 || slot.mEffect == nullptr)
        {
            continue;
        }
        // A killed effect is freed here even while paused.
        if (slot.mEffect->IsDead() || !slot.mEffect->Update(timer))
        {
            slot.mEffect->Kill();
            slot.mEffect = nullptr;
            slot.mId = -1;
        }
    }
    // Meshes are rebuilt in a second pass, after every effect has advanced and the finished ones
    // have left their slots.
    for (SEffectHandle& slot : mSlots)
    {
        if (slot.mId != -1 && slot.mEffect != nullptr)
        {
            slot.mEffect->UpdateMesh();
        }
    }
}

void CParticleSystem::ClearEffects()
{
    for (SEffectHandle& slot : mSlots)
    {
        if (slot.mId != -1 && slot.mEffect != nullptr)
        {
            slot.mEffect->Kill();
        }
        slot.mEffect = nullptr;
        slot.mId = -1;
    }
}

int CParticleSystem::GetNumEffects() const
{
    int count = 0;
    for (const SEffectHandle& slot : mSlots)
    {
        count += slot.mId != -1 ? 1 : 0;
    }
    return count;
}
