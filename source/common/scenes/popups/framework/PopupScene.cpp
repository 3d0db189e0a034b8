/*
 * Assembles a popup scene from its components in a fixed order: render, logic, the scene's own
 * inputs and, if HasInput says so, a general input. Derived scenes supply the parts by overriding
 * the hooks that LoadContents calls. A part that is not alive is left out and loading goes on.
 */
#include "scenes/popups/framework/PopupScene.h"

#include "core/Log.h"

namespace Popups
{
PopupScene::PopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, const SPopupFiles& files)
    : Scene(scopeId, sceneId, behaviour), mFiles(files)
{
}

Engine::Framework::IComponentRender PopupScene::CreateComponentRender()
{
    // Without a scene file an empty render is returned, which LoadContents reports as an error.
    if (mFiles.scene == nullptr)
    {
        return Engine::Framework::IComponentRender();
    }
    return Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), mFiles.scene, mFiles.layout);
}

// Returns false and adds nothing for a component that is not alive, so a caller can pass a
// creation result straight in.
bool PopupScene::Add(Engine::Framework::IComponent component)
{
    if (!component.IsAlive())
    {
        return false;
    }
    Engine::Framework::IEntity self(this);
    self.AddComponent(component);
    return true;
}

void PopupScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    Engine::Framework::IComponentRender render = CreateComponentRender();
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        self.AddComponent(component);
        // The viewport is set on a render that is alive; an empty one takes the error branch.
        render.SetViewPort(mFiles.viewport);
    }
    else
    {
        ZV_LOG_ERROR("Popup", "%s could not be loaded", mFiles.scene != nullptr ? mFiles.scene : "(no scene file)");
    }
    Engine::Framework::IComponentLogic logic = CreateComponentLogic();
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent component = logic;
        self.AddComponent(component);
    }
    AddOwnInputComponents();
    if (HasInput())
    {
        Engine::Framework::IComponentInput input = Engine::Framework::IComponentInput::Create(GetScopeId());
        if (input.IsAlive())
        {
            Engine::Framework::IComponent component = input;
            self.AddComponent(component);
        }
    }
}
} // namespace Popups
