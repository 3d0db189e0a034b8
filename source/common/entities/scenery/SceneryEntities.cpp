/*
 * Registers the tunnel, background layer and bonus mode firework with the entities factory,
 * pairing each kind with the static Create function that builds it, so that callers can ask for
 * them by kind.
 */
#include "entities/scenery/SceneryEntities.h"

#include "datamodel/EntitiesTypes.h"
#include "entities/background_layer/IBackgroundLayerEntity.h"
#include "entities/bonusmode_firework/IBonusModeFireworkEntity.h"
#include "entities/tunnel/ITunnelEntity.h"
#include "factories/EntitiesFactory.h"

namespace Scenery
{
void RegisterEntities(EntitiesFactory& factory)
{
    namespace Kinds = Game::Entities;
    factory.RegisterEntity(Kinds::TunnelEntity, &ITunnelEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::BackgroundLayer, &IBackgroundLayerEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::BonusModeFirework, &IBonusModeFireworkEntity::Create, false, 0);
}
} // namespace Scenery
