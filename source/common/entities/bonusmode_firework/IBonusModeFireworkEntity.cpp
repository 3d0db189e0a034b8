#include "entities/bonusmode_firework/IBonusModeFireworkEntity.h"

#include "Audio/ComponentAudio.h"
#include "datamodel/ViewPorts.h"
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentLogic.h"
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IBonusModeFireworkEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                            const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<BonusModeFireworkComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) BonusModeFireworkComponentRender(scopeId, kScene)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kPopupViewPort);
        static_cast<BonusModeFireworkComponentRender*>(render.GetRender())->HideObjects();
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scopeId);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}
