#pragma once

#include "Input/TouchData.h"
#include "core/CVector2i.h"

// What an entity's input component reports on its entity, and the requests it takes.
namespace Engine::Framework::Messages
{
struct InputMouseDown
{
    Math::CVector2i position;
};
struct InputMouseUp
{
    Math::CVector2i position;
    bool over = false; // the point is on the component
};
struct InputMouseMove
{
    Math::CVector2i position;
    bool mouseDown = false;
    bool over = false;
};
struct Touch
{
    Engine::Input::TouchData touch;
};
struct KeyPressed
{
    int key = 0;
};
struct KeyReleased
{
    int key = 0;
};
struct BackButtonPressed
{
};
struct BackButtonReleased
{
};
struct MenuButtonPressed
{
};
struct MenuButtonReleased
{
};
struct InputEnabled
{
};
struct InputDisabled
{
};
struct InputSetPropagateEvent
{
    bool propagate = true;
};
struct InputSetLockOnMouseDown
{
    bool lock = false;
};
struct LogicEnableInput
{
};
struct LogicDisableInput
{
};
} // namespace Engine::Framework::Messages
