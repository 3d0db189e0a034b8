#pragma once

#include "core/SSpriteTemplateData.h"

class CTextureResource;

// A texture as the engine hands it out (always through SP<CTexture>): a view of one GL texture
// plus the rectangle of a sprite inside it. Many textures may share one resource (every sprite of
// an atlas shares the atlas image). The resource is not owned; the texture manager keeps it alive
// while the manager holds this texture and points the texture at another resource when it reloads.
class CTexture
{
public:
    // Over the whole resource, with the default sprite data.
    explicit CTexture(CTextureResource* resource) : mResource(resource) {}
    CTexture(CTextureResource* resource, const SSpriteTemplateData& data)
        : mResource(resource), mSpriteTemplateData(data)
    {
    }

    CTextureResource* GetResource() const { return mResource; }
    void SetResource(CTextureResource* resource) { mResource = resource; }

    const SSpriteTemplateData& GetSpriteTemplateData() const { return mSpriteTemplateData; }
    void SetSpriteTemplateData(const SSpriteTemplateData& data) { mSpriteTemplateData = data; }

private:
    CTextureResource* mResource;
    SSpriteTemplateData mSpriteTemplateData;
};
