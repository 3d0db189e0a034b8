/*
 * The constructor attaches a texture to a new framebuffer and leaves it bound, so a GL context
 * must be current for the whole lifetime and a test must not bind another framebuffer before
 * reading. The destructor returns to the default framebuffer before deleting both.
 */
#pragma once

// An off-screen colour target that the GL draws of a test go to while it lives.

#include "../../../../zelvane/core/packages/scene/tests/SceneTestFiles.h"
#include "testsupport/GLTestContext.h"

#include <vector>

namespace FrameTest
{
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
        // Callers count rows from the top, GL from the bottom: with a height of 600, y = 0 reads
        // row 599.
        const std::vector<unsigned char> p = SGLTestContext::ReadPixel(x, mHeight - 1 - y);
        return SRgba{p[0], p[1], p[2], p[3]};
    }

private:
    int mHeight;
    GLuint mTexture = 0;
    GLuint mFrameBuffer = 0;
};

} // namespace FrameTest
