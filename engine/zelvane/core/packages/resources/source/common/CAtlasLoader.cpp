/*
 * Turns texture atlas descriptions in XML into sprite definitions stored by hashed id. LoadAtlases
 * reads a list of textures and calls LoadAtlas for each; that derives the descriptor's path from
 * the image name, and LoadAtlasFromDocument builds one atlas from the parsed document. The
 * directory part of the image name is carried along, because it prefixes both the image path and
 * every sprite id. A finished atlas is handed over to CAtlases, which owns it.
 */
#include "core/CAtlasLoader.h"

#include "core/CFnv.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/ZvStdLib.h"

#include <new>

namespace
{
// Taken from the longest name a sprite definition allows plus the terminator, so an image path
// that fits in CPathBuilder is also within that limit.
constexpr int kPathSize = CSpriteTemplateDefinition::MAX_NAME_LENGTH + 1;

// A path assembled from pieces in a fixed buffer; once a piece does not fit, the path is marked
// too long and stays so.
class CPathBuilder
{
public:
    CPathBuilder() { mText[0] = 0; }

    void Append(const char* text, int length)
    {
        if (text == nullptr || length <= 0 || !mFits)
        {
            return;
        }
        // One byte stays reserved for the terminator. Comparing against the space left, instead of
        // adding the lengths, keeps a very large length from overflowing.
        if (length > kPathSize - 1 - mLength)
        {
            mFits = false;
            return;
        }
        zvMemCpy(mText + mLength, text, static_cast<unsigned long>(length));
        mLength += length;
        mText[mLength] = 0;
    }
    void Append(const char* text) { Append(text, text != nullptr ? zvStrLen(text) : 0); }

    bool Fits() const { return mFits; }
    const char* GetText() const { return mText; }

private:
    char mText[kPathSize];
    int mLength = 0;
    bool mFits = true;
};

// The id of directory + name + ".png", leaving the ".png" off a name of at least 5 characters that
// already ends in it. Hashed piecewise, so no length limit applies to the name.
CStringId SpriteId(const char* directory, const char* name, unsigned int nameLength)
{
    unsigned int hash = CFnv::CalculateFNV(directory, static_cast<unsigned int>(zvStrLen(directory)));
    hash = CFnv::CalculateFNV(hash, name, nameLength);
    // "a.png" has 5 characters and is hashed as it is, while "a" gets ".png" added. A bare ".png"
    // has only 4, so it counts as a name without extension. The length test also comes first so
    // that a null name with length 0 is never read.
    const bool hasExtension = nameLength >= 5 && zvMemCmp(name + nameLength - 4, ".png", 4) == 0;
    if (!hasExtension)
    {
        hash = CFnv::CalculateFNV(hash, ".png", 4);
    }
    // The closing zero byte goes into the hash as well, as if the joined string were hashed
    // together with its terminator.
    return CStringId(CFnv::HashByte(hash, 0));
}

float ReadFloatOfInt(const Xml::CXmlNode& node, const char* attribute)
{
    return static_cast<float>(node.GetAttributeInt(attribute, 0));
}
} // namespace

bool CAtlasLoader::LoadAtlasFromDocument(CAtlases* atlases, const Xml::CXmlDocument& document,
                                         const char* directory)
{
    if (atlases == nullptr)
    {
        return false;
    }
    if (directory == nullptr)
    {
        directory = "";
    }
    const Xml::CXmlNode root(document);
    if (!root.IsValid() || !root.CompareName("TextureAtlas"))
    {
        return false;
    }

    unsigned int imagePathLength = 0;
    const char* imagePath = root.GetAttribute("imagePath", imagePathLength);
    CPathBuilder image;
    image.Append(directory);
    image.Append(imagePath, static_cast<int>(imagePathLength));
    // One check after both pieces is enough, since a piece that did not fit leaves the flag
    // cleared.
    if (!image.Fits())
    {
        return false;
    }
    const Math::CVector2i textureSize(root.GetAttributeInt("width", 0), root.GetAttributeInt("height", 0));

    const unsigned int count = root.GetNumChildren();
    // The count covers all children, including those skipped below for not being a sprite, so it
    // can exceed the number of definitions added.
    CAtlas* atlas = new (std::nothrow) CAtlas(static_cast<int>(count));
    if (atlas == nullptr)
    {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode sprite = root[i];
        if (!sprite.CompareName("sprite"))
        {
            continue;
        }
        unsigned int nameLength = 0;
        const char* name = sprite.GetAttribute("n", nameLength);
        if (name == nullptr)
        {
            nameLength = 0;
        }

        // Integers widened to float before adding, so large values cannot overflow.
        const float x = ReadFloatOfInt(sprite, "x");
        const float y = ReadFloatOfInt(sprite, "y");
        const float w = ReadFloatOfInt(sprite, "w");
        const float h = ReadFloatOfInt(sprite, "h");
        const float originX = ReadFloatOfInt(sprite, "oX");
        const float originY = ReadFloatOfInt(sprite, "oY");
        float originalW = ReadFloatOfInt(sprite, "oW");
        float originalH = ReadFloatOfInt(sprite, "oH");
        const bool rotated = sprite.FindAttribute("r").CompareValue("y");
        // If either original dimension is missing or zero, both are replaced by the packed size. A
        // rotated sprite lies on its side in the texture, so the sides swap: w 10 and h 20 give an
        // original size of 20 by 10.
        if (originalW == 0.0f || originalH == 0.0f)
        {
            originalW = rotated ? h : w;
            originalH = rotated ? w : h;
        }

        const CSpriteTemplateDefinition definition =
            CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
                image.GetText(), textureSize, SSpriteTemplateData::SRectangle(x, y, x + w, y + h),
                SSpriteTemplateData::SRectangle(originX, originY, originX + originalW, originY + originalH),
                ETextureFlip_None, rotated);
        // The id uses the directory of the atlas, so equal sprite names in different directories
        // get separate ids.
        atlas->AddSpriteTemplateDefinition(SpriteId(directory, name, nameLength), definition);
    }
    // Ownership passes here, and AddAtlas deletes the atlas if it cannot be stored, so the pointer
    // must not be used afterwards.
    atlases->AddAtlas(atlas);
    return true;
}

bool CAtlasLoader::LoadAtlas(CAtlases* atlases, const char* imageName, IFileLocator& locator)
{
    if (atlases == nullptr || imageName == nullptr)
    {
        return false;
    }
    // Only a "." inside the file name starts an extension, not one in a directory name.
    const char* slash = zvStrrChr(imageName, '/');
    const char* dot = zvStrrChr(imageName, '.');
    if (dot == nullptr || (slash != nullptr && dot < slash))
    {
        return false;
    }

    CPathBuilder descriptor;
    // The dot is kept in the copied part: "ui/menu.png" gives the descriptor "ui/menu.xml" and the
    // directory "ui/".
    descriptor.Append(imageName, static_cast<int>(dot + 1 - imageName));
    descriptor.Append("xml");
    CPathBuilder directory;
    if (slash != nullptr)
    {
        directory.Append(imageName, static_cast<int>(slash + 1 - imageName));
    }
    if (!descriptor.Fits() || !directory.Fits())
    {
        return false;
    }

    char located[kPathSize];
    if (!locator.Locate(descriptor.GetText(), located, sizeof(located)))
    {
        return false; // a plain texture
    }
    // Makes sure the path ends even if the locator filled the whole buffer.
    located[kPathSize - 1] = 0;
    const Xml::CXmlFile file(located);
    // The directory comes from imageName, not from the located path, so ids do not depend on where
    // the locator found the descriptor.
    return LoadAtlasFromDocument(atlases, file.GetDocument(), directory.GetText());
}

bool CAtlasesLoader::LoadAtlases(CAtlases* atlases, const char* propertiesFile, IFileLocator& locator)
{
    if (atlases == nullptr || propertiesFile == nullptr)
    {
        return false;
    }
    char located[kPathSize];
    // Unlike in LoadAtlas, a failed lookup is not the end here: the given path is tried unchanged,
    // provided it fits the buffer.
    if (!locator.Locate(propertiesFile, located, sizeof(located)))
    {
        CPathBuilder raw;
        raw.Append(propertiesFile);
        if (!raw.Fits())
        {
            return false;
        }
        zvMemCpy(located, raw.GetText(), static_cast<unsigned long>(zvStrLen(raw.GetText()) + 1));
    }
    located[kPathSize - 1] = 0;

    const Xml::CXmlFile file(located);
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid() || !root.CompareName("Textures"))
    {
        return false;
    }
    for (unsigned int i = 0, count = root.GetNumChildren(); i < count; ++i)
    {
        const Xml::CXmlNode texture = root[i];
        if (!texture.CompareName("Texture"))
        {
            continue;
        }
        char imageName[kPathSize];
        texture.CopyAttribute("filename", imageName, sizeof(imageName));
        // The result is ignored on purpose: a texture without a descriptor is normal and must not
        // stop the remaining entries.
        CAtlasLoader::LoadAtlas(atlases, imageName, locator);
    }
    return true;
}
