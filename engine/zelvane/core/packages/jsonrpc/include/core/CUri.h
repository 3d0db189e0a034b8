#pragma once

#include "core/CString.h"
#include "core/CVector.h"

namespace Http
{
// A parsed URI: the whole text, its scheme, host, last path segment, fragment and query
// parameters. Parts the text does not have are empty texts.
class CUri
{
public:
    struct SParameter
    {
        CString mName;
        CString mValue; // a parameter without "=" has an empty value
    };

    const char* GetText() const { return Text(mText); }
    const char* GetScheme() const { return Text(mScheme); }
    const char* GetHost() const { return Text(mHost); }
    // The last segment of the path ("b.html" of "/a/b.html"); empty when the path ends with "/".
    const char* GetFile() const { return Text(mFile); }
    const char* GetFragment() const { return Text(mFragment); }
    const CVector<SParameter>& GetParameters() const { return mParameters; }

    // Appends a query parameter pair (null texts count as empty).
    void AddParameter(const char* name, const char* value);

    // Empties every part.
    void Clear();

    // Percent-escapes text as one URL query parameter (unreserved characters stay, a space
    // becomes "%20", never "+"; line breaks are kept as they are) into buffer with a terminating
    // zero, and answers the escaped length. The escaped text takes at most three bytes per input
    // byte plus the zero; when it does not fit in size bytes nothing is written past the buffer:
    // the buffer holds the empty text and the answer is 0. A null buffer answers 0; a null text
    // escapes as the empty text.
    static int EncodeUrlParameter(const char* text, char* buffer, unsigned int size);

    // The room EncodeUrlParameter needs for a text of length bytes, its zero included.
    static unsigned long EncodedSize(unsigned long length) { return length * 3 + 1; }

private:
    friend class CUriParser;

    static const char* Text(const CString& text) { return text.mText != nullptr ? text.mText : ""; }

    CString mText;
    CString mScheme;
    CString mHost;
    CString mFile;
    CString mFragment;
    CVector<SParameter> mParameters;
};

class CUriParser
{
public:
    // Parses text (RFC 3986) into uri. Text that does not parse (or null) leaves every part of
    // uri empty and answers false. Query parameters are split at "&" and "=" and unescaped
    // ("+" counts as a space there).
    static bool Parse(const char* text, CUri& uri);
};
} // namespace Http
