#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/HttpRequest.h"

namespace Http
{
class CResponseHeader
{
public:
    int GetResponseCode() const { return mResponseCode; }
    void SetResponseCode(int code) { mResponseCode = code; }

    // The value of the first field whose name equals name ignoring ASCII case, or null.
    const char* GetFieldValue(const char* name) const;
    void AddFieldValue(const char* name, const char* value);
    const CVector<SHeaderField>& GetFields() const { return mFields; }
    void Clear();

    // One raw header line as the transfer library delivers it (the line's end included): a line
    // that begins with "HTTP/" starts a new answer (after a redirect or an interim answer) and
    // clears the header; any other line with a ':' followed by a carriage return adds the field
    // {text before ':', text after it without leading blanks, up to the carriage return}. Lines
    // without both are ignored.
    void ParseHeaderLine(const char* line, unsigned long length);

private:
    int mResponseCode = 0;
    CVector<SHeaderField> mFields;
};

class CResponse
{
public:
    enum EStatus
    {
        EStatus_Success = 0,
        EStatus_Failure = 1,
        EStatus_TimedOut = 3
    };

    CResponse() = default;
    ~CResponse() { delete[] mBody; }
    CResponse(const CResponse&) = delete;
    CResponse& operator=(const CResponse&) = delete;

    CResponseHeader& GetHeader() { return mHeader; }
    const CResponseHeader& GetHeader() const { return mHeader; }

    // Appends n bytes, growing the buffer by what is missing but at least 1024 bytes. False (the
    // body unchanged) when memory ran out.
    bool AppendContent(const void* bytes, unsigned int n);
    const unsigned char* GetContent() const { return mBody; }
    unsigned int GetContentLength() const { return mLength; }

    long long GetLatency() const { return mLatencyMs; }
    void SetLatency(long long ms) { mLatencyMs = ms; }
    int GetRetryCount() const { return mRetryCount; }
    EStatus GetStatus() const { return mStatus; }
    void SetStatus(EStatus status) { mStatus = status; }

    // Empties header and body, zeroes latency and retry count, and sets the status to failure.
    void Clear();

private:
    CResponseHeader mHeader;
    unsigned char* mBody = nullptr;
    unsigned int mLength = 0;
    unsigned int mCapacity = 0;
    long long mLatencyMs = 0;
    int mRetryCount = 0;
    EStatus mStatus = EStatus_Failure;
};
} // namespace Http
