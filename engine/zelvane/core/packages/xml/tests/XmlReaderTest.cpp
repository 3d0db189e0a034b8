#include "core/CLogCapture.h"
#include "core/CXmlReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Records the reader's items as one line of text: S(name) V(text) A(name=value) E(name).
class CRecorder : public IXmlParser
{
public:
    void StartTag(const char* name, unsigned int length, unsigned int line) override
    {
        Add("S", name, length, line);
    }
    void SetTagValue(const char* text, unsigned int length, unsigned int line) override
    {
        Add("V", text, length, line);
    }
    void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                         unsigned int valueLength) override
    {
        mLog += "A(" + std::string(name, nameLength) + "=" + std::string(value, valueLength) + ")";
    }
    void EndTag(const char* name, unsigned int length, unsigned int line) override
    {
        Add("E", name, length, line);
    }

    std::string mLog;
    std::string mLines;

private:
    void Add(const char* kind, const char* text, unsigned int length, unsigned int line)
    {
        mLog += std::string(kind) + "(" + std::string(text, length) + ")";
        mLines += std::to_string(line) + " ";
    }
};

// Reads the text from a heap copy of exactly its size, so a read past the end is caught.
CRecorder Read(const std::string& text)
{
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    text.copy(copy.get(), text.size());
    CRecorder recorder;
    CXmlReader::ReadXml(recorder, copy.get(), static_cast<int>(text.size()), "test");
    return recorder;
}

struct SReaderCase
{
    const char* text;
    const char* items;
};

TEST(XmlReader, ReportsItemsInDocumentOrder)
{
    const SReaderCase cases[] = {
        {"<a/>", "S(a)E(a)"},
        {"<a></a>", "S(a)E(a)"},
        {"< a ></ a >", "S(a)E(a)"},
        {"<a x=\"1\" y=\"two words\"/>", "S(a)A(x=1)A(y=two words)E(a)"},
        {"<a x = \"1\"\n\ty=\"2\" />", "S(a)A(x=1)A(y=2)E(a)"},
        // A '>' between double quotes does not end the tag.
        {"<a x=\"1>2\" y=\"/>\"></a>", "S(a)A(x=1>2)A(y=/>)E(a)"},
        // Leading white space of a text is dropped, trailing white space kept.
        {"<a>  hi there \n</a>", "S(a)V(hi there \n)E(a)"},
        // White space alone between tags is no text.
        {"<a> \n\t <b/>\r\n</a>", "S(a)S(b)E(b)E(a)"},
        // No entity decoding.
        {"<a v=\"&amp;\">&amp;&lt;</a>", "S(a)A(v=&amp;)V(&amp;&lt;)E(a)"},
        // Comments, processing instructions and DOCTYPE declarations report nothing.
        {"<?xml version=\"1.0\"?><!DOCTYPE x><!-- <b/> --><a/>", "S(a)E(a)"},
        {"<a><!-- -- > --></a>", "S(a)E(a)"},
        // Text that no tag follows is not reported.
        {"<a/>tail", "S(a)E(a)"},
        {"text<a/>", "V(text)S(a)E(a)"},
        // Unterminated constructs swallow the rest of the text.
        {"<a/><!-- open", "S(a)E(a)"},
        {"<a/><? open", "S(a)E(a)"},
        {"<a/><!DOCTYPE open", "S(a)E(a)"},
        {"<a/><b x=\"1\"", "S(a)E(a)"},
        {"<a/><b x=\">\"", "S(a)E(a)"},
        {"<a/></b", "S(a)E(a)"},
        {"<", ""},
        {"", ""},
        // An attribute without any value ends the attribute list.
        {"<a d/>", "S(a)"},
        {"<a b>", "S(a)"},
        // Nothing after a '/' inside a start tag is read.
        {"<a/ x=\"1\">", "S(a)E(a)"},
    };
    for (const SReaderCase& c : cases)
    {
        EXPECT_EQ(Read(c.text).mLog, c.items) << c.text;
    }
}

TEST(XmlReader, CountsLinesFromOne)
{
    CRecorder recorder = Read("<a>\n  <b>x</b>\n\n<c/></a>");
    EXPECT_EQ(recorder.mLog, "S(a)S(b)V(x)E(b)S(c)E(c)E(a)");
    EXPECT_EQ(recorder.mLines, "1 2 2 2 4 4 4 ");

    // Long runs of indentation, with line ends at every place in an 8-byte word.
    CRecorder indented =
        Read("<a>\n\n          \n  <b/>\t\t\t\t\t\t\t\t\t\t<c/>\r\n\r\n       \n        x</a>");
    EXPECT_EQ(indented.mLog, "S(a)S(b)E(b)S(c)E(c)V(x)E(a)");
    EXPECT_EQ(indented.mLines, "1 4 4 4 4 7 7 ");
}

TEST(XmlReader, ReadsTagsWithManyAttributesOrQuotesInNames)
{
    std::string many = "<a";
    std::string expected = "S(a)";
    for (int i = 0; i < 40; ++i)
    {
        many += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        expected += "A(k" + std::to_string(i) + "=" + std::to_string(i) + ")";
    }
    EXPECT_EQ(Read(many + "/>").mLog, expected + "E(a)");
    EXPECT_EQ(Read(many).mLog, "");
    // A quote inside a name shifts which quotes pair up; the closing '>' is the first one outside them.
    EXPECT_EQ(Read("<a\"b>\" c=\"1\">").mLog, "S(a\"b>\")A(c=1)");
    EXPECT_EQ(Read("<a x\"\"y=\"1\" z=\"2\"/>").mLog, "S(a)A(x\"\"y=1)A(z=2)E(a)");
}

TEST(XmlReader, IgnoresNullTextAndBadLengths)
{
    CRecorder recorder;
    CXmlReader::ReadXml(recorder, nullptr, 10, nullptr);
    CXmlReader::ReadXml(recorder, "<a/>", 0, nullptr);
    CXmlReader::ReadXml(recorder, "<a/>", -4, nullptr);
    EXPECT_EQ(recorder.mLog, "");
}

// A value in single quotes, or in none, would be read as the next double-quoted text of the tag,
// which belongs to another attribute: such a tag fails the reading at its offset and reports nothing,
// also past the attributes a tag of the fast path can hold.
TEST(XmlReader, AValueNotInDoubleQuotesFailsTheReadingAtItsOffset)
{
    std::string many = "<a";
    for (int i = 0; i < 40; ++i)
    {
        many += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    const struct
    {
        std::string text;
        const char* offset;
    } cases[] = {
        {"<a x='1' y=\"2\"/>", "byte 5,"},
        {"<r><a x='1'/></r>", "byte 7,"},
        {"<a x=1 y=\"2\"/>", "byte 5,"},
        {"<a b c=\"1\" d/>", "byte 5,"},
        {"<a x=1>", "byte 4,"},
        {"<a x = 'it\"s'>", "byte 7,"},
        {"<a\"q\" x='1'>", "byte 7,"},
        {many + " x='1'/>", "byte 344,"},
    };
    for (const auto& c : cases)
    {
        CLogCapture log;
        CRecorder recorder;
        EXPECT_FALSE(CXmlReader::ReadXml(recorder, c.text.c_str(), static_cast<int>(c.text.size()), "doc.xml"))
            << c.text;
        EXPECT_EQ(recorder.mLog, c.text[1] == 'r' ? "S(r)" : "") << c.text;
        EXPECT_TRUE(log.Contains(std::string("doc.xml: attribute value not in double quotes at ") + c.offset))
            << c.text;
    }
    // Single quotes inside a double-quoted value are only text.
    EXPECT_EQ(Read("<a x=\"'1'\" y=\"2\"/>").mLog, "S(a)A(x='1')A(y=2)E(a)");
}

TEST(XmlReader, FailsOnlyForATagWithoutItsClosingBracket)
{
    const struct
    {
        const char* text;
        bool terminated;
    } cases[] = {
        {"<a/>", true},    {"<a/>text", true}, {"<a><!-- open", true}, {"<a><? open", true},
        {"<a/><b", false}, {"<a/></a", false}, {"<a x=\">\"", false},  {"<", false},
    };
    for (const auto& c : cases)
    {
        CRecorder recorder;
        const int length = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(CXmlReader::ReadXml(recorder, c.text, length, nullptr), c.terminated) << c.text;
    }
}

TEST(XmlReader, StopsAtTheGivenLength)
{
    const char text[] = "<a/><b/>";
    CRecorder recorder;
    CXmlReader::ReadXml(recorder, text, 4, nullptr);
    EXPECT_EQ(recorder.mLog, "S(a)E(a)");
}
} // namespace
