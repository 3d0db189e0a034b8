#pragma once

#include "core/CDynamicAtlas.h"
#include "core/CImage.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CTexture.h"
#include "core/CTextureResource.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/SP.h"
#include "core/SSpriteTemplateData.h"

#include <memory>
#include <span>

class CAtlases;
class CImageLoader;
class COglContext;
class CTexturePrefetcher;
class IFileLocator;

// The one owner of every GL texture. Turns texture names (resource paths, or sprite names inside
// the atlases that the texture properties files list) into shared textures: one GL texture per
// file however many sprites use it. Reads texture properties files ("textures.xml"), picks file
// variants through the locator, merges split alpha images, converts and downscales as the
// properties ask, keeps texture groups that can be unloaded and reloaded, dynamic atlases filled
// at run time, render targets and textures its users fill, and rebuilds all of them after the GL
// context was lost. A file that cannot be loaded gives a magenta placeholder, never a failure.
class CTextureManager
{
public:
    enum ETextureResolution
    {
        // Images are used at their size.
        ETextureResolution_High = 0,
        // High-resolution images are halved where auto downscale is allowed.
        ETextureResolution_Normal = 1,
        // Normal images are halved and high-resolution ones quartered where allowed.
        ETextureResolution_Low = 2
    };

    enum EImageResolution
    {
        // A high-resolution variant: its logical size is half its pixel size.
        EImageResolution_High = 0,
        // Logical size equals pixel size.
        EImageResolution_Normal = 1
    };

    enum ELoadTextureResult
    {
        ELoadTextureResult_Loaded = 0,
        // The image could not be loaded; a placeholder was used.
        ELoadTextureResult_Failed = 1,
        // The dynamic atlas has no room for the image.
        ELoadTextureResult_AtlasFull = 2
    };

    // One loaded file or created texture.
    struct STextureResource
    {
        // The id of the file name; the atlas id for a dynamic atlas's own texture; the sprite id for
        // a dynamic-atlas placeholder; 0 for created textures and render targets.
        CStringId id;
        // The name that was asked for (before locating); empty for created textures, render targets
        // and dynamic atlas textures.
        CString fileName;
        CTextureResource resource;
        // False while its group is unloaded.
        bool loaded = true;
        bool renderTarget = false;
        CStringId groupId;
        // The number of STexture entries that point at this resource.
        int referenceCount = 0;
        // The dynamic atlas this resource belongs to, 0 for none.
        CStringId dynamicAtlasId;
        // A render target or dynamic atlas whose GL texture has no storage yet: it is given before
        // the first drawing or copy into it (PrepareRenderTarget, PrepareDynamicAtlasStorage), so
        // a target or atlas that is never filled takes no memory in the driver. Until then the
        // resource is not loaded, and what shows it is not drawn.
        bool storagePending = false;

        explicit STextureResource(COglContext* context) : resource(context) {}
    };

    // One handed-out texture.
    struct STexture
    {
        STextureResource* resource = nullptr;
        // The id of the requested name; 0 once detached.
        CStringId id;
        // The requested name; empty for created textures; cleared when detached.
        CString name;
        SP<CTexture> texture;
    };

    struct SDynamicAtlas
    {
        SDynamicAtlas(STexture* texture_, const Math::CVector2i& size, int padding)
            : texture(texture_), atlas(size, padding, kDynamicAtlasDefinitions), reference(texture_->texture)
        {
        }

        // The atlas's own texture entry.
        STexture* texture;
        CDynamicAtlas atlas;
        // Keeps the atlas texture held for the atlas's lifetime.
        SP<CTexture> reference;
    };

    // One entry of a texture properties file.
    class CTextureResourceProperties
    {
    public:
        enum EFlag
        {
            EFlag_GenerateMipMaps = 1 << 0,
            EFlag_ConvertToRgb565 = 1 << 1,
            EFlag_ConvertToRgba4444 = 1 << 2,
            EFlag_AllowAutoDownscale = 1 << 3,
            EFlag_PremultipliedAlpha = 1 << 4
        };

        bool Has(EFlag flag) const { return (flags & flag) != 0; }
        void Set(EFlag flag, bool on)
        {
            flags = on ? (flags | flag) : (flags & ~static_cast<unsigned int>(flag));
        }

        CString fileName;
        CStringId groupId;
        EImageResolution resolution = EImageResolution_Normal;
        unsigned int flags = EFlag_AllowAutoDownscale;
    };

    // Atlas files list the sprites of their image; a dynamic atlas keeps room for this many
    // definitions before its map grows.
    static constexpr int kDynamicAtlasDefinitions = 400;
    // Located paths, including the terminating zero.
    static constexpr int kMaxPath = 1024;
    // The longest "filename" of a properties entry that is used.
    static constexpr int kMaxPropertiesFileName = 127;

    // The extension of split-alpha images.
    static const CString ALPHA_FILETYPE;
    // The id of "DefaultTextureGroup", the group of textures whose properties name none.
    static const CStringId mDefaultTextureGroupId;

    // Stores the arguments (none owned; a null locator uses names as paths) and adds the properties
    // file.
    CTextureManager(COglContext* context, const char* propertiesFile, IFileLocator* locator,
                    ETextureResolution resolution, bool convertOpaqueToRgb565);
    ~CTextureManager();

    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // Appends the file to the properties files (null does nothing), loads the atlases it lists
    // and then its texture properties.
    void AddTexturePropertiesFile(const char* name);
    // Reloads the atlases and then the properties of every listed file, in order. Loaded textures
    // keep their pixels until they are reloaded.
    void ReloadTextureProperties();

    // The texture of that file or atlas sprite; a file that cannot be loaded gives a texture on a
    // magenta placeholder (logical size 128 by 128, placeholder flag set). Null names count as "".
    SP<CTexture> LoadTexture(const char* name);
    // Whether the name is one of the game's own images: an atlas sprite or an image file the file
    // locator finds (with no locator, an existing file). Nothing is loaded.
    bool IsPackagedTexture(const char* name) const;
    // Starts decoding, on worker threads, the images these texture names (files or atlas sprites)
    // need, so that LoadTexture later takes the decoded pixels and only uploads them. Names whose
    // image is loaded or already prefetched are skipped; on a one-core machine nothing is prefetched.
    // A prefetched image that cannot be read or decoded gives the same placeholder as a direct load.
    // Returns the batch of this request, which DropPrefetchedTextures takes; a newer batch is
    // decoded before what older ones still wait for.
    unsigned int PrefetchTextures(std::span<const char* const> names);
    // Prefetches every quoted name ending in ".png" or ".jpg" in these resource files (scene files,
    // font lists): the images a load of those files is about to ask for.
    unsigned int PrefetchTexturesNamedIn(std::span<const char* const> files);
    // Frees the prefetched images of the batch that no load took (waiting for those still
    // decoding); called at the end of the loading step that asked, so that nothing stays held.
    // Other batches keep their images.
    void DropPrefetchedTextures(unsigned int batch);
    // Frees every prefetched image nobody took.
    void DropPrefetchedTextures();
    // Prefetched images not yet taken or dropped.
    int GetPrefetchedTextureCount() const;

    // An empty texture that its user fills with SetTextureImageData or SetSubTextureImageData.
    SP<CTexture> CreateTexture(const CStringId& id);
    // A texture of that size without pixels, for frame buffers. Its GL storage is made when it is
    // first drawn into (PrepareRenderTarget); until then it has the logical size but is not loaded.
    SP<CTexture> CreateRenderTarget(const CStringId& id, unsigned int width, unsigned int height);
    // Gives a render target made by CreateRenderTarget its GL storage (an image without pixels of
    // its size) if it has none yet; call before attaching it to a frame buffer. False for a
    // texture that is not such a render target.
    bool PrepareRenderTarget(const SP<CTexture>& texture);

    // Uploads the image into the texture's resource and sets the texture's sprite data to the whole
    // texture of the new logical size.
    void SetTextureImageData(CTexture& texture, const CImage& image, EImageResolution resolution,
                             bool mipmaps, bool allowAutoDownscale, bool premultipliedAlpha);
    // Replaces a region of the texture's pixels, scaled as the image would be for the resolution.
    // A region larger than the image, or an image without pixels, uploads nothing.
    void SetSubTextureImageData(CTexture& texture, const CImage& image, EImageResolution resolution, int x,
                                int y, int width, int height, bool allowAutoDownscale);

    // Nothing when an atlas of that id exists, for id 0, or for a size that is not positive or
    // larger than the largest image; otherwise an empty atlas of that size.
    void CreateDynamicAtlas(const CStringId& id, const Math::CVector2i& size, int padding);
    // Empties the atlas (id 0: every atlas): its sprites are no longer found by name, while holders of
    // old textures keep valid objects.
    void ClearDynamicAtlas(const CStringId& id);
    bool DynamicAtlasExists(const CStringId& id) const;
    // Packs the image file into the atlas (once per name). On failure the texture is a placeholder
    // and the result (if asked for) tells why. Null for an unknown atlas (result failed).
    SP<CTexture> LoadTextureToDynamicAtlas(const char* name, const CStringId& atlasId,
                                           ELoadTextureResult* result);

    // Frees the textures and resources of the group (0: every group) that nothing outside the
    // manager holds; dynamic atlas textures stay.
    void ClearTextureCache(const CStringId& group);
    // Replaces the file textures of the group (0: every group) by a green placeholder until the group
    // is reloaded.
    void UnloadTextureGroup(const CStringId& group);
    void ReloadTextureGroup(const CStringId& group);

    // Recovery from a lost GL context: delete every GL name, create them again once the context is
    // back, then refill every resource and every dynamic-atlas sprite.
    void DestroyTextures();
    void RecreateTextures();
    void ReloadTextureCache();

    // The file name and id of the entry that embeds the resource; null (id untouched) if none does.
    const char* FindFilenameFromTextureResource(const CTextureResource* resource, CStringId& id) const;

    // Read access for inspection.
    const CVector<STextureResource*>& GetTextureResources() const { return mResources; }
    const CVector<STexture*>& GetTextures() const { return mTextures; }
    const CTextureResourceProperties* GetTextureProperties(const CStringId& id) const
    {
        return mProperties.Find(id);
    }
    const CDynamicAtlas* GetDynamicAtlas(const CStringId& id) const;
    const CAtlases* GetAtlases() const { return mAtlases; }
    ETextureResolution GetTextureResolution() const { return mTextureResolution; }

private:
    // The located path of name in out (kMaxPath bytes); the name itself when it is not found.
    void Locate(const char* name, char (&out)[kMaxPath]) const;

    STextureResource* LoadTextureResourceCached(const char* fileName);
    void LoadTextureResource(STextureResource& entry);
    void LoadTexturePropertyFile(const char* name);
    void SetTextureResourceImageData(CTextureResource& resource, const CImage& image,
                                     EImageResolution resolution, bool mipmaps, bool allowAutoDownscale,
                                     bool premultipliedAlpha);
    static void LoadAndMergeAlpha(const char* path, const char* extension, CImageLoader& image,
                                  EImageResolution resolution);
    // The image at path with its split alpha image merged in (resolution as EImageResolution) and
    // converted as conversion says (ConversionOf); what prefetching workers run, and what a load
    // runs for an image not prefetched.
    static std::unique_ptr<CImageLoader> DecodeImage(const char* path, int resolution, int conversion);
    // The pixel conversions a decoded image of that id gets before its upload: the bits of
    // kConvertTo565, kConvertOpaqueTo565 and kConvertTo4444.
    int ConversionOf(const CStringId& id) const;
    static constexpr int kConvertTo565 = 1 << 0;
    static constexpr int kConvertOpaqueTo565 = 1 << 1;
    static constexpr int kConvertTo4444 = 1 << 2;
    // The resolution the file of that id is loaded at from its located path: its properties' own,
    // or high for a high-resolution path.
    EImageResolution ResolutionOf(const CStringId& id, const char* path) const;
    // The file resource (not of a dynamic atlas) of that id, or null.
    STextureResource* FindFileResource(const CStringId& id) const;
    ELoadTextureResult LoadIntoDynamicAtlas(const CStringId& id, const char* path, SDynamicAtlas& atlas,
                                            SSpriteTemplateData& spriteData);
    void ReloadTextureResource(STextureResource& entry);
    void ReloadTexture(STexture& texture);
    void ReloadTextureInDynamicAtlas(STexture& texture);
    void ClearCachedTextureInstances(const CStringId& group, const CStringId& atlasId, bool detach);
    void ClearDynamicAtlasResource(const CStringId& id);
    void UploadClearedDynamicAtlas(SDynamicAtlas& atlas);
    void PrepareDynamicAtlasStorage(SDynamicAtlas& atlas);
    void HideAttachedDynamicAtlasTextures(const CStringId& id);
    STexture* CreateTextureInternal(const CStringId& id, const CStringId& atlasId, bool renderTarget);

    void ClearOneDynamicAtlas(const CStringId& id, SDynamicAtlas& atlas);
    // The entry for the resource with its count incremented, appended to the textures; null when out
    // of memory.
    STexture* AddTexture(STextureResource* resource, const CStringId& id, const char* name,
                         const SSpriteTemplateData& data);
    STextureResource* AddResource(const CStringId& id, const char* fileName, const CStringId& atlasId,
                                  bool renderTarget);
    // The placeholder resource of a sprite that could not be packed into a dynamic atlas.
    STextureResource* FindOrCreateDynamicAtlasPlaceholder(const CStringId& id, const char* fileName,
                                                          const CStringId& atlasId);
    // Moves the entry to another resource, keeping the reference counts and the CTexture in step.
    static void MoveTexture(STexture& texture, STextureResource* resource, const SSpriteTemplateData& data);
    void UploadPlaceholder(CTextureResource& resource, const unsigned char (&rgba)[4], bool mipmaps);
    void UploadUnloadedPlaceholder(CTextureResource& resource);
    int DownscaleFactor(EImageResolution resolution, bool allowAutoDownscale) const;
    bool IsDynamicAtlasTexture(const STexture* texture) const;
    bool IsDynamicAtlasResource(const STextureResource* resource) const;
    SDynamicAtlas* FindDynamicAtlas(const CStringId& id) const;

    COglContext* mContext;
    CAtlases* mAtlases;
    CStringIdHashMap<SDynamicAtlas*> mDynamicAtlases;
    IFileLocator* mLocator;
    CVector<CString> mTexturePropertiesFiles;
    CVector<STextureResource*> mResources;
    CVector<STexture*> mTextures;
    CStringIdHashMap<CTextureResourceProperties> mProperties;
    ETextureResolution mTextureResolution;
    bool mConvertOpaqueToRgb565;
    std::unique_ptr<CTexturePrefetcher> mPrefetcher;
};
