/*
 * Creates and runs the on-screen frame buffer of an iOS view: one colour renderbuffer and one
 * shared by depth and stencil. The expected order is Init, then ResizeFromLayer to give the
 * buffers storage, then PresentRenderBuffer for each frame, and Deinit at the end. The factory's
 * destroy call runs Deinit before deleting the object, which owns its CGLContext.
 */
#include "core/CZGL2ContextIOS.h"

#include "core/Log.h"
#include "core/ZGL.h"

#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <new>

// This class stands for the platform's GL view code and calls GL directly.

CZGL2ContextIOS* CZGL2ContextIOSFactory::CreateZGLContext(CGLView& view)
{
    CGLContext* context = CGLContext::Create(view);
    if (context == nullptr)
    {
        return nullptr;
    }
    CZGL2ContextIOS* result = new (std::nothrow) CZGL2ContextIOS(context);
    if (result == nullptr)
    {
        // No object took the context over, so it has to be freed here.
        delete context;
    }
    return result;
}

void CZGL2ContextIOSFactory::DestroyZGLContext(CZGL2ContextIOS* context)
{
    if (context != nullptr)
    {
        context->Deinit();
        delete context;
    }
}

CZGL2ContextIOS::~CZGL2ContextIOS()
{
    // The fence is reset while the GL context still exists; the delete below ends that.
    mFrameFence.Reset();
    delete mContext;
}

bool CZGL2ContextIOS::Init()
{
    // The GL names below are created in the current context, so nothing may be generated before
    // this succeeds.
    if (mContext == nullptr || !mContext->MakeCurrent())
    {
        return false;
    }
    glGenFramebuffers(1, &mDefaultFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mDefaultFramebuffer);
    glGenRenderbuffers(1, &mDepthStencilRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencilRenderbuffer);
    glGenRenderbuffers(1, &mColorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorRenderbuffer);
    // One renderbuffer serves both attachments, which fits the packed 24-bit depth and 8-bit
    // stencil format that ResizeFromLayer allocates.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              mDepthStencilRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              mDepthStencilRenderbuffer);
    return true;
}

void CZGL2ContextIOS::Deinit()
{
    mFrameFence.Reset();
    if (mContext == nullptr || !mContext->IsCurrent())
    {
        // Without the context current the names cannot be deleted; they go with the context.
        mDefaultFramebuffer = 0;
        mColorRenderbuffer = 0;
        mDepthStencilRenderbuffer = 0;
        return;
    }
    if (mDefaultFramebuffer != 0)
    {
        glDeleteFramebuffers(1, &mDefaultFramebuffer);
        mDefaultFramebuffer = 0;
    }
    if (mColorRenderbuffer != 0)
    {
        glDeleteRenderbuffers(1, &mColorRenderbuffer);
        mColorRenderbuffer = 0;
    }
    if (mDepthStencilRenderbuffer != 0)
    {
        glDeleteRenderbuffers(1, &mDepthStencilRenderbuffer);
        mDepthStencilRenderbuffer = 0;
    }
    CGLContext::ClearCurrent();
}

bool CZGL2ContextIOS::ResizeFromLayer(CGLView* layer, int& width, int& height)
{
    // A colour name of 0 means Init has not run or Deinit already has.
    if (layer == nullptr || mColorRenderbuffer == 0)
    {
        return false;
    }
    // The colour buffer takes the drawable's size; 8 bits per channel where the device has them.
    int drawableWidth = 1;
    int drawableHeight = 1;
    layer->GetDrawableSize(drawableWidth, drawableHeight);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Without the extension the colour buffer falls back to 16-bit RGB565.
    const bool rgba8 = extensions != nullptr && std::strstr(extensions, "GL_OES_rgb8_rgba8") != nullptr;
    glBindRenderbuffer(GL_RENDERBUFFER, mColorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, rgba8 ? GL_RGBA8_OES : GL_RGB565, drawableWidth, drawableHeight);
    // The size is read back from GL and reused for the depth and stencil storage, so the
    // attachments agree even if GL allocated something other than the drawable's size. The
    // callers' width and height are written even if the completeness check below fails.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    mWidth = width;
    mHeight = height;

    glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencilRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // The new storage holds nothing of the frames drawn before.
    zglMarkContentChanged();
    // Puts the colour buffer back as the bound renderbuffer after the depth storage was allocated.
    glBindRenderbuffer(GL_RENDERBUFFER, mColorRenderbuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, mDefaultFramebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        ZV_LOG_ERROR("gl", "Failed to make complete framebuffer object %x", status);
        return false;
    }
    return true;
}

bool CZGL2ContextIOS::PresentRenderBuffer()
{
    if (mContext == nullptr || !mContext->Present(mDefaultFramebuffer, mWidth, mHeight))
    {
        return false;
    }
    // The frame is closed on the fence only after a successful present; a failed one returns
    // earlier.
    mFrameFence.EndFrame();
    return true;
}
