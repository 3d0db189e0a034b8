#pragma once

#include "core/CJsonNode.h"
#include "core/CString.h"

namespace Json
{
// Writes a tree as compact JSON text: no white space, object members in order of addition.
// Strings and member names are escaped; reals are written in the shortest form that reads back
// to the same double, always with a point or an exponent so that they read back as reals;
// integers are written as integers. A real that is not finite has no JSON form and is written as
// null.
class CJsonEncoder
{
public:
    // The text of node and its subtree (a null string when memory ran out).
    static CString Encode(const CJsonNode& node);
    // The same into out; false (out unchanged) when memory ran out.
    static bool Encode(const CJsonNode& node, CString& out);
    static bool Encode(CString& out, const CJsonNode& node) { return Encode(node, out); }

    // text with the string escapes applied: \" \\ \/ \b \f \n \r \t, and \u00XX for the other
    // bytes below 0x20; every other byte is copied unchanged. A null text gives the empty text.
    static CString Escape(const char* text);
};
} // namespace Json
