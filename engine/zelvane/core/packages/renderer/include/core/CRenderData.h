#pragma once

#include "core/CColorf.h"
#include "core/CMatrix4f.h"
#include "core/CStaticVector.h"

class CLight;

// A scissor rectangle in window pixels.
struct CScissorData
{
    bool mEnabled = false;
    int mLeft = 0;
    int mBottom = 0;
    int mRight = 0;
    int mTop = 0;
};

// The stencil set-up of a draw. The function and the three operations index the renderer's GL
// tables: functions 0 never, 1 less, 2 lequal, 3 greater, 4 gequal, 5 equal, 6 notequal, 7 always;
// operations 0 keep, 1 zero, 2 replace, 3 incr, 4 incr wrap, 5 decr, 6 decr wrap, 7 invert.
struct CStencilData
{
    enum : unsigned int
    {
        FUNCTION_COUNT = 8,
        OPERATION_COUNT = 8
    };

    bool mEnabled = false;
    unsigned int mWriteMask = 0xFFFFFFFFu;
    unsigned int mFunction = 7;
    int mReference = 0;
    unsigned int mCompareMask = 0xFFFFFFFFu;
    unsigned int mStencilFail = 0;
    unsigned int mDepthFail = 0;
    unsigned int mDepthPass = 0;
};

// Which colour channels a draw writes.
struct CColorMask
{
    bool mRed = true;
    bool mGreen = true;
    bool mBlue = true;
    bool mAlpha = true;
};

// What one draw receives besides the mesh and the material. Every pointer is borrowed from the
// caller for the duration of the draw.
struct CRenderData
{
    static constexpr int MAX_LIGHTS = 8;

    const Math::CMatrix4f* mProjectionMatrix = nullptr;
    const Math::CMatrix4f* mViewMatrix = nullptr;
    const Math::CMatrix4f* mModelMatrix = nullptr;
    // Strongest first.
    CStaticVector<CLight*, MAX_LIGHTS> mLights;
    float mTime = 0.0f;
    const CScissorData* mScissor = nullptr;
    const CStencilData* mStencil = nullptr;
    const CColorMask* mColorMask = nullptr;
};

// Which buffers a pass clears and to what.
struct CClearData
{
    bool mClearColor = false;
    bool mClearDepth = false;
    bool mClearStencil = false;
    int mStencilValue = 0;
    unsigned int mStencilMask = 0xFFu;
    CColorf mColor = CColorf::Black;
};
