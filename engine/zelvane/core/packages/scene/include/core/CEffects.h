#pragma once

#include "core/CHashMap.h"
#include "core/CParticleEffectHandle.h"
#include "core/CStaticVector.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector2f.h"

class CSceneObject;

// Starts named particle effects (the particle library implements it).
class IParticleEffectLibrary
{
public:
    virtual ~IParticleEffectLibrary() = default;
    virtual CParticleEffectHandle CreateParticleEffect(const CStringId& name, const Math::CVector2f& position,
                                                       CSceneObject* parent, float depth, int layer) = 0;
};

// Plays named sounds (the sound catalogue implements it): once = 0 loops, 1 plays once.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual int PlaySound(const CStringId& name, int once, float a, float b) = 0;
    virtual void StopSound(const CStringId& name) = 0;
    virtual bool IsPlayingSound(const CStringId& name) const = 0;
};

// What a started named effect leaves behind: the particle effects it keeps and its looping sounds.
class CEffectHandle
{
public:
    static constexpr int MAX_ENTRIES = 8;

    CEffectHandle() = default;
    explicit CEffectHandle(ISoundPlayer* sounds) : mSounds(sounds) {}

    // Kills the kept particle effects and stops the looping sounds (the lists stay).
    void Kill();
    // While a kept particle effect lives or a looping sound plays.
    bool IsAlive() const;

    // Kept at most MAX_ENTRIES of each; further ones run on without being kept.
    void KeepParticleEffect(const CParticleEffectHandle& handle);
    void KeepLoopingSound(const CStringId& name, float value);

    void SetName(const CStringId& name) { mName = name; }
    const CStringId& GetName() const { return mName; }
    const CVector<CParticleEffectHandle>& GetParticleEffects() const { return mParticleEffects; }
    const CVector<CStringId>& GetLoopingSounds() const { return mLoopingSounds; }

private:
    CStaticVector<CParticleEffectHandle, MAX_ENTRIES> mParticleEffects;
    CStaticVector<CStringId, MAX_ENTRIES> mLoopingSounds;
    CStaticVector<float, MAX_ENTRIES> mLoopingSoundValues;
    ISoundPlayer* mSounds = nullptr;
    CStringId mName;
};

// Named effects: particle effects and sounds started together under one name id.
class CEffects
{
public:
    class CEffectDefinition
    {
    public:
        struct SParticleEffectDefinition
        {
            CStringId mName;
            // 0: any selector.
            CStringId mSelector;
            // The started effect's handle is kept in the effect handle.
            bool mKeep = false;
        };
        struct SSoundEffectDefinition
        {
            CStringId mName;
            bool mLoop = false;
            float mValue = 0.0f;
        };

        CEffectDefinition();

        CVector<SParticleEffectDefinition> mParticles;
        CVector<SSoundEffectDefinition> mSounds;
    };

    CEffects(const CStringId& selector, CSceneObject* defaultParent, IParticleEffectLibrary* particles,
             ISoundPlayer* sounds);

    // Adds or replaces a definition.
    void SetEffectDefinition(const CStringId& name, const CEffectDefinition& definition);
    // The definition or null.
    const CEffectDefinition* GetEffectDefinition(const CStringId& name) const;

    // Starts the definition's particle effects (those of another selector are skipped) and sounds;
    // an unknown name gives an empty handle bound to the sound player.
    CEffectHandle CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer,
                               CSceneObject* parent, float value, CVector<CParticleEffectHandle>* startedOut);

private:
    CStringId mSelector;
    CSceneObject* mDefaultParent;
    IParticleEffectLibrary* mParticles;
    ISoundPlayer* mSounds;
    CHashMap<CStringId, CEffectDefinition> mDefinitions;
};
