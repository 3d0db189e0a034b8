/*
 * Reads an XML file with the root "Fonts" and registers its children in a CFonts. Load filters
 * each child by locale, then picks a helper by element name; the helper copies the attributes into
 * local buffers, fills in defaults and calls the matching function of CFonts. As CFonts keeps the
 * first font of a name, the order in the file decides between entries that share one. A font that
 * CFonts turns down does not change the result of Load.
 */
#include "core/CFontsLoader.h"

#include "core/CFonts.h"
#include "core/CLocatedXmlFile.h"
#include "core/CUtf8StringHelper.h"
#include "core/CVector2f.h"
#include "core/CXmlNode.h"
#include "core/CXmlObjectsParser.h"
#include "core/ZvStdLib.h"

namespace
{
constexpr unsigned int kMaxTexture = 1024;   // 1023 characters and the zero
constexpr unsigned int kMaxProperties = 256; // 255 characters and the zero
constexpr unsigned int kMaxFallback = 8;     // 7 bytes and the zero

// "notForLocales" wins: when it is present, "onlyForLocales" is not looked at. With "ja,ko" in the
// first, "ja" is skipped and "en" is used. An empty list contains no locale, so an empty
// "notForLocales" shuts out nothing and an empty "onlyForLocales" shuts out everything.
bool IsUsedForLocale(const Xml::CXmlNode& node, const char* locale)
{
    if (node.FindAttribute("notForLocales").IsValid())
    {
        CString list;
        node.GetAttribute("notForLocales", list, "");
        return !IsLocaleInList(locale, list.GetText());
    }
    if (node.FindAttribute("onlyForLocales").IsValid())
    {
        CString list;
        node.GetAttribute("onlyForLocales", list, "");
        return IsLocaleInList(locale, list.GetText());
    }
    return true;
}

// The first character of "fallbackCharacter" (7 bytes at most; " " when absent).
unsigned int FallbackCharacter(const Xml::CXmlNode& node)
{
    char fallback[kMaxFallback];
    if (!node.CopyAttribute("fallbackCharacter", fallback, kMaxFallback))
    {
        // A space has the code 32, which becomes the fallback when the attribute cannot be copied.
        fallback[0] = ' ';
        fallback[1] = 0;
    }
    return CUtf8StringHelper::GetCharCode(fallback).first;
}

// The "Scale" child ((0, 0) when absent) and the offset attributes.
void ReadScaleAndOffset(const Xml::CXmlNode& node, Math::CVector2f& scale, Math::CVector2f& offset)
{
    scale = Math::CVector2f(0.0f, 0.0f);
    CXmlObjectsParser::ParseVector2f(node.Find("Scale"), scale);
    offset = Math::CVector2f(node.GetAttributeFloat("offsetX", 0.0f), node.GetAttributeFloat("offsetY", 0.0f));
}

void LoadBitmapFont(CFonts& fonts, const Xml::CXmlNode& node)
{
    char texture[kMaxTexture];
    char properties[kMaxProperties];
    node.CopyAttribute("texture", texture, kMaxTexture);
    node.CopyAttribute("bmProperties", properties, kMaxProperties);
    Math::CVector2f scale;
    Math::CVector2f offset;
    ReadScaleAndOffset(node, scale, offset);
    // Many neighbouring arguments are plain ints, so a swapped pair would still compile; keep
    // their order in step with AddBitmapFont. Without size attributes a font gets a charHeight of
    // 32 and a lineSpacing of 0, thus a line height of 32.
    fonts.AddBitmapFont(node.GetAttributeStringId("name", CStringId()), texture, properties,
                        node.GetAttributeStringId("shader", CStringId()), node.GetAttributeInt("charWidth", 32),
                        node.GetAttributeInt("charHeight", 32), node.GetAttributeInt("mapWidth", 16),
                        node.GetAttributeInt("mapHeight", 8), node.GetAttributeInt("lineSpacing", 0),
                        node.GetAttributeInt("characterSpacing", 0), scale, offset,
                        node.GetAttributeBool("useSdf", false), FallbackCharacter(node));
}

void LoadUnicodeFont(CFonts& fonts, const Xml::CXmlNode& node)
{
    char file[kMaxTexture];
    node.CopyAttribute("filename", file, kMaxTexture);
    Math::CVector2f scale;
    Math::CVector2f offset;
    ReadScaleAndOffset(node, scale, offset);
    // Here the offset comes before the scale, the reverse of AddBitmapFont; both are CVector2f, so
    // the compiler would not notice a mix-up.
    fonts.AddUnicodeFont(node.GetAttributeStringId("name", CStringId()), file,
                         node.GetAttributeStringId("shader", CStringId()), offset,
                         node.GetAttributeFloat("lineHeight", 0.0f), scale, FallbackCharacter(node));
}

void LoadSystemFont(CFonts& fonts, const Xml::CXmlNode& node)
{
    char fontName[kMaxTexture];
    node.CopyAttribute("fontName", fontName, kMaxTexture);
    Math::CVector2f scale;
    Math::CVector2f offset;
    ReadScaleAndOffset(node, scale, offset);
    fonts.AddSystemFont(node.GetAttributeStringId("name", CStringId()), fontName,
                        node.GetAttributeStringId("shader", CStringId()), offset, scale);
}
} // namespace

// Compares whole items between commas, without trimming: "en" is found in "de,en" but not in "de,
// en", where the item is a space and "en". An empty locale or list never matches.
bool IsLocaleInList(const char* locale, const char* list)
{
    if (locale == nullptr || list == nullptr || locale[0] == 0 || list[0] == 0)
    {
        return false;
    }
    const int length = zvStrLen(locale);
    for (const char* item = list;;)
    {
        const char* comma = zvStrChr(item, ',');
        const int itemLength = comma != nullptr ? static_cast<int>(comma - item) : zvStrLen(item);
        // The lengths must agree first, otherwise "en" would also match the start of an item such
        // as "en-GB".
        if (itemLength == length && zvStrnCmp(item, locale, static_cast<unsigned long>(length)) == 0)
        {
            return true;
        }
        // The last item has no comma after it. A trailing comma adds one empty item, which cannot
        // match because the locale is not empty.
        if (comma == nullptr)
        {
            return false;
        }
        item = comma + 1;
    }
}

// False means no file name, no valid root or at least one unknown element. In the last case the
// other fonts are registered all the same, so false does not mean that nothing was loaded.
bool CFontsLoader::Load(CFonts& fonts, const char* file, const char* locale, IFileLocator* locator)
{
    if (file == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile xml(locator, file, "Fonts");
    const Xml::CXmlNode& root = xml.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }
    // An empty locale would match no list and drop every "onlyForLocales" font, so it is replaced
    // before the filter runs.
    const char* effectiveLocale = locale != nullptr && locale[0] != 0 ? locale : "en";
    bool result = true;
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode node = root[i];
        // The filter comes before the name test, so an unknown element that is left out for this
        // locale does not make the result false.
        if (!IsUsedForLocale(node, effectiveLocale))
        {
            continue;
        }
        if (node.CompareName("BitmapFont"))
        {
            LoadBitmapFont(fonts, node);
        }
        else if (node.CompareName("UnicodeFont"))
        {
            LoadUnicodeFont(fonts, node);
        }
        else if (node.CompareName("SystemFont"))
        {
            LoadSystemFont(fonts, node);
        }
        else
        {
            result = false;
        }
    }
    return result;
}
