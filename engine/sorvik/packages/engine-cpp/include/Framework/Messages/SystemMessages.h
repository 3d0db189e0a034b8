#pragma once

#include "core/CVector2i.h"

// The application's announcements of platform events, all emitted on the application's message
// manager with the application's id as sender (the screen-size change with sender 0).
namespace Engine::Framework::Messages
{
struct SystemGotFocus
{
};
struct SystemLostFocus
{
};
struct SystemSuspend
{
};
struct SystemResume
{
};
struct SystemWillTerminate
{
};
// The GL context was lost; the application rebuilds its GPU resources over the next frames.
struct SystemRecreateContext
{
};
struct SystemLowMemoryWarning
{
};
// Animations and particle effects were reloaded (a debug key).
struct SystemReload
{
};
// Sent by the game to stop the application.
struct SystemExit
{
};
struct SystemScreenSizeChange
{
    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
};
// The game's network manager's announcement, on the application's manager with sender 0.
struct NetworkReachabilityStateChanged
{
    bool reachable = false;
};
} // namespace Engine::Framework::Messages
