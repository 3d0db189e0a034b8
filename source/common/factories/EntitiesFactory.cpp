/*
 * Registers the creation functions of the game's entity kinds and makes entities from them,
 * reusing members of a pool for kinds that have one. Registration must come before creation, as it
 * also sets up the pool. A pool member is free when it is disabled, so callers give an entity back
 * by disabling it. The CreateGameEntity overloads differ in the parameters they pack and, in one
 * case, in going around the pool.
 */
#include "factories/EntitiesFactory.h"

#include "core/Log.h"

using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Engine::Framework::EntityManager;
using Game::Entities::Types;
using IEntity = Engine::Framework::IEntity;

namespace
{
constexpr const char* kChannel = "EntitiesFactory";

struct PoolSize
{
    Types kind;
    unsigned int size;
};

// Two full boards of cell items, a board of sparkles and of display-only cell items, a few flying
// bonuses and big-diamond sparkles.
constexpr PoolSize kPoolSizes[] = {
    {Game::Entities::CellItem, 162},     {Game::Entities::Sparkle, 81},
    {Game::Entities::CellItemFake, 81},  {Game::Entities::FlyBonus, 5},
    {Game::Entities::BigDiamondSparkleEffect, 5},
};

// The kinds whose pools the factory releases when it goes, in this order.
constexpr Types kReleasedOnDestruction[] = {Game::Entities::CellItem, Game::Entities::Sparkle,
                                            Game::Entities::BigDiamondSparkleEffect,
                                            Game::Entities::CellItemFake, Game::Entities::FlyBonus};

// The kinds listed without an entity of their own.
bool HasCreationFunction(Types kind)
{
    // The range is tested as well, so a kind outside the enumeration is refused like the two
    // listed here.
    return kind >= 0 && kind < Game::Entities::TypesCount && kind != Game::Entities::Bonus &&
           kind != Game::Entities::BonusModeFireworkTrail;
}
} // namespace

EntitiesFactory::~EntitiesFactory()
{
    for (Types kind : kReleasedOnDestruction)
    {
        ReleasePool(kind);
    }
    mPools.clear();
}

// A kind missing from the table has size 0, which RegisterGenericEntities takes as not pooled.
unsigned int EntitiesFactory::GetPoolSize(Types kind)
{
    for (const PoolSize& pool : kPoolSizes)
    {
        if (pool.kind == kind)
        {
            return pool.size;
        }
    }
    return 0;
}

void EntitiesFactory::RegisterGenericEntities(std::span<const GenericEntity> entities)
{
    for (const GenericEntity& entity : entities)
    {
        if (!HasCreationFunction(entity.kind))
        {
            ZV_LOG_ERROR(kChannel, "No entity of kind %d is registered: the kind has no creation function",
                         static_cast<int>(entity.kind));
            // One refused kind does not stop the rest from being registered.
            continue;
        }
        const unsigned int size = GetPoolSize(entity.kind);
        RegisterEntity(entity.kind, entity.create, size > 0, size);
    }
}

// Registers the function under the kind's name and, if asked, sets up an empty pool. It returns
// false, with the reason in the log, if the manager, the function or the name is missing.
bool EntitiesFactory::RegisterEntity(Types kind, CreationFunction create, bool pooled, unsigned int size)
{
    EntityManager* manager = EntityManager::Get();
    const char* name = Game::Entities::GetRegistrationName(kind);
    if (manager == nullptr || create == nullptr || name == nullptr)
    {
        ZV_LOG_ERROR(kChannel, "Entity kind %d not registered (%s)", static_cast<int>(kind),
                     manager == nullptr ? "no entity manager" : create == nullptr ? "no creation function" : "no name");
        return false;
    }
    manager->RegisterEntityCreationFunctor(Engine::Common::StringId(name), create);
    // Registering a kind again leaves its pool alone, so existing members and a size that has
    // grown are kept.
    if (pooled && mPools.find(kind) == mPools.end())
    {
        Game::EntitiesPool& pool = mPools[kind];
        pool.size = size;
        pool.entities.reserve(size);
    }
    return true;
}

// Makes a new entity without looking at the pools. Without a manager the result is an empty
// entity, which callers can tell by IsAlive.
IEntity EntitiesFactory::Create(unsigned long scope, Types kind, const IEntity& parent,
                                const GenericParameters& parameters) const
{
    EntityManager* manager = EntityManager::Get();
    if (manager == nullptr)
    {
        ZV_LOG_ERROR(kChannel, "No entity manager to create an entity of kind %d", static_cast<int>(kind));
        return IEntity();
    }
    return manager->CreateEntity(scope, Game::Entities::GetRegistrationId(kind), parent, &parameters);
}

// Takes an entity from the pool of its kind, or makes a new one if there is no pool. With size 5
// the first five calls create members; the sixth reuses a disabled one or, if none is free,
// creates a sixth and raises the size to 6.
IEntity EntitiesFactory::CreatePooled(unsigned long scope, Types kind, const IEntity& parent,
                                      const GenericParameters& parameters)
{
    const auto found = mPools.find(kind);
    if (found == mPools.end())
    {
        return Create(scope, kind, parent, parameters);
    }
    Game::EntitiesPool& pool = found->second;
    // Below its size the pool only grows, even while some member is free.
    if (pool.entities.size() < pool.size)
    {
        pool.entities.push_back(Create(scope, kind, parent, parameters));
        return pool.entities.back();
    }
    for (IEntity& member : pool.entities)
    {
        if (member.IsEnabled())
        {
            continue;
        }
        if (member.IsAlive())
        {
            // A reused member is merely enabled: scope, parent and parameters are used for new
            // entities and do not reach it.
            member.Enable();
            return member;
        }
        // A member destroyed behind the pool's back (with its parent, say) is replaced in its place;
        // handing it out again would give every later request a dead entity.
        member = Create(scope, kind, parent, parameters);
        return member;
    }
    // The size grows with the new member, so the pool still counts as full and later calls look
    // for a free one first.
    ++pool.size;
    pool.entities.push_back(Create(scope, kind, parent, parameters));
    return pool.entities.back();
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent)
{
    // The kind itself is the single parameter here; the overloads with texts, one number or a
    // viewport do not pass it on.
    return CreatePooled(scope, kind, parent, GenericParameters{MakeGenericParameter<Types>(kind)});
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent,
                                          const GenericParameters& parameters)
{
    return CreatePooled(scope, kind, parent, parameters);
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, const char* first,
                                          const char* second)
{
    return CreatePooled(scope, kind, parent,
                        GenericParameters{MakeGenericParameter<const char*>(first),
                                          MakeGenericParameter<const char*>(second)});
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, int value)
{
    return CreatePooled(scope, kind, parent, GenericParameters{MakeGenericParameter<int>(value)});
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, int first,
                                          int second, int third)
{
    // This form calls Create directly, so it gives a new entity even for a pooled kind and does
    // not add it to the pool.
    return Create(scope, kind, parent,
                  GenericParameters{MakeGenericParameter<Types>(kind), MakeGenericParameter<int>(first),
                                    MakeGenericParameter<int>(second), MakeGenericParameter<int>(third)});
}

IEntity EntitiesFactory::CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent,
                                          const Engine::Common::StringId& viewport, int value, bool flag)
{
    return CreatePooled(scope, kind, parent,
                        GenericParameters{MakeGenericParameter<Engine::Common::StringId>(viewport),
                                          MakeGenericParameter<int>(value), MakeGenericParameter<bool>(flag)});
}

// Fills a pool up to its size in advance and returns how many members it holds, or 0 for a kind
// without a pool.
unsigned int EntitiesFactory::ReservePool(Types kind, unsigned long scope, const IEntity& parent)
{
    const auto found = mPools.find(kind);
    if (found == mPools.end())
    {
        return 0;
    }
    Game::EntitiesPool& pool = found->second;
    while (pool.entities.size() < pool.size)
    {
        // The loop ends because CreatePooled adds a member while the pool is below its size, even
        // though those made here are already disabled. If it reused them first, the count would
        // stop growing.
        IEntity entity = CreateGameEntity(scope, kind, parent);
        // Disabling makes the new member free for the first real request.
        entity.Disable();
    }
    return static_cast<unsigned int>(pool.entities.size());
}

// Takes back all members at once by disabling them; they stay in the pool for reuse.
void EntitiesFactory::DisableElements(Types kind)
{
    const auto found = mPools.find(kind);
    if (found == mPools.end())
    {
        return;
    }
    for (IEntity& member : found->second.entities)
    {
        if (member.IsEnabled())
        {
            member.Disable();
        }
    }
}

// Disables the living members and lets go of them. The pool entry and its size remain, so later
// requests fill it again from empty.
void EntitiesFactory::ReleasePool(Types kind)
{
    const auto found = mPools.find(kind);
    if (found == mPools.end())
    {
        return;
    }
    for (IEntity& member : found->second.entities)
    {
        if (member.IsAlive())
        {
            member.Disable();
            member = IEntity();
        }
    }
    found->second.entities.clear();
}

void EntitiesFactory::GetTypeName(Types kind, Engine::Common::String& out) const
{
    out = Game::Entities::GetTypeName(kind);
}

// Null means that the kind has no pool, as opposed to a pool that is empty.
const Game::EntitiesPool* EntitiesFactory::GetPool(Types kind) const
{
    const auto found = mPools.find(kind);
    return found != mPools.end() ? &found->second : nullptr;
}
