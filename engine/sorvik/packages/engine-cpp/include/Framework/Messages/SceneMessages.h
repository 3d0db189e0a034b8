#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "SceneGraph/SceneLoadingRequest.h"

// The scene manager's announcements. The loads, unloads and the end of a round of requests go to
// the application's manager (sender: the scene manager, or 0 for the end of a round); the unload
// notice goes to the scene's own manager with the scene's id as sender.
namespace Engine::Framework::Messages
{
struct SceneLoaded
{
    unsigned int sceneId = 0;
    unsigned int scopeId = 0;
    Engine::Common::StringId sceneName;
};
struct SceneUnloaded
{
    unsigned int sceneId = 0;
    unsigned int scopeId = 0;
    Engine::Common::StringId sceneName;
};
struct SceneAddedToUnloadQueue
{
};
struct SceneRequestsProcessed
{
    Engine::Common::Vector<SceneLoadingRequest> requests;
};
// A scope became the top one, or the top scope lost that place.
struct ScopeGotFocus
{
    unsigned int scopeId = 0;
};
struct ScopeLostFocus
{
    unsigned int scopeId = 0;
};
} // namespace Engine::Framework::Messages
