/*
 * Creates a sparkle entity from its scene file with its logic attached; the parameters are
 * ignored, as kind, colour and delay arrive later by message.
 */
#include "entities/sparkles/ISparklesEntity.h"

#include "entities/sparkles/component/SparkleComponentLogic.h"
#include "factories/SceneEntity.h"

Engine::Framework::IEntity ISparkleEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                  const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    return Game::CreateSceneEntityWithLogic<SparkleComponentLogic>(scopeId, parent, kSceneFile);
}
