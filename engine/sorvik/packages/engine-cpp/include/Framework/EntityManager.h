#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/IEntity.h"

namespace Engine::Framework
{
// Creates entities by type name, keeps the living ones in ascending id order, lists new ones and
// drops removed ones between frames, and initialises new entities in creation order.
class EntityManager : public IFrameEntityManager
{
public:
    using CreationFunction = IEntity (*)(unsigned long scopeId, IEntity parent,
                                         const Engine::Common::GenericParameters& parameters);

    struct EntityFunctorData
    {
        Engine::Common::StringId type;
        CreationFunction function = nullptr;
    };

    EntityManager() = default;
    // Destroys every entity.
    ~EntityManager() override;

    // The application's entity manager, or null when there is none (or the slot holds another kind).
    static EntityManager* Get();

    // A newer registration for a type hides the earlier ones.
    void RegisterEntityCreationFunctor(const Engine::Common::StringId& type, CreationFunction function);
    // An empty handle for an unknown type.
    IEntity CreateEntity(unsigned long scopeId, const Engine::Common::StringId& type, IEntity parent,
                         const Engine::Common::GenericParameters* parameters);
    void AddEntity(const IEntity& entity);
    void RemoveEntity(unsigned long id);
    // Listed entities only; one still waiting to be added is not found.
    IEntity GetEntity(unsigned long id) const;

    // Drops removed entities, lists new ones and initialises those created before this call (an
    // entity destroyed meanwhile is skipped); true when one was initialised.
    bool ProcessNewEntities() override;
    // Every listed entity's deferred messages, in id order; true when any was delivered.
    bool SendPendingMessages() override;
    // The entity trees to "FrameworkStats.txt" in the working folder; true when it was written.
    void DumpEntities() override;
    // Writes the entity trees (roots without a live parent, in id order) to stats.
    void DumpEntities(class IFrameworkStats& stats) const;
    void Destroy();

    const Engine::Common::Vector<IEntity>& GetEntities() const { return mEntities; }
    int GetEntitiesToAddCount() const { return static_cast<int>(mToAdd.size()); }

private:
    Engine::Common::Vector<EntityFunctorData> mFunctors;
    Engine::Common::Vector<IEntity> mEntities;
    Engine::Common::Vector<IEntity> mToAdd;
    Engine::Common::Vector<unsigned long> mToRemove;
    Engine::Common::Vector<IEntity> mNewEntities[2];
    int mCollecting = 0;
};

// One entity's statistics, then, one level deeper, each child's tree.
void DumpStatsRecursive(const IEntity& entity, class IFrameworkStats& stats);
} // namespace Engine::Framework
