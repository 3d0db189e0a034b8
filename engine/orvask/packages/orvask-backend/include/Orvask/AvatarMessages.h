#pragma once

#include "Framework/RenderObjectFinder.h"

// The messages of the avatar-picture service (AvatarImageProvider), which the backend facade
// owns. Requests go on the application's message manager; the answer to one requester goes to
// that entity's own manager. The render object is named by a finder copied by value, so a queued
// request never points into the requesting entity.
namespace Orvask
{
struct DownloadAvatarTexture
{
    unsigned long entityId = 0;                   // the requesting entity
    Engine::Framework::RenderObjectFinder finder; // the render object that gets the picture
    int userId = 0;                               // whose picture is wanted
    int pictureSize = 50;                         // asked for as size by size pixels
    bool replace = false; // drop this entity's earlier waiting requests for the same user first
};
struct PrepareRenderObjectAsAvatar
{
    unsigned long entityId = 0;
    Engine::Framework::RenderObjectFinder finder; // the object that will show avatar pictures
};
struct AvatarTextureDownloaded
{
    bool success = false; // the picture is on the requester's render object
};
// Empties the atlas of downloaded pictures; the provider answers with AvatarTexturesCleared.
struct ClearAvatarTextures
{
};
struct AvatarTexturesCleared
{
};
} // namespace Orvask
