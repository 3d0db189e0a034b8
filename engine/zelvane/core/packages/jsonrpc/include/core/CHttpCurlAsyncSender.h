#pragma once

#include "core/Async.h"
#include "core/CRequestQueue.h"
#include "core/CSelectSemaphore.h"
#include "core/HttpInterfaces.h"

#include <pthread.h>

#include <map>
#include <string>
#include <vector>

namespace Http
{
class CTransfer;

// The process's one asynchronous HTTP client: requests are queued from the main thread, run on a
// worker thread over the transfer library's multi interface, and their results are handed back on
// the main thread by Poll.
class CHttpCurlAsyncSender : public IHttpAsyncSender, public Async::IJob
{
public:
    // The name every statistics event carries.
    static constexpr const char* mNetworkStatsTrackingIdentifier = "curl";
    // The largest answer body kept in memory, and the largest file a download writes (bytes after
    // decoding); a larger answer fails its transfer.
    static constexpr unsigned int MAX_RESPONSE_BODY_BYTES = 16u * 1024u * 1024u;
    static constexpr unsigned long long MAX_DOWNLOAD_BYTES = 256ull * 1024ull * 1024ull;
    // Redirects followed per request (http and https only, never from https to http).
    static constexpr int MAX_REDIRECTS = 5;

    // The instance, made with slotCount transfer slots on the first call (later arguments are
    // ignored). Null when the transfer library or the worker could not be started. The profile
    // must outlive the instance; null means the system's CA bundle.
    static CHttpCurlAsyncSender* Create(int slotCount, const ISecurityProfile* profile);
    // Stops the worker, joins it and frees everything; queued and undelivered requests are
    // deleted without a callback.
    static void Destroy();
    static CHttpCurlAsyncSender* GetInstance();

    int AddRequest(CRequest* request, ERequestPriority priority, IResponseListener* listener) override;
    int AddDownloadFileRequest(CRequest* request, const char* filePath, ERequestPriority priority,
                               IResponseListener* listener) override;
    void UnregisterResponseListener(IResponseListener* listener) override;
    void UnregisterResponseListener(int requestId) override;
    bool SendAll() override { return true; }

    void SetHttpStatisticsListener(IHttpStatisticsListener* listener);

    // Main thread, once per frame: delivers the finished transfers, then the statistics events.
    void Poll();

    // The worker's loop.
    void Process() override;

private:
    CHttpCurlAsyncSender(int slotCount, const ISecurityProfile* profile);
    ~CHttpCurlAsyncSender() override;
    bool IsReady() const;
    int Add(CRequest* request, const char* filePath, ERequestPriority priority, IResponseListener* listener);
    void Wake();
    void FinishTransfers();
    void FillSlots();
    void AddEvent(int type, int requestId, int errorCode);

    // A kept cookie: the name=value part of the first "Set-Cookie" field of a host's last answer
    // that had one, and whether it is sent over https only.
    struct SCookie
    {
        std::string mNameValue;
        bool mSecure = false;
    };
    void KeepCookie(const char* url, const char* setCookie);
    const SCookie* FindCookie(const char* url) const;

    void* mMulti = nullptr;
    Async::IThread* mThread = nullptr;
    std::map<std::string, SCookie> mCookies; // by host, lower case
    pthread_mutex_t mMutex;
    bool mRunning = true;
    CRequestQueue mQueue;
    std::vector<CTransfer*> mSlots;
    std::vector<CTransfer*> mFinished;
    std::vector<IHttpStatisticsListener::SHttpStatisticsEvent> mEvents;
    CSelectSemaphore mWakeUp;
    IHttpStatisticsListener* mStatisticsListener = nullptr;
    bool mGlobalInit = false;
};
} // namespace Http
