#include "Input/ComponentInputContainerRenderObject.h"

#include "Framework/Entity.h"

namespace Engine::Framework
{
ComponentInputContainerRenderObject::ComponentInputContainerRenderObject(unsigned long scopeId,
                                                                         bool propagate, bool lockOnMouseDown,
                                                                         const ScreenBoxObjectFinder& finder,
                                                                         float margin)
    : ComponentInput(scopeId, propagate, lockOnMouseDown, -FLT_MAX, 0, false), mFinder(finder),
      mMargin(margin)
{
}

Engine::Common::SharedPtr<IScreenBoxObject> ComponentInputContainerRenderObject::GetRenderObject()
{
    Engine::Common::SharedPtr<IScreenBoxObject> object = mObject.lock();
    if (object == nullptr && mFinder)
    {
        mObject = mFinder();
        object = mObject.lock();
    }
    return object;
}

void ComponentInputContainerRenderObject::DoUpdate(float)
{
    CalculateZ();
}

void ComponentInputContainerRenderObject::CalculateZ()
{
    const Engine::Common::SharedPtr<IScreenBoxObject> object = GetRenderObject();
    mZ = object != nullptr ? object->GetWorldZ() : -FLT_MAX;
}

bool ComponentInputContainerRenderObject::IsMouseOver(const Math::CVector2i& point)
{
    const Engine::Common::SharedPtr<IScreenBoxObject> object = GetRenderObject();
    if (object == nullptr || !object->IsVisibleRecursive())
    {
        return false;
    }
    const Component* render = mOwner.GetComponentRender().GetImplementation();
    const auto* viewport = dynamic_cast<const IViewportProvider*>(render);
    return object->IsScreenPointInsideBoundingBox(
        point, viewport != nullptr ? viewport->GetViewPort() : Engine::Common::StringId(), mMargin);
}
} // namespace Engine::Framework
