#pragma once

#include "Common/SharedPtr.h"
#include "Common/Singleton.h"
#include "Common/String.h"
#include "core/CParticleEffectHandle.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVector2f.h"

#include <functional>

namespace Engine::Framework
{
class IRenderObject;
}

// The game-wide place where particle effects are started and stopped by name. It lists the handles
// of the effects it started under their name, oldest first, so that one effect can be stopped by its
// handle, all effects of a name at once, and a caller can cap how many of a name run together.
class EffectsManager
{
public:
    // Starts a named particle effect under a parent render object (the render manager puts it
    // under a dedicated child of that object); the float and the int go to the particle system's
    // set-up unchanged. Answers the effect's handle, not alive when nothing was started.
    using ParticleCreator = std::function<CParticleEffectHandle(
        const Engine::Common::StringId& name, const Math::CVector2f& position,
        Engine::Common::SharedPtr<Engine::Framework::IRenderObject> parent, float depth, int extra)>;

    // Starts the effects through the application's render manager; none start without one.
    EffectsManager();
    explicit EffectsManager(ParticleCreator creator);
    // Releases the lists; the effects run on.
    ~EffectsManager() = default;

    EffectsManager(const EffectsManager&) = delete;
    EffectsManager& operator=(const EffectsManager&) = delete;

    // The game's effects manager, or null when there is none.
    static EffectsManager* Get() { return Engine::Common::Singleton<EffectsManager*>::Get(); }

    // Starts the named effect and lists it when it runs. With a cap (maxCount not 0), the oldest
    // listed handles of the name are removed first until fewer than maxCount remain, so at most
    // maxCount are listed afterwards; listed handles of effects that have ended count too.
    CParticleEffectHandle CreateParticleEffect(const Engine::Common::String& name, const Math::CVector2f& position,
                                               Engine::Common::SharedPtr<Engine::Framework::IRenderObject> parent,
                                               float depth, int extra, unsigned long maxCount);
    // Stops and removes the one listed effect of the handle (RemoveParticleEffect).
    void DestroyParticleEffect(CParticleEffectHandle& handle);
    // Stops and removes every running effect of the name; handles of effects that have already
    // ended stay listed.
    void DestroyParticleEffect(const Engine::Common::String& name);

    // Lists the handle under the name, after the others.
    void AddParticleEffect(const Engine::Common::String& name, CParticleEffectHandle& handle);
    // Finds the first listed handle of the very same effect (same particle system and effect id,
    // whatever name it is listed under), stops and kills it when it runs, and unlists it. A handle
    // of another effect that now uses the same slot never matches; an unlisted handle changes nothing.
    void RemoveParticleEffect(CParticleEffectHandle& handle);
    // Unlists the oldest handle of the name, stopping and killing its effect when it runs.
    void RemoveOldestParticleEffect(const Engine::Common::StringId& name);

    // The handles listed under the name, oldest first; null for a name never listed.
    const CVector<CParticleEffectHandle>* GetParticleEffects(const Engine::Common::StringId& name) const;

private:
    static void StopAndKill(CParticleEffectHandle& handle);

    ParticleCreator mCreator;
    CStringIdHashMap<CVector<CParticleEffectHandle>> mEffects;
};
