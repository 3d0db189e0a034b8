/*
 * Keeps a list of named effects for one scene object and starts them on request. Play looks up the
 * entry, creates the effect on the object and stores its handle, so that the destructor can kill
 * what was started.
 */
#include "core/CSceneObjectEffects.h"

#include "core/CSceneObject.h"

CSceneObjectEffects::CSceneObjectEffects(CEffects* effects, CSceneObject* object) : mEffects(effects), mObject(object)
{
    if (mObject != nullptr)
    {
        mObject->SetComponent(this);
    }
}

CSceneObjectEffects::~CSceneObjectEffects()
{
    for (CEffectHandle& handle : mStarted)
    {
        handle.Kill();
    }
}

// The first definition registered under a name stays; later ones with the same name are ignored.
void CSceneObjectEffects::AddEffect(const CStringId& name, const CStringId& definition)
{
    for (const SEffectEntry& entry : mEntries)
    {
        if (entry.mName == name)
        {
            return;
        }
    }
    mEntries.PushBack(SEffectEntry{name, definition});
}

void CSceneObjectEffects::Play(const CStringId& name)
{
    if (mEffects == nullptr)
    {
        return;
    }
    for (const SEffectEntry& entry : mEntries)
    {
        if (entry.mName != name)
        {
            continue;
        }
        if (mEffects->GetEffectDefinition(entry.mDefinition) == nullptr)
        {
            return;
        }
        // Dropping finished handles before adding one keeps the list from growing with each call.
        CheckPlayingEffects();
        mStarted.PushBack(
            mEffects->CreateEffect(entry.mDefinition, Math::CVector2f(0.0f, 0.0f), -1, mObject, 0.0f, nullptr));
        return;
    }
}

void CSceneObjectEffects::CheckPlayingEffects()
{
    for (int i = 0; i < mStarted.GetSize();)
    {
        if (mStarted[i].IsAlive())
        {
            ++i;
            continue;
        }
        if (i != mStarted.GetSize() - 1)
        {
            // The last handle fills the gap, so the order is not kept. The index stays put because
            // the moved handle has not been tested yet.
            mStarted[i] = mStarted.Back();
        }
        mStarted.PopBack();
    }
}
