#pragma once

#include "core/HttpInterfaces.h"
#include "core/JsonRpc.h"

#include <map>
#include <string>
#include <vector>

namespace JsonRpc
{
// Collects JSON-RPC messages per endpoint and sends each endpoint's messages, up to 25 at a time,
// as one JSON array in one HTTP POST; hands every element of the answer to its message's listener.
// Main thread only.
class CSender : public ISender, public Http::IResponseListener
{
public:
    static constexpr int MAX_MESSAGES_PER_REQUEST = 25;

    CSender(Http::IHttpAsyncSender& httpClient, bool compress, int timeoutSeconds, IJsonRpcErrorHandler* errorHandler);
    ~CSender() override;
    CSender(const CSender&) = delete;
    CSender& operator=(const CSender&) = delete;

    void SetRpcStatisticsListener(IRpcStatisticsListener* listener) override;
    void SetJsonRpcErrorHandler(IJsonRpcErrorHandler* handler) override { mErrorHandler = handler; }
    int AddRequest(const CRequest& request, JsonRpc::IResponseListener* listener) override;
    void RemoveRequest(int messageId) override;
    void RemoveListener(JsonRpc::IResponseListener* listener) override;
    void SendAll(bool flush) override;

    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;
    void OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader&, Http::CResponse::EStatus,
                                const char*, int) override
    {
    }

    struct SJsonRpcMessage
    {
        JsonRpc::IResponseListener* mListener = nullptr;
        CString mBody;
        CString mHost;
        CString mPath;
        int mPort = 0;
        bool mSecure = false;
        int mMessageId = 0;
        long long mRpcId = -1; // the body's "id", -1 when it has no integer id
    };

private:
    void CreateAndSendBundle(std::vector<SJsonRpcMessage>& messages);

    std::map<std::string, std::vector<SJsonRpcMessage>> mQueued;
    std::map<int, std::vector<SJsonRpcMessage>> mInFlight;
    Http::IHttpAsyncSender& mHttpClient;
    bool mCompress;
    int mTimeoutSeconds;
    IJsonRpcErrorHandler* mErrorHandler;
    IRpcStatisticsListener* mStatisticsListener;
    int mNextMessageId = 0;
};
} // namespace JsonRpc
