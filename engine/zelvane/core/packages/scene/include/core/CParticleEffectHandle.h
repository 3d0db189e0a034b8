#pragma once

#include "core/CStringId.h"
#include "core/CVector2f.h"

class IParticleEffectSystem;

// What runs particle effects: the handle's operations go to it by effect id.
class IParticleEffectSystem
{
public:
    virtual ~IParticleEffectSystem() = default;
    virtual bool IsEffectAlive(int id) const = 0;
    virtual void KillEffect(int id) = 0;
};

// The value handle of one running particle effect: {effect name, effect id, particle system}. An
// invalid handle (id -1, or no system) makes every operation do nothing.
class CParticleEffectHandle
{
public:
    CParticleEffectHandle() = default;
    CParticleEffectHandle(int id, IParticleEffectSystem* system, const CStringId& name)
        : mName(name), mId(id), mSystem(system)
    {
    }

    bool IsValid() const { return mId >= 0 && mSystem != nullptr; }
    bool IsAlive() const { return IsValid() && mSystem->IsEffectAlive(mId); }
    bool IsDead() const { return !IsAlive(); }
    void Kill()
    {
        if (IsValid())
        {
            mSystem->KillEffect(mId);
        }
    }
    const CStringId& GetName() const { return mName; }
    int GetId() const { return mId; }

private:
    CStringId mName;
    int mId = -1;
    IParticleEffectSystem* mSystem = nullptr;
};
