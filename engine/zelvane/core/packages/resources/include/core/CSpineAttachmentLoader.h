#pragma once

#include "core/CString.h"
#include "core/SSpriteTemplateData.h"
#include "platform/spine/SpineAttachments.h"

class CAtlases;
class CTextureManager;

// Resolves an image file name to the sprite that shows it (normally a sprite of an atlas).
class ISpineSpriteSource
{
public:
    virtual ~ISpineSpriteSource() = default;
    // False when the name is unknown; out is then left as it was.
    virtual bool GetSpriteData(const char* imageName, SSpriteTemplateData& out) = 0;
};

// Sprites by the id of their image name in a set of atlases.
class CAtlasSpineSpriteSource : public ISpineSpriteSource
{
public:
    explicit CAtlasSpineSpriteSource(const CAtlases& atlases) : mAtlases(atlases) {}
    bool GetSpriteData(const char* imageName, SSpriteTemplateData& out) override;

private:
    const CAtlases& mAtlases;
};

// Sprites as the texture manager resolves them (LoadTexture): only the sprite data is used and the
// texture reference is dropped again. An unknown image gives the placeholder's whole-texture sprite.
class CTextureManagerSpineSpriteSource : public ISpineSpriteSource
{
public:
    explicit CTextureManagerSpineSpriteSource(CTextureManager& textures) : mTextures(textures) {}
    bool GetSpriteData(const char* imageName, SSpriteTemplateData& out) override;

private:
    CTextureManager& mTextures;
};

// What the engine's attachment loader resolves images with: the sprite source (not owned) and the
// directory of the Spine model's texture.
struct SSpineAtlasAttachmentLoaderContext
{
    ISpineSpriteSource* mSprites = nullptr;
    CString mImageDirectory;
};

// The runtime's attachment loader over the engine's sprites. Each region, mesh and skinned mesh gets
// the sprite of "<directory>/<path>.png" (the whole texture when the source does not know it);
// bounding boxes are not created.
class SSpineAtlasAttachmentLoader : public spAttachmentLoader
{
public:
    explicit SSpineAtlasAttachmentLoader(SSpineAtlasAttachmentLoaderContext* context) : mContext(context) {}

    spAttachment* NewAttachment(spSkin& skin, spAttachmentType type, const char* name,
                                const char* path) override;

    // The image name for an attachment path: directory, a "/" unless the directory is empty or ends
    // with one, the path and ".png". False when it does not fit the size (256 bytes in the loader).
    static bool MakeImageName(const char* directory, const char* path, char* out, int size);

private:
    SSpineAtlasAttachmentLoaderContext* mContext;
};

// A new loader over the context (not owned; it must outlive the loader); delete disposes of it.
spAttachmentLoader* SSpineAtlasAttachmentLoader_create(SSpineAtlasAttachmentLoaderContext* context);
