/*
 * Loads textures by name, shares their images and carries both through unloading, reloading and
 * loss of the GL context. Two owning lists hold the state: resources stand for one GL image each,
 * textures for what callers receive, and a texture entry adds one to its resource's reference
 * count. A name is looked up among the atlas sprites, then taken as a file, whose pixels come from
 * the prefetcher or are decoded on the spot. Dynamic atlases are created textures into which
 * separate pictures are packed. After a context loss the order is DestroyTextures,
 * RecreateTextures, ReloadTextureCache.
 */
#include "core/CTextureManager.h"

#include "CTexturePrefetcher.h"

#include "core/CAtlasLoader.h"
#include "core/CAtlases.h"
#include "core/CImageLoader.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/COglContext.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/IFileLocator.h"
#include "core/ImageUtil.h"
#include "core/ZvStdLib.h"

#include <filesystem>
#include <new>

const CString CTextureManager::ALPHA_FILETYPE("png");
const CStringId CTextureManager::mDefaultTextureGroupId("DefaultTextureGroup");

namespace
{
// Opaque magenta marks an image that could not be loaded, opaque green a texture whose group is
// unloaded.
constexpr unsigned char kMissingPixel[4] = {255, 0, 255, 255};
constexpr unsigned char kUnloadedPixel[4] = {0, 255, 0, 255};
// The logical size of a texture whose image could not be loaded.
constexpr int kPlaceholderSize = 128;

// Uses names as paths when the manager was given no locator.
class CNameLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        if (name == nullptr || out == nullptr || outSize == 0)
        {
            return false;
        }
        const unsigned long length = static_cast<unsigned long>(zvStrLen(name));
        if (length >= outSize)
        {
            out[0] = 0;
            return false;
        }
        zvMemCpy(out, name, length + 1);
        return true;
    }
};

bool IsEmpty(const CString& text)
{
    return text.GetText() == nullptr || text.GetText()[0] == 0;
}

bool Contains(const char* text, const char* pattern)
{
    return zvStrStr(text, pattern) != nullptr;
}

// "_hd." or "_hd_rgb." in a path marks a high-resolution variant.
bool IsHighResolutionPath(const char* path)
{
    return Contains(path, "_hd.") || Contains(path, "_hd_rgb.");
}

// UV (0, 0)-(1, 1), not rotated, rectangles (0, 0)-(width, height).
SSpriteTemplateData WholeTexture(int width, int height)
{
    SSpriteTemplateData data;
    data.rectangle =
        SSpriteTemplateData::SRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    data.originalRectangle = data.rectangle;
    return data;
}

SSpriteTemplateData WholeTexture(const CTextureResource& resource)
{
    return WholeTexture(resource.GetWidth(), resource.GetHeight());
}

// text[0, prefixLength) + middle + extension into out; false when it does not fit.
bool BuildPath(char (&out)[CTextureManager::kMaxPath], const char* text, int prefixLength, const char* middle,
               const char* extension)
{
    const int middleLength = zvStrLen(middle);
    const int extensionLength = zvStrLen(extension);
    if (prefixLength + middleLength + extensionLength >= CTextureManager::kMaxPath)
    {
        return false;
    }
    zvMemCpy(out, text, static_cast<unsigned long>(prefixLength));
    zvMemCpy(out + prefixLength, middle, static_cast<unsigned long>(middleLength));
    zvMemCpy(out + prefixLength + middleLength, extension, static_cast<unsigned long>(extensionLength));
    out[prefixLength + middleLength + extensionLength] = 0;
    return true;
}

// The nearest integer of a non-negative coordinate computed from UVs.
int RoundCoordinate(float value)
{
    // Float products can end just under a whole number: 63.9999 would be cut to 63, while adding
    // 0.5 first gives 64.
    return value > 0.0f ? static_cast<int>(value + 0.5f) : 0;
}
} // namespace

// The properties file is read in the body, after the members are set, because reading it fills
// mAtlases and mProperties and uses mLocator. The prefetcher gets a static function, so its
// decoding needs no pointer to this object.
CTextureManager::CTextureManager(COglContext* context, const char* propertiesFile, IFileLocator* locator,
                                 ETextureResolution resolution, bool convertOpaqueToRgb565)
    : mContext(context), mAtlases(new (std::nothrow) CAtlases()), mDynamicAtlases(20, true),
      mLocator(locator), mProperties(20, true), mTextureResolution(resolution),
      mConvertOpaqueToRgb565(convertOpaqueToRgb565),
      mPrefetcher(std::make_unique<CTexturePrefetcher>(&CTextureManager::DecodeImage))
{
    AddTexturePropertiesFile(propertiesFile);
}

// The order matters. The prefetcher goes first, before anything else is taken apart; the atlases
// give up their references before the lists are emptied; and textures go before resources because
// they point into them. Callers must let go of their textures earlier, since the resources behind
// them are deleted here.
CTextureManager::~CTextureManager()
{
    mPrefetcher.reset();
    for (const auto& entry : mDynamicAtlases)
    {
        SDynamicAtlas* atlas = entry.value;
        atlas->reference.Reset();
        delete atlas;
    }
    mDynamicAtlases.Clear();
    for (int i = mTextures.GetSize() - 1; i >= 0; --i)
    {
        delete mTextures[i];
    }
    mTextures.Clear();
    for (int i = mResources.GetSize() - 1; i >= 0; --i)
    {
        delete mResources[i];
    }
    mResources.Clear();
    delete mAtlases;
}

void CTextureManager::Locate(const char* name, char (&out)[kMaxPath]) const
{
    CFileUtil::LocateOrKeep(mLocator, name, out, sizeof(out));
}

// ---------------------------------------------------------------------------------------------
// Properties files

void CTextureManager::AddTexturePropertiesFile(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    // The name is stored so that ReloadTextureProperties can read the file again. One file serves
    // two readers: the atlas loader and the reader of texture properties below.
    mTexturePropertiesFiles.PushBack(CString(name));
    CNameLocator names;
    CAtlasesLoader::LoadAtlases(mAtlases, name, mLocator != nullptr ? *mLocator : names);
    LoadTexturePropertyFile(name);
}

// Empties both tables and reads the files again in the order they were added, so that a later file
// still overrides the texture properties of an earlier one. Textures already loaded keep their
// image and settings until they are themselves reloaded.
void CTextureManager::ReloadTextureProperties()
{
    CNameLocator names;
    if (mAtlases != nullptr)
    {
        mAtlases->Clear();
    }
    for (const CString& file : mTexturePropertiesFiles)
    {
        CAtlasesLoader::LoadAtlases(mAtlases, file.GetText(), mLocator != nullptr ? *mLocator : names);
    }
    mProperties.Clear();
    for (const CString& file : mTexturePropertiesFiles)
    {
        LoadTexturePropertyFile(file.GetText());
    }
}

void CTextureManager::LoadTexturePropertyFile(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    char path[kMaxPath];
    if (mLocator != nullptr)
    {
        if (!mLocator->Locate(name, path, sizeof(path)))
        {
            return;
        }
        path[kMaxPath - 1] = 0;
    }
    else
    {
        Locate(name, path);
    }

    const Xml::CXmlFile file(path);
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid() || !root.CompareName("Textures"))
    {
        return;
    }
    for (unsigned int i = 0, count = root.GetNumChildren(); i < count; ++i)
    {
        const Xml::CXmlNode node = root[i];
        if (!node.CompareName("Texture"))
        {
            continue;
        }
        char fileName[kMaxPropertiesFileName + 1];
        node.CopyAttribute("filename", fileName, sizeof(fileName));

        CTextureResourceProperties properties;
        properties.fileName.Set(fileName);
        properties.groupId = node.GetAttributeStringId("groupId", mDefaultTextureGroupId);
        // The file has no say in the resolution: entries start as normal, and ResolutionOf raises
        // it from the path.
        properties.resolution = EImageResolution_Normal;
        properties.flags = 0;
        using P = CTextureResourceProperties;
        properties.Set(P::EFlag_GenerateMipMaps, node.GetAttributeBool("generateMipMaps", false));
        properties.Set(P::EFlag_ConvertToRgb565, node.GetAttributeBool("convertToRgb565", false));
        properties.Set(P::EFlag_ConvertToRgba4444, node.GetAttributeBool("convertToRgba4444", false));
        properties.Set(P::EFlag_AllowAutoDownscale, node.GetAttributeBool("allowAutoDownscale", true));
        properties.Set(P::EFlag_PremultipliedAlpha, node.GetAttributeBool("premultipliedAlpha", false));
        // The key is the id of the file name as written here, and lookups use the id of the
        // requested name, so both spellings must agree. A repeated name replaces the earlier
        // entry.
        mProperties[CStringId(properties.fileName.GetText())] = properties;
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

SP<CTexture> CTextureManager::LoadTexture(const char* name)
{
    if (name == nullptr)
    {
        name = "";
    }
    const CStringId id(name);
    // Entries in dynamic atlases are passed over, so a name packed into an atlas can still be
    // loaded as a texture of its own. A texture made by CreateTexture or CreateRenderTarget with
    // this id is found here too.
    for (const STexture* texture : mTextures)
    {
        if (texture->id == id && texture->resource->dynamicAtlasId.IsEmpty())
        {
            return texture->texture;
        }
    }

    // A sprite's id is the id of its atlas directory + sprite name + ".png", so sprites are asked
    // for as if they were files.
    const CSpriteTemplateDefinition* sprite =
        mAtlases != nullptr ? mAtlases->GetSpriteTemplateDefinition(id) : nullptr;
    // Sprites of one atlas image share its resource, so the image is loaded once however many
    // sprites are asked for. An unreadable image still gives a resource, filled with the
    // placeholder; null means that the entry could not be allocated.
    STextureResource* resource = LoadTextureResourceCached(sprite != nullptr ? sprite->GetImageName() : name);
    if (resource == nullptr)
    {
        return SP<CTexture>();
    }
    const SSpriteTemplateData data =
        sprite != nullptr ? sprite->GetSpriteTemplateData() : WholeTexture(resource->resource);
    STexture* texture = AddTexture(resource, id, name, data);
    return texture != nullptr ? texture->texture : SP<CTexture>();
}

bool CTextureManager::IsPackagedTexture(const char* name) const
{
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    if (mAtlases != nullptr && mAtlases->GetSpriteTemplateDefinition(CStringId(name)) != nullptr)
    {
        return true;
    }
    char path[kMaxPath];
    if (mLocator != nullptr)
    {
        return mLocator->Locate(name, path, sizeof(path));
    }
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

CTextureManager::STextureResource* CTextureManager::FindFileResource(const CStringId& id) const
{
    for (STextureResource* resource : mResources)
    {
        if (resource->id == id && resource->dynamicAtlasId.IsEmpty())
        {
            return resource;
        }
    }
    return nullptr;
}

CTextureManager::STextureResource* CTextureManager::LoadTextureResourceCached(const char* fileName)
{
    const CStringId id(fileName);
    if (STextureResource* found = FindFileResource(id))
    {
        return found;
    }
    // The entry is in the list before its image is loaded, so a file that fails is also cached and
    // is not tried again by later requests. ReloadTextureResource does try it again.
    STextureResource* resource = AddResource(id, fileName, CStringId(), false);
    if (resource != nullptr)
    {
        LoadTextureResource(*resource);
    }
    return resource;
}

// Fills an entry from its file. The settings are looked up in mProperties on each call, so a
// reload picks up changed properties; a texture without properties may be scaled down and has no
// other flag.
void CTextureManager::LoadTextureResource(STextureResource& entry)
{
    EImageResolution resolution = EImageResolution_Normal;
    unsigned int flags = CTextureResourceProperties::EFlag_AllowAutoDownscale;
    if (const CTextureResourceProperties* properties = mProperties.Find(entry.id))
    {
        entry.groupId = properties->groupId;
        resolution = properties->resolution;
        flags = properties->flags;
    }
    const bool mipmaps = (flags & CTextureResourceProperties::EFlag_GenerateMipMaps) != 0;
    const bool allowAutoDownscale = (flags & CTextureResourceProperties::EFlag_AllowAutoDownscale) != 0;

    char path[kMaxPath];
    Locate(entry.fileName.GetText(), path);
    resolution = ResolutionOf(entry.id, path);
    const int conversion = ConversionOf(entry.id);

    // These values must be worked out as in PrefetchTextures, by the same two functions, or an
    // image prepared in advance would not match the request. With null the image is decoded on the
    // calling thread.
    std::unique_ptr<CImageLoader> decoded = mPrefetcher->Take(entry.id, path, resolution, conversion);
    if (decoded == nullptr)
    {
        decoded = DecodeImage(path, resolution, conversion);
    }
    const CImage& image = *decoded->GetImage();
    if (image.mData == nullptr)
    {
        // The upload passes a logical size of 1 x 1, so the placeholder size is set after it.
        // Sprites and layout then work with 128 x 128 instead of a single pixel.
        UploadPlaceholder(entry.resource, kMissingPixel, mipmaps);
        entry.resource.SetSize(kPlaceholderSize, kPlaceholderSize);
        entry.resource.SetPlaceholder(true);
        return;
    }
    SetTextureResourceImageData(entry.resource, image, resolution, mipmaps, allowAutoDownscale,
                                (flags & CTextureResourceProperties::EFlag_PremultipliedAlpha) != 0);
    // The pixels are in GL now; a worker gives their memory back, which takes a while for large
    // images.
    mPrefetcher->Discard(std::move(decoded));
}

int CTextureManager::ConversionOf(const CStringId& id) const
{
    const CTextureResourceProperties* properties = mProperties.Find(id);
    const unsigned int flags = properties != nullptr
                                   ? properties->flags
                                   : static_cast<unsigned int>(CTextureResourceProperties::EFlag_AllowAutoDownscale);
    // The bits are requests; DecodeImage settles which one applies. mConvertOpaqueToRgb565 also
    // covers images without an entry in mProperties.
    int conversion = mConvertOpaqueToRgb565 ? kConvertOpaqueTo565 : 0;
    if ((flags & CTextureResourceProperties::EFlag_ConvertToRgb565) != 0)
    {
        conversion |= kConvertTo565;
    }
    if ((flags & CTextureResourceProperties::EFlag_ConvertToRgba4444) != 0)
    {
        conversion |= kConvertTo4444;
    }
    return conversion;
}

CTextureManager::EImageResolution CTextureManager::ResolutionOf(const CStringId& id, const char* path) const
{
    const CTextureResourceProperties* properties = mProperties.Find(id);
    const EImageResolution own = properties != nullptr ? properties->resolution : EImageResolution_Normal;
    // A path can raise a normal image to high, never lower a high one.
    return own == EImageResolution_Normal && IsHighResolutionPath(path) ? EImageResolution_High : own;
}

// Turns a file into pixels ready for upload. It is handed to the prefetcher as well as called
// directly, and uses nothing of the manager but the constant ALPHA_FILETYPE. A loader comes back
// even on failure; its image then has no data, which callers have to test.
std::unique_ptr<CImageLoader> CTextureManager::DecodeImage(const char* path, int resolution, int conversion)
{
    auto loader = std::make_unique<CImageLoader>(path);
    if (loader->GetImage()->mData == nullptr)
    {
        return loader;
    }
    // Alpha is merged before any conversion: a merged image is RGBA8888, so the test for opaque
    // RGB888 below leaves it alone instead of dropping its alpha.
    LoadAndMergeAlpha(path, ALPHA_FILETYPE.GetText(), *loader, static_cast<EImageResolution>(resolution));
    // RGB565 takes opaque images only; an image it leaves alone stays as decoded.
    CImage& image = *loader->GetImage();
    // 565 takes precedence over 4444, and when the 565 conversion declines, 4444 is not tried.
    if ((conversion & kConvertTo565) != 0 ||
        ((conversion & kConvertOpaqueTo565) != 0 && image.mFormat == CImage::RGB888))
    {
        if (ImageUtil::ConvertToRgb565(image))
        {
            loader->SetImage(image);
        }
    }
    else if ((conversion & kConvertTo4444) != 0 && ImageUtil::ConvertToRgba4444(image))
    {
        loader->SetImage(image);
    }
    return loader;
}

// ---------------------------------------------------------------------------------------------
// Prefetching

unsigned int CTextureManager::PrefetchTextures(std::span<const char* const> names)
{
    // Queues the files behind the given names and returns a batch number, even when nothing was
    // queued, for use with DropPrefetchedTextures. Sprite names are replaced by their image file,
    // so a hundred sprites of one atlas image queue one file.
    const unsigned int batch = mPrefetcher->NewBatch();
    for (const char* name : names)
    {
        if (name == nullptr || name[0] == 0)
        {
            continue;
        }
        const CSpriteTemplateDefinition* sprite =
            mAtlases != nullptr ? mAtlases->GetSpriteTemplateDefinition(CStringId(name)) : nullptr;
        const char* fileName = sprite != nullptr ? sprite->GetImageName() : name;
        const CStringId id(fileName);
        // Skips images that are loaded already or known to the prefetcher, which also covers a
        // file named twice in this call.
        if (FindFileResource(id) != nullptr || mPrefetcher->Contains(id))
        {
            continue;
        }
        // The locator is not shared with the workers: paths are found here.
        char path[kMaxPath];
        Locate(fileName, path);
        mPrefetcher->Add(batch, id, path, ResolutionOf(id, path), ConversionOf(id));
    }
    return batch;
}

namespace
{
bool EndsWithImageEnding(const char* text, unsigned long length)
{
    // The text must be longer than the ending, so ".png" alone is refused, and the comparison is
    // case-sensitive: "a.PNG" is not taken.
    return length > 4 && (zvMemCmp(text + length - 4, ".png", 4) == 0 || zvMemCmp(text + length - 4, ".jpg", 4) == 0);
}

// Whether the quoted text can be a resource name: no markup, spaces or parameters in it.
bool IsPlainName(const char* text, unsigned long length)
{
    for (unsigned long i = 0; i < length; ++i)
    {
        const char c = text[i];
        // The cast keeps bytes above 127, as in UTF-8 names, from turning negative where char is
        // signed and so counting as control characters.
        if (c == '<' || c == '>' || c == '$' || c == '{' || c == '}' || c == '&' ||
            static_cast<unsigned char>(c) <= ' ')
        {
            return false;
        }
    }
    return true;
}

// Appends every text between a pair of double or single quotes of data that names an image.
void CollectImageNames(const unsigned char* data, unsigned int size, CVector<CString>& names)
{
    const char* text = reinterpret_cast<const char*>(data);
    unsigned int i = 0;
    while (i < size)
    {
        const char quote = text[i];
        if (quote != '"' && quote != '\'')
        {
            ++i;
            continue;
        }
        // From an opening quote the scan runs to the same quote character, a line break or the end
        // of the data. In file="ui/a.png" it takes ui/a.png and goes on after the closing quote;
        // an apostrophe left open at the end of its line is dropped and the scan resumes there.
        unsigned int end = i + 1;
        while (end < size && text[end] != quote && text[end] != '\n')
        {
            ++end;
        }
        if (end >= size || text[end] != quote)
        {
            i = end;
            continue;
        }
        const char* value = text + i + 1;
        const unsigned long length = end - i - 1;
        if (length < static_cast<unsigned long>(CTextureManager::kMaxPath) && EndsWithImageEnding(value, length) &&
            IsPlainName(value, length))
        {
            CString name;
            name.Set(value, static_cast<int>(length));
            names.PushBack(name);
        }
        i = end + 1;
    }
}
} // namespace

unsigned int CTextureManager::PrefetchTexturesNamedIn(std::span<const char* const> files)
{
    CVector<CString> names;
    for (const char* file : files)
    {
        if (file == nullptr)
        {
            continue;
        }
        char path[kMaxPath];
        Locate(file, path);
        CFileData data(path, false, false);
        if (data.IsLoaded())
        {
            CollectImageNames(data.GetData(), data.GetSize(), names);
        }
    }
    // The pointers are taken after names is complete, because adding to names may move the strings
    // they point to.
    CVector<const char*> texts;
    for (const CString& name : names)
    {
        texts.PushBack(name.GetText());
    }
    return PrefetchTextures(std::span<const char* const>(texts.begin(), texts.end()));
}

void CTextureManager::DropPrefetchedTextures(unsigned int batch)
{
    mPrefetcher->Drop(batch);
}

void CTextureManager::DropPrefetchedTextures()
{
    mPrefetcher->Drop();
}

int CTextureManager::GetPrefetchedTextureCount() const
{
    return mPrefetcher->GetCount();
}

// Completes an opaque colour image with a separate alpha image whose path follows from the colour
// path. With the extension png, "bird_rgb.jpg" leads to "bird_a.png" at normal resolution; at high
// resolution "bird_hd_rgb.jpg" leads to "bird_hd_a.png" and "bird_rgb_hd.jpg" to "bird_a_hd.png".
// Whenever a step fails, the colour image stays as it is.
void CTextureManager::LoadAndMergeAlpha(const char* path, const char* extension, CImageLoader& loader,
                                        EImageResolution resolution)
{
    const CImage& colour = *loader.GetImage();
    if (path == nullptr || extension == nullptr || colour.mData == nullptr ||
        colour.mFormat != CImage::RGB888)
    {
        return;
    }

    char alphaPath[kMaxPath];
    bool built = false;
    if (resolution == EImageResolution_Normal)
    {
        if (const char* at = zvStrStr(path, "_rgb."))
        {
            built = BuildPath(alphaPath, path, static_cast<int>(at - path), "_a.", extension);
        }
    }
    else if (const char* at = zvStrStr(path, "_hd_rgb."))
    {
        built = BuildPath(alphaPath, path, static_cast<int>(at - path), "_hd_a.", extension);
    }
    else if (const char* at = zvStrStr(path, "_rgb_hd."))
    {
        built = BuildPath(alphaPath, path, static_cast<int>(at - path), "_a_hd.", extension);
    }
    if (!built)
    {
        return;
    }

    CImageLoader alphaLoader(alphaPath);
    const CImage& alpha = *alphaLoader.GetImage();
    // The alpha image must match the colour image pixel for pixel with one byte each; anything else
    // would be read past its end, so the colour image then stays opaque.
    const bool oneBytePerPixel = alpha.mFormat == CImage::A8 || alpha.mFormat == CImage::GREY_SCALE8;
    if (alpha.mData == nullptr || !oneBytePerPixel || alpha.mWidth != colour.mWidth ||
        alpha.mHeight != colour.mHeight)
    {
        return;
    }
    // Widened before multiplying so that the product of two 32-bit sizes cannot wrap.
    const unsigned long long pixels = static_cast<unsigned long long>(colour.mWidth) * colour.mHeight;
    unsigned char* merged = static_cast<unsigned char*>(zvMalloc(static_cast<unsigned long>(pixels * 4)));
    if (merged == nullptr)
    {
        return;
    }
    for (unsigned long long i = 0; i < pixels; ++i)
    {
        merged[i * 4 + 0] = colour.mData[i * 3 + 0];
        merged[i * 4 + 1] = colour.mData[i * 3 + 1];
        merged[i * 4 + 2] = colour.mData[i * 3 + 2];
        merged[i * 4 + 3] = alpha.mData[i];
    }
    // colour refers to the loader's own image, which this call replaces, so it has to come after
    // the last read of the colour pixels. The new buffer goes to the loader and is not freed here.
    loader.SetImage(CImage(merged, colour.mWidth, colour.mHeight, CImage::RGBA8888));
}

// ---------------------------------------------------------------------------------------------
// Uploading

int CTextureManager::DownscaleFactor(EImageResolution resolution, bool allowAutoDownscale) const
{
    // The divisor for each side before upload: 2 for normal and 4 for high images at the low
    // setting, 1 and 2 at the normal setting, 1 otherwise. High images start with twice the pixels
    // per side, so at the first two settings both kinds end at the same density.
    if (!allowAutoDownscale)
    {
        return 1;
    }
    switch (mTextureResolution)
    {
    case ETextureResolution_Low:
        return resolution == EImageResolution_Normal ? 2 : 4;
    case ETextureResolution_Normal:
        return resolution == EImageResolution_High ? 2 : 1;
    default:
        return 1;
    }
}

void CTextureManager::SetTextureResourceImageData(CTextureResource& resource, const CImage& image,
                                                  EImageResolution resolution, bool mipmaps,
                                                  bool allowAutoDownscale, bool premultipliedAlpha)
{
    if (mContext == nullptr)
    {
        return;
    }
    // The logical size is that of a normal image, whatever is uploaded: a high image of 512 x 512
    // counts as 256 x 256, and at the low setting its pixels shrink to 128 x 128. Layout therefore
    // does not depend on mTextureResolution.
    const int divisor = resolution == EImageResolution_High ? 2 : 1;
    const Math::CVector2i size(static_cast<int>(image.mWidth / divisor),
                               static_cast<int>(image.mHeight / divisor));
    const CImage smaller = ImageUtil::DownScaleImage(image, DownscaleFactor(resolution, allowAutoDownscale));
    mContext->SetTextureImageData(resource, smaller.mData != nullptr ? smaller : image, size, mipmaps,
                                  premultipliedAlpha);
    resource.SetHasPixelData(image.mData != nullptr);
    zvFree(smaller.mData);
}

void CTextureManager::UploadPlaceholder(CTextureResource& resource, const unsigned char (&rgba)[4],
                                        bool mipmaps)
{
    unsigned char pixel[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    SetTextureResourceImageData(resource, CImage(pixel, 1, 1, CImage::RGBA8888), EImageResolution_Normal,
                                mipmaps, true, false);
}

void CTextureManager::UploadUnloadedPlaceholder(CTextureResource& resource)
{
    UploadPlaceholder(resource, kUnloadedPixel, resource.HasMipMaps());
    resource.SetPlaceholder(true);
}

void CTextureManager::SetTextureImageData(CTexture& texture, const CImage& image, EImageResolution resolution,
                                          bool mipmaps, bool allowAutoDownscale, bool premultipliedAlpha)
{
    CTextureResource* resource = texture.GetResource();
    if (resource == nullptr)
    {
        return;
    }
    SetTextureResourceImageData(*resource, image, resolution, mipmaps, allowAutoDownscale,
                                premultipliedAlpha);
    texture.SetSpriteTemplateData(WholeTexture(*resource));
}

void CTextureManager::SetSubTextureImageData(CTexture& texture, const CImage& image,
                                             EImageResolution resolution, int x, int y, int width, int height,
                                             bool allowAutoDownscale)
{
    CTextureResource* resource = texture.GetResource();
    // GL reads width x height pixels from the image: a region larger than the image would read past
    // its pixels.
    if (mContext == nullptr || resource == nullptr || image.mData == nullptr || x < 0 || y < 0 || width < 0 ||
        height < 0 || static_cast<unsigned int>(width) > image.mWidth ||
        static_cast<unsigned int>(height) > image.mHeight)
    {
        return;
    }
    // resolution and allowAutoDownscale must be those the texture was uploaded with, so that both
    // are scaled alike.
    const CImage smaller = ImageUtil::DownScaleImage(image, DownscaleFactor(resolution, allowAutoDownscale));
    if (smaller.mData != nullptr && smaller.mWidth > 0)
    {
        // The true factor is read from the widths and applied to the region as well: a picture 256
        // wide scaled to 128 gives 2, so x = 64 becomes 32. The divisions drop remainders, so odd
        // positions are rounded down.
        const int divisor = static_cast<int>(image.mWidth / smaller.mWidth);
        mContext->UpdateTextureImageData(*resource, smaller, x / divisor, y / divisor, width / divisor,
                                         height / divisor);
    }
    else
    {
        mContext->UpdateTextureImageData(*resource, image, x, y, width, height);
    }
    zvFree(smaller.mData);
}

// ---------------------------------------------------------------------------------------------
// Entries

CTextureManager::STextureResource* CTextureManager::AddResource(const CStringId& id, const char* fileName,
                                                                const CStringId& atlasId, bool renderTarget)
{
    STextureResource* resource = new (std::nothrow) STextureResource(mContext);
    if (resource == nullptr)
    {
        return nullptr;
    }
    // The list takes ownership here, so a failed append has to delete the entry at once.
    if (mResources.PushBack(resource) < 0)
    {
        delete resource;
        return nullptr;
    }
    resource->id = id;
    // An empty file name marks an entry that cannot be read back from a file, which the group and
    // reload functions rely on.
    resource->fileName = fileName;
    resource->renderTarget = renderTarget;
    resource->groupId = mDefaultTextureGroupId;
    resource->dynamicAtlasId = atlasId;
    return resource;
}

// Adds an entry that holds one counted pointer to its CTexture, which is why a count of 1 later
// means that no caller uses it. On failure the resource keeps its count, and one left at 0 can go
// with a later ClearTextureCache.
CTextureManager::STexture* CTextureManager::AddTexture(STextureResource* resource, const CStringId& id,
                                                       const char* name, const SSpriteTemplateData& data)
{
    STexture* texture = new (std::nothrow) STexture();
    if (texture == nullptr)
    {
        return nullptr;
    }
    texture->texture = SP<CTexture>(new (std::nothrow) CTexture(&resource->resource, data));
    if (texture->texture.IsNull() || mTextures.PushBack(texture) < 0)
    {
        delete texture;
        return nullptr;
    }
    texture->resource = resource;
    texture->id = id;
    texture->name = name;
    ++resource->referenceCount;
    return texture;
}

// Callers keep the CTexture they have; the resource and mapping behind it change. Both reference
// counts move with it, otherwise ClearTextureCache could delete a resource in use.
void CTextureManager::MoveTexture(STexture& texture, STextureResource* resource,
                                  const SSpriteTemplateData& data)
{
    if (texture.resource != resource)
    {
        --texture.resource->referenceCount;
        ++resource->referenceCount;
        texture.resource = resource;
        texture.texture->SetResource(&resource->resource);
    }
    texture.texture->SetSpriteTemplateData(data);
}

CTextureManager::STexture* CTextureManager::CreateTextureInternal(const CStringId& id,
                                                                  const CStringId& atlasId, bool renderTarget)
{
    // The resource takes the atlas id for its own id, and the texture gets the caller's id. No
    // file name is given, which keeps the entry out of unloading by group.
    STextureResource* resource = AddResource(atlasId, nullptr, atlasId, renderTarget);
    if (resource == nullptr)
    {
        return nullptr;
    }
    return AddTexture(resource, id, nullptr, WholeTexture(resource->resource));
}

SP<CTexture> CTextureManager::CreateTexture(const CStringId& id)
{
    STexture* texture = CreateTextureInternal(id, CStringId(), false);
    return texture != nullptr ? texture->texture : SP<CTexture>();
}

// Records the size but uploads nothing; storage is made by PrepareRenderTarget, which has to run
// before the first drawing. The sprite data is set again because AddTexture built it before the
// resource had this size.
SP<CTexture> CTextureManager::CreateRenderTarget(const CStringId& id, unsigned int width, unsigned int height)
{
    STexture* texture = CreateTextureInternal(id, CStringId(), true);
    if (texture == nullptr)
    {
        return SP<CTexture>();
    }
    CTextureResource& resource = texture->resource->resource;
    resource.SetSize(static_cast<int>(width), static_cast<int>(height));
    resource.SetLoaded(false);
    texture->resource->storagePending = true;
    texture->texture->SetSpriteTemplateData(WholeTexture(resource));
    return texture->texture;
}

// Returns true for any render target of this manager, even when its storage is still pending
// because no GL texture exists yet. The image passed has a size but no data: it asks for storage
// without pixels.
bool CTextureManager::PrepareRenderTarget(const SP<CTexture>& texture)
{
    const CTextureResource* target = texture ? texture->GetResource() : nullptr;
    for (STextureResource* entry : mResources)
    {
        if (&entry->resource != target || !entry->renderTarget)
        {
            continue;
        }
        if (entry->storagePending && entry->resource.GetTextureId() != 0)
        {
            CTextureResource& resource = entry->resource;
            SetTextureResourceImageData(resource,
                                        CImage(nullptr, static_cast<unsigned int>(resource.GetWidth()),
                                               static_cast<unsigned int>(resource.GetHeight()), CImage::RGBA8888),
                                        EImageResolution_Normal, false, true, false);
            entry->storagePending = false;
        }
        return true;
    }
    return false;
}

// An empty string means a known resource without a file, null an unknown resource; id is written
// just for a known one.
const char* CTextureManager::FindFilenameFromTextureResource(const CTextureResource* resource,
                                                             CStringId& id) const
{
    for (const STextureResource* entry : mResources)
    {
        if (&entry->resource == resource)
        {
            id = entry->id;
            return entry->fileName.GetText() != nullptr ? entry->fileName.GetText() : "";
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dynamic atlases

CTextureManager::SDynamicAtlas* CTextureManager::FindDynamicAtlas(const CStringId& id) const
{
    SDynamicAtlas* const* atlas = mDynamicAtlases.Find(id);
    return atlas != nullptr ? *atlas : nullptr;
}

const CDynamicAtlas* CTextureManager::GetDynamicAtlas(const CStringId& id) const
{
    const SDynamicAtlas* atlas = FindDynamicAtlas(id);
    return atlas != nullptr ? &atlas->atlas : nullptr;
}

bool CTextureManager::DynamicAtlasExists(const CStringId& id) const
{
    return FindDynamicAtlas(id) != nullptr;
}

// The texture entry of the atlas itself is meant, not the sprites in it. Clearing skips these
// entries, because the atlas still points to them.
bool CTextureManager::IsDynamicAtlasTexture(const STexture* texture) const
{
    for (const auto& entry : mDynamicAtlases)
    {
        if (entry.value->texture == texture)
        {
            return true;
        }
    }
    return false;
}

bool CTextureManager::IsDynamicAtlasResource(const STextureResource* resource) const
{
    for (const auto& entry : mDynamicAtlases)
    {
        if (entry.value->texture->resource == resource)
        {
            return true;
        }
    }
    return false;
}

void CTextureManager::CreateDynamicAtlas(const CStringId& id, const Math::CVector2i& size, int padding)
{
    // Id 0 marks resources outside every atlas, so no atlas may have it; the atlas image is
    // allocated whole, so its size is bounded like any image's.
    const int maxSize = static_cast<int>(ImageUtil::GetMaxImageSize());
    if (id.IsEmpty() || DynamicAtlasExists(id) || size.x <= 0 || size.y <= 0 || size.x > maxSize ||
        size.y > maxSize)
    {
        return;
    }
    // The atlas's own texture has an empty id, as callers do not ask for it by name, while its
    // resource carries the atlas id that sprites and placeholders are matched by.
    STexture* texture = CreateTextureInternal(CStringId(), id, false);
    if (texture == nullptr)
    {
        return;
    }
    SDynamicAtlas* atlas = new (std::nothrow) SDynamicAtlas(texture, size, padding);
    if (atlas == nullptr)
    {
        return;
    }
    mDynamicAtlases[id] = atlas;
    // Looking the atlas up again shows whether the map could store it; if not, nothing else would
    // own it.
    if (FindDynamicAtlas(id) != atlas)
    {
        delete atlas;
        return;
    }
    ClearOneDynamicAtlas(id, *atlas);
}

void CTextureManager::ClearDynamicAtlas(const CStringId& id)
{
    if (id.IsEmpty())
    {
        for (int i = 0; i < mDynamicAtlases.GetSize(); ++i)
        {
            ClearOneDynamicAtlas(mDynamicAtlases.GetKeyAt(i), *mDynamicAtlases.GetValueAt(i));
        }
        return;
    }
    if (SDynamicAtlas* atlas = FindDynamicAtlas(id))
    {
        ClearOneDynamicAtlas(id, *atlas);
    }
}

// Empties the packing first, then drops the sprite entries no caller holds, blanks the image and
// last forgets the placeholders. Sprites still held keep their CTexture but lose id and name, so a
// new request packs the picture afresh; their old area may be given to another picture.
void CTextureManager::ClearOneDynamicAtlas(const CStringId& id, SDynamicAtlas& atlas)
{
    atlas.atlas.Init();
    ClearCachedTextureInstances(CStringId(), id, true);
    ClearDynamicAtlasResource(id);
    HideAttachedDynamicAtlasTextures(id);
}

// Blanks the image but leaves the packing alone, which lets ReloadTextureCache refill sprites at
// their old places. Without a GL texture there is nothing to blank.
void CTextureManager::ClearDynamicAtlasResource(const CStringId& id)
{
    SDynamicAtlas* atlas = FindDynamicAtlas(id);
    if (atlas == nullptr)
    {
        return;
    }
    STextureResource& entry = *atlas->texture->resource;
    CTextureResource& resource = entry.resource;
    if (resource.GetTextureId() == 0)
    {
        return;
    }
    if (resource.GetMemorySize() == 0)
    {
        // Never filled: the cleared image is uploaded when the first picture goes in.
        const Math::CVector2i& size = atlas->atlas.GetSize();
        resource.SetSize(size.x, size.y);
        resource.SetLoaded(false);
        entry.storagePending = true;
        atlas->texture->texture->SetSpriteTemplateData(WholeTexture(resource));
        return;
    }
    UploadClearedDynamicAtlas(*atlas);
}

// Has to run before a picture is copied in, since a pending atlas has a size but no storage to
// copy into. Once storage exists it does nothing.
void CTextureManager::PrepareDynamicAtlasStorage(SDynamicAtlas& atlas)
{
    STextureResource& entry = *atlas.texture->resource;
    if (entry.storagePending && entry.resource.GetTextureId() != 0)
    {
        UploadClearedDynamicAtlas(atlas);
    }
}

void CTextureManager::UploadClearedDynamicAtlas(SDynamicAtlas& atlas)
{
    STextureResource& entry = *atlas.texture->resource;
    CTextureResource& resource = entry.resource;
    const Math::CVector2i& size = atlas.atlas.GetSize();
    // Four bytes per pixel: 1024 x 1024 needs 4194304 bytes. When they cannot be had, a pending
    // atlas stays pending and the next picture tries again.
    const unsigned long bytes = static_cast<unsigned long>(size.x) * static_cast<unsigned long>(size.y) * 4;
    unsigned char* pixels = static_cast<unsigned char*>(zvMalloc(bytes));
    if (pixels == nullptr)
    {
        return;
    }
    zvMemSet(pixels, 0, bytes);
    // Uploaded with scaling allowed, as the pictures are, so that atlas and pictures shrink by the
    // same factor.
    SetTextureResourceImageData(resource,
                                CImage(pixels, static_cast<unsigned int>(size.x),
                                       static_cast<unsigned int>(size.y), CImage::RGBA8888),
                                EImageResolution_Normal, false, true, false);
    zvFree(pixels);
    resource.SetLoaded(true);
    entry.storagePending = false;
    atlas.texture->texture->SetSpriteTemplateData(WholeTexture(resource));
}

void CTextureManager::HideAttachedDynamicAtlasTextures(const CStringId& id)
{
    // Placeholders of this atlas are forgotten by name, so a later request for them tries again.
    for (STexture* texture : mTextures)
    {
        if (texture->resource->dynamicAtlasId == id && !IsEmpty(texture->resource->fileName))
        {
            texture->id = CStringId();
            texture->name = "";
        }
    }
    for (STextureResource* resource : mResources)
    {
        if (resource->dynamicAtlasId == id && !IsEmpty(resource->fileName))
        {
            resource->id = CStringId();
            resource->fileName = "";
        }
    }
}

CTextureManager::STextureResource*
CTextureManager::FindOrCreateDynamicAtlasPlaceholder(const CStringId& id, const char* fileName,
                                                     const CStringId& atlasId)
{
    // A placeholder has its own small image outside the atlas picture and carries the atlas id for
    // lookup and clearing. Requests for the same id in the same atlas share one.
    for (STextureResource* resource : mResources)
    {
        if (resource->id == id && resource->dynamicAtlasId == atlasId)
        {
            return resource;
        }
    }
    STextureResource* resource = AddResource(id, fileName, atlasId, false);
    if (resource != nullptr)
    {
        UploadPlaceholder(resource->resource, kMissingPixel, false);
        resource->resource.SetSize(kPlaceholderSize, kPlaceholderSize);
        resource->resource.SetPlaceholder(true);
    }
    return resource;
}

// Returns the sprite packed under name, packing it on the first request. A picture that cannot be
// packed still gives a texture, showing the placeholder, and the cause goes to result. That
// texture is cached: a first request can report AtlasFull, while later ones find the placeholder
// and report Failed until the atlas is cleared. An unknown atlas or a null name gives no texture.
SP<CTexture> CTextureManager::LoadTextureToDynamicAtlas(const char* name, const CStringId& atlasId,
                                                        ELoadTextureResult* result)
{
    ELoadTextureResult code = ELoadTextureResult_Failed;
    SDynamicAtlas* atlas = atlasId.IsEmpty() ? nullptr : FindDynamicAtlas(atlasId);
    if (name == nullptr || atlas == nullptr)
    {
        if (result != nullptr)
        {
            *result = code;
        }
        return SP<CTexture>();
    }

    const CStringId id(name);
    for (const STexture* texture : mTextures)
    {
        if (texture->id == id && texture->resource->dynamicAtlasId == atlasId)
        {
            if (result != nullptr)
            {
                *result = texture->resource->resource.IsPlaceholder() ? ELoadTextureResult_Failed
                                                                      : ELoadTextureResult_Loaded;
            }
            return texture->texture;
        }
    }

    char path[kMaxPath];
    Locate(name, path);
    SSpriteTemplateData data;
    if (const CSpriteTemplateDefinition* definition = atlas->atlas.GetSpriteTemplateDefinition(id))
    {
        data = definition->GetSpriteTemplateData();
        code = ELoadTextureResult_Loaded;
    }
    else
    {
        code = LoadIntoDynamicAtlas(id, path, *atlas, data);
    }
    if (result != nullptr)
    {
        *result = code;
    }

    STexture* texture = nullptr;
    if (code == ELoadTextureResult_Loaded)
    {
        texture = AddTexture(atlas->texture->resource, id, name, data);
    }
    else if (STextureResource* placeholder = FindOrCreateDynamicAtlasPlaceholder(id, name, atlasId))
    {
        texture = AddTexture(placeholder, id, path, SSpriteTemplateData());
    }
    return texture != nullptr ? texture->texture : SP<CTexture>();
}

// Decodes, merges alpha and converts before asking for space, so a picture that cannot be used
// takes none. spriteData is written once a place is found, and the sprite is entered into the
// packing last, after the upload.
CTextureManager::ELoadTextureResult CTextureManager::LoadIntoDynamicAtlas(const CStringId& id,
                                                                          const char* path,
                                                                          SDynamicAtlas& atlas,
                                                                          SSpriteTemplateData& spriteData)
{
    CImageLoader loader(path);
    CImage& image = *loader.GetImage();
    if (image.mData == nullptr)
    {
        return ELoadTextureResult_Failed;
    }
    const EImageResolution resolution =
        IsHighResolutionPath(path) ? EImageResolution_High : EImageResolution_Normal;
    LoadAndMergeAlpha(path, "png", loader, resolution);
    if (ImageUtil::ConvertToRgba8888(image))
    {
        loader.SetImage(image);
    }
    // The atlas texture is RGBA8888: other pixels (compressed, 16-bit) cannot be copied into it.
    if (image.mFormat != CImage::RGBA8888)
    {
        return ELoadTextureResult_Failed;
    }

    const CDynamicAtlas::SRectangle area = atlas.atlas.GetFreeArea(
        Math::CVector2i(static_cast<int>(image.mWidth), static_cast<int>(image.mHeight)));
    const int width = area.GetWidth();
    const int height = area.GetHeight();
    // GetFreeArea answers with an area of another size when the picture does not fit, so a
    // comparison shows a full atlas.
    if (static_cast<unsigned int>(width) != image.mWidth ||
        static_cast<unsigned int>(height) != image.mHeight)
    {
        return ELoadTextureResult_AtlasFull;
    }

    STexture& atlasTexture = *atlas.texture;
    const CTextureResource& resource = atlasTexture.resource->resource;
    const SSpriteTemplateData::SRectangle pixels(
        static_cast<float>(area.min.x), static_cast<float>(area.min.y), static_cast<float>(area.max.x),
        static_cast<float>(area.max.y));
    const SSpriteTemplateData::SRectangle rectangle(0.0f, 0.0f, static_cast<float>(width),
                                                    static_cast<float>(height));
    spriteData = SSpriteTemplateData(Math::CVector2i(resource.GetWidth(), resource.GetHeight()), pixels,
                                     rectangle, rectangle, ETextureFlip_None, false);
    // Scaled like the atlas texture itself (a normal image), so that pixels land where the sprite
    // data points whatever the image's own resolution.
    PrepareDynamicAtlasStorage(atlas);
    SetSubTextureImageData(*atlasTexture.texture, image, EImageResolution_Normal, area.min.x, area.min.y,
                           width, height, true);
    atlas.atlas.AddSpriteTemplateDefinition(id, CSpriteTemplateDefinition(path, spriteData));
    return ELoadTextureResult_Loaded;
}

// ---------------------------------------------------------------------------------------------
// Freeing

void CTextureManager::ClearCachedTextureInstances(const CStringId& group, const CStringId& atlasId,
                                                  bool detach)
{
    // Deletes the matching texture entries no caller holds; going backwards, a removal does not
    // shift entries still to be visited.
    for (int i = mTextures.GetSize() - 1; i >= 0; --i)
    {
        STexture* texture = mTextures[i];
        const STextureResource& resource = *texture->resource;
        // For an empty atlas id this is any texture outside the atlases; otherwise it is a packed
        // sprite, whose resource has no file name while the sprite has a name. Placeholders of the
        // atlas fall in neither case until they are hidden.
        const bool inAtlas = resource.dynamicAtlasId == atlasId &&
                             (atlasId.IsEmpty() || (IsEmpty(resource.fileName) && !IsEmpty(texture->name)));
        // An entry stripped of id and name by an earlier clear, along with its placeholder
        // resource, so that it can go once its last user has let go.
        const bool orphan = texture->id.IsEmpty() && IsEmpty(texture->name) && IsEmpty(resource.fileName) &&
                            resource.id.IsEmpty() && resource.dynamicAtlasId == atlasId;
        if ((!inAtlas && !orphan) || IsDynamicAtlasTexture(texture))
        {
            continue;
        }
        // A count of 1 is the entry's own pointer. With detach, atlas entries still in use are
        // kept but can no longer be found by name.
        if ((group.IsEmpty() || group == resource.groupId) && texture->texture.GetReferenceCount() <= 1)
        {
            mTextures.RemoveAt(i);
            --texture->resource->referenceCount;
            delete texture;
        }
        else if (detach && !atlasId.IsEmpty())
        {
            texture->id = CStringId();
            texture->name = "";
        }
    }
}

void CTextureManager::ClearTextureCache(const CStringId& group)
{
    // Textures go first, since each removal lowers a resource's count, and the loop below deletes
    // resources whose count has reached 0.
    ClearCachedTextureInstances(group, CStringId(), false);
    for (int i = mResources.GetSize() - 1; i >= 0; --i)
    {
        STextureResource* resource = mResources[i];
        if ((group.IsEmpty() || group == resource->groupId) && resource->referenceCount == 0 &&
            !IsDynamicAtlasResource(resource))
        {
            // The last entry fills the gap. Going from the end, that entry has been examined
            // already, so none is skipped, but the order of the list changes.
            mResources[i] = mResources.Back();
            mResources.PopBack();
            delete resource;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Groups

void CTextureManager::UnloadTextureGroup(const CStringId& group)
{
    for (STextureResource* resource : mResources)
    {
        // Only file textures: reloading brings back nothing else, so created textures, render
        // targets and atlas textures keep their pixels.
        if ((!group.IsEmpty() && group != resource->groupId) || IsEmpty(resource->fileName))
        {
            continue;
        }
        // loaded is kept apart from the pixels: it makes ReloadTextureResource put the green
        // placeholder back after a context loss instead of reading the file.
        resource->loaded = false;
        resource->resource.SetLoaded(false);
        if (resource->resource.GetTextureId() != 0)
        {
            UploadUnloadedPlaceholder(resource->resource);
        }
    }
}

// Reads the matching files again even when their group was not unloaded; entries without a GL
// texture are left as they are.
void CTextureManager::ReloadTextureGroup(const CStringId& group)
{
    for (STextureResource* resource : mResources)
    {
        if ((group.IsEmpty() || group == resource->groupId) && !IsEmpty(resource->fileName) &&
            resource->resource.GetTextureId() != 0)
        {
            // Set before the reload, because ReloadTextureResource reads the file just for entries
            // marked as loaded.
            resource->loaded = true;
            resource->resource.SetLoaded(true);
            ReloadTextureResource(*resource);
        }
    }
}

// Restores one resource by its kind. A render target gets storage of its size back but not its
// content, an unloaded file gets the placeholder, and a created texture without a file is left
// alone, since nothing here can supply its pixels.
void CTextureManager::ReloadTextureResource(STextureResource& entry)
{
    CTextureResource& resource = entry.resource;
    if (resource.GetTextureId() == 0)
    {
        return;
    }
    if (entry.renderTarget)
    {
        if (mContext != nullptr && !entry.storagePending)
        {
            const CImage empty(nullptr, static_cast<unsigned int>(resource.GetWidth()),
                               static_cast<unsigned int>(resource.GetHeight()), CImage::RGBA8888);
            mContext->SetTextureImageData(
                resource, empty, Math::CVector2i(resource.GetWidth(), resource.GetHeight()), false, false);
            resource.SetHasPixelData(false);
        }
    }
    else if (!IsEmpty(entry.fileName))
    {
        if (entry.loaded)
        {
            LoadTextureResource(entry);
        }
        else
        {
            UploadUnloadedPlaceholder(resource);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Context loss

void CTextureManager::DestroyTextures()
{
    for (STextureResource* resource : mResources)
    {
        resource->resource.Destroy();
    }
}

void CTextureManager::RecreateTextures()
{
    for (STextureResource* resource : mResources)
    {
        // Id 0 means no GL texture, so resources that have one are not created twice. The new
        // textures have no pixels until ReloadTextureCache runs.
        if (resource->resource.GetTextureId() == 0)
        {
            resource->resource.Create();
        }
    }
}

// Refills images in three steps that build on each other: atlas images are blanked, resources read
// their files, and textures are matched to their resources last, when atlas sprites are copied
// back into the blank images.
void CTextureManager::ReloadTextureCache()
{
    // The packing of every atlas is kept: its sprites are refilled from their files below.
    for (int i = 0; i < mDynamicAtlases.GetSize(); ++i)
    {
        ClearDynamicAtlasResource(mDynamicAtlases.GetKeyAt(i));
    }
    // By index: reloading may append resources.
    for (int i = 0; i < mResources.GetSize(); ++i)
    {
        if (mResources[i]->resource.GetTextureId() != 0)
        {
            ReloadTextureResource(*mResources[i]);
        }
    }
    for (int i = 0; i < mTextures.GetSize(); ++i)
    {
        ReloadTexture(*mTextures[i]);
    }
}

void CTextureManager::ReloadTexture(STexture& texture)
{
    // No name means a created texture, an atlas's own texture or a detached sprite; nothing tells
    // where to load these from.
    if (IsEmpty(texture.name))
    {
        return;
    }
    if (!texture.resource->dynamicAtlasId.IsEmpty())
    {
        ReloadTextureInDynamicAtlas(texture);
        return;
    }
    // The name is looked up afresh, so after ReloadTextureProperties a sprite can move to another
    // atlas image, or a plain file can become a sprite.
    const CSpriteTemplateDefinition* sprite =
        mAtlases != nullptr ? mAtlases->GetSpriteTemplateDefinition(texture.id) : nullptr;
    STextureResource* resource =
        LoadTextureResourceCached(sprite != nullptr ? sprite->GetImageName() : texture.name.GetText());
    if (resource == nullptr)
    {
        return;
    }
    MoveTexture(texture, resource,
                sprite != nullptr ? sprite->GetSpriteTemplateData() : WholeTexture(resource->resource));
}

// Copies a sprite's file back to the place the packing has for it, without asking for new space. A
// file that is gone or has changed its size would not fit the stored place, so the texture moves
// to a placeholder.
void CTextureManager::ReloadTextureInDynamicAtlas(STexture& texture)
{
    const CStringId atlasId = texture.resource->dynamicAtlasId;
    SDynamicAtlas* atlas = FindDynamicAtlas(atlasId);
    if (atlas == nullptr)
    {
        return;
    }
    char path[kMaxPath];
    Locate(texture.name.GetText(), path);

    const CSpriteTemplateDefinition* definition = atlas->atlas.GetSpriteTemplateDefinition(texture.id);
    if (definition != nullptr)
    {
        CImageLoader loader(path);
        CImage& image = *loader.GetImage();
        const SSpriteTemplateData& data = definition->GetSpriteTemplateData();
        // The size is compared before the costly merge and conversion, and again with the format
        // afterwards, when the image may have been replaced.
        if (image.mData != nullptr && static_cast<float>(image.mWidth) == data.rectangle.GetWidth() &&
            static_cast<float>(image.mHeight) == data.rectangle.GetHeight())
        {
            LoadAndMergeAlpha(path, "png", loader,
                              IsHighResolutionPath(path) ? EImageResolution_High : EImageResolution_Normal);
            if (ImageUtil::ConvertToRgba8888(image))
            {
                loader.SetImage(image);
            }
        }
        if (image.mData != nullptr && image.mFormat == CImage::RGBA8888 &&
            static_cast<float>(image.mWidth) == data.rectangle.GetWidth() &&
            static_cast<float>(image.mHeight) == data.rectangle.GetHeight())
        {
            const CTextureResource& resource = atlas->texture->resource->resource;
            const float w = static_cast<float>(resource.GetWidth());
            const float h = static_cast<float>(resource.GetHeight());
            // The place is computed back from the UVs and the atlas size: u0 = 0.125 in an atlas
            // 1024 wide gives x = 128, and u1 = 0.1875 gives 192, hence a width of 64. The edges
            // are rounded before they are subtracted, so the width is a whole number.
            const int x = RoundCoordinate(data.u0 * w);
            const int y = RoundCoordinate(data.v0 * h);
            PrepareDynamicAtlasStorage(*atlas);
            SetSubTextureImageData(*atlas->texture->texture, image, EImageResolution_Normal, x, y,
                                   RoundCoordinate(data.u1 * w) - x, RoundCoordinate(data.v1 * h) - y, true);
            return;
        }
    }
    STextureResource* placeholder =
        FindOrCreateDynamicAtlasPlaceholder(texture.id, texture.name.GetText(), atlasId);
    if (placeholder != nullptr)
    {
        MoveTexture(texture, placeholder, WholeTexture(placeholder->resource));
    }
}
