/*
 * Turns asset names into file paths by trying the search folders and extension rules held in
 * mPaths. The constructor fills that list once from the platform, the resolution and the supported
 * texture formats. Locate puts a name through the optional redirect and then through the cached
 * base lookup, which uses the list. A name that fails under the output folder gets a second try
 * without that folder.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVFileLocator.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace Engine::Framework::ZelvaneWrapper
{
ZVFileLocator::ZVFileLocator(EPlatform platform, CTextureManager::ETextureResolution resolution,
                             bool pvrtcSupported, bool etc1Supported, Redirect redirect)
    : CCachedFileLocator(&mPaths), mRedirect(std::move(redirect))
{
    mPaths.AddPath("");
    mPaths.AddPath("res_output/");

    const bool high = resolution == CTextureManager::ETextureResolution_High;
    // Windows gets no ETC1 rules of this kind, whatever etc1Supported says.
    const bool etc1 = etc1Supported && platform != EPlatform_Windows;
    auto favour = [this](const char* extension, std::initializer_list<const char*> replacements)
    {
        for (const char* replacement : replacements)
        {
            mPaths.AddFavouredFileExtension(extension, replacement);
        }
    };
    // The first rule that finds a file wins, so the order below is the order of preference.
    if (platform == EPlatform_Android)
    {
        favour(".mp3", {".ogg"});
    }
    if (pvrtcSupported && high)
    {
        favour(".png", {"_hd.vrz", "_hd.pvr"});
    }
    if (pvrtcSupported)
    {
        // This stands before the _hd.png rule, so a standard PVRTC file beats a high resolution
        // PNG.
        favour(".png", {".vrz", ".pvr"});
    }
    if (etc1 && high)
    {
        favour(".png", {"_hd.pkm", "_hd.pvretc"});
    }
    if (etc1)
    {
        favour(".png", {".pkm", ".pvretc"});
    }
    if (high)
    {
        favour(".png", {"_hd.png"});
        favour(".jpg", {"_hd.jpg"});
        favour(".png", {"_hd_rgb.jpg", "_hd.pvr", "_hd.pkm", "_hd.vrz"});
    }
    // These rules depend on no flag, so a .png name can still end at a .pvr or .pkm file when
    // nothing earlier matched.
    favour(".png", {"_rgb.jpg", ".pvr", ".pkm", ".vrz"});
    favour(".zva", {".zvaz"});
}

bool ZVFileLocator::Locate(const char* name, char* out, unsigned long outSize)
{
    const char* asked = mRedirect ? mRedirect(name) : name;
    if (CCachedFileLocator::Locate(asked, out, outSize))
    {
        return true;
    }
    // A name under the packed output folder is also found where the bundle keeps its own files.
    static constexpr char kOutputFolder[] = "res_output/";
    // sizeof counts the closing null, so the prefix is 12 - 1 = 11 characters and
    // res_output/ui/a.png is retried as ui/a.png.
    constexpr unsigned long prefix = sizeof(kOutputFolder) - 1;
    if (asked != nullptr && std::strncmp(asked, kOutputFolder, prefix) == 0 && asked[prefix] != '\0')
    {
        if (CCachedFileLocator::Locate(asked + prefix, out, outSize))
        {
            return true;
        }
        // Failures name what was asked for.
        CCachedFileLocator::Locate(asked, out, outSize);
    }
    return false;
}
} // namespace Engine::Framework::ZelvaneWrapper
