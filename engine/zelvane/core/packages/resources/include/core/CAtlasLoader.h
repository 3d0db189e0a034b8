#pragma once

#include "core/CAtlases.h"
#include "core/CXmlDocument.h"
#include "core/IFileLocator.h"

// Reads the atlas descriptor that sits beside an atlas image: the image name with its extension
// replaced by "xml". Its root "TextureAtlas" names the image ("imagePath", relative to the
// descriptor's directory) and its size ("width", "height"); every "sprite" child is one sprite
// ("n" name, "x", "y", "w", "h" in the image, "oX", "oY", "oW", "oH" original extent, "r" "y" for
// a rotated sprite). A sprite's id is the id of directory + name + ".png" (the ".png" is not doubled).
class CAtlasLoader
{
public:
    // True when an atlas was appended. A missing descriptor (a plain texture), a descriptor with
    // another root, an image name without extension and names too long for a path add nothing.
    static bool LoadAtlas(CAtlases* atlases, const char* imageName, IFileLocator& locator);

    // The parsed-descriptor step of LoadAtlas: directory is the image's directory including its
    // last "/" ("" or null for none). True when an atlas was appended.
    static bool LoadAtlasFromDocument(CAtlases* atlases, const Xml::CXmlDocument& document,
                                      const char* directory);
};

// Reads the atlas images listed in a texture properties file (root "Textures", children "Texture"
// with "filename") and loads the atlas of each.
class CAtlasesLoader
{
public:
    // True when the file's root is "Textures"; the file is located, or used as named if not found.
    static bool LoadAtlases(CAtlases* atlases, const char* propertiesFile, IFileLocator& locator);
};
