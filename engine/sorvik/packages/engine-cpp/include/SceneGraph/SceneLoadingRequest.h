#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"

namespace Engine::Framework
{
// One queued load or unload of a scene.
struct SceneLoadingRequest
{
    enum EKind : unsigned int
    {
        EKind_Load = 0,
        EKind_Unload = 1,
    };

    unsigned int scopeId = 0;
    // The new scene's id for a load, the scene to unload for an unload.
    unsigned int sceneId = 0;
    Engine::Common::StringId sceneName = Engine::Common::StringId::Empty;
    unsigned int kind = EKind_Load;
    Engine::Common::GenericParameters parameters;
    unsigned int behaviour = 0;
};
} // namespace Engine::Framework
