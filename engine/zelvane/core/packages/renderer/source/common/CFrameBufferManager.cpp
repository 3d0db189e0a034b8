/*
 * Keeps frame buffers in a map by string id and gives access to them through handles that pair a
 * manager with an id. A handle looks its id up again on each call, so it follows a frame buffer
 * that is replaced under the same id, and it answers false or null when there is none. The scoped
 * bind resolves such a handle, binds the frame buffer for its own lifetime and unbinds it in its
 * destructor.
 */
#include "core/CFrameBufferManager.h"
#include "core/ZvHot.h"

CFrameBufferManager::CFrameBufferManager() : mFrameBuffers(20, true) {}

CFrameBufferManager::~CFrameBufferManager()
{
    InvalidateFrameBuffers();
    mFrameBuffers.Clear();
}

CFrameBuffer* CFrameBufferManager::CreateFrameBuffer(const CStringId& id)
{
    if (id.IsEmpty())
    {
        return nullptr;
    }
    SP<CFrameBuffer> frameBuffer(new (std::nothrow) CFrameBuffer(mContext));
    if (!frameBuffer)
    {
        return nullptr;
    }
    // Indexing adds an empty slot for a new id. When the map cannot take the entry the id is still
    // absent afterwards, so Contains has to be asked before the slot is written; the new frame
    // buffer is then released by the local pointer.
    SP<CFrameBuffer>& slot = mFrameBuffers[id];
    if (!mFrameBuffers.Contains(id))
    {
        return nullptr;
    }
    slot = frameBuffer; // the frame buffer of that id before, if any, is released here
    // The map's reference keeps the object alive from here on, so the raw pointer must not be kept
    // across another CreateFrameBuffer with this id.
    return frameBuffer.Get();
}

bool CFrameBufferManager::FrameBufferExists(const CStringId& id) const
{
    return GetFrameBuffer(id) != nullptr;
}

CFrameBuffer* CFrameBufferManager::GetFrameBuffer(const CStringId& id) const
{
    const SP<CFrameBuffer>* frameBuffer = mFrameBuffers.Find(id);
    return frameBuffer != nullptr ? frameBuffer->Get() : nullptr;
}

bool CFrameBufferManager::FrameBufferHasRenderTarget(const CStringId& id) const
{
    const CFrameBuffer* frameBuffer = GetFrameBuffer(id);
    return frameBuffer != nullptr && frameBuffer->HasRenderTarget();
}

SP<CTexture> CFrameBufferManager::GetFrameBufferRenderTarget(const CStringId& id) const
{
    const CFrameBuffer* frameBuffer = GetFrameBuffer(id);
    return frameBuffer != nullptr ? frameBuffer->GetRenderTarget() : SP<CTexture>();
}

bool CFrameBufferManager::AttachRenderTargetToFrameBuffer(const CStringId& id, SP<CTexture> texture)
{
    CFrameBuffer* frameBuffer = GetFrameBuffer(id);
    return frameBuffer != nullptr && frameBuffer->AttachRenderTarget(texture);
}

void CFrameBufferManager::InvalidateFrameBuffers()
{
    for (int i = 0; i < mFrameBuffers.GetSize(); ++i)
    {
        mFrameBuffers.GetValueAt(i)->Invalidate();
    }
}

void CFrameBufferManager::RecreateFrameBuffers()
{
    for (int i = 0; i < mFrameBuffers.GetSize(); ++i)
    {
        mFrameBuffers.GetValueAt(i)->Recreate();
    }
}

bool CFrameBufferHandle::Exists() const
{
    return mManager != nullptr && mManager->FrameBufferExists(mId);
}

bool CFrameBufferHandle::AttachRenderTarget(SP<CTexture> texture) const
{
    return mManager != nullptr && mManager->AttachRenderTargetToFrameBuffer(mId, texture);
}

bool CFrameBufferHandle::HasRenderTarget() const
{
    return mManager != nullptr && mManager->FrameBufferHasRenderTarget(mId);
}

ZV_HOT SP<CTexture> CFrameBufferHandle::GetRenderTarget() const
{
    return mManager != nullptr ? mManager->GetFrameBufferRenderTarget(mId) : SP<CTexture>();
}

CFrameBuffer* CFrameBufferHandle::GetFrameBuffer() const
{
    return mManager != nullptr ? mManager->GetFrameBuffer(mId) : nullptr;
}

ZV_HOT CFrameBufferHandleScopedBind::CFrameBufferHandleScopedBind(CFrameBufferHandle& handle)
    : mHandle(handle)
{
    CFrameBuffer* frameBuffer = mHandle.GetFrameBuffer();
    if (frameBuffer != nullptr && frameBuffer->IsCreated())
    {
        // Takes the result of Bind, so that a bind that failed is not undone by the destructor.
        mBound = frameBuffer->GetContext().Bind(frameBuffer);
    }
}

ZV_HOT CFrameBufferHandleScopedBind::~CFrameBufferHandleScopedBind()
{
    if (mBound)
    {
        // Through the manager's context: the frame buffer of the id may have been replaced since.
        mHandle.GetManager()->GetContext().Unbind(mHandle.GetFrameBuffer());
    }
}
