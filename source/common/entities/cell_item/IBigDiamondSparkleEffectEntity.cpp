/*
 * Creates the sparkle entity from the big_diamonds scene and attaches the logic component that
 * plays and ends its animation; the creation parameters are not used.
 */
#include "entities/cell_item/IBigDiamondSparkleEffectEntity.h"

#include "entities/cell_item/component/BigDiamondsparkleEffectComponentLogic.h"
#include "factories/SceneEntity.h"

Engine::Framework::IEntity
IBigDiamondSparkleEffectEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                       const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    return Game::CreateSceneEntityWithLogic<BigDiamondsparkleEffectComponentLogic>(
        scopeId, parent, "scenes/entities/cell_items/big_diamonds.xml");
}
