#pragma once

#include "core/SSpriteTemplateData.h"

// A sprite and the path of the image file that holds it.
class CSpriteTemplateDefinition
{
public:
    static constexpr int MAX_NAME_LENGTH = 1023;

    CSpriteTemplateDefinition() { mImageName[0] = 0; }
    CSpriteTemplateDefinition(const char* imageName, const SSpriteTemplateData& data);

    // A definition for imageName (at most MAX_NAME_LENGTH characters are kept) over the pixel rectangle
    // of a texture of textureSize: the rectangle is (0, 0)-(w, h) of the pixel rectangle's size, w and h
    // exchanged for a rotated sprite; the original rectangle is stored as given.
    static CSpriteTemplateDefinition
    CreateTemplateWithOriginalSize(const char* imageName, const Math::CVector2i& textureSize,
                                   const SSpriteTemplateData::SRectangle& pixelRectangle,
                                   const SSpriteTemplateData::SRectangle& originalRectangle,
                                   ETextureFlip flip, bool rotated);

    // Copies at most MAX_NAME_LENGTH characters of name (null gives "").
    void SetImageName(const char* name);
    const char* GetImageName() const { return mImageName; }

    SSpriteTemplateData& GetSpriteTemplateData() { return mData; }
    const SSpriteTemplateData& GetSpriteTemplateData() const { return mData; }

private:
    char mImageName[MAX_NAME_LENGTH + 1];
    SSpriteTemplateData mData;
};
