#pragma once

#include "core/CStaticVector.h"
#include "core/CXmlDocument.h"
#include "core/IXmlParser.h"
#include "core/ZvStdLib.h"

namespace Xml
{
// Builds a CXmlDocument from the reader's items. Open elements and finished children wait on a
// stack; when an element closes, its children move to the node table. An end tag naming the parent
// of the open element closes both (a missing end tag one level down is repaired); other stray end
// tags are ignored. The item handlers are forced inline so that the document parse runs as one loop.
class CXmlParser final : public IXmlParser
{
public:
    explicit CXmlParser(CXmlDocument& document) : mDocument(document) {}

    void StartTag(const char* name, unsigned int length, unsigned int line) override;
    void SetTagValue(const char* text, unsigned int length, unsigned int line) override;
    void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                         unsigned int valueLength) override;
    void EndTag(const char* name, unsigned int length, unsigned int line) override;

    // True when every element that was opened has been closed.
    bool IsComplete() const { return mStack.IsEmpty(); }

    // The document reader writes the attributes of a tag straight into the attribute table while it
    // reads the tag, then starts the element with the run it wrote: StartTag followed by one
    // SetTagAttribute per attribute, without the second copy.
    CVector<CXmlDocument::SAttribute>& AttributeTable() { return mDocument.mAttributes; }
    CXmlDocument::SAttribute* AppendAttribute() { return Append(mDocument.mAttributes); }
    void StartTagWithAttributes(const char* name, unsigned int length, unsigned int line, int firstAttribute,
                                int count);

private:
    // Makes room for count more elements, doubling the capacity as PushBack would; false when memory
    // ran out.
    template <typename T> static bool MakeRoom(CVector<T>& table, int count)
    {
        const int size = table.GetSize();
        if (size <= table.GetCapacity() - count)
        {
            return true;
        }
        const int capacity = size < 16 ? 16 : size * 2;
        return table.Reserve(capacity < size + count ? size + count : capacity);
    }

    // Appends one empty slot and returns it, or null when memory ran out. Slots are filled in place:
    // building a record on the stack and copying it in costs more than the parsing around it.
    template <typename T> static T* Append(CVector<T>& table)
    {
        static constexpr T kEmpty{};
        const int index = table.PushBack(kEmpty);
        return index >= 0 ? table.GetData() + index : nullptr;
    }

    // Names are short: from four bytes on, two overlapping words cover the name (its first and its
    // last bytes), shorter ones go byte by byte; no read leaves either name.
    static bool SameName(const CXmlDocument::SNode& node, const char* name, unsigned int length)
    {
        if (static_cast<unsigned int>(node.nameLength) != length)
        {
            return false;
        }
        const char* other = node.name;
        if (length >= 8)
        {
            for (unsigned int i = 0; i + 8 < length; i += 8)
            {
                if (Load<unsigned long long>(other + i) != Load<unsigned long long>(name + i))
                {
                    return false;
                }
            }
            return Load<unsigned long long>(other + length - 8) == Load<unsigned long long>(name + length - 8);
        }
        if (length >= 4)
        {
            return Load<unsigned int>(other) == Load<unsigned int>(name) &&
                   Load<unsigned int>(other + length - 4) == Load<unsigned int>(name + length - 4);
        }
        for (unsigned int i = 0; i < length; ++i)
        {
            if (other[i] != name[i])
            {
                return false;
            }
        }
        return true;
    }

    template <typename T> static T Load(const char* p)
    {
        T value;
        zvMemCpy(&value, p, sizeof(value));
        return value;
    }

    [[gnu::always_inline]] inline void CloseCurrent();

    CXmlDocument& mDocument;
    // Open elements and their finished children; a small file's fit inline, with no allocation.
    CStaticVector<CXmlDocument::SNode, 64> mStack;
    int mCurrent = -1; // index in mStack of the open element, -1 when none
};

inline void CXmlParser::StartTag(const char* name, unsigned int length, unsigned int /*line*/)
{
    CXmlDocument::SNode* node = Append(mStack);
    if (node == nullptr)
    {
        return;
    }
    node->name = name;
    node->value = nullptr;
    node->nameLength = static_cast<int>(length);
    node->valueLength = 0;
    node->firstChild = 0;
    node->childCount = 0;
    node->firstAttribute = mDocument.mAttributes.GetSize();
    node->attributeCount = 0;
    node->parent = mCurrent;
    mCurrent = mStack.GetSize() - 1;
}

inline void CXmlParser::StartTagWithAttributes(const char* name, unsigned int length, unsigned int line,
                                               int firstAttribute, int count)
{
    const int open = mStack.GetSize();
    StartTag(name, length, line);
    if (mStack.GetSize() == open)
    {
        mDocument.mAttributes.Resize(firstAttribute); // memory ran out: no element takes them
        return;
    }
    CXmlDocument::SNode& node = mStack[mCurrent];
    node.firstAttribute = count > 0 ? firstAttribute : mDocument.mAttributes.GetSize();
    node.attributeCount = count;
}

inline void CXmlParser::SetTagValue(const char* text, unsigned int length, unsigned int /*line*/)
{
    // With mixed content the last segment wins; text outside any element is ignored.
    if (mCurrent >= 0)
    {
        CXmlDocument::SNode& node = mStack[mCurrent];
        node.value = text;
        node.valueLength = static_cast<int>(length);
    }
}

inline void CXmlParser::SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                                        unsigned int valueLength)
{
    if (mCurrent < 0)
    {
        return;
    }
    CXmlDocument::SAttribute* attribute = Append(mDocument.mAttributes);
    if (attribute == nullptr)
    {
        return;
    }
    attribute->name = name;
    attribute->value = value;
    attribute->nameLength = static_cast<int>(nameLength);
    attribute->valueLength = static_cast<int>(valueLength);
    CXmlDocument::SNode& node = mStack[mCurrent];
    if (node.attributeCount == 0)
    {
        node.firstAttribute = mDocument.mAttributes.GetSize() - 1;
    }
    ++node.attributeCount;
}

[[gnu::always_inline]] inline void CXmlParser::EndTag(const char* name, unsigned int length, unsigned int /*line*/)
{
    if (mCurrent < 0)
    {
        return;
    }
    if (SameName(mStack[mCurrent], name, length))
    {
        CloseCurrent();
        return;
    }
    // The end tag of the parent closes the open child too: its own end tag is missing.
    const int parent = mStack[mCurrent].parent;
    if (parent >= 0 && SameName(mStack[parent], name, length))
    {
        CloseCurrent();
        CloseCurrent();
    }
}

[[gnu::always_inline]] inline void CXmlParser::CloseCurrent()
{
    // The nodes above the current element on the stack are its finished children: they move to the
    // node table in document order.
    const int current = mCurrent;
    CXmlDocument::SNode& node = mStack[current];
    CVector<CXmlDocument::SNode>& table = mDocument.mNodes;
    const int count = mStack.GetSize() - (current + 1);
    node.firstChild = table.GetSize();
    node.childCount = 0;
    if (count > 0 && MakeRoom(table, count))
    {
        // Room is made once; most elements have a handful of children, which inline appends copy
        // faster than a block copy call.
        const CXmlDocument::SNode* child = mStack.GetData() + current + 1;
        for (int i = 0; i < count; ++i)
        {
            table.PushBack(child[i]);
        }
        node.childCount = count;
    }
    mStack.Resize(current + 1);
    mCurrent = node.parent;
    if (node.parent < 0)
    {
        // The root goes to the table itself.
        if (CXmlDocument::SNode* root = Append(table))
        {
            *root = node;
        }
        mStack.Resize(current);
    }
}
} // namespace Xml
