#pragma once

// Off-screen drawing for the tests over the headless GL context: a colour target that the draws go
// to while it lives, and the read-back of a texture's pixels.

#include "testsupport/GLTestContext.h"
#include "testsupport/PngFile.h"

#include <GLES2/gl2.h>

#include <vector>

namespace TestSupport
{
// An off-screen colour target of the given size (nearest filtering, the viewport set to it),
// bound while the object lives.
class CRenderTarget
{
public:
    CRenderTarget(int width, int height) : mWidth(width), mHeight(height)
    {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &mFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
        glViewport(0, 0, width, height);
    }
    // Makes the test context current again (with its default frame buffer bound) before the
    // target goes.
    ~CRenderTarget()
    {
        SGLTestContext::Get();
        glDeleteFramebuffers(1, &mFrameBuffer);
        glDeleteTextures(1, &mTexture);
    }
    CRenderTarget(const CRenderTarget&) = delete;
    CRenderTarget& operator=(const CRenderTarget&) = delete;

    bool IsComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    // The pixel at (x, y) from the top-left corner.
    SRgba Pixel(int x, int y) const
    {
        const std::vector<unsigned char> p = SGLTestContext::ReadPixel(x, mHeight - 1 - y);
        return SRgba{p[0], p[1], p[2], p[3]};
    }

    // The whole frame as RGBA rows, top row first (as a PNG file takes them).
    std::vector<unsigned char> Pixels() const
    {
        const size_t row = static_cast<size_t>(mWidth) * 4u;
        std::vector<unsigned char> bottomUp(row * static_cast<size_t>(mHeight));
        glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> topFirst;
        topFirst.reserve(bottomUp.size());
        for (int y = mHeight - 1; y >= 0; --y)
        {
            const auto begin = bottomUp.begin() + static_cast<long>(row) * y;
            topFirst.insert(topFirst.end(), begin, begin + static_cast<long>(row));
        }
        return topFirst;
    }

private:
    int mWidth;
    int mHeight;
    GLuint mTexture = 0;
    GLuint mFrameBuffer = 0;
};

// Level 0 of a width x height texture as RGBA rows, GL's bottom row first, read through a frame
// buffer of its own; the frame buffer bound before stays bound.
inline std::vector<unsigned char> ReadTexture(GLuint texture, int width, int height)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &frameBuffer);
    return pixels;
}
} // namespace TestSupport
