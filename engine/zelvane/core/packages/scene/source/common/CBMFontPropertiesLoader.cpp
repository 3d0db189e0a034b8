/*
 * Fills a CBitmapFont with line metrics and glyph rectangles read from an XML font description,
 * taken from a file or from text in memory. Both entry points parse a document and hand it to
 * LoadDocument, which walks the glyphs twice. The first walk checks them and the second writes
 * them, so a refused document leaves the font as it was.
 */
#include "core/CBMFontPropertiesLoader.h"

#include "core/CBitmapFont.h"
#include "core/CXml.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/Log.h"

#include <cmath>

namespace
{
// The integers are held in 64 bits so that x + width and y + height cannot overflow for values of
// int size.
struct SGlyph
{
    long long id;
    long long x;
    long long y;
    long long width;
    long long height;
    float xOffset;
    float yOffset;
    float xAdvance;
};

// Both walks read through here, so they see the same values. A missing attribute reads as 0.
SGlyph ReadGlyph(const Xml::CXmlNode& node)
{
    return SGlyph{node.GetAttributeInt("id", 0),        node.GetAttributeInt("x", 0),
                  node.GetAttributeInt("y", 0),         node.GetAttributeInt("width", 0),
                  node.GetAttributeInt("height", 0),    node.GetAttributeFloat("xoffset", 0.0f),
                  node.GetAttributeFloat("yoffset", 0.0f), node.GetAttributeFloat("xadvance", 0.0f)};
}

bool LoadDocument(CBitmapFont* font, const Xml::CXmlDocument& document, int lineSpacing, const char* name)
{
    const Xml::CXmlNode root(document);
    // Load does not check whether the file was parsed, so it relies on this test to refuse a
    // document without a usable root.
    if (font == nullptr || !root.IsValid() || !root.CompareName("font"))
    {
        return false;
    }
    const Xml::CXmlNode common = root.Find("common");
    const int scaleW = common.GetAttributeInt("scaleW", 0);
    const int scaleH = common.GetAttributeInt("scaleH", 0);
    // The page size divides the texture coordinates below, so a size of 0 must not get through.
    if (scaleW < 1 || scaleH < 1)
    {
        ZV_LOG_WARNING("font", "Bitmap font \"%s\" refused: page size %d x %d", name, scaleW, scaleH);
        return false;
    }
    const Xml::CXmlNode chars = root.Find("chars");
    // Every glyph must have usable metrics before anything is taken over. A rectangle that leaves
    // the page is kept as given: its texture coordinates are clamped where the glyph is drawn.
    int glyphs = 0;
    for (unsigned int i = 0; i < chars.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode node = chars[i];
        if (!node.CompareName("char"))
        {
            continue;
        }
        const SGlyph g = ReadGlyph(node);
        // An offset or advance too large for a float (read as infinity) would make every width
        // measured with the glyph meaningless.
        if (!std::isfinite(g.xOffset) || !std::isfinite(g.yOffset) || !std::isfinite(g.xAdvance))
        {
            ZV_LOG_WARNING("font", "Bitmap font \"%s\" refused: glyph %lld has an offset or advance out of range", name,
                           g.id);
            return false;
        }
        ++glyphs;
    }

    // The font changes from here on, so every check that can refuse the document has to stay above
    // this line.
    font->SetLineHeight(common.GetAttributeInt("lineHeight", 0) + lineSpacing);
    font->SetBase(common.GetAttributeInt("base", 0));
    CHashMap<unsigned long, CBitmapFont::SCharData>& table = font->GetCharacters();
    // The declared count only sizes the table, never beyond the glyphs present.
    const int count = chars.GetAttributeInt("count", 0);
    // With 95 glyphs present, a declared count of 500 reserves 190 places, 40 reserves 80 and -5
    // reserves none.
    table.Reserve(2 * (count < glyphs ? (count > 0 ? count : 0) : glyphs));
    const float w = static_cast<float>(scaleW);
    const float h = static_cast<float>(scaleH);
    for (unsigned int i = 0; i < chars.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode node = chars[i];
        if (!node.CompareName("char"))
        {
            continue;
        }
        const SGlyph g = ReadGlyph(node);
        // Cast to unsigned, a negative id would become a huge character code.
        if (g.id < 0)
        {
            continue;
        }
        // An id that occurs twice ends up with the metrics of its last element. Entries the
        // document does not name stay in the table.
        CBitmapFont::SCharData& entry = table[static_cast<unsigned long>(g.id)];
        entry.width = static_cast<int>(g.width);
        entry.top = g.yOffset;
        entry.bottom = g.yOffset + static_cast<float>(g.height);
        entry.advance = g.xAdvance;
        entry.leftOffset = g.xOffset;
        // Pixels become fractions of the page: x 64 and width 32 on a page 256 wide give u0 = 0.25
        // and u1 = 0.375.
        entry.u0 = static_cast<float>(g.x) / w;
        entry.v0 = static_cast<float>(g.y) / h;
        entry.u1 = static_cast<float>(g.x + g.width) / w;
        entry.v1 = static_cast<float>(g.y + g.height) / h;
    }
    return true;
}
} // namespace

bool CBMFontPropertiesLoader::Load(CBitmapFont* font, const char* file, int lineSpacing)
{
    if (font == nullptr || file == nullptr)
    {
        return false;
    }
    const Xml::CXmlFile xml(file);
    return LoadDocument(font, xml.GetDocument(), lineSpacing, file);
}

// The name serves only to identify the font in messages and may be null. A parse failure returns
// before the font is touched.
bool CBMFontPropertiesLoader::LoadFromText(CBitmapFont* font, const char* text, unsigned int length, int lineSpacing,
                                           const char* name)
{
    if (font == nullptr || text == nullptr)
    {
        return false;
    }
    Xml::CXmlDocument document(name != nullptr ? name : "");
    if (!Xml::CXml::Parse(document, text, length))
    {
        return false;
    }
    return LoadDocument(font, document, lineSpacing, name != nullptr ? name : "");
}
