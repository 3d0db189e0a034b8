#pragma once

// The engine brought up over one resource bundle, as the game starts it: the application's own
// start-up frames build the rendering systems (shaders, textures and atlases from "textures.xml",
// text styles, localisation, fonts, the scene loader, the render manager with
// "particles/particles.xml") and the audio system with "sound/sounds.xml" and "sound/music.xml"
// over the OpenAL output (its null driver, so no device is needed).

#include "Framework/Platform/IApp.h"
#include "Framework/Platform/ISystem.h"
#include "SceneTestFiles.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class IFileLocator;

namespace GameAssets
{
class CAssetHost
{
public:
    // Starts the application over the bundle root (a folder ending in "/") and runs its three
    // start-up frames; Started() tells whether the rendering systems came up.
    explicit CAssetHost(const std::string& bundleRoot);
    ~CAssetHost();
    CAssetHost(const CAssetHost&) = delete;
    CAssetHost& operator=(const CAssetHost&) = delete;

    bool Started() const;
    // The application's file locator (bundle root, then its "res_output/").
    IFileLocator* Locator() const;
    // One more frame: update and render.
    void Frame(float delta = 1.0f / 60.0f);

    // The application's game size (the default screen, 1024 by 768).
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

private:
    class CSystem;
    CSystem* mSystem = nullptr;
    IApp* mApp = nullptr;
    CTimer mTimer;
};

// Links every entry of the resource folder into the bundle folder (ending in "/"); the entry that
// could not be linked, or "" when all were.
inline std::string LinkResources(const std::string& resources, const std::string& bundle)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, error))
    {
        fs::create_symlink(entry.path(), fs::path(bundle) / entry.path().filename(), error);
        if (error)
        {
            return entry.path().string();
        }
    }
    return error ? resources : std::string();
}

// The draws go to this 1024 by 768 colour target while it lives.
class CFrameTarget
{
public:
    CFrameTarget()
    {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, CAssetHost::kWidth, CAssetHost::kHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &mFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
        glViewport(0, 0, CAssetHost::kWidth, CAssetHost::kHeight);
    }
    ~CFrameTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &mFrameBuffer);
        glDeleteTextures(1, &mTexture);
    }
    bool IsComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    // The frame's pixels, top row first.
    std::vector<unsigned char> Pixels() const
    {
        const int w = CAssetHost::kWidth;
        const int h = CAssetHost::kHeight;
        std::vector<unsigned char> bottomUp(static_cast<size_t>(w) * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> rows(bottomUp.size());
        for (int y = 0; y < h; ++y)
        {
            std::copy_n(bottomUp.begin() + static_cast<long>(h - 1 - y) * w * 4, w * 4,
                        rows.begin() + static_cast<long>(y) * w * 4);
        }
        return rows;
    }

private:
    GLuint mTexture = 0;
    GLuint mFrameBuffer = 0;
};

inline SRgba At(const std::vector<unsigned char>& rows, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * CAssetHost::kWidth + x) * 4;
    return SRgba{rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

} // namespace GameAssets
