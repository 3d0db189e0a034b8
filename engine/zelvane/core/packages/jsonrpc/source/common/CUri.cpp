/*
 * Splits a URI into strings and query parameters with uriparser, and percent-encodes single
 * values. CUriParser::Parse clears its target first, fills the components through Range and passes
 * each query pair to AddParameter, so a false return leaves the object cleared. EncodeUrlParameter
 * works on its arguments alone.
 */
#include "core/CUri.h"

#include <uriparser/Uri.h>

#include <cstring>
#include <string>

namespace Http
{
namespace
{
// A uriparser range points into the parsed text and has no terminating zero, so the length comes
// from afterLast - first. A component that the URI lacks becomes an empty string.
CString Range(const UriTextRangeA& range)
{
    if (range.first == nullptr || range.afterLast == nullptr || range.afterLast < range.first)
    {
        return CString("");
    }
    return CString(range.first, static_cast<int>(range.afterLast - range.first));
}
} // namespace

void CUri::AddParameter(const char* name, const char* value)
{
    SParameter parameter;
    parameter.mName = name != nullptr ? name : "";
    parameter.mValue = value != nullptr ? value : "";
    mParameters.PushBack(parameter);
}

void CUri::Clear()
{
    mText.Set(nullptr);
    mScheme.Set(nullptr);
    mHost.Set(nullptr);
    mFile.Set(nullptr);
    mFragment.Set(nullptr);
    mParameters = CVector<SParameter>();
}

// Returns the length without the terminating zero: "a b" becomes "a%20b", returns 5 and needs a
// size of at least 6. Text that does not fit is not cut short; the buffer then holds an empty
// string and the result is 0, as it is for empty text.
int CUri::EncodeUrlParameter(const char* text, char* buffer, unsigned int size)
{
    if (buffer == nullptr)
    {
        return 0;
    }
    if (size == 0)
    {
        return 0;
    }
    const char* input = text != nullptr ? text : "";
    const size_t length = std::strlen(input);
    // uriparser writes up to three bytes per input byte and the zero; escape into room of that
    // size and copy only when the result fits the caller's buffer.
    std::string escaped(EncodedSize(length), '\0');
    const char* end = uriEscapeExA(input, input + length, escaped.data(), URI_FALSE, URI_FALSE);
    const size_t escapedLength = end != nullptr ? static_cast<size_t>(end - escaped.data()) : 0;
    if (end == nullptr || escapedLength + 1 > size)
    {
        buffer[0] = 0;
        return 0;
    }
    std::memcpy(buffer, escaped.data(), escapedLength);
    buffer[escapedLength] = 0;
    return static_cast<int>(escapedLength);
}

bool CUriParser::Parse(const char* text, CUri& uri)
{
    uri.Clear();
    if (text == nullptr)
    {
        return false;
    }
    UriUriA parsed;
    const char* errorPos = nullptr;
    if (uriParseSingleUriA(&parsed, text, &errorPos) != URI_SUCCESS)
    {
        return false;
    }
    uri.mText = text;
    uri.mScheme = Range(parsed.scheme);
    uri.mHost = Range(parsed.hostText);
    // The tail is the last path segment, so /a/b/c.txt gives c.txt; the folders remain only in
    // mText.
    uri.mFile = parsed.pathTail != nullptr ? Range(parsed.pathTail->text) : CString("");
    uri.mFragment = Range(parsed.fragment);
    if (parsed.query.first != nullptr && parsed.query.afterLast > parsed.query.first)
    {
        UriQueryListA* list = nullptr;
        int count = 0;
        // A query that cannot be dissected leaves the parameters empty but does not fail the
        // parse.
        if (uriDissectQueryMallocA(&list, &count, parsed.query.first, parsed.query.afterLast) == URI_SUCCESS)
        {
            for (UriQueryListA* item = list; item != nullptr; item = item->next)
            {
                uri.AddParameter(item->key, item->value);
            }
            uriFreeQueryListA(list);
        }
    }
    uriFreeUriMembersA(&parsed);
    return true;
}
} // namespace Http
