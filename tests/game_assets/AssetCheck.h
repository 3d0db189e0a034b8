#pragma once

#include "Manifest.h"

#include <string>
#include <vector>

namespace GameAssets
{
class CAssetHost;

// Looks every name of the manifest up in the resources the host brought up, through the engine's
// own loaders: scenes through the renderables' scene and layout loading, textures through the
// texture manager (a placeholder is a miss), sounds through the audio system, particle effects
// through the render manager, text styles and localisation keys through the rendering systems.
// A listed scene is also checked inside: every texture it draws loads, and every text style and
// localisation key of its "Text" elements exists. Debug parameters are checked against
// "debug-parameters.json" (see README.md). Each miss is one line naming the kind, the name and
// the reader that asks for it.
std::vector<std::string> FindMisses(const SManifest& manifest, CAssetHost& host);

// The names that the bundle's resource lists define and neither a manifest entry nor a listed
// scene asks for, one "<kind> <name>" line each.
std::vector<std::string> FindUnused(const SManifest& manifest, CAssetHost& host, const std::string& bundleRoot);
} // namespace GameAssets
