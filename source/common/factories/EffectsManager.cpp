/*
 * Creates particle effects and keeps their handles in one list per name, so that they can later be
 * stopped singly, by name or by age. Creation makes room under an optional cap, calls the creator,
 * and lists the handle if it is alive. The removal methods look a handle up in these lists and
 * stop and kill the effect before dropping the entry.
 */
#include "factories/EffectsManager.h"

#include "Framework/IRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"

#include <utility>

using Engine::Common::StringId;

namespace
{
StringId IdOf(const Engine::Common::String& name)
{
    return StringId(name.GetText());
}

// The same effect: the same particle system and the same effect id. An id the handle has already
// forgotten (-1) names no effect.
bool SameEffect(const CParticleEffectHandle& a, const CParticleEffectHandle& b)
{
    return a.GetId() >= 0 && a.GetId() == b.GetId() && a.GetSystem() == b.GetSystem();
}
} // namespace

// The renderer is looked up at each creation and not here, so this object can exist before it.
// Without a renderer the creator returns an empty handle.
EffectsManager::EffectsManager()
    : EffectsManager(
          [](const StringId& name, const Math::CVector2f& position,
             Engine::Common::SharedPtr<Engine::Framework::IRenderObject> parent, float depth, int extra)
          {
              Engine::Framework::ZelvaneWrapper::RenderMng* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
              return render != nullptr ? render->CreateParticleEffect(name, position, parent, depth, extra)
                                       : CParticleEffectHandle();
          })
{
}

// Takes the creator from outside, so effects can be made without the renderer.
EffectsManager::EffectsManager(ParticleCreator creator) : mCreator(std::move(creator)), mEffects(20, true)
{
}

void EffectsManager::StopAndKill(CParticleEffectHandle& handle)
{
    if (handle.IsAlive())
    {
        handle.Stop();
        handle.Kill();
    }
}

CParticleEffectHandle EffectsManager::CreateParticleEffect(
    const Engine::Common::String& name, const Math::CVector2f& position,
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> parent, float depth, int extra,
    unsigned long maxCount)
{
    const StringId id = IdOf(name);
    // A cap of 0 means no limit.
    if (maxCount != 0)
    {
        const CVector<CParticleEffectHandle>& listed = mEffects[id];
        // The reference sees the list shrink as entries go. With 3 listed and a cap of 3, one is
        // removed and the new effect brings the count back to 3. Listed handles count even if
        // their effect has ended.
        while (!listed.IsEmpty() && static_cast<unsigned long>(listed.GetSize()) >= maxCount)
        {
            RemoveOldestParticleEffect(id);
        }
    }
    CParticleEffectHandle handle =
        mCreator ? mCreator(id, position, std::move(parent), depth, extra) : CParticleEffectHandle();
    if (handle.IsAlive())
    {
        AddParticleEffect(name, handle);
    }
    return handle;
}

void EffectsManager::DestroyParticleEffect(CParticleEffectHandle& handle)
{
    RemoveParticleEffect(handle);
}

void EffectsManager::DestroyParticleEffect(const Engine::Common::String& name)
{
    CVector<CParticleEffectHandle>* listed = mEffects.Find(IdOf(name));
    if (listed == nullptr)
    {
        return;
    }
    for (int i = 0; i < listed->GetSize();)
    {
        CParticleEffectHandle& handle = (*listed)[i];
        if (handle.IsAlive())
        {
            StopAndKill(handle);
            // The index stays put after a removal, because another handle may now stand at i.
            listed->RemoveAt(i);
        }
        else
        {
            ++i;
        }
    }
}

void EffectsManager::AddParticleEffect(const Engine::Common::String& name, CParticleEffectHandle& handle)
{
    mEffects[IdOf(name)].PushBack(handle);
}

// A handle does not tell its name, so the lists are searched in turn for the same effect. The
// caller's handle may be a copy; the listed one is stopped and removed, and the search ends there.
void EffectsManager::RemoveParticleEffect(CParticleEffectHandle& handle)
{
    for (int list = 0; list < mEffects.GetSize(); ++list)
    {
        CVector<CParticleEffectHandle>& listed = mEffects.GetValueAt(list);
        for (int i = 0; i < listed.GetSize(); ++i)
        {
            if (SameEffect(listed[i], handle))
            {
                StopAndKill(listed[i]);
                listed.RemoveAt(i);
                return;
            }
        }
    }
}

void EffectsManager::RemoveOldestParticleEffect(const StringId& name)
{
    CVector<CParticleEffectHandle>* listed = mEffects.Find(name);
    if (listed == nullptr || listed->IsEmpty())
    {
        return;
    }
    // New handles are added at the end, so the first one is the oldest.
    StopAndKill((*listed)[0]);
    listed->RemoveAt(0);
}

const CVector<CParticleEffectHandle>* EffectsManager::GetParticleEffects(const StringId& name) const
{
    return mEffects.Find(name);
}
