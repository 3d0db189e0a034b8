#pragma once

#include "Framework/IRenderObject.h"
#include "Framework/RenderObjectFinder.h"
#include "Input/ComponentInput.h"
#include "Render/ComponentRender.h"

namespace Engine::Framework
{
// An input component whose hit area is a render object's screen box (with a margin), in the
// viewport of its owner entity's render component; its Z follows the object's world z. The object
// is found with a finder in the render component that draws it.
class ComponentInputContainerRenderObject : public ComponentInput
{
public:
    ComponentInputContainerRenderObject(unsigned long scopeId, bool propagate, bool lockOnMouseDown,
                                        const RenderObjectFinder& finder, const IComponentRender& renderComponent,
                                        float margin);

    // The cached object, found again when it has gone (nothing once its render component is gone).
    Engine::Common::SharedPtr<IRenderObject> GetRenderObject();
    bool IsMouseOver(const Math::CVector2i& point) override;

protected:
    void DoUpdate(float delta) override;
    void DoDestroy() override { mRenderComponent = IComponentRender(); }

private:
    void CalculateZ();

    RenderObjectFinder mFinder;
    // Only read while it is alive.
    IComponentRender mRenderComponent;
    float mMargin;
    Engine::Common::WeakPtr<IRenderObject> mObject;
};
} // namespace Engine::Framework
