/*
 * Reads a scene's creation parameters by position and adds the matching components. Index 0 says
 * where the screens were opened from, 1 names the scene file, 2 the layout and 3 the viewport, so
 * callers must keep this order.
 */
#include "Orvask/scenes/ostrel/PureZelvaneScene.h"

#include "core/CString.h"

namespace Orvask::ZelvaneWrapper
{
using Engine::Common::GetParameter;

Morvane::OstrelViewsFunnelDialogueOpenedFrom PureZelvaneScene::ReadOpenedFrom(
    const Engine::Common::GenericParameters& params)
{
    const auto* from = GetParameter<Morvane::OstrelViewsFunnelDialogueOpenedFrom>(params, 0);
    return from != nullptr ? from->mValue : Morvane::OstrelViewsFunnelDialogueOpenedFrom_None;
}

void PureZelvaneScene::AddRender(const Engine::Common::GenericParameters& params)
{
    const auto* scene = GetParameter<CString>(params, 1);
    const auto* layout = GetParameter<CString>(params, 2);
    const auto* viewport = GetParameter<Engine::Common::StringId>(params, 3);
    // A missing parameter, a null text and an empty text all mean a scene without a render
    // component.
    if (scene == nullptr || scene->mValue.GetText() == nullptr || scene->mValue.GetText()[0] == 0)
    {
        return;
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(
        GetScopeId(), scene->mValue.GetText(), layout != nullptr ? layout->mValue.GetText() : nullptr);
    // The viewport is optional, and is set before the component is added.
    if (render.IsAlive() && viewport != nullptr)
    {
        render.SetViewPort(viewport->mValue);
    }
    // Add checks IsAlive itself, so a render that could not be created is dropped there.
    Add(render);
}

void PureZelvaneScene::Add(Engine::Framework::IComponent component)
{
    if (component.IsAlive())
    {
        AddComponent(component);
    }
}
} // namespace Orvask::ZelvaneWrapper
