/*
 * Gives the board's visual effects their common helpers: registration with the entity factory, a z
 * rotation, and the creation and removal of entities that show a scene. CreateSceneEntity and
 * DestroyEntity belong together, as the created entity starts without a parent but may be attached
 * to one later. Both check IsAlive on the handles before using them.
 */
#include "entities/board_effects/BoardEffects.h"

#include "Framework/Entity.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/color_bomb_ray_effect/IColorBombRayEffectEntity.h"
#include "entities/dynamite/IDynamiteEntity.h"
#include "entities/earth_quake/IEarthQuakeEntity.h"
#include "entities/earth_quake_rock/IEarthQuakeRockEntity.h"
#include "entities/lineblast/ILineblastEntity.h"
#include "entities/mystery_egg_dragon/IMysteryEggDragonEntity.h"
#include "factories/EntitiesFactory.h"

namespace BoardEffects
{
void RegisterEntities(EntitiesFactory& factory)
{
    namespace Kinds = Game::Entities;
    // These kinds are registered with false and 0, where the fly bonus in BonusEntities passes
    // true and a pool size.
    factory.RegisterEntity(Kinds::Lineblast, &ILineblastEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::ColorBombRayEffect, &IColorBombRayEffectEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::DynamiteExplosion, &IDynamiteEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::EarthQuakeEntity, &IEarthQuakeEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::EarthQuakeRockEntity, &IEarthQuakeRockEntity::Create, false, 0);
    factory.RegisterEntity(Kinds::MysteryEggDragon, &IMysteryEggDragonEntity::Create, false, 0);
}

Math::CQuaternion RotationZ(float angle)
{
    return Math::CQuaternion(Math::CVector3f(0.0f, 0.0f, 1.0f), angle);
}

Engine::Framework::IEntity CreateSceneEntity(const char* scene)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(0, scene, nullptr);
    // If the scene cannot be loaded, the entity is still returned, alive but with no render
    // component, so a live result does not prove that something is drawn.
    if (entity.IsAlive() && render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}

void DestroyEntity(Engine::Framework::IEntity entity)
{
    if (!entity.IsAlive())
    {
        return;
    }
    Engine::Framework::IEntity parent = entity.GetParent();
    if (parent.IsAlive())
    {
        // A child is removed through its parent, so that the parent takes part in the removal;
        // only an entity without a living parent destroys itself. A dead handle is ignored, which
        // makes a repeated call harmless.
        parent.DestroyChild(entity);
    }
    else
    {
        entity.Destroy();
    }
}
} // namespace BoardEffects
