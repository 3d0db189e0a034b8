/*
 * Reads text styles from XML into a CTextStyles table. Load clears the table, opens the file and
 * stores one set of properties for each TextStyle child of the root. ParseStyleNode does the
 * reading over properties the caller has already filled, so whatever the node leaves out keeps its
 * value; that lets a text element be parsed on top of a named style.
 */
#include "core/CTextStylesLoader.h"

#include "core/CLocatedXmlFile.h"
#include "core/CTextStyles.h"
#include "core/CXmlNode.h"
#include "core/CXmlObjectsParser.h"
#include "core/SFontTextProperties.h"
#include "core/StringUtil.h"

namespace
{

// A missing or malformed number leaves value as the caller set it.
void ReadInt(const Xml::CXmlNode& node, const char* name, int& value)
{
    unsigned int length = 0;
    const char* text = node.GetAttribute(name, length);
    // Only a whole decimal number is taken.
    if (text != nullptr && length > 0 && StringUtil::IsInt(text, static_cast<int>(length)))
    {
        value = StringUtil::Atoi(text, static_cast<int>(length));
    }
}

void ReadBool(const Xml::CXmlNode& node, const char* name, bool& value)
{
    value = node.GetAttributeBool(name, value);
}

// The index of the attribute's text among the names; the value unchanged for another text.
template <size_t N> void ReadChoice(const Xml::CXmlNode& node, const char* name, const char* const (&names)[N], int& value)
{
    // The position in the list becomes the value, so the order of the names is part of the result:
    // the third name gives 2.
    const Xml::CXmlAttribute attribute = node.FindAttribute(name);
    for (size_t i = 0; attribute.IsValid() && i < N; ++i)
    {
        if (attribute.CompareValue(names[i]))
        {
            value = static_cast<int>(i);
            return;
        }
    }
}

// A switch element: present means on unless its "enabled" says otherwise.
bool ReadSwitch(const Xml::CXmlNode& node, bool& enabled)
{
    // The result tells whether the element exists, not whether it is on: a Shadow with
    // enabled="false" returns true, and its colour and offset are still read.
    if (!node.IsValid())
    {
        return false;
    }
    enabled = node.GetAttributeBool("enabled", true);
    return true;
}
} // namespace

bool CTextStylesLoader::ParseStyleNode(const Xml::CXmlNode& node, SFontTextProperties& p)
{
    p.mFontId = node.GetAttributeStringId("font", p.mFontId);
    ReadInt(node, "maxWidth", p.mMaxWidth);
    ReadInt(node, "maxHeight", p.mMaxHeight);
    ReadBool(node, "allowWordWrapping", p.mAllowWordWrapping);
    ReadBool(node, "canBreakWords", p.mCanBreakWords);
    CXmlObjectsParser::ParseVector2f(node.Find("Pivot"), p.mPivot);
    CXmlObjectsParser::ParseVector2f(node.Find("Size"), p.mSize);
    CXmlObjectsParser::ParseColor255(node.Find("Color"), p.mColor);
    // The order has to match the alignment enum, as the index is stored directly: "center" gives
    // 1.
    static const char* const kAlignments[] = {"left", "center", "right"};
    ReadChoice(node, "alignment", kAlignments, p.mAlignment);
    static const char* const kVerticalAlignments[] = {"top", "center", "bottom", "visualCenter"};
    // ReadChoice writes an int, so the enum goes through a local that starts at the current value.
    int vertical = p.mVerticalAlignment;
    ReadChoice(node, "verticalAlignment", kVerticalAlignments, vertical);
    p.mVerticalAlignment = static_cast<ETextVerticalAlignment>(vertical);
    // Any text other than "fit" switches to None; without the attribute the earlier behaviour
    // stays.
    const Xml::CXmlAttribute overflow = node.FindAttribute("overflowBehaviour");
    if (overflow.IsValid())
    {
        p.mOverflowBehaviour = overflow.CompareValue("fit") ? SFontTextProperties::EOverflowBehaviour_Fit
                                                            : SFontTextProperties::EOverflowBehaviour_None;
    }
    const Xml::CXmlNode shadow = node.Find("Shadow");
    if (ReadSwitch(shadow, p.mShadowEnabled))
    {
        CXmlObjectsParser::ParseVector3f(shadow.Find("Offset"), p.mShadowOffset);
        CXmlObjectsParser::ParseColor255(shadow.Find("Color"), p.mShadowColor);
    }
    const Xml::CXmlNode outline = node.Find("Outline");
    if (ReadSwitch(outline, p.mOutlineEnabled))
    {
        CXmlObjectsParser::ParseColor255(outline.Find("Color"), p.mOutlineColor);
    }
    const Xml::CXmlNode gradient = node.Find("GradientColor");
    if (ReadSwitch(gradient, p.mGradientEnabled))
    {
        // The colour sits on the GradientColor element itself, not on a Color child as for shadow
        // and outline.
        CXmlObjectsParser::ParseColor255(gradient, p.mGradientColor);
    }
    return true;
}

// The table is cleared before the file is opened, so after a failed load it is empty and the
// earlier styles are gone.
bool CTextStylesLoader::Load(CTextStyles& styles, const char* file, IFileLocator* locator)
{
    styles.Clear();
    if (file == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile xml(locator, file, nullptr);
    const Xml::CXmlNode& root = xml.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode node = root[i];
        if (!node.CompareName("TextStyle"))
        {
            continue;
        }
        // Every style starts from the defaults again and inherits nothing from the one before it.
        SFontTextProperties properties = SFontTextProperties::StyleDefaults();
        ParseStyleNode(node, properties);
        // When two styles share a name, the later one replaces the earlier.
        styles.SetTextStyle(node.GetAttributeStringId("name", CStringId()), properties);
    }
    return true;
}
