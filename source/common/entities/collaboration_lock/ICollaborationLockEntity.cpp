/*
 * Builds the entity of one collaboration lock from two components: a logic component that is given
 * the lock id, and a render component that loads the lock's scene. Create returns the entity in
 * every case, so its caller has to judge the result by IsAlive. RegisterEntities hands Create to
 * the factory under the lock's entity type.
 */
#include "entities/collaboration_lock/ICollaborationLockEntity.h"

#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/collaboration_lock/component/CollaborationLockComponentLogic.h"
#include "entities/collaboration_lock/component/CollaborationLockComponentRender.h"
#include "factories/EntitiesFactory.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ICollaborationLockEntity::Create(unsigned long entityId, Engine::Framework::IEntity parent,
                                                            const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(entityId, parent);
    const auto* id = Engine::Common::GetParameter<int>(parameters, 0);
    // Parameter 0 must be an int, the lock id. Without it the entity goes back alive but with no
    // components, so it draws nothing and answers no lock message.
    if (!entity.IsAlive() || id == nullptr)
    {
        return entity;
    }
    Engine::Framework::IComponentLogic logic =
        Engine::Framework::IComponentLogic::Create<CollaborationLockComponentLogic>(entityId, id->mValue);
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent added = logic;
        entity.AddComponent(added);
    }
    // The nothrow new yields a null pointer when memory runs out instead of throwing; the IsAlive
    // test below then decides whether there is a render to add.
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) CollaborationLockComponentRender(entityId, kScene, kLayout)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent added = render;
        entity.AddComponent(added);
        // The logic component puts its button on this same viewport, so the two must change
        // together.
        render.SetViewPort(Game::ViewPorts::kVoyraMapViewPort);
    }
    return entity;
}

namespace CollaborationLocks
{
void RegisterEntities(EntitiesFactory& factory)
{
    factory.RegisterEntity(Game::Entities::CollaborationLock, &ICollaborationLockEntity::Create, false, 0);
}
} // namespace CollaborationLocks
