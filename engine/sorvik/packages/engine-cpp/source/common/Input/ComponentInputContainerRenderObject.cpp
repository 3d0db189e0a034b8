/*
 * Input component whose hit test and z come from a render object located through a finder.
 * DoUpdate refreshes the z that InputComponentManager sorts by, and IsMouseOver tests the object's
 * bounding box on screen.
 */
#include "Input/ComponentInputContainerRenderObject.h"

#include "Framework/Entity.h"

namespace Engine::Framework
{
ComponentInputContainerRenderObject::ComponentInputContainerRenderObject(unsigned long scopeId,
                                                                         bool propagate, bool lockOnMouseDown,
                                                                         const RenderObjectFinder& finder,
                                                                         const IComponentRender& renderComponent,
                                                                         float margin)
    : ComponentInput(scopeId, propagate, lockOnMouseDown, -FLT_MAX, 0, false), mFinder(finder),
      mRenderComponent(renderComponent), mMargin(margin)
{
}

// The cached reference is tried first, and the finder is asked again once it has expired, provided
// the render component is alive. The cache is weak and so does not prolong the object's life,
// while the returned pointer holds it during the caller's work. It can be null.
Engine::Common::SharedPtr<IRenderObject> ComponentInputContainerRenderObject::GetRenderObject()
{
    Engine::Common::SharedPtr<IRenderObject> object = mObject.lock();
    if (object == nullptr && mRenderComponent.IsAlive())
    {
        mObject = mFinder.FindRenderObject(mRenderComponent);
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
    const Engine::Common::SharedPtr<IRenderObject> object = GetRenderObject();
    // Without an object z drops to the lowest float, so the component sorts behind higher z values
    // of its layer depth.
    mZ = object != nullptr ? object->GetWorldZ() : -FLT_MAX;
}

bool ComponentInputContainerRenderObject::IsMouseOver(const Math::CVector2i& point)
{
    // The object may outlive the render component that drew it (somebody else still holds its
    // renderable): once that component is gone, its object no longer takes input.
    const Engine::Common::SharedPtr<IRenderObject> object = GetRenderObject();
    if (object == nullptr || !mRenderComponent.IsAlive() || !object->IsVisibleRecursive())
    {
        return false;
    }
    const IComponentRender render(mOwner.GetComponentRender());
    return object->IsScreenPointInsideBoundingBox(point, render.GetViewPort(), mMargin);
}
} // namespace Engine::Framework
