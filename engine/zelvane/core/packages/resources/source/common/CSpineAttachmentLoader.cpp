#include "core/CSpineAttachmentLoader.h"

#include "core/CAtlases.h"
#include "core/CStringId.h"
#include "core/CTexture.h"
#include "core/CTextureManager.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"
#include "platform/spine/SpineAttachments.h"

#include <new>

bool CAtlasSpineSpriteSource::GetSpriteData(const char* imageName, SSpriteTemplateData& out)
{
    if (imageName == nullptr)
    {
        return false;
    }
    const CSpriteTemplateDefinition* definition = mAtlases.GetSpriteTemplateDefinition(CStringId(imageName));
    if (definition == nullptr)
    {
        return false;
    }
    out = definition->GetSpriteTemplateData();
    return true;
}

bool CTextureManagerSpineSpriteSource::GetSpriteData(const char* imageName, SSpriteTemplateData& out)
{
    SP<CTexture> texture = mTextures.LoadTexture(imageName);
    if (!texture)
    {
        return false;
    }
    out = texture->GetSpriteTemplateData();
    return true;
}

bool SSpineAtlasAttachmentLoader::MakeImageName(const char* directory, const char* path, char* out, int size)
{
    if (out == nullptr || size <= 0 || path == nullptr)
    {
        return false;
    }
    if (directory == nullptr)
    {
        directory = "";
    }
    const int length = zvStrLen(directory);
    const char* separator = length > 0 && directory[length - 1] != '/' ? "/" : "";
    const int written =
        GetSnprintf()(out, static_cast<unsigned long>(size), "%s%s%s.png", directory, separator, path);
    zvNullTerminateSnprintf(written, size, out);
    return written >= 0 && written < size;
}

spAttachment* SSpineAtlasAttachmentLoader::NewAttachment(spSkin&, spAttachmentType type, const char* name,
                                                         const char* path)
{
    if (type == SP_ATTACHMENT_BOUNDING_BOX || mContext == nullptr)
    {
        return nullptr;
    }
    char imageName[256];
    if (!MakeImageName(mContext->mImageDirectory.GetText(), path, imageName, sizeof(imageName)))
    {
        return nullptr;
    }
    // An image the source does not know shows the whole texture, as a placeholder texture would.
    SSpriteTemplateData sprite;
    if (mContext->mSprites != nullptr)
    {
        mContext->mSprites->GetSpriteData(imageName, sprite);
    }
    spRegionUVs region;
    region.rotate = sprite.rotated;
    region.u = sprite.rotated ? sprite.u1 : sprite.u0;
    region.v = sprite.rotated ? sprite.v1 : sprite.v0;
    region.u2 = sprite.rotated ? sprite.u0 : sprite.u1;
    region.v2 = sprite.rotated ? sprite.v0 : sprite.v1;

    switch (type)
    {
    case SP_ATTACHMENT_REGION:
    {
        spRegionAttachment* attachment = new (std::nothrow) spRegionAttachment(name);
        if (attachment == nullptr)
        {
            return nullptr;
        }
        attachment->SetUVs(region.u, region.v, region.u2, region.v2, region.rotate);
        const float w = sprite.rectangle.GetWidth();
        const float h = sprite.rectangle.GetHeight();
        const float ox = sprite.originalRectangle.min.x;
        const float oy = sprite.originalRectangle.min.y;
        const float ow = sprite.originalRectangle.GetWidth();
        const float oh = sprite.originalRectangle.GetHeight();
        // The region lies within the untrimmed image; a turned image swaps the axes.
        float values[6];
        if (!sprite.rotated)
        {
            const float upright[6] = {ox, oh - h - oy, w, h, ow, oh};
            zvMemCpy(values, upright, sizeof(values));
        }
        else
        {
            const float turned[6] = {oy, ow - w - ox, h, w, oh, ow};
            zvMemCpy(values, turned, sizeof(values));
        }
        int* targets[6] = {&attachment->mRegionOffsetX,       &attachment->mRegionOffsetY,
                           &attachment->mRegionWidth,         &attachment->mRegionHeight,
                           &attachment->mRegionOriginalWidth, &attachment->mRegionOriginalHeight};
        for (int i = 0; i < 6; ++i)
        {
            // Truncated towards zero; values beyond any image size (or not numbers) count as 0.
            const float value = values[i];
            *targets[i] = value > -1.0e9f && value < 1.0e9f ? static_cast<int>(value) : 0;
        }
        return attachment;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_SKINNED_MESH:
    {
        spMeshBase* attachment = nullptr;
        if (type == SP_ATTACHMENT_MESH)
        {
            attachment = new (std::nothrow) spMeshAttachment(name);
        }
        else
        {
            attachment = new (std::nothrow) spSkinnedMeshAttachment(name);
        }
        if (attachment != nullptr)
        {
            attachment->mRegion = region;
        }
        return attachment;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        break;
    }
    return nullptr;
}

spAttachmentLoader* SSpineAtlasAttachmentLoader_create(SSpineAtlasAttachmentLoaderContext* context)
{
    return new (std::nothrow) SSpineAtlasAttachmentLoader(context);
}
