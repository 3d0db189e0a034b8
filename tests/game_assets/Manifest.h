#pragma once

// The asset manifest: every name the game looks up in its resources, with the code that reads it.
// One JSON file per area under tests/game_assets/manifest/ (format in README.md); the test reads
// them all, so an area adds its file without touching anybody else's.

#include <string>
#include <vector>

namespace GameAssets
{
// One looked-up name. origin is "<manifest file>", for messages.
struct SEntry
{
    std::string name;
    std::string reader;
    std::string origin;
};

struct SAnimationEntry
{
    std::string object;
    std::string name;
    std::string reader;
    std::string origin;
};

struct SEventEntry
{
    std::string object;
    std::string animation;
    std::string name;
    std::string reader;
    std::string origin;
};

struct SScene
{
    std::string file;
    // The layout file loaded with the scene; empty when the reader loads none.
    std::string layout;
    std::string reader;
    std::string origin;
    std::vector<SEntry> objects;
    std::vector<SAnimationEntry> animations;
    std::vector<SEventEntry> events;
};

struct SManifest
{
    std::vector<SScene> scenes;
    std::vector<SEntry> textures;
    std::vector<SEntry> sounds;
    std::vector<SEntry> particles;
    std::vector<SEntry> textStyles;
    std::vector<SEntry> textKeys;
    std::vector<SEntry> debugParameters;
    // The lists of the files whose "resources" is "ostrel-views": the account screens' scenes,
    // text styles, text keys and sounds, looked up through the screens' own loaders and tables.
    struct SAccountScreens
    {
        std::vector<SScene> scenes;
        std::vector<SEntry> textStyles;
        std::vector<SEntry> textKeys;
        std::vector<SEntry> sounds;
    } accountScreens;
    // The manifest files read, in name order.
    std::vector<std::string> files;
    // Files or entries that are not of the manifest's shape; each names its file.
    std::vector<std::string> errors;
};

// Reads one manifest text into manifest (appending); origin names it in messages.
void ReadManifestText(const std::string& text, const std::string& origin, SManifest& manifest);
// Reads every "*.json" file of the folder, in name order. A folder that cannot be listed is an error.
SManifest ReadManifestFolder(const std::string& folder);
} // namespace GameAssets
