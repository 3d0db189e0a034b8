#include "entities/bonus/BonusEntities.h"

#include "datamodel/EntitiesTypes.h"
#include "entities/auto_destructible_explosion/IAutoDestructibleExplosionEntity.h"
#include "factories/EntitiesFactory.h"

namespace BonusEntities
{
void RegisterEntities(EntitiesFactory& factory)
{
    factory.RegisterEntity(Game::Entities::AutoDestructibleExplosion, &IAutoDestructibleExplosionEntity::Create, false,
                           0);
}
} // namespace BonusEntities
