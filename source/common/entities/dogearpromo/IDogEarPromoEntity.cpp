/*
 * Builds the promo entity in steps: a bare entity, then its DogEarPromoComponentLogic, then a
 * render component loaded from the scene and layout files into the HUD viewport. If the entity
 * itself cannot be created, its dead handle is returned, so callers have to test IsAlive. A
 * component that fails to be created is left out and the entity is returned without it.
 */
#include "entities/dogearpromo/IDogEarPromoEntity.h"

#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/dogearpromo/DogEarPromoComponentLogic.h"

Engine::Framework::IEntity IDogEarPromoEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                      const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<DogEarPromoComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(
        scopeId, kSceneFile, Game::ViewPorts::kHUDViewPort, kLayoutFile);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent added = render;
        entity.AddComponent(added);
    }
    // Keeps the entity's x and y and replaces just z, so kDepth alone sets its depth.
    const Math::CVector3f position = entity.GetPosition();
    entity.SetPosition(Math::CVector3f(position.x, position.y, kDepth));
    return entity;
}
