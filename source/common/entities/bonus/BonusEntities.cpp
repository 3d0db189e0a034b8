/*
 * Connects the bonus entities to the systems that create them. The explosion and the fly bonus go
 * to the entity factory, while the plain bonus is handed to IBonusPool as a creator function.
 * CreateBonus assembles such an entity from a logic, a render and an audio component. Each
 * component is added only if its creation succeeded.
 */
#include "entities/bonus/BonusEntities.h"

#include "Audio/ComponentAudio.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/auto_destructible_explosion/IAutoDestructibleExplosionEntity.h"
#include "entities/bonus/IFlyBonusEntity.h"
#include "entities/bonus/component/BonusComponentLogic.h"
#include "entities/bonus/component/BonusComponentRender.h"
#include "entities/gameboard/IBonusPool.h"
#include "factories/EntitiesFactory.h"

namespace BonusEntities
{
void RegisterEntities(EntitiesFactory& factory)
{
    factory.RegisterEntity(Game::Entities::AutoDestructibleExplosion, &IAutoDestructibleExplosionEntity::Create, false,
                           0);
    // Registered with true and the pool size the factory reports for this kind, unlike the
    // explosion above.
    factory.RegisterEntity(Game::Entities::FlyBonus, &IFlyBonusEntity::Create, true,
                           EntitiesFactory::GetPoolSize(Game::Entities::FlyBonus));
    // The pool declared in entities/gameboard gets its entities from CreateBonus, so this must run
    // before that pool needs to create any.
    IBonusPool::SetCreator(&CreateBonus);
}

Engine::Framework::IEntity CreateBonus(unsigned long scope, Engine::Framework::IEntity parent)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scope, parent);
    if (!entity.IsAlive())
    {
        // Returns the dead handle to the caller, which has to check IsAlive.
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<BonusComponentLogic>(scope);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        BonusComponentRender::Create(scope, "scenes/entities/bonus/bonus.xml");
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        // Drawn in the HUD viewport, not in the game viewport that the board effects use.
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scope);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}
} // namespace BonusEntities
