#pragma once

#include "core/CStringId.h"
#include "core/CTexture.h"
#include "core/SP.h"

class CFrameBuffer;
class CFrameBufferManager;

// A lightweight, copyable reference to a named frame buffer of a manager; the frame buffer need
// not exist. An empty handle has id 0 and no manager and answers false, false, false, null and
// an empty pointer.
class CFrameBufferHandle
{
public:
    CFrameBufferHandle() = default;
    CFrameBufferHandle(const CStringId& id, CFrameBufferManager* manager) : mId(id), mManager(manager) {}

    bool Exists() const;
    bool AttachRenderTarget(SP<CTexture> texture) const;
    bool HasRenderTarget() const;
    SP<CTexture> GetRenderTarget() const;
    CFrameBuffer* GetFrameBuffer() const;

    const CStringId& GetId() const { return mId; }
    CFrameBufferManager* GetManager() const { return mManager; }

private:
    CStringId mId;
    CFrameBufferManager* mManager = nullptr;
};

// Binds a handle's frame buffer for the lifetime of the object, when the frame buffer exists and
// its GL object is created; otherwise binds nothing, so drawing goes to whatever is bound. The
// destructor unbinds only after a successful bind.
class CFrameBufferHandleScopedBind
{
public:
    explicit CFrameBufferHandleScopedBind(CFrameBufferHandle& handle);
    ~CFrameBufferHandleScopedBind();

    CFrameBufferHandleScopedBind(const CFrameBufferHandleScopedBind&) = delete;
    CFrameBufferHandleScopedBind& operator=(const CFrameBufferHandleScopedBind&) = delete;

    bool IsBound() const { return mBound; }

private:
    CFrameBufferHandle& mHandle;
    bool mBound = false;
};
