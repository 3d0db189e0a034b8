#include "core/CTextureResource.h"

#include "core/COglContext.h"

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
    }
}

void CTextureResource::Destroy()
{
    if (mTextureId != 0 && mContext != nullptr)
    {
        mContext->DestroyTexture(mTextureId);
    }
    mTextureId = 0;
    mMemorySize = 0;
    mImageWidth = 1;
    mImageHeight = 1;
    mMipMaps = false;
    mPremultipliedAlpha = false;
    mPlaceholder = false;
}
