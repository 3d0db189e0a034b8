/*
 * Writes game messages as a script call, reads messages out of a page's URLs, and works out which
 * address to load and where an embedded page sits. uriparser does the parsing, wrapped by
 * SParsedUri; the ranges it yields point into the caller's string, which must outlive the parsed
 * object. DecodeMessage and GetFileUrlIfExists both walk the path segments and decode them one by
 * one with DecodePiece. Nothing is kept between calls.
 */
#include "core/CWebViewBridge.h"

#include "platform/CPlatformFolders.h"

#include <uriparser/Uri.h>

#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{
// Copies a component out of the parsed text. A component the URI lacks has null pointers and gives
// an empty string, so absent and empty look alike to the caller.
std::string Range(const UriTextRangeA& range)
{
    if (range.first == nullptr || range.afterLast == nullptr || range.afterLast < range.first)
    {
        return std::string();
    }
    return std::string(range.first, static_cast<size_t>(range.afterLast - range.first));
}

// "+" becomes a space, then the percent escapes are undone.
CString DecodePiece(const std::string& piece)
{
    std::string text = piece;
    // Unescaping works in place on a zero-terminated text, hence the copy with its own zero. The
    // text can only shrink: "a%20b" goes from 5 characters to 3, and the returned pointer marks
    // the new end.
    text.push_back(0);
    const char* end = uriUnescapeInPlaceExA(text.data(), URI_TRUE, URI_BR_DONT_TOUCH);
    const size_t length = end != nullptr ? static_cast<size_t>(end - text.data()) : 0;
    return CString(text.data(), static_cast<int>(length));
}

bool BeginsWithNoCase(const char* text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return std::strlen(text) >= length && strncasecmp(text, prefix, length) == 0;
}

// Holds a parsed URI and frees it.
struct SParsedUri
{
    explicit SParsedUri(const char* text)
    {
        const char* error = nullptr;
        ok = text != nullptr && uriParseSingleUriA(&uri, text, &error) == URI_SUCCESS;
    }
    ~SParsedUri()
    {
        // Only a successful parse leaves members to free; a null text is never parsed and leaves
        // ok false.
        if (ok)
        {
            uriFreeUriMembersA(&uri);
        }
    }
    // A copy would free the same members a second time.
    SParsedUri(const SParsedUri&) = delete;
    SParsedUri& operator=(const SParsedUri&) = delete;

    UriUriA uri;
    bool ok = false;
};

int RoundToPoint(float value)
{
    const double rounded = std::round(static_cast<double>(value));
    // The test is written as "not inside the range" because NaN fails every comparison and so ends
    // up here too. Casting such a value to int would be undefined.
    if (!(rounded > -1e9 && rounded < 1e9)) // NaN and absurd sizes
    {
        return 0;
    }
    return static_cast<int>(rounded);
}
} // namespace

CString CWebViewBridge::MakeScriptSafe(const char* text)
{
    std::string safe = "'";
    // Working one character at a time keeps an added backslash from being escaped again: a'b\c
    // becomes 'a\'b\\c'.
    for (const char* c = text != nullptr ? text : ""; *c != 0; ++c)
    {
        switch (*c)
        {
        case '\\': safe += "\\\\"; break;
        case '\'': safe += "\\'"; break;
        case '\n': safe += "\\n"; break;
        case '\t': safe += "\\t"; break;
        case '\r': safe += "\\r"; break;
        case '\b': safe += "\\b"; break;
        default: safe.push_back(*c); break;
        }
    }
    safe += "'";
    return CString(safe.c_str());
}

CString CWebViewBridge::BuildScript(const char* nameSpace, const char* message, const CVector<CString>& parameters)
{
    std::string script = "Zelvane.onWebViewMessage(";
    // The temporary CString lives until the end of the statement, long enough for its text to be
    // appended.
    script += MakeScriptSafe(nameSpace).mText;
    script += ", ";
    script += MakeScriptSafe(message).mText;
    for (const CString& parameter : parameters)
    {
        script += ", ";
        script += MakeScriptSafe(parameter.mText).mText;
    }
    script += ");";
    return CString(script.c_str());
}

bool CWebViewBridge::IsBridgeUrl(const char* url)
{
    SParsedUri parsed(url);
    return parsed.ok && Range(parsed.uri.scheme) == "zelvane";
}

bool CWebViewBridge::DecodeMessage(const char* url, SMessage& out)
{
    // The output is cleared first, so a URL that is refused leaves nothing of an earlier message
    // behind.
    out.mNamespace.Set(nullptr);
    out.mMessage.Set(nullptr);
    out.mParameters = CVector<CString>();
    SParsedUri parsed(url);
    if (!parsed.ok || Range(parsed.uri.scheme) != "zelvane")
    {
        return false;
    }
    // The host is taken as written, without the decoding that the path pieces get.
    out.mNamespace = CString(Range(parsed.uri.hostText).c_str());
    bool first = true;
    for (const UriPathSegmentA* segment = parsed.uri.pathHead; segment != nullptr; segment = segment->next)
    {
        CString piece = DecodePiece(Range(segment->text));
        if (first)
        {
            out.mMessage = static_cast<CString&&>(piece);
            first = false;
        }
        else
        {
            out.mParameters.PushBack(static_cast<CString&&>(piece));
        }
    }
    return true;
}

CString CWebViewBridge::GetFileUrlIfExists(const char* text)
{
    if (text == nullptr)
    {
        return CString();
    }
    if (BeginsWithNoCase(text, "http://") || BeginsWithNoCase(text, "https://"))
    {
        return CString(text);
    }
    SParsedUri parsed(text);
    // Only a relative path without a host can name a file of the bundle.
    if (!parsed.ok || parsed.uri.absolutePath || parsed.uri.hostText.first != nullptr)
    {
        return CString(text);
    }
    std::string path;
    for (const UriPathSegmentA* segment = parsed.uri.pathHead; segment != nullptr; segment = segment->next)
    {
        const CString piece = DecodePiece(Range(segment->text));
        const char* name = piece.mText != nullptr ? piece.mText : "";
        // The test looks at the decoded piece, so "%2e%2e" and "a%2Fb" are refused just like a
        // plain ".." segment.
        if (std::strcmp(name, "..") == 0 || std::strchr(name, '/') != nullptr)
        {
            return CString(text); // never outside the bundle
        }
        if (!path.empty())
        {
            path += "/";
        }
        path += name;
    }
    std::string found;
    if (path.empty() || !CPlatformFolders::FindBundleResource(("res_output/" + path).c_str(), found))
    {
        return CString(text);
    }
    // The file's URL (escaped by the URI library), then the query.
    std::string fileUrl(7 + found.size() * 3 + 1, '\0');
    if (uriUnixFilenameToUriStringA(found.c_str(), fileUrl.data()) != URI_SUCCESS)
    {
        return CString(text);
    }
    // The unused zeros must go before the query is added, or the query would stand behind the
    // first zero and be lost in c_str().
    fileUrl.resize(std::strlen(fileUrl.c_str()));
    const std::string query = Range(parsed.uri.query);
    if (!query.empty())
    {
        fileUrl += "?" + query;
    }
    return CString(fileUrl.c_str());
}

CWebViewBridge::SFrame CWebViewBridge::ComputeEmbeddedFrame(float x, float y, float w, float h, int width,
                                                           int height, int orientation)
{
    int W = width;
    int H = height;
    const bool landscape = orientation == 3 || orientation == 4;
    // For example, 768 by 1024 in orientation 3 becomes 1024 by 768, so an x of 0.5 lies at point
    // 512.
    if ((landscape && W < H) || (!landscape && W >= H))
    {
        W = height;
        H = width;
    }
    SFrame frame;
    frame.x = RoundToPoint(x * static_cast<float>(W));
    frame.y = RoundToPoint(y * static_cast<float>(H));
    frame.width = RoundToPoint(w * static_cast<float>(W));
    frame.height = RoundToPoint(h * static_cast<float>(H));
    // A narrow page can round away, as 0.001 of 300 points does, and a size RoundToPoint rejects
    // is 0 as well; both end up one point wide.
    if (frame.width == 0)
    {
        frame.width = 1;
    }
    if (frame.height == 0)
    {
        frame.height = 1;
    }
    return frame;
}
