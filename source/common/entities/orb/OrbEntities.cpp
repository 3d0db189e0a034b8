/*
 * Registers the orb, its trail and the sparkles with the factory, which later creates them by
 * kind.
 */
#include "entities/orb/OrbEntities.h"

#include "datamodel/EntitiesTypes.h"
#include "entities/orb/IOrbEntity.h"
#include "entities/orb_sparkle/IOrbSparkleEntity.h"
#include "entities/sparkles/ISparklesEntity.h"
#include "factories/EntitiesFactory.h"

namespace OrbEntities
{
void RegisterEntities(EntitiesFactory& factory)
{
    namespace Kinds = Game::Entities;
    factory.RegisterEntity(Kinds::OrbSphere, &IOrbEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::OrbSparkle, &IOrbSparkleEntity::Create, false, 0);
    // Unlike the two kinds above, sparkles are registered with a pool, whose size the factory
    // supplies for this kind.
    factory.RegisterEntity(Kinds::Sparkle, &ISparkleEntity::Create, true,
                           EntitiesFactory::GetPoolSize(Kinds::Sparkle));
}
} // namespace OrbEntities
