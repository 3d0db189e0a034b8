#pragma once

#include "core/CPacket.h"
#include "core/CString.h"
#include "core/CVector.h"

namespace Http
{
enum ERequestType
{
    ERequestType_Get = 1,
    ERequestType_Post = 2
};

// The order in which queued requests start: a higher number first, equal numbers in order of
// arrival. The file downloader uses 2 (the default), the JSON-RPC sender 3.
enum ERequestPriority
{
    ERequestPriority_Lowest = 0,
    ERequestPriority_Low = 1,
    ERequestPriority_Normal = 2,
    ERequestPriority_High = 3,
    ERequestPriority_Highest = 4
};

struct SHeaderField
{
    CString mName;
    CString mValue;
};

class CRequestHeader
{
public:
    // Starts with the fields "User-Agent: zelvane/1.0" and "Connection: Close".
    CRequestHeader(ERequestType type, const char* contentType, const char* url, bool secure);

    // Appends a field; an existing field of the same name stays.
    void SetFieldValue(const char* name, const char* value);

    ERequestType GetRequestType() const { return mType; }
    const char* GetContentType() const { return mContentType.mText != nullptr ? mContentType.mText : ""; }
    const CVector<SHeaderField>& GetFields() const { return mFields; }
    bool IsSecure() const { return mSecure; }
    const char* GetUrl() const { return mUrl.mText != nullptr ? mUrl.mText : ""; }

private:
    ERequestType mType;
    CString mContentType;
    CVector<SHeaderField> mFields;
    bool mSecure;
    CString mUrl;
};

class CRequest
{
public:
    // The URL is "<scheme>://<host>/<path>", with ":<port>" after the host unless the port is the
    // scheme's default (443 for https, 80 for http); https when secure. Cut to 1023 characters.
    CRequest(ERequestType type, const char* contentType, const char* host, const char* path, int port,
             const void* body, unsigned int bodyLength, bool compress, bool secure, int timeoutSeconds);
    // The URL as given; secure when it begins with "https".
    CRequest(ERequestType type, const char* contentType, const char* url, const void* body,
             unsigned int bodyLength, bool compress, int timeoutSeconds);
    virtual ~CRequest() = default;

    const CRequestHeader& GetHeader() const { return mHeader; }
    CRequestHeader& GetHeader() { return mHeader; }
    const unsigned char* GetContent() const { return mBody.GetData(); }
    unsigned int GetContentLength() const { return mBody.GetLength(); }
    bool IsCompressed() const { return mCompress; }
    int GetTimeout() const { return mTimeoutSeconds; }

    static constexpr int MAX_URL_LENGTH = 1023;

private:
    CRequestHeader mHeader;
    Tcp::CPacket mBody;
    bool mCompress;
    int mTimeoutSeconds;
};

// The URL for logs: scheme, host and path only; a query (which may carry a session key) and a
// fragment are replaced by "?<redacted>", user information before the host by "<redacted>@".
CString RedactUrl(const char* url);
} // namespace Http
