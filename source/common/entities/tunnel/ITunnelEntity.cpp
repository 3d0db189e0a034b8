/*
 * Builds a tunnel entity with its render component, assigns it to the game viewport and hides the
 * tunnel's pieces, so that they appear only when a later message shows them.
 */
#include "entities/tunnel/ITunnelEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/tunnel/component/TunnelComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ITunnelEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                 const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(new (std::nothrow) TunnelComponentRender(scopeId, kScene)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
        // The downcast is valid because the component was created as a TunnelComponentRender just
        // above; the two types have to change together.
        static_cast<TunnelComponentRender*>(render.GetRender())->HidePieces();
    }
    return entity;
}
