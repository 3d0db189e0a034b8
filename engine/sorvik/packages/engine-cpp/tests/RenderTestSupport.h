#pragma once

// What the tests that run the application's rendering share: an off-screen colour target and the
// game's resource files in a temporary bundle.

#include "../../../../zelvane/core/packages/scene/tests/SceneTestFiles.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace FrameTest
{
// The draws of a test go to this target while it lives.
class CRenderTarget
{
public:
    CRenderTarget(int width, int height) : mHeight(height)
    {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &mFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    }
    ~CRenderTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &mFrameBuffer);
        glDeleteTextures(1, &mTexture);
    }
    bool IsComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    SRgba Pixel(int x, int y) const
    {
        const std::vector<unsigned char> p = SGLTestContext::ReadPixel(x, mHeight - 1 - y);
        return SRgba{p[0], p[1], p[2], p[3]};
    }

private:
    int mHeight;
    GLuint mTexture = 0;
    GLuint mFrameBuffer = 0;
};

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
