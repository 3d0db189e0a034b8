/*
 * Pairs an image name, held in a fixed buffer, with the sprite data that says which part of the
 * image to draw.
 */
#include "core/CSpriteTemplateDefinition.h"

#include "core/ZvStdLib.h"

CSpriteTemplateDefinition::CSpriteTemplateDefinition(const char* imageName, const SSpriteTemplateData& data)
    : mData(data)
{
    SetImageName(imageName);
}

// For a rotated sprite the pixel rectangle is measured as it lies in the texture, so the upright
// size swaps its sides: a 64 x 32 region becomes a 32 x 64 sprite.
CSpriteTemplateDefinition CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
    const char* imageName, const Math::CVector2i& textureSize,
    const SSpriteTemplateData::SRectangle& pixelRectangle,
    const SSpriteTemplateData::SRectangle& originalRectangle, ETextureFlip flip, bool rotated)
{
    float width = pixelRectangle.GetWidth();
    float height = pixelRectangle.GetHeight();
    if (rotated)
    {
        float swap = width;
        width = height;
        height = swap;
    }
    const SSpriteTemplateData::SRectangle rectangle(0.0f, 0.0f, width, height);
    return CSpriteTemplateDefinition(imageName, SSpriteTemplateData(textureSize, pixelRectangle, rectangle,
                                                                    originalRectangle, flip, rotated));
}

// Longer names are cut at MAX_NAME_LENGTH, and null gives an empty name.
void CSpriteTemplateDefinition::SetImageName(const char* name)
{
    int length = 0;
    if (name != nullptr)
    {
        while (length < MAX_NAME_LENGTH && name[length] != 0)
        {
            ++length;
        }
        zvMemCpy(mImageName, name, static_cast<unsigned long>(length));
    }
    mImageName[length] = 0;
}
