#pragma once

#include "core/IZGLContextIOS.h"
#include "platform/CFrameFence.h"

class CGLContext;

// The OpenGL ES 2.0 context over the host's GL view: owns the platform GL context and the
// default frame buffer with its colour and depth-stencil render buffers, which everything is
// drawn into; presenting shows the colour buffer in the view and keeps the driver at most one
// frame behind.
class CZGL2ContextIOS : public IZGLContextIOS
{
public:
    // Takes ownership of the platform context.
    explicit CZGL2ContextIOS(CGLContext* context) : mContext(context) {}
    // Releases the platform context (Deinit first, as the factory does).
    ~CZGL2ContextIOS() override;

    CZGL2ContextIOS(const CZGL2ContextIOS&) = delete;
    CZGL2ContextIOS& operator=(const CZGL2ContextIOS&) = delete;

    bool Init() override;
    void Deinit() override;
    bool ResizeFromLayer(CGLView* layer, int& width, int& height) override;
    bool PresentRenderBuffer() override;

    CGLContext* GetContext() const { return mContext; }
    unsigned int GetDefaultFramebuffer() const { return mDefaultFramebuffer; }
    unsigned int GetColorRenderbuffer() const { return mColorRenderbuffer; }
    unsigned int GetDepthStencilRenderbuffer() const { return mDepthStencilRenderbuffer; }

private:
    CGLContext* mContext;
    CFrameFence mFrameFence;
    unsigned int mDefaultFramebuffer = 0;
    unsigned int mColorRenderbuffer = 0;
    unsigned int mDepthStencilRenderbuffer = 0;
    int mWidth = 0;
    int mHeight = 0;
};

class CZGL2ContextIOSFactory
{
public:
    // A GL ES 2 context over the view, or null when the platform cannot make one.
    static CZGL2ContextIOS* CreateZGLContext(CGLView& view);
    // Deinit and delete (null is ignored).
    static void DestroyZGLContext(CZGL2ContextIOS* context);
};
