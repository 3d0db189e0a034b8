/*
 * Keeps entities in one list sorted by id and makes new ones through creation functions looked up
 * by type. Adding and removing just queue the change; ProcessNewEntities applies the queues and
 * then initialises the newcomers, so the list holds still while SendPendingMessages walks it. An
 * added entity can therefore be found by id only after the next ProcessNewEntities. Destroy ends
 * the live entities, empties every queue and also runs from the destructor.
 */
#include "Framework/EntityManager.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/FrameworkStats.h"

#include <algorithm>

namespace Engine::Framework
{
namespace
{
// The list must be sorted by id. The result is the first entity whose id is not below the key, so
// callers still compare ids: among 3, 7 and 9, a search for 5 lands on 7.
auto LowerBoundById(Engine::Common::Vector<IEntity>& list, unsigned long id)
{
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const IEntity& entity, unsigned long key) { return entity.GetId() < key; });
}
} // namespace

EntityManager::~EntityManager()
{
    Destroy();
}

EntityManager* EntityManager::Get()
{
    // The cast gives null when the registered manager is of another type.
    return dynamic_cast<EntityManager*>(Engine::Common::Singleton<IFrameEntityManager*>::Get());
}

void EntityManager::RegisterEntityCreationFunctor(const Engine::Common::StringId& type, CreationFunction function)
{
    // The functors stay sorted by type id for the binary search in CreateEntity. A type registered
    // twice gets its new entry in front of the old one, so the latest registration is the one
    // found.
    auto place = std::lower_bound(mFunctors.begin(), mFunctors.end(), type.GetId(),
                                  [](const EntityFunctorData& data, unsigned int key)
                                  { return data.type.GetId() < key; });
    mFunctors.insert(place, EntityFunctorData{type, function});
}

IEntity EntityManager::CreateEntity(unsigned long scopeId, const Engine::Common::StringId& type, IEntity parent,
                                    const Engine::Common::GenericParameters* parameters)
{
    auto place = std::lower_bound(mFunctors.begin(), mFunctors.end(), type.GetId(),
                                  [](const EntityFunctorData& data, unsigned int key)
                                  { return data.type.GetId() < key; });
    // The search may stop at the next higher type id, hence the comparison. An unregistered type
    // or a null function gives an empty handle.
    if (place == mFunctors.end() || !(place->type == type) || place->function == nullptr)
    {
        return IEntity();
    }
    // The function is handed a parameter set even when the caller passed null. This copy lives
    // only until the call returns.
    const Engine::Common::GenericParameters copy =
        parameters != nullptr ? *parameters : Engine::Common::GenericParameters();
    return place->function(scopeId, parent, copy);
}

void EntityManager::AddEntity(const IEntity& entity)
{
    // One queue feeds the sorted list, the other the first initialisation; ProcessNewEntities
    // empties both.
    mToAdd.push_back(entity);
    mNewEntities[mCollecting].push_back(entity);
}

void EntityManager::RemoveEntity(unsigned long id)
{
    mToRemove.push_back(id);
}

IEntity EntityManager::GetEntity(unsigned long id) const
{
    auto place = std::lower_bound(mEntities.begin(), mEntities.end(), id,
                                  [](const IEntity& entity, unsigned long key) { return entity.GetId() < key; });
    return place != mEntities.end() && place->GetId() == id ? *place : IEntity();
}

bool EntityManager::ProcessNewEntities()
{
    if (!mToRemove.empty())
    {
        Engine::Common::Vector<unsigned long> removals;
        // Taking the queue out first leaves removals requested during the walk for the next call.
        removals.swap(mToRemove);
        for (unsigned long id : removals)
        {
            auto place = LowerBoundById(mEntities, id);
            if (place != mEntities.end() && place->GetId() == id)
            {
                mEntities.erase(place);
                continue;
            }
            // An entity added and removed between two calls is still in the add queue, and taking
            // it out there keeps it from ever entering the list. An id found in neither place is
            // ignored.
            auto pending = std::find_if(mToAdd.begin(), mToAdd.end(),
                                        [id](const IEntity& entity) { return entity.GetId() == id; });
            if (pending != mToAdd.end())
            {
                mToAdd.erase(pending);
            }
        }
    }

    if (!mToAdd.empty())
    {
        Engine::Common::Vector<IEntity> additions;
        additions.swap(mToAdd);
        // New entities have ever larger ids, so they mostly go to the end.
        for (const IEntity& entity : additions)
        {
            const unsigned long id = entity.GetId();
            if (mEntities.empty() || mEntities.back().GetId() <= id)
            {
                mEntities.push_back(entity);
            }
            else
            {
                // With ids 3, 7 and 9 in the list, 12 is appended above, while 5 comes here and
                // goes in before 7.
                auto place = std::upper_bound(mEntities.begin(), mEntities.end(), id,
                                              [](unsigned long key, const IEntity& other)
                                              { return key < other.GetId(); });
                mEntities.insert(place, entity);
            }
        }
    }

    // Entities created by these initialisations collect in the other list, for the next call.
    Engine::Common::Vector<IEntity> created;
    created.swap(mNewEntities[mCollecting]);
    mCollecting = 1 - mCollecting;
    bool initialised = false;
    for (IEntity& entity : created)
    {
        // One destroyed before its first initialisation is never initialised.
        if (entity.IsAlive())
        {
            entity.Initialise();
            initialised = true;
        }
    }
    // True tells the caller that initialisers ran and may have queued more entities.
    return initialised;
}

bool EntityManager::SendPendingMessages()
{
    bool delivered = false;
    // By index: handlers may create or destroy entities, which only queues list changes.
    for (std::size_t i = 0; i < mEntities.size(); ++i)
    {
        Entity* entity = mEntities[i].GetImplementation();
        if (entity != nullptr && entity->IsImplementerAlive())
        {
            // The call stands left of the || so that it still runs once delivered is true; swapped
            // round, the entities after the first delivery would be skipped.
            delivered = entity->SendPendingMessages() || delivered;
        }
    }
    return delivered;
}

void DumpStatsRecursive(const IEntity& entity, IFrameworkStats& stats)
{
    entity.DumpStatistics(stats);
    stats.Push();
    for (const IEntity& child : entity.GetChildren())
    {
        DumpStatsRecursive(child, stats);
    }
    stats.Pop();
}

void EntityManager::DumpEntities(IFrameworkStats& stats) const
{
    for (const IEntity& entity : mEntities)
    {
        // Starting only where there is no living parent avoids printing children twice, as the
        // recursion reaches them through their parent.
        if (!entity.GetParent().IsAlive())
        {
            DumpStatsRecursive(entity, stats);
        }
    }
}

void EntityManager::DumpEntities()
{
    IFrameworkStats stats;
    DumpEntities(stats);
    stats.PrintToFile("FrameworkStats.txt");
}

void EntityManager::Destroy()
{
    // Destroying an entity queues its id for removal and may destroy others; the lists are taken
    // out first so those calls cannot change them under the walk.
    for (int round = 0; round < 2; ++round)
    {
        Engine::Common::Vector<IEntity> list;
        list.swap(round == 0 ? mEntities : mToAdd);
        // Walking backwards destroys the highest ids first.
        for (auto entity = list.rbegin(); entity != list.rend(); ++entity)
        {
            // An earlier Destroy in this walk may already have ended this one.
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
    }
    // The Destroy calls above may have filled the queues again, so what they left is dropped here.
    mToAdd.clear();
    mEntities.clear();
    mToRemove.clear();
    mNewEntities[0].clear();
    mNewEntities[1].clear();
}
} // namespace Engine::Framework
