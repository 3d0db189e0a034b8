// Parses arbitrary bytes from a buffer of exactly their size (no terminating zero, so any read past
// the end is caught) and walks every node of the result with the getters, checking that the tables
// only point inside themselves and inside the text. The document parse, whose reader writes
// attributes straight into the table, must also build exactly the tables that the general reader
// builds when it hands every item to the same builder through the IXmlParser interface.
#include "core/CXml.h"
#include "core/CXmlNode.h"
#include "core/CXmlParser.h"
#include "core/CXmlReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
void Check(bool condition)
{
    if (!condition)
    {
        __builtin_trap();
    }
}

void CheckSlice(const char* slice, int length, const char* text, size_t size)
{
    Check(length >= 0);
    if (length > 0)
    {
        Check(slice >= text && slice + length <= text + size);
    }
}

volatile unsigned int gSink;

// Hands each item on through the virtual interface, so the reader takes its general path.
class CForward : public IXmlParser
{
public:
    explicit CForward(Xml::CXmlParser& builder) : mBuilder(builder) {}
    void StartTag(const char* name, unsigned int length, unsigned int line) override
    {
        mBuilder.StartTag(name, length, line);
    }
    void SetTagValue(const char* text, unsigned int length, unsigned int line) override
    {
        mBuilder.SetTagValue(text, length, line);
    }
    void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                         unsigned int valueLength) override
    {
        mBuilder.SetTagAttribute(name, nameLength, value, valueLength);
    }
    void EndTag(const char* name, unsigned int length, unsigned int line) override
    {
        mBuilder.EndTag(name, length, line);
    }

private:
    Xml::CXmlParser& mBuilder;
};

void CheckSameTables(const Xml::CXmlDocument& a, const Xml::CXmlDocument& b)
{
    Check(a.mNodes.GetSize() == b.mNodes.GetSize() && a.mAttributes.GetSize() == b.mAttributes.GetSize());
    for (int i = 0; i < a.mNodes.GetSize(); ++i)
    {
        const Xml::CXmlDocument::SNode& x = a.mNodes[i];
        const Xml::CXmlDocument::SNode& y = b.mNodes[i];
        Check(x.name == y.name && x.nameLength == y.nameLength && x.value == y.value &&
              x.valueLength == y.valueLength && x.firstChild == y.firstChild && x.childCount == y.childCount &&
              x.attributeCount == y.attributeCount &&
              (x.attributeCount == 0 || x.firstAttribute == y.firstAttribute));
    }
    for (int i = 0; i < a.mAttributes.GetSize(); ++i)
    {
        const Xml::CXmlDocument::SAttribute& x = a.mAttributes[i];
        const Xml::CXmlDocument::SAttribute& y = b.mAttributes[i];
        Check(x.name == y.name && x.nameLength == y.nameLength && x.value == y.value &&
              x.valueLength == y.valueLength);
    }
}

void Walk(const Xml::CXmlNode& node, const char* text, size_t size)
{
    const Xml::CXmlDocument& document = *node.GetDocument();
    const Xml::CXmlDocument::SNode* raw = node.GetNode();
    CheckSlice(raw->name, raw->nameLength, text, size);
    if (raw->value != nullptr)
    {
        CheckSlice(raw->value, raw->valueLength, text, size);
    }
    Check(raw->childCount == 0 ||
          (raw->firstChild >= 0 && raw->firstChild + raw->childCount <= document.mNodes.GetSize()));
    Check(raw->attributeCount == 0 ||
          (raw->firstAttribute >= 0 &&
           raw->firstAttribute + raw->attributeCount <= document.mAttributes.GetSize()));

    CString value;
    unsigned int length = 0;
    node.GetValue(value, "default");
    gSink = gSink + static_cast<unsigned int>(node.GetValueInt(1)) + node.GetValueBool(false) +
            node.GetValueStringId(CStringId()).GetId() + node.GetNameStringId().GetId();
    gSink = gSink + (node.GetValue(length) != nullptr ? length : 0u);

    for (int i = 0; i < raw->attributeCount; ++i)
    {
        const Xml::CXmlDocument::SAttribute& attribute = document.mAttributes[raw->firstAttribute + i];
        CheckSlice(attribute.name, attribute.nameLength, text, size);
        CheckSlice(attribute.value, attribute.valueLength, text, size);
        // Look the attribute up by a terminated copy of its name, as callers do.
        std::unique_ptr<char[]> name(new char[static_cast<size_t>(attribute.nameLength) + 1]);
        std::memcpy(name.get(), attribute.name, static_cast<size_t>(attribute.nameLength));
        name[static_cast<size_t>(attribute.nameLength)] = 0;
        Check(node.FindAttribute(name.get()).IsValid() ||
              std::memchr(attribute.name, 0, attribute.nameLength) != nullptr);
        node.GetAttribute(name.get(), value, nullptr);
        gSink = gSink + static_cast<unsigned int>(node.GetAttributeInt(name.get(), 0)) +
                static_cast<unsigned int>(node.GetAttributeFloat(name.get(), 0.0f) != 0.0f) +
                node.GetAttributeBool(name.get(), true) +
                node.GetAttributeStringId(name.get(), CStringId()).GetId();
        gSink = gSink + node.FindAttribute(name.get()).CompareValue("true");
    }
    node.Find("a");
    node.CompareName("a");
    Check(!node[node.GetNumChildren()].IsValid());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<char[]> text(new char[size > 0 ? size : 1]);
    if (size > 0)
    {
        std::memcpy(text.get(), data, size);
    }
    Xml::CXmlDocument document;
    const bool complete = Xml::CXml::Parse(document, text.get(), static_cast<unsigned int>(size));

    if (size > 0)
    {
        Xml::CXmlDocument general;
        Xml::CXmlParser builder(general);
        CForward forward(builder);
        const bool read = CXmlReader::ReadXml(forward, text.get(), static_cast<int>(size), "");
        Check(complete == (read && builder.IsComplete()));
        CheckSameTables(document, general);
    }

    // Every node of the table is some element's child or a root, so walking the table reaches all.
    for (int i = 0; i < document.mNodes.GetSize(); ++i)
    {
        Walk(Xml::CXmlNode(&document, &document.mNodes[i]), text.get(), size);
    }
    // And from the root down through the handles.
    Xml::CXmlNode root(document);
    for (unsigned int i = 0; root.IsValid() && i < root.GetNumChildren(); ++i)
    {
        Check(root[i].IsValid());
    }
    return 0;
}
