#pragma once

#include "core/CFrameBuffer.h"
#include "core/CFrameBufferHandle.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CTexture.h"
#include "core/SP.h"

// The named off-screen frame buffers, live from creation until the manager dies, and the
// binding state they share. Needs a current GL context.
class CFrameBufferManager
{
public:
    CFrameBufferManager();
    // Deletes every GL frame buffer object, then the frame buffers and the context.
    ~CFrameBufferManager();

    CFrameBufferManager(const CFrameBufferManager&) = delete;
    CFrameBufferManager& operator=(const CFrameBufferManager&) = delete;

    // A new frame buffer (with its GL object) under the id, replacing and releasing any frame
    // buffer of that id. Null for id 0 or when memory runs out.
    CFrameBuffer* CreateFrameBuffer(const CStringId& id);

    // {id, this}; makes no frame buffer.
    CFrameBufferHandle CreateFrameBufferHandle(const CStringId& id) { return CFrameBufferHandle(id, this); }

    bool FrameBufferExists(const CStringId& id) const;
    // Null when unknown.
    CFrameBuffer* GetFrameBuffer(const CStringId& id) const;
    bool FrameBufferHasRenderTarget(const CStringId& id) const;
    // Empty when unknown or without a target.
    SP<CTexture> GetFrameBufferRenderTarget(const CStringId& id) const;
    // False when unknown, else the frame buffer's result.
    bool AttachRenderTargetToFrameBuffer(const CStringId& id, SP<CTexture> texture);

    // Deletes / makes again the GL objects of every frame buffer (context loss). Recreation
    // attaches each render target again, so the textures must have their new GL names by then.
    void InvalidateFrameBuffers();
    void RecreateFrameBuffers();

    CFrameBufferContext& GetContext() { return mContext; }
    int GetNumFrameBuffers() const { return mFrameBuffers.GetSize(); }

private:
    // Declared first so that it outlives the frame buffers that refer to it.
    CFrameBufferContext mContext;
    CStringIdHashMap<SP<CFrameBuffer>> mFrameBuffers;
};
