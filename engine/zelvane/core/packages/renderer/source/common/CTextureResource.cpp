/*
 * Holds one GL texture name with its sizes, flags and the four sampling parameters last set on it.
 * The record lets SetParameters skip calls that would change nothing, so it is forgotten whenever
 * the name changes.
 */
#include "core/CTextureResource.h"

#include "core/COglContext.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"

CTextureResource::CTextureResource(COglContext* context) : mContext(context)
{
    Create();
}

CTextureResource::~CTextureResource()
{
    if (mTextureId != 0 && mContext != nullptr)
    {
        mContext->DestroyTexture(mTextureId);
    }
}

void CTextureResource::Create()
{
    if (mTextureId == 0 && mContext != nullptr)
    {
        mTextureId = mContext->CreateTexture();
        InvalidateParameters();
    }
}

void CTextureResource::Destroy()
{
    if (mTextureId != 0 && mContext != nullptr)
    {
        mContext->DestroyTexture(mTextureId);
    }
    // The fields are reset even without a context; the name of 0 is what lets Create make a
    // texture again.
    mTextureId = 0;
    mMemorySize = 0;
    mImageWidth = 1;
    mImageHeight = 1;
    mMipMaps = false;
    mPremultipliedAlpha = false;
    mPlaceholder = false;
    InvalidateParameters();
}

// The texture must already be bound to GL_TEXTURE_2D on the active unit, because GL writes to
// whatever is bound there.
ZV_HOT void CTextureResource::SetParameters(int minFilter, int magFilter, int wrapS, int wrapT)
{
    static constexpr GLenum kNames[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                         GL_TEXTURE_WRAP_T};
    const int values[4] = {minFilter, magFilter, wrapS, wrapT};
    for (int i = 0; i < 4; ++i)
    {
        if (mParameters[i] != values[i])
        {
            zglTexParameteri(GL_TEXTURE_2D, kNames[i], values[i]);
            mParameters[i] = values[i];
        }
    }
}

void CTextureResource::InvalidateParameters()
{
    for (int& value : mParameters)
    {
        // 0 is not a legal value for any of the four parameters, so the next legal value differs
        // and reaches GL.
        value = 0;
    }
}
