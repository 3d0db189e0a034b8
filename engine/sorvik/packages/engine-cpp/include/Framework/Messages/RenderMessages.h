#pragma once

#include "Common/String.h"
#include "core/CVector2i.h"

// The render manager's and the resource manager's announcements, emitted on the application's
// message manager with sender 0.
namespace Engine::Framework::Messages
{
// Every layer was reset for new sizes.
struct ProjectionUpdateMessage
{
    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
};
// A layer was created or moved.
struct ViewportUpdateMessage
{
    Engine::Common::StringId name;
};
// The textures were rebuilt after a GL-context loss; whatever was rendered into textures must be
// drawn again.
struct RecreatePrerenderedTextures
{
};
} // namespace Engine::Framework::Messages
