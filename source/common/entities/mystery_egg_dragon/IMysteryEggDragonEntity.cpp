/*
 * Builds the dragon entity from its scene with MysteryEggDragonComponentLogic attached; the
 * creation parameters are ignored, and the flight waits for a SetupMysteryEggDragon message to the
 * entity.
 */
#include "entities/mystery_egg_dragon/IMysteryEggDragonEntity.h"

#include "entities/mystery_egg_dragon/component/MysteryEggDragonComponentLogic.h"
#include "factories/SceneEntity.h"

Engine::Framework::IEntity
IMysteryEggDragonEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    return Game::CreateSceneEntityWithLogic<MysteryEggDragonComponentLogic>(
        scopeId, parent, "scenes/entities/mystery_egg_dragon/mystery_dragon.xml");
}
