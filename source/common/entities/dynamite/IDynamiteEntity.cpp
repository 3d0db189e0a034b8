/*
 * Assembles a dynamite explosion entity from a DynamiteComponentRender, shown in the game
 * viewport, and an audio component. The entity is not yet tied to a cell when it is returned: a
 * SetupDynamiteExplosion message sent to the entity itself has to follow. A dead entity is
 * returned early, while a component that could not be created is skipped.
 */
#include "entities/dynamite/IDynamiteEntity.h"

#include "Audio/ComponentAudio.h"
#include "datamodel/ViewPorts.h"
#include "entities/dynamite/component/DynamiteComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IDynamiteEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                   const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    // The nothrow form of new gives a null pointer instead of an exception when memory runs out;
    // the IsAlive test below then decides whether there is a render component to attach.
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) DynamiteComponentRender(
                scopeId, "scenes/entities/dynamite_explosion/dynamite_explosion.xml", "")));
    if (render.IsAlive())
    {
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scopeId);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}
