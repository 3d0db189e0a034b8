#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"

// What a button reports on its own entity, with the render object it watches.
namespace Engine::Framework::Messages
{
struct ButtonPressed
{
    Engine::Common::WeakPtr<IRenderObject> object;
};
struct ButtonReleased
{
    Engine::Common::WeakPtr<IRenderObject> object;
};
struct ButtonPressCanceled
{
    Engine::Common::WeakPtr<IRenderObject> object;
};
} // namespace Engine::Framework::Messages
