#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

namespace Orvask
{
// The avatar entity: a player's picture in a frame, with a spinner while it loads, that can walk
// along a path. Made by the entity factory under "AvatarEntity".
class IAvatarEntity
{
public:
    static constexpr const char* kTypeName = "AvatarEntity";
    static constexpr const char* kSceneFile = "scenes/utilities/avatar.xml";

    // An entity under parent with the render component of kSceneFile and AvatarComponentLogic.
    // Parameters: 1 the viewport (StringId, "DEFAULT_LAYER" when absent), 2 the user id (int, -1:
    // none), 3 show the frame (bool, false). A parameter of another type counts as absent.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
} // namespace Orvask
