/*
 * Keeps a fixed set of bonus entities and reuses them instead of building new ones during play.
 * InitPool fills the slots and disables the entities; a disabled entity counts as free.
 * AcquireNext enables a free one, and BonusComponentLogic disables its owner again at the end,
 * which returns the slot. Release must be followed by InitPool before the pool can deliver living
 * entities again.
 */
#include "entities/bonus/IBonusPool.h"

#include "Audio/ComponentAudio.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/bonus/component/BonusComponentLogic.h"

#include <ctime>

Engine::Framework::IEntity IBonusPool::Create(unsigned long scope, Engine::Framework::IEntity parent)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scope, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<BonusComponentLogic>(scope);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scope, "scenes/entities/bonus/bonus.xml", nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scope);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}

void IBonusPool::InitPool(unsigned long scope, Engine::Framework::IEntity parent)
{
    for (std::size_t slot = 0; slot < mEntities.size(); ++slot)
    {
        mEntities[slot] = Create(scope, parent);
        mStamps[slot] = 0;
        if (mEntities[slot].IsAlive())
        {
            // Has to be disabled here, because AcquireNext takes an enabled entity for one in use.
            mEntities[slot].Disable();
        }
    }
}

void IBonusPool::Release()
{
    for (Engine::Framework::IEntity& entity : mEntities)
    {
        if (entity.IsAlive())
        {
            entity.Disable();
        }
        // Only the pool's handle is dropped; the entity was disabled above but is not destroyed
        // here.
        entity = Engine::Framework::IEntity();
    }
}

Engine::Framework::IEntity IBonusPool::AcquireNext()
{
    std::size_t latest = 0;
    for (std::size_t slot = 0; slot < mEntities.size(); ++slot)
    {
        Engine::Framework::IEntity& entity = mEntities[slot];
        if (entity.IsAlive() && !entity.IsEnabled())
        {
            // The stamp is in whole seconds, so several bonuses acquired within one second share
            // the same value.
            mStamps[slot] = static_cast<std::int32_t>(std::time(nullptr));
            entity.Enable();
            return entity;
        }
        if (mStamps[slot] > mStamps[latest])
        {
            latest = slot;
        }
    }
    // Reached when no slot is free. It hands out the most recently stamped entity, still enabled
    // and with its stamp unchanged: stamps 100, 105 and 103 give slot 1, and on a tie the lower
    // slot wins. The handle can be dead if the slots were never filled.
    return mEntities[latest];
}
