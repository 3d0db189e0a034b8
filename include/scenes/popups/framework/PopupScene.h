#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Input/ComponentInput.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"

#include <new>

namespace Popups
{
// Where a popup's scene comes from: its scene file, its "_layout" file and its viewport.
struct SPopupFiles
{
    const char* scene; // null: the popup has no render component
    const char* layout;
    Engine::Common::StringId viewport;
};

// The scene of a popup: it keeps what its creation took from the opening parameters, and loading
// adds the components in the popup order: the render component (from the scene and layout files,
// unless the popup has a render class of its own) on the popup's viewport, the logic, then the input
// components: a plain one, through which the back key reaches the popup entity, after any of the
// popup's own (the list scrollers of the start-level family).
class PopupScene : public Engine::Framework::Scene
{
public:
    PopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, const SPopupFiles& files);

    void LoadContents() override;

    // A new scene S(scope, id, behaviour, parameters) in a scene handle; empty when memory ran out.
    template <typename S>
    static Engine::Framework::IScene Make(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                          const Engine::Common::GenericParameters& parameters)
    {
        auto* scene = new (std::nothrow) S(scopeId, sceneId, behaviour, parameters);
        return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
    }

    const SPopupFiles& GetFiles() const { return mFiles; }

protected:
    // The popup's logic, made with the scene's scope id and the values taken at creation.
    virtual Engine::Framework::IComponentLogic CreateComponentLogic() = 0;
    // The popup's render component: the engine's XML render component of the scene files unless
    // the popup has a class of its own. The scene puts it on the popup's viewport.
    virtual Engine::Framework::IComponentRender CreateComponentRender();
    // Input components the popup adds before the plain one (added in this order).
    virtual void AddOwnInputComponents() {}
    // Whether the popup takes the back key (and has an input component for it).
    virtual bool HasInput() const { return true; }
    // Adds a component to the scene entity; false when the handle holds none.
    bool Add(Engine::Framework::IComponent component);

private:
    SPopupFiles mFiles;
};
} // namespace Popups
