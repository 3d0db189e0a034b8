/*
 * Creates the orb trail entity from its scene file with the flight logic attached, and puts its
 * render component, if it has a live one, on the HUD viewport, where the flight ends.
 */
#include "entities/orb_sparkle/IOrbSparkleEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/orb_sparkle/component/OrbSparkleComponentLogic.h"
#include "factories/SceneEntity.h"

Engine::Framework::IEntity IOrbSparkleEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                     const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity =
        Game::CreateSceneEntityWithLogic<OrbSparkleComponentLogic>(scopeId, parent, kSceneFile);
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (render.IsAlive())
    {
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    return entity;
}
