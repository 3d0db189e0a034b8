/*
 * Keeps a fixed set of bonus entities that are created once and then reused. The entities come
 * from a creator function registered for the whole program, which has to be set before InitPool
 * runs. A disabled entity counts as free: AcquireNext enables the first one it finds, and
 * disabling it again returns it to the pool.
 */
#include "entities/gameboard/IBonusPool.h"

#include "Framework/Entity.h"
#include "core/Log.h"

#include <ctime>

namespace
{
IBonusPool::Creator gCreator = nullptr;
}

void IBonusPool::SetCreator(Creator creator)
{
    gCreator = creator;
}

IBonusPool::Creator IBonusPool::GetCreator()
{
    return gCreator;
}

Engine::Framework::IEntity IBonusPool::Create(unsigned long scope, Engine::Framework::IEntity parent)
{
    // Without a creator the result is an empty handle, so the pool still initialises but its slots
    // stay dead.
    return gCreator != nullptr ? gCreator(scope, parent) : Engine::Framework::IEntity();
}

void IBonusPool::InitPool(unsigned long scope, Engine::Framework::IEntity parent)
{
    if (gCreator == nullptr)
    {
        ZV_LOG_WARNING("board", "No bonus entities are registered; the board shows no bonuses");
    }
    for (std::size_t slot = 0; slot < mEntities.size(); ++slot)
    {
        mEntities[slot] = Create(scope, parent);
        mStamps[slot] = 0;
        if (mEntities[slot].IsAlive())
        {
            // New entities start disabled, which marks them as free and keeps them inactive until
            // they are acquired.
            mEntities[slot].Disable();
        }
    }
}

// The pool's entities live as long as the board view that owns the pool: its release destroys them.
void IBonusPool::Release()
{
    for (Engine::Framework::IEntity& entity : mEntities)
    {
        if (entity.IsAlive())
        {
            entity.Destroy();
        }
        // Clearing the handle leaves an empty slot, so a second Release finds nothing to destroy.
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
            // Records when the entity was handed out, in whole seconds; InitPool sets the stamp to
            // 0.
            mStamps[slot] = static_cast<std::int32_t>(std::time(nullptr));
            entity.Enable();
            return entity;
        }
        if (mStamps[slot] > mStamps[latest])
        {
            latest = slot;
        }
    }
    return mEntities[latest];
}
