#pragma once

class CTextureResource;

// A texture as materials and frame buffers hold it (always through SP<CTexture>): a view of one
// GL texture, which many textures may share (every sprite of an atlas shares the atlas image).
// The resource is not owned.
class CTexture
{
public:
    explicit CTexture(CTextureResource* resource) : mResource(resource) {}

    CTextureResource* GetResource() const { return mResource; }

private:
    CTextureResource* mResource;
};
