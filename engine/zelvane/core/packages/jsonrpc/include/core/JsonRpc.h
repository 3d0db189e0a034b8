#pragma once

#include "core/CString.h"

namespace Json
{
class CJsonNode;
}

namespace JsonRpc
{
// One JSON-RPC message to send: the endpoint (path with the session query, if any) and the
// message's JSON text.
struct CRequest
{
    CString mHost;
    CString mPath;
    int mPort = 0;
    bool mSecure = false;
    CString mBody;
};

// One answer as a listener receives it.
class CResponse
{
public:
    enum EStatus
    {
        EStatus_Success = 0,
        EStatus_Error = 1,    // the element holds an "error" member
        EStatus_Failure = 2,  // no usable answer
        EStatus_TimedOut = 3,
        EStatus_Removed = 4
    };

    CResponse(const Json::CJsonNode* node, EStatus status, int code, const char* message)
        : mNode(node), mStatus(status), mErrorCode(code), mErrorMessage(message)
    {
    }

    // The answer element; null when there is no usable answer. Valid during the callback only.
    const Json::CJsonNode* GetJson() const { return mNode; }
    EStatus GetStatus() const { return mStatus; }
    int GetErrorCode() const { return mErrorCode; }
    // Null when the error object has no text "message".
    const char* GetErrorMessage() const { return mErrorMessage.mText; }

private:
    const Json::CJsonNode* mNode;
    EStatus mStatus;
    int mErrorCode;
    CString mErrorMessage;
};

struct SJsonRpcError
{
    int mCode = 0;
    const char* mMessage = nullptr;
};

class IResponseListener
{
public:
    virtual ~IResponseListener() = default;
    virtual void OnResponse(const CResponse& response, int messageId) = 0;
};

class IJsonRpcErrorHandler
{
public:
    virtual ~IJsonRpcErrorHandler() = default;
    virtual void OnJsonRpcError(const SJsonRpcError& error) = 0;
};

class IRpcStatisticsListener
{
public:
    enum EResult
    {
        EResult_Success = 0,
        EResult_TimedOut = 1,
        EResult_Failed = 2
    };

    struct SJsonRpcStatisticsData
    {
        long long mLatencyMs = 0;
        int mRetryCount = 0;
        int mResult = EResult_Success;
    };

    virtual ~IRpcStatisticsListener() = default;
    virtual void OnRequestComplete(SJsonRpcStatisticsData& data) = 0;
};

class NullRpcStatisticsListener : public IRpcStatisticsListener
{
public:
    void OnRequestComplete(SJsonRpcStatisticsData&) override {}
};

extern NullRpcStatisticsListener mNullRpcStatisticsListener;

class ISender
{
public:
    virtual ~ISender() = default;
    // Null restores the do-nothing listener.
    virtual void SetRpcStatisticsListener(IRpcStatisticsListener* listener) = 0;
    virtual void SetJsonRpcErrorHandler(IJsonRpcErrorHandler* handler) = 0;
    // Queues a message until the next SendAll; answers its message id.
    virtual int AddRequest(const CRequest& request, IResponseListener* listener) = 0;
    virtual void RemoveRequest(int messageId) = 0;
    virtual void RemoveListener(IResponseListener* listener) = 0;
    virtual void SendAll(bool flush) = 0;
};
} // namespace JsonRpc
