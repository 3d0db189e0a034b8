/*
 * Feeds short XML texts and files to CXml::Parse and checks both the flat tables it fills and the
 * CXmlNode and CXmlAttribute handles that read them. Most tests go through SParsed, which copies
 * the text, parses the copy and offers the node names in table order as one string, so a whole
 * tree can be compared at once. The result of Parse and the presence of a root are separate facts:
 * a failed parse can still leave nodes behind, so the tests check the two apart. The later tests
 * cover the typed getters with their defaults, then the classes that load a document from a path.
 */
#include "core/CLocatedXmlFile.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CXml.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using Xml::CXml;
using Xml::CXmlAttribute;
using Xml::CXmlDocument;
using Xml::CXmlNode;

namespace
{
// Keeps a heap copy of exactly the text's size alive together with its parse.
struct SParsed
{
    // An empty text still gets a one-byte buffer, while Parse is told the true length of 0.
    explicit SParsed(const std::string& text) : mText(new char[text.size() > 0 ? text.size() : 1])
    {
        // std::string::copy writes no terminating zero, so the parser has to stop by the length
        // alone, and a memory checker can catch a read beyond the last byte.
        text.copy(mText.get(), text.size());
        mComplete = CXml::Parse(mDocument, mText.get(), static_cast<unsigned int>(text.size()));
    }

    // The index is a position in the node table and is not checked here. The name is built from
    // pointer and length, because a name is followed by more of the XML text and not by a zero.
    std::string Name(int index) const
    {
        const CXmlDocument::SNode& node = mDocument.mNodes[index];
        return std::string(node.name, static_cast<size_t>(node.nameLength));
    }

    // The node table's names in table order, separated by spaces.
    std::string Names() const
    {
        std::string names;
        for (int i = 0; i < mDocument.mNodes.GetSize(); ++i)
        {
            names.append(i > 0 ? " " : "").append(Name(i));
        }
        return names;
    }

    // The handle is made from the mDocument of this object, so use it only while the SParsed
    // lives.
    CXmlNode Root() const { return CXmlNode(mDocument); }

    // Declared before mDocument, so it is destroyed after it and the text outlasts the tables made
    // from it.
    std::unique_ptr<char[]> mText;
    CXmlDocument mDocument;
    bool mComplete = false;
};

std::string Text(const CXmlNode& node)
{
    unsigned int length = 0;
    const char* text = node.GetValue(length);
    return text != nullptr ? std::string(text, length) : "<none>";
}

// The table reads d, b, c, a although b ends before d in the text. Finished children wait until
// their parent closes and are then stored side by side: d goes in when c closes, b and c when a
// closes. That is why a can name its children by a first index of 1 and a count of 2.
TEST(XmlDocument, StoresChildrenContiguouslyInPostOrder)
{
    SParsed parsed("<a><b></b><c><d/></c></a>");
    ASSERT_TRUE(parsed.mComplete);
    EXPECT_EQ(parsed.Names(), "d b c a");
    const CXmlDocument::SNode* nodes = parsed.mDocument.mNodes.GetData();
    EXPECT_EQ(nodes[3].childCount, 2);
    EXPECT_EQ(nodes[3].firstChild, 1);
    EXPECT_EQ(nodes[2].childCount, 1);
    EXPECT_EQ(nodes[2].firstChild, 0);
    EXPECT_EQ(nodes[1].childCount, 0);

    CXmlNode root = parsed.Root();
    EXPECT_TRUE(root.CompareName("a"));
    ASSERT_EQ(root.GetNumChildren(), 2u);
    EXPECT_TRUE(root[0].CompareName("b"));
    EXPECT_TRUE(root[1].CompareName("c"));
    EXPECT_TRUE(root[1][0].CompareName("d"));
    // An index equal to the child count gives an invalid handle and does not reach the
    // neighbouring node in the table.
    EXPECT_FALSE(root[2].IsValid());
    EXPECT_FALSE(root[1][1].IsValid());
}

// Attributes use the same scheme of first index and count: p takes slot 0 for a, q and r take
// slots 1 and 2 for b. The element c has none, so looking up p there must not find the entry of
// its parent.
TEST(XmlDocument, KeepsAttributesOfAnElementTogether)
{
    SParsed parsed("<a p=\"1\"><b q=\"2\" r=\"3\"/><c/></a>");
    ASSERT_TRUE(parsed.mComplete);
    ASSERT_EQ(parsed.mDocument.mAttributes.GetSize(), 3);
    CXmlNode root = parsed.Root();
    EXPECT_EQ(root.GetNode()->firstAttribute, 0);
    EXPECT_EQ(root.GetNode()->attributeCount, 1);
    EXPECT_EQ(root[0].GetNode()->firstAttribute, 1);
    EXPECT_EQ(root[0].GetNode()->attributeCount, 2);
    EXPECT_EQ(root[0].GetAttributeInt("r", -1), 3);
    EXPECT_FALSE(root[1].FindAttribute("p").IsValid());
    EXPECT_EQ(root.GetAttributeInt("p", -1), 1);
}

// The valid y must not survive either: the tag is rejected as a whole, so no attribute is stored
// and there is no root.
TEST(XmlDocument, ASingleQuotedAttributeFailsTheDocumentInsteadOfGivingAWrongValue)
{
    SParsed parsed("<a x='1' y=\"2\"/>");
    EXPECT_FALSE(parsed.mComplete);
    EXPECT_FALSE(parsed.Root().IsValid());
    EXPECT_EQ(parsed.mDocument.mAttributes.GetSize(), 0);
}

// An end tag is compared with the open element and then with that element's parent. In the first
// case </b> arrives while c is open, matches the parent b and closes both. With c and d both open,
// </b> matches neither d nor c and is ignored, as is </a> after it, so nothing closes and the
// table stays empty.
TEST(XmlDocument, RepairsAMissingEndTagOneLevelDown)
{
    struct SCase
    {
        const char* text;
        bool complete;
        const char* names;
    };
    const SCase cases[] = {
        // c lacks its end tag: b's end tag closes both.
        {"<a><b><c></b></a>", true, "c b a"},
        {"<a><b><c>x</b><d/></a>", true, "c b d a"},
        // A stray end tag that names neither the element nor its parent is ignored.
        {"<a><b></x></b></a>", true, "b a"},
        // Two levels of missing end tags are not repaired.
        {"<a><b><c><d></b></a>", false, ""},
        {"</a><a/>", true, "a"},
    };
    for (const SCase& c : cases)
    {
        SParsed parsed(c.text);
        EXPECT_EQ(parsed.mComplete, c.complete) << c.text;
        EXPECT_EQ(parsed.Names(), c.names) << c.text;
    }
}

// A node enters the table only when its parent closes, or at its own end if it has no parent. In
// the first case </b> stores c, while b still waits for a, so the root handle gives c, which is
// not the outermost element. A valid root alone therefore does not prove that the document was
// complete.
TEST(XmlDocument, CutOffTextLeavesTheElementsCompletedSoFar)
{
    struct SCase
    {
        const char* text;
        const char* names;
        // An empty string means that the root handle must be invalid.
        const char* root;
    };
    const SCase cases[] = {
        {"<a><b><c/></b>", "c", "c"}, {"<a><b/></a", "", ""}, {"<a><b x=\"", "", ""}, {"<a", "", ""},
        {"<a/><b", "a", "a"},
    };
    for (const SCase& c : cases)
    {
        SParsed parsed(c.text);
        EXPECT_FALSE(parsed.mComplete) << c.text;
        EXPECT_EQ(parsed.Names(), c.names) << c.text;
        EXPECT_EQ(parsed.Root().IsValid(), *c.root != 0) << c.text;
        // The name is compared only where a root is expected; the first half of the condition
        // skips the other cases.
        EXPECT_TRUE(*c.root == 0 || parsed.Root().CompareName(c.root)) << c.text;
    }
}

// Cuts the text at each possible byte, so the end falls inside the declaration, the comment,
// names, quoted values, text and end tags in turn. The '>' inside the value of a must not be taken
// for the end of the tag.
TEST(XmlDocument, EveryPrefixOfADocumentParsesSafely)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<!-- scene -->\n<Scene a=\"1>\">\n  <Node name=\"n\">"
                             "text &amp; more</Node>\n  <Empty/>\n</Scene>\n";
    const size_t rootStart = text.find("<Scene");
    for (size_t length = 0; length <= text.size(); ++length)
    {
        // Each prefix gets its own buffer of its exact size, so bytes of the longer text cannot
        // hide a read past the end.
        SParsed parsed(text.substr(0, length));
        // A prefix of rootStart bytes ends just before the '<' of Scene, so it can hold no element
        // yet. Only the empty table is checked here, not the result of Parse.
        if (length <= rootStart)
        {
            EXPECT_EQ(parsed.mDocument.mNodes.GetSize(), 0) << length;
            continue;
        }
        const bool complete = length >= text.size() - 1; // the final LF is not needed
        EXPECT_EQ(parsed.mComplete, complete) << length;
    }
    SParsed whole(text);
    EXPECT_EQ(whole.Names(), "Node Empty Scene");
}

// Either a null text or a zero length is enough to refuse, even when the other argument looks
// usable.
TEST(XmlDocument, ParseRefusesEmptyInput)
{
    CXmlDocument document;
    EXPECT_FALSE(CXml::Parse(document, nullptr, 4));
    EXPECT_FALSE(CXml::Parse(document, "<a/>", 0));
    EXPECT_FALSE(CXmlNode(document).IsValid());
}

// The first text fills two nodes and two attributes, the second one of each. Tables that were
// appended to would show three and three.
TEST(XmlDocument, ParsingAgainReplacesBothTables)
{
    CXmlDocument document;
    const std::string first = "<a x=\"1\"><b y=\"2\"/></a>";
    const std::string second = "<c z=\"3\"/>";
    ASSERT_TRUE(CXml::Parse(document, first.data(), static_cast<unsigned int>(first.size())));
    ASSERT_TRUE(CXml::Parse(document, second.data(), static_cast<unsigned int>(second.size())));
    EXPECT_EQ(document.mNodes.GetSize(), 1);
    EXPECT_EQ(document.mAttributes.GetSize(), 1);
    EXPECT_EQ(CXmlNode(document).GetAttributeInt("z", 0), 3);
}

// The room made for reading (an eighth of the text's bytes in nodes and in attributes) is given back
// once the document is read: a kept document holds only its tables.
TEST(XmlDocument, AParsedDocumentKeepsOnlyTheRoomItFills)
{
    // The blanks make the text over 3000 bytes long, so an eighth of it is several hundred
    // entries, far above the 51 nodes in use (50 items and the list). Without giving room back,
    // the capacity check would fail clearly.
    std::string text = "<list>";
    for (int i = 0; i < 50; ++i)
    {
        text += "<item>                                                  </item>";
    }
    text += "</list>";
    const SParsed parsed(text);
    ASSERT_TRUE(parsed.mComplete);
    EXPECT_EQ(parsed.mDocument.mNodes.GetSize(), 51);
    EXPECT_EQ(parsed.mDocument.mNodes.GetCapacity(), 51);
    EXPECT_EQ(parsed.mDocument.mAttributes.GetCapacity(), 0);
    EXPECT_EQ(parsed.Root().GetNumChildren(), 50u);
}

// Each text segment replaces the one before it, so "first " is lost to "last\n". Leading white
// space is dropped and trailing white space kept; a segment of white space alone counts as no
// text. Entities are returned undecoded.
TEST(XmlDocument, ElementTextFollowsTheReader)
{
    SParsed parsed("<a>  first <b>inner</b>last\n</a>");
    CXmlNode root = parsed.Root();
    // With mixed content the last segment wins.
    EXPECT_EQ(Text(root), "last\n");
    EXPECT_EQ(Text(root[0]), "inner");

    SParsed blank("<a>   <b/>   </a>");
    EXPECT_EQ(Text(blank.Root()), "<none>");
    EXPECT_EQ(Text(blank.Root()[0]), "<none>");

    SParsed entity("<a>x &amp; y</a>");
    EXPECT_EQ(Text(entity.Root()), "x &amp; y");
}

// The names are chosen as prefixes of each other (item and items, k and key), so a comparison that
// ignores either length would match wrongly. Of two children with the same name, Find returns the
// first, which is checked by comparing node pointers.
TEST(XmlNode, FindsChildrenAndAttributesByExactName)
{
    SParsed parsed("<root><item/><items k=\"1\" key=\"2\"/><item n=\"second\"/></root>");
    CXmlNode root = parsed.Root();
    EXPECT_TRUE(root.Find("items").IsValid());
    EXPECT_EQ(root.Find("item").GetNode(), root[0].GetNode());
    EXPECT_FALSE(root.Find("ite").IsValid());
    EXPECT_FALSE(root.Find("Item").IsValid());
    EXPECT_FALSE(root.Find(nullptr).IsValid());
    EXPECT_EQ(root.Find("items").GetAttributeInt("key", 0), 2);
    EXPECT_FALSE(root.Find("items").FindAttribute("ke").IsValid());
    EXPECT_FALSE(root.CompareName("roo"));
    EXPECT_FALSE(root.CompareName("roots"));
    EXPECT_FALSE(root.CompareName(nullptr));
    EXPECT_EQ(root.GetNameStringId(), CStringId("root"));
    EXPECT_EQ(root.Find("items").FindAttribute("key").GetValueStringId(CStringId()), CStringId("2"));
}

// A default-made handle refers to nothing, yet every getter here can be called on it. It does not
// equal the empty name or the empty value, and a null default makes the CString null.
TEST(XmlNode, AbsentHandlesGiveDefaults)
{
    const CXmlNode node;
    const CStringId fallback("fallback");
    CString text("old");
    // Starts at a value other than 0, so the check below proves that GetValue resets the length.
    unsigned int length = 7;
    EXPECT_EQ(node.GetNumChildren(), 0u);
    EXPECT_FALSE(node[0].IsValid());
    EXPECT_FALSE(node.Find("a").IsValid());
    EXPECT_FALSE(node.CompareName(""));
    EXPECT_EQ(node.GetNameStringId(), CStringId());
    EXPECT_EQ(node.GetValue(length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(node.GetValueInt(7), 7);
    EXPECT_TRUE(node.GetValueBool(true));
    EXPECT_EQ(node.GetValueStringId(fallback), fallback);
    node.GetValue(text, "dflt");
    EXPECT_STREQ(text.GetText(), "dflt");
    node.GetAttribute("a", text, nullptr);
    EXPECT_EQ(text.GetText(), nullptr);
    EXPECT_EQ(node.GetAttributeInt("a", 3), 3);
    EXPECT_EQ(node.GetAttributeFloat("a", 2.5f), 2.5f);
    EXPECT_FALSE(node.GetAttributeBool("a", false));
    EXPECT_EQ(node.GetAttributeStringId("a", fallback), fallback);

    const CXmlAttribute attribute;
    EXPECT_FALSE(attribute.CompareValue(""));
    EXPECT_EQ(attribute.GetValueFloat(1.5f), 1.5f);
}

// The getters differ in strictness. The integer takes the leading digits, so "2.5" gives 2, "1e2"
// gives 1 and "12px" gives 12, while text without digits gives 0 and not the default. The float
// needs the whole value to be a number, and the bool accepts only the exact words "true" and
// "false".
TEST(XmlNode, TypedAttributeGettersFallBackToDefaults)
{
    struct SCase
    {
        const char* value; // null: the attribute is missing
        int asInt;
        float asFloat;
        int asBool; // -1: the default
        bool sameIdAsValue;
    };
    const SCase cases[] = {
        {"12", 12, 12.0f, -1, true},     {"-3", -3, -3.0f, -1, true}, {"2.5", 2, 2.5f, -1, true},
        {"1e2", 1, 100.0f, -1, true},    {"abc", 0, -9.0f, -1, true}, // non-numeric: 0 as int, the default as
                                                                      // float
        {"12px", 12, -9.0f, -1, true},   {"true", 0, -9.0f, 1, true}, {"false", 0, -9.0f, 0, true},
        {"True", 0, -9.0f, -1, true},    {"", -9, -9.0f, -1, false}, // empty: every default
        {nullptr, -9, -9.0f, -1, false},
    };
    for (const SCase& c : cases)
    {
        const std::string text = c.value != nullptr ? "<a v=\"" + std::string(c.value) + "\"/>" : "<a/>";
        SParsed parsed(text);
        CXmlNode node = parsed.Root();
        const CStringId fallback("fallback");
        EXPECT_EQ(node.GetAttributeInt("v", -9), c.asInt) << text;
        EXPECT_EQ(node.GetAttributeFloat("v", -9.0f), c.asFloat) << text;
        // Asked with both defaults, so a getter that returned a fixed value could not pass for one
        // that returns the default.
        EXPECT_EQ(node.GetAttributeBool("v", true), c.asBool < 0 ? true : c.asBool == 1) << text;
        EXPECT_EQ(node.GetAttributeBool("v", false), c.asBool < 0 ? false : c.asBool == 1) << text;
        EXPECT_EQ(node.GetAttributeStringId("v", fallback), c.sameIdAsValue ? CStringId(c.value) : fallback)
            << text;
        CString out;
        node.GetAttribute("v", out, "dflt");
        // An empty value that exists is copied as "", unlike in the typed getters, where empty and
        // missing both give the default.
        EXPECT_STREQ(out.GetText(), c.value != nullptr ? c.value : "dflt") << text;
        // For the missing attribute the comparison is with "" and must still be false.
        EXPECT_EQ(node.FindAttribute("v").CompareValue(c.value != nullptr ? c.value : ""), c.value != nullptr)
            << text;
    }
}

// The size includes the terminating zero: "abcdef" just fits in 7, and 4 leaves "abc". The result
// tells whether the attribute exists, not whether its value fitted, so a cut copy also returns
// true.
TEST(XmlNode, CopyAttributeCutsToTheBufferAndAlwaysTerminates)
{
    SParsed parsed("<a v=\"abcdef\" e=\"\"/>");
    const CXmlNode node = parsed.Root();
    struct SCase
    {
        const char* name;
        unsigned int size;
        bool exists;
        const char* copied;
    };
    const SCase cases[] = {
        {"v", 16, true, "abcdef"}, {"v", 7, true, "abcdef"}, {"v", 4, true, "abc"}, {"v", 1, true, ""},
        {"e", 16, true, ""},       {"x", 16, false, ""},
    };
    for (const SCase& c : cases)
    {
        char out[16];
        // Filled with a visible character so that a missing terminator shows up and is not covered
        // by a zero already there.
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(node.CopyAttribute(c.name, out, c.size), c.exists) << c.name << " " << c.size;
        EXPECT_STREQ(out, c.copied) << c.name << " " << c.size;
    }
    // Nothing is written without room; an absent node copies "".
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_TRUE(node.CopyAttribute("v", out, 0));
    EXPECT_TRUE(node.CopyAttribute("v", nullptr, 4));
    EXPECT_EQ(out[0], '#');
    EXPECT_FALSE(CXmlNode().CopyAttribute("v", out, sizeof(out)));
    EXPECT_STREQ(out, "");
}

// The defaults apply when the element has no text at all: "seven" gives 0 as an integer, but
// <a></a> gives 5.
TEST(XmlNode, TypedValueGettersFallBackToDefaults)
{
    struct SCase
    {
        const char* text;
        int asInt;
        int asBool; // -1: the default
        bool hasId;
    };
    const SCase cases[] = {
        {"<a>42</a>", 42, -1, true},   {"<a>-7 </a>", -7, -1, true}, {"<a>seven</a>", 0, -1, true},
        {"<a>true</a>", 0, 1, true},   {"<a>false</a>", 0, 0, true}, {"<a>True</a>", 0, -1, true},
        {"<a>true </a>", 0, -1, true}, // the trailing blank is part of the text
        {"<a></a>", 5, -1, false},     {"<a/>", 5, -1, false},
    };
    for (const SCase& c : cases)
    {
        SParsed parsed(c.text);
        CXmlNode node = parsed.Root();
        EXPECT_EQ(node.GetValueInt(5), c.asInt) << c.text;
        EXPECT_EQ(node.GetValueBool(true), c.asBool < 0 ? true : c.asBool == 1) << c.text;
        EXPECT_EQ(node.GetValueBool(false), c.asBool < 0 ? false : c.asBool == 1) << c.text;
        const CStringId fallback("fallback");
        unsigned int length = 0;
        const char* value = node.GetValue(length);
        // The id is built from the value only where text is expected, since value is null
        // otherwise.
        EXPECT_EQ(node.GetValueStringId(fallback), c.hasId ? CStringId(value, length) : fallback) << c.text;
        CString out;
        node.GetValue(out, "dflt");
        EXPECT_EQ(std::string(out.GetText()), c.hasId ? std::string(value, length) : "dflt") << c.text;
    }
}

TEST(XmlFile, LoadsAndParsesAFile)
{
    Xml::CXmlFile file(ZV_TEST_DATA_DIR "/scene.xml");
    CXmlNode root(file.GetDocument());
    ASSERT_TRUE(root.CompareName("Scene"));
    EXPECT_STREQ(file.GetDocument().mName, ZV_TEST_DATA_DIR "/scene.xml");
    EXPECT_GT(file.GetSize(), 0u);
    CXmlNode sprite = root.Find("Sprite");
    EXPECT_EQ(sprite.GetAttributeStringId("name", CStringId()), CStringId("logo"));
    EXPECT_EQ(sprite.GetAttributeFloat("x", 0.0f), 12.5f);
    EXPECT_TRUE(sprite.GetAttributeBool("visible", false));
    EXPECT_EQ(root.Find("Layer").GetValueInt(0), 3);
}

// A file that cannot be used shows itself only by the absent root, so callers must check IsValid
// before relying on the document.
TEST(XmlFile, MissingEmptyOrCutOffFilesHaveNoRoot)
{
    for (const char* name : {"/missing.xml", "/empty.xml", "/truncated.xml"})
    {
        Xml::CXmlFile file((std::string(ZV_TEST_DATA_DIR) + name).c_str());
        EXPECT_FALSE(CXmlNode(file.GetDocument()).IsValid()) << name;
    }
}

TEST(LocatedXmlFile, LocatesTheNameOrKeepsItAndChecksTheRootName)
{
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_TEST_DATA_DIR "/");
    const Xml::CLocatedXmlFile located(&locator, "scene.xml", "Scene");
    EXPECT_TRUE(located.GetRoot().CompareName("Scene"));
    // Only part of the path is compared, because the located path also carries the directory.
    EXPECT_NE(std::string(located.GetPath()).find("scene.xml"), std::string::npos);
    // Without a locator the name is read as given; any root serves without a root name.
    const Xml::CLocatedXmlFile given(nullptr, ZV_TEST_DATA_DIR "/scene.xml", nullptr);
    EXPECT_TRUE(given.GetRoot().CompareName("Scene"));
    EXPECT_STREQ(given.GetPath(), ZV_TEST_DATA_DIR "/scene.xml");
    // Another root, a missing file, a null name: no root.
    EXPECT_FALSE(Xml::CLocatedXmlFile(&locator, "scene.xml", "Layout").GetRoot().IsValid());
    EXPECT_FALSE(Xml::CLocatedXmlFile(&locator, "missing.xml", nullptr).GetRoot().IsValid());
    EXPECT_FALSE(Xml::CLocatedXmlFile(&locator, nullptr, nullptr).GetRoot().IsValid());
    // A path longer than the room given is cut, and then finds nothing.
    EXPECT_FALSE(Xml::CLocatedXmlFile(nullptr, ZV_TEST_DATA_DIR "/scene.xml", nullptr, 8).GetRoot().IsValid());
}

// The root closed before the damage, so it is already in the table and stays there. This differs
// from a truncated file, whose root never closes.
TEST(XmlFile, KeepsARootThatClosedBeforeDamagedBytes)
{
    Xml::CXmlFile file(ZV_TEST_DATA_DIR "/damaged-after-root.xml");
    CXmlNode root(file.GetDocument());
    ASSERT_TRUE(root.CompareName("a"));
    EXPECT_EQ(root.GetAttributeInt("x", 0), 1);
    EXPECT_EQ(root.GetNumChildren(), 1u);
    EXPECT_TRUE(root.Find("b").IsValid());
}
} // namespace
