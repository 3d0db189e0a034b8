#pragma once

// What the tests that run the application's rendering share: the off-screen colour target of the
// test support and the game's resource files in a temporary bundle.

#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/PngFile.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace FrameTest
{
using TestSupport::CRenderTarget;

// Copies the game's shader, font, text-style and language files and the named resource folders
// (shaders and fonts always) into the folder; false when one cannot be copied.
inline bool CopyGameResources(const TestSupport::CTempFolder& folder, std::initializer_list<const char*> folders)
{
    namespace fs = std::filesystem;
    const fs::path res(ZV_SOURCE_ROOT "/res");
    std::error_code error;
    for (const char* name : {"shaders.xml", "fonts.xml", "textstyles.xml", "languages.xml"})
    {
        if (!fs::copy_file(res / name, fs::path(folder.Path()) / name, error) || error)
        {
            return false;
        }
    }
    std::vector<const char*> all{"shaders", "fonts"};
    all.insert(all.end(), folders.begin(), folders.end());
    for (const char* dir : all)
    {
        fs::copy(res / dir, fs::path(folder.Path()) / dir, fs::copy_options::recursive, error);
        if (error)
        {
            return false;
        }
    }
    return true;
}

// "tex/atlas.png" with its atlas file and "textures.xml": the sprite "red" is the red top-left
// quarter of a green 16 by 16 image.
inline bool WriteRedSpriteAtlas(const TestSupport::CTempFolder& folder)
{
    const SRgba red{255, 0, 0, 255};
    const SRgba green{0, 255, 0, 255};
    folder.Write("tex/atlas.xml", std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"16\" height=\"16\">"
                                              "<sprite n=\"red\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/></TextureAtlas>"));
    folder.Write("textures.xml", std::string("<Textures><Texture filename=\"tex/atlas.png\"/></Textures>"));
    return WritePngFile(folder.Path() + "tex/atlas.png", 16, 16,
                        Texels(16, 16, [&](int x, int y) { return x < 8 && y < 8 ? red : green; }));
}
} // namespace FrameTest
