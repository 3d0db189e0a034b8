#pragma once

#include "core/CVector2i.h"
#include "core/CVector3f.h"

// The shared geometry of the scroll viewport "PopupScrollViewPort": its screen size and position,
// its world size and its world position (the camera's translation). The start-level popup writes
// them when it lays out and fits its list, the list scrollers read them.
class MessageCenterPopup
{
public:
    static Math::CVector2i sVPSSize;     // screen size, 1 by 1 at first
    static Math::CVector2i sVPSPosition; // screen position, (0, 0) at first
    static Math::CVector2i sVPWSize;     // world size, 1 by 1 at first
    static Math::CVector3f sVPWPosition; // world position, (0, 0, 0) at first
};
