#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CXmlDocument.h"

namespace Xml
{
// A light handle on one attribute of a document, copied by value; absent when it holds no attribute.
// Getters on an absent handle return the caller's default. The trailing bool of every getter asks for
// a report when the item is missing; it changes no result.
class CXmlAttribute
{
public:
    CXmlAttribute() = default;
    CXmlAttribute(const CXmlDocument* document, const CXmlDocument::SAttribute* attribute)
        : mDocument(document), mAttribute(attribute)
    {
    }

    bool IsValid() const { return mAttribute != nullptr; }
    const CXmlDocument::SAttribute* GetAttribute() const { return mAttribute; }
    const CXmlDocument* GetDocument() const { return mDocument; }

    // out becomes the value (also when empty), or the default text when the attribute is absent.
    void GetValue(CString& out, const char* defaultText, bool warnIfMissing = false) const;
    // The value's first byte inside the source (not terminated) and its length; null and 0 when absent.
    const char* GetValue(unsigned int& length, bool warnIfMissing = false) const;
    // The id of the value when it is not empty, else the default.
    CStringId GetValueStringId(const CStringId& defaultId, bool warnIfMissing = false) const;
    // True for exactly "true", false for exactly "false", otherwise the default.
    bool GetValueBool(bool defaultValue, bool warnIfMissing = false) const;
    // The value as a float when it is not empty and spelled as a number, otherwise the default.
    float GetValueFloat(float defaultValue, bool warnIfMissing = false) const;
    // True when the value equals text exactly (false for an absent attribute or null text).
    bool CompareValue(const char* text) const;

private:
    const CXmlDocument* mDocument = nullptr;
    const CXmlDocument::SAttribute* mAttribute = nullptr;
};
} // namespace Xml
