/*
 * Starts named effects made of particles and sounds, and hands back a handle through which the
 * kept pieces can later be polled or stopped together. Definitions are stored by name first;
 * creating an effect looks one up, starts its parts through the particle library and sound player,
 * and records in the handle only those marked to keep or loop. Either service may be null, in
 * which case its parts are skipped.
 */
#include "core/CEffects.h"

void CEffectHandle::Kill()
{
    for (CParticleEffectHandle& handle : mParticleEffects)
    {
        handle.Kill();
    }
    if (mSounds != nullptr)
    {
        for (const CStringId& sound : mLoopingSounds)
        {
            mSounds->StopSound(sound);
        }
    }
}

bool CEffectHandle::IsAlive() const
{
    // One live kept particle effect or one looping sound still playing is enough; one-shot sounds
    // are never recorded, so they don't count.
    for (const CParticleEffectHandle& handle : mParticleEffects)
    {
        if (handle.IsAlive())
        {
            return true;
        }
    }
    if (mSounds != nullptr)
    {
        for (const CStringId& sound : mLoopingSounds)
        {
            if (mSounds->IsPlayingSound(sound))
            {
                return true;
            }
        }
    }
    return false;
}

void CEffectHandle::KeepParticleEffect(const CParticleEffectHandle& handle)
{
    if (mParticleEffects.GetSize() < MAX_ENTRIES)
    {
        mParticleEffects.PushBack(handle);
    }
}

void CEffectHandle::KeepLoopingSound(const CStringId& name, float value)
{
    if (mLoopingSounds.GetSize() < MAX_ENTRIES)
    {
        // The two lists grow together, so a value sits at the same index as its sound's name.
        mLoopingSounds.PushBack(name);
        mLoopingSoundValues.PushBack(value);
    }
}

CEffects::CEffectDefinition::CEffectDefinition()
{
    mParticles.Reserve(8);
    mSounds.Reserve(8);
}

CEffects::CEffects(const CStringId& selector, CSceneObject* defaultParent, IParticleEffectLibrary* particles,
                   ISoundPlayer* sounds)
    : mSelector(selector), mDefaultParent(defaultParent), mParticles(particles), mSounds(sounds),
      mDefinitions(&HashMapHash::StringId, 16, true)
{
}

void CEffects::SetEffectDefinition(const CStringId& name, const CEffectDefinition& definition)
{
    CEffectDefinition& slot = mDefinitions[name];
    // The definition is written only if the table really holds the name after the lookup above;
    // otherwise it is dropped.
    if (mDefinitions.Contains(name))
    {
        slot = definition;
    }
}

const CEffects::CEffectDefinition* CEffects::GetEffectDefinition(const CStringId& name) const
{
    return mDefinitions.Find(name);
}

CEffectHandle CEffects::CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer,
                                     CSceneObject* parent, float value, CVector<CParticleEffectHandle>* startedOut)
{
    CEffectHandle handle(mSounds);
    const CEffectDefinition* definition = GetEffectDefinition(name);
    if (definition == nullptr)
    {
        // An unknown name gives a handle with no name and no entries, so IsAlive() on it returns
        // false.
        return handle;
    }
    handle.SetName(name);
    for (const CEffectDefinition::SParticleEffectDefinition& particle : definition->mParticles)
    {
        // An empty selector matches every CEffects; a non-empty one must equal this object's own.
        if (mParticles == nullptr || (!particle.mSelector.IsEmpty() && particle.mSelector != mSelector))
        {
            continue;
        }
        const CParticleEffectHandle started = mParticles->CreateParticleEffect(
            particle.mName, position, parent != nullptr ? parent : mDefaultParent, value, layer);
        if (particle.mKeep)
        {
            handle.KeepParticleEffect(started);
        }
        // The caller's list receives every started particle effect, including those the handle
        // doesn't keep.
        if (startedOut != nullptr)
        {
            startedOut->PushBack(started);
        }
    }
    for (const CEffectDefinition::SSoundEffectDefinition& sound : definition->mSounds)
    {
        if (mSounds == nullptr)
        {
            break;
        }
        // A looping sound passes 0 as the second argument and a one-shot passes 1. The value comes
        // from the definition; the caller's value reaches only the particles.
        mSounds->PlaySound(sound.mName, sound.mLoop ? 0 : 1, sound.mValue, 0.0f);
        if (sound.mLoop)
        {
            handle.KeepLoopingSound(sound.mName, sound.mValue);
        }
    }
    return handle;
}
