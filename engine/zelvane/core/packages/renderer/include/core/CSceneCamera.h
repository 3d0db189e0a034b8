#pragma once

#include "core/CCamera.h"
#include "core/CFrameBufferHandle.h"
#include "core/CRenderData.h"
#include "core/CTransformation.h"

// The viewport of a camera pass in window pixels, from the bottom left.
struct CViewport
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

// A camera placed in a scene: its transformation (the inverse is the view matrix), the layers it
// sees and the records of its pass: what to clear, the viewport, scissor, stencil, colour mask and
// the frame buffer drawn into (an empty handle draws into whatever is bound).
class CSceneCamera : public CCamera
{
public:
    CSceneCamera() = default;

    // The inverse of the transformation's matrix (the identity for a singular one). Kept from the
    // call before while the transformation holds the same values, since a camera that stands still
    // is asked every frame.
    Math::CMatrix4f GetViewMatrix() const;
    // Rebuilds the frustum from the view matrix and the projection.
    void UpdateFrustum() { CalcFrustum(GetViewMatrix()); }

    CTransformation& GetTransformation() { return mTransformation; }
    const CTransformation& GetTransformation() const { return mTransformation; }

    // Bit mask of the layers drawn; bit 31 is the layer every node belongs to.
    unsigned int GetLayerMask() const { return mLayerMask; }
    void SetLayerMask(unsigned int mask) { mLayerMask = mask; }

    CClearData& GetClearData() { return mClearData; }
    const CClearData& GetClearData() const { return mClearData; }
    CViewport& GetViewport() { return mViewport; }
    const CViewport& GetViewport() const { return mViewport; }
    CScissorData& GetScissor() { return mScissor; }
    const CScissorData& GetScissor() const { return mScissor; }
    CStencilData& GetStencil() { return mStencil; }
    const CStencilData& GetStencil() const { return mStencil; }
    CColorMask& GetColorMask() { return mColorMask; }
    const CColorMask& GetColorMask() const { return mColorMask; }
    CFrameBufferHandle& GetFrameBuffer() { return mFrameBuffer; }
    void SetFrameBuffer(const CFrameBufferHandle& handle) { mFrameBuffer = handle; }

private:
    // Translation, rotation and scale, as the view matrix was made from them.
    static constexpr int kViewKey = 10;
    static void ReadViewKey(const CTransformation& transformation, float (&key)[kViewKey]);

    CTransformation mTransformation;
    mutable bool mViewKnown = false;
    mutable float mViewKey[kViewKey] = {};
    mutable Math::CMatrix4f mView;
    unsigned int mLayerMask = 0xFFFFFFFFu;
    CClearData mClearData;
    CViewport mViewport;
    CScissorData mScissor;
    CStencilData mStencil;
    CColorMask mColorMask;
    CFrameBufferHandle mFrameBuffer;
};
