#pragma once

#include "Common/SharedPtr.h"
#include "UserInterface/IScreenBoxObject.h"

// What a button reports on its own entity, with the object it watches.
namespace Engine::Framework::Messages
{
struct ButtonPressed
{
    Engine::Common::WeakPtr<IScreenBoxObject> object;
};
struct ButtonReleased
{
    Engine::Common::WeakPtr<IScreenBoxObject> object;
};
struct ButtonPressCanceled
{
    Engine::Common::WeakPtr<IScreenBoxObject> object;
};
} // namespace Engine::Framework::Messages
