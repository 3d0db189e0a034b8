#pragma once

#include "core/CStringId.h"
#include "core/CVector2f.h"

class CParticleEffect;
class CParticleSystem;

// The value handle of one running particle effect: {effect name, effect id, particle system}. Each
// operation finds the effect by id in the system; an invalid handle (id -1), or one whose effect
// the system no longer knows (the handle then becomes invalid), does nothing.
class CParticleEffectHandle
{
public:
    CParticleEffectHandle() = default;
    CParticleEffectHandle(int id, CParticleSystem* system, const CStringId& name)
        : mName(name), mId(id), mSystem(system)
    {
    }

    void SetPosition(const Math::CVector2f& position);
    // The emitter's rotation becomes the direction's angle.
    void SetDirection(const Math::CVector2f& direction);
    bool IsValid() const;
    // Emission ends; the effect dies once its particles have run out.
    void Stop();
    // Still emitting.
    bool IsAlive() const;
    bool IsDead() const;
    // Dies at once (freed on the next system update).
    void Kill();
    void SetUpdatePaused(bool paused);

    const CStringId& GetName() const { return mName; }
    int GetId() const { return mId; }
    CParticleSystem* GetSystem() const { return mSystem; }

private:
    CParticleEffect* Find() const;

    CStringId mName;
    // Forgotten (-1) once the system no longer knows the effect.
    mutable int mId = -1;
    CParticleSystem* mSystem = nullptr;
};
