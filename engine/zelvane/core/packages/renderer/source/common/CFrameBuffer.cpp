/*
 * Wraps GL frame buffer objects that draw into a texture, and switches drawing to one and back.
 * CFrameBuffer owns the GL name and remembers its render target, so Recreate after Invalidate
 * attaches the same texture again. CFrameBufferContext redirects drawing with Bind and restores
 * the earlier frame buffer with Unbind.
 */
#include "core/CFrameBuffer.h"

#include "core/CTextureResource.h"
#include "core/ZGL.h"

namespace
{
// Asks GL for the binding instead of assuming 0, because the default frame buffer can have a name
// of its own, as in CZGL2ContextIOS.
unsigned int CurrentBinding()
{
    GLint name = 0;
    zglGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return static_cast<unsigned int>(name);
}

bool BoundIsComplete()
{
    return zglCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace

bool CFrameBufferContext::Bind(CFrameBuffer* frameBuffer)
{
    if (frameBuffer == nullptr || !frameBuffer->IsCreated())
    {
        return false;
    }
    const unsigned int previous = CurrentBinding();
    zglBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->GetName());
    if (!BoundIsComplete())
    {
        // Drawing must not go on into a frame buffer that cannot take it.
        zglBindFramebuffer(GL_FRAMEBUFFER, previous);
        return false;
    }
    // Only one previous name is kept, so each Bind needs its Unbind before the next Bind.
    mPreviousName = previous;
    mBoundName = frameBuffer->GetName();
    mBound = true;
    return true;
}

// The argument is ignored; the result tells whether the restored frame buffer is complete.
bool CFrameBufferContext::Unbind(CFrameBuffer*)
{
    if (!mBound)
    {
        return false;
    }
    zglBindFramebuffer(GL_FRAMEBUFFER, mPreviousName);
    mBound = false;
    mBoundName = 0;
    mPreviousName = 0;
    return BoundIsComplete();
}

CFrameBuffer::CFrameBuffer(CFrameBufferContext& context) : mContext(context)
{
    Recreate();
}

CFrameBuffer::~CFrameBuffer()
{
    Invalidate();
}

bool CFrameBuffer::Recreate()
{
    if (mCreated)
    {
        return false;
    }
    GLuint name = 0;
    zglGenFramebuffers(1, &name);
    if (name == 0)
    {
        // Name 0 is the window's frame buffer: never treat it as ours.
        return false;
    }
    mName = name;
    mCreated = true;
    if (mRenderTarget)
    {
        // The result is not passed on: Recreate reports only that a name exists, and Bind checks
        // completeness later.
        AttachRenderTarget(mRenderTarget);
    }
    return true;
}

bool CFrameBuffer::Invalidate()
{
    if (!mCreated)
    {
        return false;
    }
    const GLuint name = mName;
    zglDeleteFramebuffers(1, &name);
    mName = 0;
    mCreated = false;
    return true;
}

bool CFrameBuffer::AttachRenderTarget(SP<CTexture> texture)
{
    // Stored even when there is no GL name yet, so that a later Recreate can attach it; the call
    // still returns false then.
    mRenderTarget = texture;
    if (!mCreated || !mRenderTarget)
    {
        return false;
    }
    const CTextureResource* resource = mRenderTarget->GetResource();
    const GLuint textureName = resource != nullptr ? resource->GetTextureId() : 0;

    const unsigned int previous = CurrentBinding();
    zglBindFramebuffer(GL_FRAMEBUFFER, mName);
    zglFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    const bool complete = BoundIsComplete();
    zglBindFramebuffer(GL_FRAMEBUFFER, previous);
    return complete;
}
