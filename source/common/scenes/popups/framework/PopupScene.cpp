#include "scenes/popups/framework/PopupScene.h"

#include "core/Log.h"

namespace Popups
{
PopupScene::PopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, const SPopupFiles& files)
    : Scene(scopeId, sceneId, behaviour), mFiles(files)
{
}

void PopupScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    Engine::Framework::IComponentRender render;
    if (mFiles.scene != nullptr)
    {
        render = Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), mFiles.scene, mFiles.layout);
    }
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        self.AddComponent(component);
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
