#include "entities/bonus/BonusEntities.h"

#include "datamodel/EntitiesTypes.h"
#include "entities/auto_destructible_explosion/IAutoDestructibleExplosionEntity.h"
#include "entities/bonus/IFlyBonusEntity.h"
#include "factories/EntitiesFactory.h"

namespace BonusEntities
{
void RegisterEntities(EntitiesFactory& factory)
{
    factory.RegisterEntity(Game::Entities::AutoDestructibleExplosion, &IAutoDestructibleExplosionEntity::Create, false,
                           0);
    factory.RegisterEntity(Game::Entities::FlyBonus, &IFlyBonusEntity::Create, true,
                           EntitiesFactory::GetPoolSize(Game::Entities::FlyBonus));
}
} // namespace BonusEntities
