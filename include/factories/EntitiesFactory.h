#pragma once

#include "Common/GenericParameter.h"
#include "Common/Singleton.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/EntityManager.h"
#include "Framework/IEntity.h"
#include "datamodel/EntitiesTypes.h"

#include <map>
#include <span>

namespace Game
{
// The entities of one pooled kind. A disabled member is free; an enabled one is in use.
struct EntitiesPool
{
    // How many entities the pool is meant to hold; grows by one whenever a request finds every
    // member in use.
    unsigned int size = 0;
    // In creation order.
    Engine::Common::Vector<Engine::Framework::IEntity> entities;
};
} // namespace Game

// Creates every game entity by its kind: registers the kinds' creation functions with the engine's
// entity manager under their registration names, and recycles the entities of the kinds made and
// thrown away in numbers (cell items, sparkles, flying bonuses) by disabling and enabling them.
// A pooled entity is given back by disabling it, never by destroying it.
class EntitiesFactory
{
public:
    using CreationFunction = Engine::Framework::EntityManager::CreationFunction;
    using IEntity = Engine::Framework::IEntity;
    using Types = Game::Entities::Types;

    // One kind's creation function as its entity offers it.
    struct GenericEntity
    {
        Types kind;
        CreationFunction create;
    };

    EntitiesFactory() = default;
    // Releases the pools of the cell items, sparkles, big-diamond sparkles, display-only cell items
    // and flying bonuses, in that order.
    ~EntitiesFactory();

    EntitiesFactory(const EntitiesFactory&) = delete;
    EntitiesFactory& operator=(const EntitiesFactory&) = delete;

    // The game's factory, or null when there is none.
    static EntitiesFactory* Get() { return Engine::Common::Singleton<EntitiesFactory*>::Get(); }

    // The pool size of a kind that is pooled (162 cell items, 81 sparkles, 81 display-only cell
    // items, 5 flying bonuses, 5 big-diamond sparkles); 0 for a kind that is never pooled.
    static unsigned int GetPoolSize(Types kind);

    // Registers each entity's creation function under its kind, with the kind's pool when it has a
    // pool size. The kinds without a creation function (Bonus, BonusModeFireworkTrail) and values
    // outside the table are refused with an error.
    void RegisterGenericEntities(std::span<const GenericEntity> entities);

    // Registers T::Create for the kind (see below).
    template <typename T> bool RegisterEntity(Types kind, bool pooled, unsigned int size)
    {
        return RegisterEntity(kind, &T::Create, pooled, size);
    }
    // Registers the creation function under the kind's registration name; when pooled and the kind
    // has no pool yet, creates its pool of that size. A pool once made keeps its size. False (with an
    // error) without an entity manager, a function or a registration name.
    bool RegisterEntity(Types kind, CreationFunction create, bool pooled, unsigned int size);

    // An entity of the kind under parent (a root entity for an empty parent); empty when the kind
    // has no creation function. For a pooled kind, once the pool holds its size, a free member is
    // enabled and handed out again instead, without the parameters: the caller sets it up again
    // through messages. The creation parameters of each form:
    // the kind;
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent);
    // the list as given;
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent,
                             const Engine::Common::GenericParameters& parameters);
    // the two texts;
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, const char* first,
                             const char* second);
    // the integer;
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, int value);
    // the kind, then the three integers; always a new entity, never one of the pool;
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent, int first, int second,
                             int third);
    // the viewport, the integer and the flag.
    IEntity CreateGameEntity(unsigned long scope, Types kind, const IEntity& parent,
                             const Engine::Common::StringId& viewport, int value, bool flag);

    // Fills the kind's pool up to its size with new entities, each disabled at once; answers the
    // number of members. A kind without a pool is left alone (0).
    unsigned int ReservePool(Types kind, unsigned long scope, const IEntity& parent);
    // Disables every enabled member of the kind's pool.
    void DisableElements(Types kind);
    // Disables every live member and drops the pool's references; the pool keeps its size and fills
    // again on later requests.
    void ReleasePool(Types kind);

    // The kind's display name.
    void GetTypeName(Types kind, Engine::Common::String& out) const;

    // The kind's pool, or null when the kind has none.
    const Game::EntitiesPool* GetPool(Types kind) const;

private:
    IEntity Create(unsigned long scope, Types kind, const IEntity& parent,
                   const Engine::Common::GenericParameters& parameters) const;
    IEntity CreatePooled(unsigned long scope, Types kind, const IEntity& parent,
                         const Engine::Common::GenericParameters& parameters);

    std::map<Types, Game::EntitiesPool> mPools;
};
