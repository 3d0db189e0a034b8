/*
 * Creates the entity of the color bomb's ray from its scene file and logic component; the
 * parameters are ignored, because cells, colour and duration arrive later in a setup message.
 */
#include "entities/color_bomb_ray_effect/IColorBombRayEffectEntity.h"

#include "entities/color_bomb_ray_effect/component/ColorBombRayEffectComponentLogic.h"
#include "factories/SceneEntity.h"

Engine::Framework::IEntity
IColorBombRayEffectEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                  const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    return Game::CreateSceneEntityWithLogic<ColorBombRayEffectComponentLogic>(
        scopeId, parent, "scenes/entities/color_bomb_ray/color_bomb_ray.xml");
}
