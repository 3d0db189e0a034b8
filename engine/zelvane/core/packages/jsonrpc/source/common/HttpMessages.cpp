/*
 * Holds the data of HTTP messages: a growing byte packet, request headers and bodies, response
 * headers parsed line by line, and a response body collected in pieces. Both CRequest constructors
 * bring the URL under MAX_URL_LENGTH before the header receives it. On the way back,
 * ParseHeaderLine fills the response header while AppendContent grows the body, and Clear makes
 * the response ready for another use. RedactUrl turns a URL into a form without user information,
 * query or fragment.
 */
#include "core/CPacket.h"
#include "core/HttpRequest.h"
#include "core/HttpResponse.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace Tcp
{
CPacket& CPacket::operator=(const CPacket& other)
{
    // Without this test a self-assignment would delete the very bytes it is about to copy.
    if (this != &other)
    {
        delete[] mData;
        // AppendData copies the old bytes whenever mLength is above zero, so pointer and length
        // must be reset before the call.
        mData = nullptr;
        mLength = 0;
        AppendData(other.mData, other.mLength);
    }
    return *this;
}

void CPacket::AppendData(const void* bytes, unsigned int n)
{
    if (n == 0 || bytes == nullptr)
    {
        return;
    }
    unsigned char* data = new unsigned char[static_cast<size_t>(mLength) + n];
    if (mLength > 0)
    {
        std::memcpy(data, mData, mLength);
    }
    std::memcpy(data + mLength, bytes, n);
    // The old block goes only after both copies, so bytes may point into this packet's own data.
    delete[] mData;
    mData = data;
    mLength += n;
}
} // namespace Tcp

namespace Http
{
namespace
{
// Folds only the ASCII letters A to Z, independent of the locale. Because unequal characters
// return first, a zero in x means that both strings end here; "Hos" and "Host" differ at zero
// against 't'.
bool EqualsIgnoringCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
}

CString CutUrl(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    return CString(text != nullptr ? text : "",
                   static_cast<int>(length > CRequest::MAX_URL_LENGTH ? CRequest::MAX_URL_LENGTH : length));
}

CString MakeUrl(const char* host, const char* path, int port, bool secure)
{
    const char* scheme = secure ? "https" : "http";
    const int defaultPort = secure ? 443 : 80;
    char url[CRequest::MAX_URL_LENGTH + 1];
    if (port == defaultPort)
    {
        std::snprintf(url, sizeof(url), "%s://%s/%s", scheme, host != nullptr ? host : "", path != nullptr ? path : "");
    }
    else
    {
        std::snprintf(url, sizeof(url), "%s://%s:%d/%s", scheme, host != nullptr ? host : "", port,
                      path != nullptr ? path : "");
    }
    return CString(url);
}
} // namespace

CRequestHeader::CRequestHeader(ERequestType type, const char* contentType, const char* url, bool secure)
    : mType(type), mContentType(contentType != nullptr ? contentType : ""), mSecure(secure), mUrl(url)
{
    SetFieldValue("User-Agent", "zelvane/1.0");
    SetFieldValue("Connection", "Close");
}

// Appends without looking for an earlier field of the same name, so setting a name twice keeps
// both entries.
void CRequestHeader::SetFieldValue(const char* name, const char* value)
{
    SHeaderField field;
    field.mName = name != nullptr ? name : "";
    field.mValue = value != nullptr ? value : "";
    mFields.PushBack(field);
}

CRequest::CRequest(ERequestType type, const char* contentType, const char* host, const char* path, int port,
                   const void* body, unsigned int bodyLength, bool compress, bool secure, int timeoutSeconds)
    : mHeader(type, contentType, MakeUrl(host, path, port, secure).mText, secure), mBody(body, bodyLength),
      mCompress(compress), mTimeoutSeconds(timeoutSeconds)
{
}

CRequest::CRequest(ERequestType type, const char* contentType, const char* url, const void* body,
                   unsigned int bodyLength, bool compress, int timeoutSeconds)
    : mHeader(type, contentType, CutUrl(url).mText, url != nullptr && std::strncmp(url, "https", 5) == 0),
      mBody(body, bodyLength), mCompress(compress), mTimeoutSeconds(timeoutSeconds)
{
}

CString RedactUrl(const char* url)
{
    std::string text = url != nullptr ? url : "";
    const size_t cut = text.find_first_of("?#");
    const bool hadQuery = cut != std::string::npos;
    if (hadQuery)
    {
        text.resize(cut);
    }
    const size_t scheme = text.find("://");
    const size_t authority = scheme != std::string::npos ? scheme + 3 : 0;
    const size_t slash = text.find('/', authority);
    // Searching backwards from the first slash ignores an '@' in the path and finds the last one
    // in the authority, so user information that itself contains '@' is replaced whole.
    const size_t at = text.rfind('@', slash != std::string::npos ? slash : std::string::npos);
    if (at != std::string::npos && at >= authority)
    {
        text.replace(authority, at - authority, "<redacted>");
    }
    if (hadQuery)
    {
        text += "?<redacted>";
    }
    return CString(text.c_str());
}

// Null means that the field is missing, "" that it is there without a value. With repeated names
// the first one wins. The pointer belongs to the stored field, so do not keep it past Clear.
const char* CResponseHeader::GetFieldValue(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const SHeaderField& field : mFields)
    {
        if (field.mName.mText != nullptr && EqualsIgnoringCase(field.mName.mText, name))
        {
            return field.mValue.mText != nullptr ? field.mValue.mText : "";
        }
    }
    return nullptr;
}

void CResponseHeader::AddFieldValue(const char* name, const char* value)
{
    SHeaderField field;
    field.mName = name != nullptr ? name : "";
    field.mValue = value != nullptr ? value : "";
    mFields.PushBack(field);
}

void CResponseHeader::Clear()
{
    mResponseCode = 0;
    mFields.Clear();
}

// Takes one raw line of the given length, which needs no terminating zero. "X-Final: 1\r\n" is
// split at its first colon into X-Final and 1, so a value may contain colons. Lines without a
// colon, or without a carriage return after it, are ignored.
void CResponseHeader::ParseHeaderLine(const char* line, unsigned long length)
{
    if (line == nullptr)
    {
        return;
    }
    // A status line starts a new answer, for instance after a redirect, so the fields collected
    // from the one before are dropped. Clear also zeroes the response code.
    if (length >= 5 && std::memcmp(line, "HTTP/", 5) == 0)
    {
        Clear();
        return;
    }
    const char* end = line + length;
    const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
    if (colon == nullptr)
    {
        return;
    }
    const char* cr = static_cast<const char*>(std::memchr(colon, '\r', static_cast<size_t>(end - colon)));
    if (cr == nullptr)
    {
        return;
    }
    const char* value = colon + 1;
    while (value < cr && (*value == ' ' || *value == '\t'))
    {
        ++value;
    }
    SHeaderField field;
    field.mName.Set(line, static_cast<int>(colon - line));
    field.mValue.Set(value, static_cast<int>(cr - value));
    mFields.PushBack(field);
}

// A false return leaves the body collected so far untouched. Growth by example: 100 bytes into an
// empty body reserve 1024; 2000 more lack 1076 and raise the capacity to 2100; another 100 then
// double it to 4200.
bool CResponse::AppendContent(const void* bytes, unsigned int n)
{
    if (n == 0 || bytes == nullptr)
    {
        return true;
    }
    if (n > 0xFFFFFFFFu - mLength)
    {
        return false;
    }
    if (mCapacity - mLength < n)
    {
        const unsigned int missing = n - (mCapacity - mLength);
        // At least 1024 bytes, and at least the size so far, so a large body is copied a few
        // times only.
        unsigned int grow = missing < 1024u ? 1024u : missing;
        if (grow < mCapacity && mCapacity <= 0xFFFFFFFFu - mCapacity)
        {
            grow = mCapacity;
        }
        // The missing bytes alone always fit, since the length sum was checked above; it is the
        // minimum of 1024 that can pass the limit here.
        if (grow > 0xFFFFFFFFu - mCapacity)
        {
            return false;
        }
        unsigned char* body = new (std::nothrow) unsigned char[mCapacity + grow];
        if (body == nullptr)
        {
            return false;
        }
        if (mLength > 0)
        {
            std::memcpy(body, mBody, mLength);
        }
        delete[] mBody;
        mBody = body;
        mCapacity += grow;
    }
    std::memcpy(mBody + mLength, bytes, n);
    mLength += n;
    return true;
}

void CResponse::Clear()
{
    mHeader.Clear();
    delete[] mBody;
    mBody = nullptr;
    mLength = 0;
    mCapacity = 0;
    mLatencyMs = 0;
    mRetryCount = 0;
    mStatus = EStatus_Failure;
}
} // namespace Http
