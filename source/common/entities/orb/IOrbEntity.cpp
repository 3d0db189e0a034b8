/*
 * Assembles the orb entity from a logic, a render and an audio component. The logic and render
 * parts do not hold each other; they meet through the message manager of the entity they are added
 * to.
 */
#include "entities/orb/IOrbEntity.h"

#include "Audio/ComponentAudio.h"
#include "datamodel/ViewPorts.h"
#include "entities/orb/component/OrbComponentLogic.h"
#include "entities/orb/component/OrbComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IOrbEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                              const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    // A dead entity is handed back as it is, so callers have to check IsAlive themselves.
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<OrbComponentLogic>(scopeId);
    // A component that could not be created is left out, and the entity is returned with the
    // remaining ones.
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(new (std::nothrow)
                                                                OrbComponentRender(scopeId, kSceneFile, kLayoutFile)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scopeId);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}
