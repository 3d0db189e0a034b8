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
// adds the components in the popup order: the render component from the scene and layout files on
// the popup's viewport, the logic, then a plain input component, through which the back key reaches
// the popup entity.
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

protected:
    // The popup's logic, made with the scene's scope id and the values taken at creation.
    virtual Engine::Framework::IComponentLogic CreateComponentLogic() = 0;
    // Whether the popup takes the back key (and has an input component for it).
    virtual bool HasInput() const { return true; }

private:
    SPopupFiles mFiles;
};
} // namespace Popups
