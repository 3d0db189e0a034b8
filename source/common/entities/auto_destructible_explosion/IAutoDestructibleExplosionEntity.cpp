/*
 * Builds an explosion entity out of a logic component and a render component loaded from a scene
 * file. The scene name is taken from the creation parameters when they carry one, and from a
 * default otherwise. A component that does not come alive is left out, so the caller can receive a
 * live entity that lacks either part.
 */
#include "entities/auto_destructible_explosion/IAutoDestructibleExplosionEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/auto_destructible_explosion/component/AutoDestructibleExplosionComponentLogic.h"


// Looks for a name only when exactly two parameters were passed, first as a C string and then as a
// std::string. A null or empty text falls through, so one parameter, three parameters or an empty
// name give kDefaultScene.
std::string IAutoDestructibleExplosionEntity::SceneFile(const Engine::Common::GenericParameters& parameters)
{
    if (parameters.size() == 2)
    {
        if (const auto* text = Engine::Common::GetParameter<const char*>(parameters, 0);
            text != nullptr && text->mValue != nullptr && text->mValue[0] != '\0')
        {
            return text->mValue;
        }
        if (const auto* text = Engine::Common::GetParameter<std::string>(parameters, 0);
            text != nullptr && !text->mValue.empty())
        {
            return text->mValue;
        }
    }
    return kDefaultScene;
}

Engine::Framework::IEntity IAutoDestructibleExplosionEntity::Create(unsigned long scopeId,
                                                                    Engine::Framework::IEntity parent,
                                                                    const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<AutoDestructibleExplosionComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    // Kept in a local so that the pointer from c_str() stays valid during the load.
    const std::string scene = SceneFile(parameters);
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, scene.c_str(), nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
