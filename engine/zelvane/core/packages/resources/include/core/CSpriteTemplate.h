#pragma once

#include "core/CTexture.h"
#include "core/SP.h"
#include "core/SSpriteTemplateData.h"

// A sprite ready to be built into a mesh: the texture that shows it (may be empty) and where in
// that texture it lies, with the rectangle it occupies and its untrimmed frame.
class CSpriteTemplate
{
public:
    CSpriteTemplate() = default;
    CSpriteTemplate(const SP<CTexture>& texture, const SSpriteTemplateData& data)
        : mTexture(texture), mData(data)
    {
    }

    const SP<CTexture>& GetTexture() const { return mTexture; }
    const SSpriteTemplateData& GetSpriteTemplateData() const { return mData; }
    SSpriteTemplateData& GetSpriteTemplateData() { return mData; }

private:
    SP<CTexture> mTexture;
    SSpriteTemplateData mData;
};
