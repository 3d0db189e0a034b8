#pragma once

#include "Framework/IEntity.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/RenderObjectFinder.h"
#include "Logic/ComponentLogic.h"
#include "UserInterface/ButtonComponentRender.h"

namespace Orvask::PopupButtons
{
inline const Engine::Common::StringId kDefaultLayer("DEFAULT_LAYER");

// A button entity under parent on the found render object, in the layer, with the handler logic H
// and an input component hit-tested on the same object; not alive when it could not be made.
template <typename H>
Engine::Framework::IEntity Make(unsigned long scopeId, const Engine::Framework::IEntity& parent,
                                const Engine::Framework::RenderObjectFinder& finder,
                                const Engine::Common::StringId& layer, float margin, bool propagate,
                                bool lock)
{
    Engine::Framework::IEntity button =
        Engine::Framework::ButtonEntityCreator::Create(scopeId, parent, finder, layer, margin);
    if (!button.IsAlive())
    {
        return button;
    }
    Engine::Framework::IComponentLogic handler = Engine::Framework::IComponentLogic::Create<H>(scopeId);
    if (handler.IsAlive())
    {
        button.AddComponent(handler);
    }
    const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    const int depth = render != nullptr ? render->GetViewportLayerDepth(layer) : 0;
    Engine::Framework::ButtonEntityCreator::AddInputComponent(parent, finder, margin, scopeId, propagate,
                                                              lock, button, depth);
    return button;
}
} // namespace Orvask::PopupButtons
