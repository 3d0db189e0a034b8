#pragma once

#include "Input/ComponentInput.h"
#include "UserInterface/IScreenBoxObject.h"

namespace Engine::Framework
{
// An input component whose hit area is a drawn object's screen box (with a margin), in the
// viewport of its owner entity's render component; its Z follows the object's world z.
class ComponentInputContainerRenderObject : public ComponentInput
{
public:
    ComponentInputContainerRenderObject(unsigned long scopeId, bool propagate, bool lockOnMouseDown,
                                        const ScreenBoxObjectFinder& finder, float margin);

    // The cached object, found again when it has gone.
    Engine::Common::SharedPtr<IScreenBoxObject> GetRenderObject();
    bool IsMouseOver(const Math::CVector2i& point) override;

protected:
    void DoUpdate(float delta) override;

private:
    void CalculateZ();

    ScreenBoxObjectFinder mFinder;
    float mMargin;
    Engine::Common::WeakPtr<IScreenBoxObject> mObject;
};
} // namespace Engine::Framework
