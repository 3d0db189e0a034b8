#pragma once

#include "core/CTexture.h"
#include "core/SP.h"

class CFrameBuffer;

// The binding state that the frame buffers of one manager share: one off-screen frame buffer
// is bound at a time, and unbinding returns to the binding that was current before it. Binds do
// not nest.
class CFrameBufferContext
{
public:
    CFrameBufferContext() = default;

    CFrameBufferContext(const CFrameBufferContext&) = delete;
    CFrameBufferContext& operator=(const CFrameBufferContext&) = delete;

    // Remembers the current GL binding, binds the frame buffer and returns true when it is
    // complete. An incomplete frame buffer is not left bound: the remembered binding is restored
    // and false returned. A null or not created frame buffer binds nothing and gives false.
    bool Bind(CFrameBuffer* frameBuffer);

    // Binds the remembered binding again, forgets the bound state and returns whether the frame
    // buffer now bound is complete. Without a successful Bind before it, nothing happens and the
    // result is false. The argument is not used.
    bool Unbind(CFrameBuffer* frameBuffer);

    bool IsBound() const { return mBound; }
    unsigned int GetBoundName() const { return mBoundName; }
    unsigned int GetPreviousName() const { return mPreviousName; }

private:
    bool mBound = false;
    unsigned int mBoundName = 0;
    unsigned int mPreviousName = 0;
};

// One off-screen GL frame buffer object with an optional render-target texture. The GL object
// can be deleted and made again (context loss) any number of times; the target is kept and
// attached again. Needs a current GL context.
class CFrameBuffer
{
public:
    // Creates the GL object at once.
    explicit CFrameBuffer(CFrameBufferContext& context);
    // Deletes the GL object if it exists and releases the target.
    ~CFrameBuffer();

    CFrameBuffer(const CFrameBuffer&) = delete;
    CFrameBuffer& operator=(const CFrameBuffer&) = delete;

    // False when the GL object exists already or GL gives no name. Otherwise makes it, attaches
    // the target again when there is one, and returns true.
    bool Recreate();

    // False when there is no GL object; otherwise deletes it and returns true. The target stays.
    bool Invalidate();

    // Keeps the texture as render target and, when the GL object exists, attaches the texture's
    // GL texture as colour attachment 0 (level 0) and returns whether the frame buffer is then
    // complete; the GL binding is left as it was. False without a GL object (the target is still
    // kept and attached on Recreate) or without a texture.
    bool AttachRenderTarget(SP<CTexture> texture);

    bool IsCreated() const { return mCreated; }
    unsigned int GetName() const { return mName; }
    bool HasRenderTarget() const { return !mRenderTarget.IsNull(); }
    const SP<CTexture>& GetRenderTarget() const { return mRenderTarget; }
    CFrameBufferContext& GetContext() const { return mContext; }

private:
    bool mCreated = false;
    unsigned int mName = 0;
    SP<CTexture> mRenderTarget;
    CFrameBufferContext& mContext;
};
