#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CXmlAttribute.h"
#include "core/CXmlDocument.h"

namespace Xml
{
// A light handle on one element of a document, copied by value; absent when it holds no element.
// Getters on an absent handle return the caller's default. The trailing bool of every getter asks for
// a report when the item is missing; it changes no result.
class CXmlNode
{
public:
    // An absent node.
    CXmlNode() = default;
    // The root element: the last node of the table, absent when the table is empty.
    explicit CXmlNode(const CXmlDocument& document);
    CXmlNode(const CXmlDocument* document, const CXmlDocument::SNode* node) : mDocument(document), mNode(node)
    {
    }

    bool IsValid() const { return mNode != nullptr; }
    const CXmlDocument::SNode* GetNode() const { return mNode; }
    const CXmlDocument* GetDocument() const { return mDocument; }

    // The first direct child whose name equals name exactly; absent when there is none.
    CXmlNode Find(const char* name, bool warnIfMissing = false) const;
    // The first attribute of that name; absent when there is none.
    CXmlAttribute FindAttribute(const char* name, bool warnIfMissing = false) const;

    // Number of direct children (0 for an absent node).
    unsigned int GetNumChildren() const;
    // The i-th child in document order; absent when i is not below the child count.
    CXmlNode operator[](unsigned int i) const;

    // The id of the name, 0 when absent or empty.
    CStringId GetNameStringId() const;
    // True when the name equals name exactly (case-sensitive).
    bool CompareName(const char* name, bool warnIfMissing = false) const;

    // out becomes the element's text when it has one (also when empty), else the default text.
    void GetValue(CString& out, const char* defaultText, bool warnIfMissing = false) const;
    // The text's first byte inside the source (not terminated) and its length; null and 0 when none.
    const char* GetValue(unsigned int& length, bool warnIfMissing = false) const;
    // The text read as a decimal integer when it is not empty (non-numeric text gives 0), else the default.
    int GetValueInt(int defaultValue, bool warnIfMissing = false) const;
    // True for exactly "true", false for exactly "false", otherwise the default.
    bool GetValueBool(bool defaultValue, bool warnIfMissing = false) const;
    // The id of the text when it is not empty, else the default.
    CStringId GetValueStringId(const CStringId& defaultId, bool warnIfMissing = false) const;

    // FindAttribute followed by the attribute getter of the same kind.
    void GetAttribute(const char* name, CString& out, const char* defaultText,
                      bool warnIfMissing = false) const;
    const char* GetAttribute(const char* name, unsigned int& length, bool warnIfMissing = false) const;
    float GetAttributeFloat(const char* name, float defaultValue, bool warnIfMissing = false) const;
    bool GetAttributeBool(const char* name, bool defaultValue, bool warnIfMissing = false) const;
    CStringId GetAttributeStringId(const char* name, const CStringId& defaultId,
                                   bool warnIfMissing = false) const;
    // The value read as a decimal integer when the attribute exists and is not empty (non-numeric
    // text gives 0), else the default.
    int GetAttributeInt(const char* name, int defaultValue, bool warnIfMissing = false) const;
    // Copies the value into out, cut to outSize - 1 bytes and terminated; "" when the attribute is
    // missing or the node absent. Nothing is written for a null out or an outSize of 0. True when
    // the attribute exists.
    bool CopyAttribute(const char* name, char* out, unsigned int outSize, bool warnIfMissing = false) const;

private:
    const CXmlDocument* mDocument = nullptr;
    const CXmlDocument::SNode* mNode = nullptr;
};
} // namespace Xml
