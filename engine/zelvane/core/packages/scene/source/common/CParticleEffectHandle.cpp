/*
 * Refers to an effect by id rather than by pointer: every operation first looks the effect up
 * through Find, and does nothing if it is gone.
 */
#include "core/CParticleEffectHandle.h"

#include "core/CParticleEffect.h"
#include "core/CParticleSystem.h"

CParticleEffect* CParticleEffectHandle::Find() const
{
    // A negative id or a missing system means the handle refers to nothing.
    if (mId < 0 || mSystem == nullptr)
    {
        return nullptr;
    }
    CParticleEffect* effect = mSystem->GetEffect(mId);
    if (effect == nullptr)
    {
        // Forgetting the id makes later calls return at the first test instead of asking the
        // system again.
        mId = -1;
    }
    return effect;
}

void CParticleEffectHandle::SetPosition(const Math::CVector2f& position)
{
    if (CParticleEffect* effect = Find())
    {
        effect->SetPosition(position);
    }
}

void CParticleEffectHandle::SetDirection(const Math::CVector2f& direction)
{
    if (CParticleEffect* effect = Find())
    {
        effect->SetDirection(direction);
    }
}

bool CParticleEffectHandle::IsValid() const
{
    return Find() != nullptr;
}

void CParticleEffectHandle::Stop()
{
    if (CParticleEffect* effect = Find())
    {
        effect->Stop();
    }
}

bool CParticleEffectHandle::IsAlive() const
{
    const CParticleEffect* effect = Find();
    return effect != nullptr && effect->IsAlive();
}

bool CParticleEffectHandle::IsDead() const
{
    const CParticleEffect* effect = Find();
    // An effect that can't be found counts as dead, so an empty handle is dead and not alive.
    return effect == nullptr || effect->IsDead();
}

void CParticleEffectHandle::Kill()
{
    if (CParticleEffect* effect = Find())
    {
        effect->Kill();
    }
}

void CParticleEffectHandle::SetUpdatePaused(bool paused)
{
    if (CParticleEffect* effect = Find())
    {
        effect->SetUpdatePaused(paused);
    }
}
