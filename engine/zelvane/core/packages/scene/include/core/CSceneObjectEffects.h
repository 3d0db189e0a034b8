#pragma once

#include "core/CEffects.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/ISceneObjectComponent.h"

class CSceneObject;

// Named effects of a scene object: entries naming definitions of the effects registry, started on the
// object; the started ones are killed with the component.
class CSceneObjectEffects : public ISceneObjectComponent
{
public:
    struct SEffectEntry
    {
        CStringId mName;
        CStringId mDefinition;
    };

    // Attaches itself to the object (replacing an earlier effects component).
    CSceneObjectEffects(CEffects* effects, CSceneObject* object);
    ~CSceneObjectEffects() override;

    CSceneObjectEffects(const CSceneObjectEffects&) = delete;
    CSceneObjectEffects& operator=(const CSceneObjectEffects&) = delete;

    // Appends unless the name is there already.
    void AddEffect(const CStringId& name, const CStringId& definition);
    // Starts the entry's definition on the object; nothing for an unknown entry or definition, or
    // without a registry.
    void Play(const CStringId& name);
    // Drops the started effects that no longer run.
    void CheckPlayingEffects();

    void Update(float) override {}

    const CVector<SEffectEntry>& GetEntries() const { return mEntries; }
    const CVector<CEffectHandle>& GetStartedEffects() const { return mStarted; }

private:
    CEffects* mEffects;
    CSceneObject* mObject;
    CVector<CEffectHandle> mStarted;
    CVector<SEffectEntry> mEntries;
};
