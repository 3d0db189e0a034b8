#pragma once

#include "Audio/ComponentAudio.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"

#include <memory>
#include <utility>

namespace Game
{
// The steps an entity's Create takes to fill a live entity: each component that cannot be made is left
// out, so a half-built entity still works as far as it can.

// Adds a logic component of type Logic, made from scopeId and args.
template <typename Logic, typename... Args>
void AddLogicComponent(Engine::Framework::IEntity entity, unsigned long scopeId, Args&&... args)
{
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<Logic>(scopeId, std::forward<Args>(args)...);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
}

// Adds the render component and then moves it into viewPort. Returns the render, or nullptr when it
// could not be made (a null render is not added).
template <typename Render>
Render* AddRenderComponent(Engine::Framework::IEntity entity, std::unique_ptr<Render> made,
                           const Engine::Common::StringId& viewPort)
{
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(std::move(made)));
    if (!render.IsAlive())
    {
        return nullptr;
    }
    Engine::Framework::IComponent component = render;
    entity.AddComponent(component);
    render.SetViewPort(viewPort);
    return static_cast<Render*>(render.GetRender());
}

// Adds an audio component.
inline void AddAudioComponent(Engine::Framework::IEntity entity, unsigned long scopeId)
{
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scopeId);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
}

// A new entity with a logic component of type Logic and a render component that shows the scene file
// in the game's viewport: the shape of the board's one-scene effect entities. A component that cannot
// be made is left out; a dead entity is returned as it is.
template <typename Logic>
Engine::Framework::IEntity
CreateSceneEntityWithLogic(unsigned long scopeId, Engine::Framework::IEntity parent, const char* sceneFile)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    AddLogicComponent<Logic>(entity, scopeId);
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, sceneFile, nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
} // namespace Game
