#pragma once

#include "core/CCachedFileLocator.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CTextureManager.h"
#include "core/EPlatform.h"

#include <functional>

namespace Engine::Framework::ZelvaneWrapper
{
// The application's resource file locator: it looks under "" and "res_output/" and prefers, for
// each name, the variants suited to the platform, the texture resolution and the texture
// compression the GL context takes (high-resolution "_hd" files, compressed textures, separate
// alpha images, packed files), before the name itself. A name that starts with "res_output/" and is
// not found as it stands is looked for without that prefix, so files the game reads from the packed
// output folder are also found among the bundle's own. Names pass through the application's
// file-name redirect first; answers are cached by name.
class ZVFileLocator : public CCachedFileLocator
{
public:
    using Redirect = std::function<const char*(const char*)>;

    // An empty redirect leaves names as they are.
    ZVFileLocator(EPlatform platform, CTextureManager::ETextureResolution resolution, bool pvrtcSupported,
                  bool etc1Supported, Redirect redirect);

    bool Locate(const char* name, char* out, unsigned long outSize) override;

private:
    // The locator the cache asks (set up by the constructor; the cache only keeps its address).
    CMultiPathFileLocator mPaths;
    Redirect mRedirect;
};
} // namespace Engine::Framework::ZelvaneWrapper
