#pragma once

// Sends the tracking log's bundles through the JSON-RPC sender, one bundle at a time. A bundle is
// completed only when every one of its requests was answered without error; otherwise it is
// postponed and sent again after a wait that doubles with each failure, from one second up to an
// hour. A success clears the wait, so a backlog drains at once when the backend is back.

#include "core/JsonRpc.h"
#include "core/CVector.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "morvane/Tracking.h"

namespace Morvane
{
class CTracker : public ITracker, public JsonRpc::IResponseListener
{
public:
    struct SBackoff
    {
        long long mInitial = 1;
        long long mCurrent = -1; // -1: no failure since the last success
        long long mMaximum = 3600;
    };

    // endpoint gives host, path, port and secure flag of the stored requests (never the session);
    // time is the wall clock the waits are measured on.
    CTracker(JsonRpc::ISender& sender, const SRpcData& endpoint, ITrackingLog& log, const ITimeProvider& time);
    ~CTracker() override;
    CTracker(const CTracker&) = delete;
    CTracker& operator=(const CTracker&) = delete;

    int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) override;
    // Once per frame, after the sender's send step and the HTTP client's poll: sends the next
    // bundle when none is in flight and the wait since the last sending has passed. Answers the
    // number of requests sent.
    int PublishTracking() override;
    void OnResponse(const JsonRpc::CResponse& response, int requestId) override;

    int GetBundleInFlight() const { return mBundleInFlight; }
    long long GetWait() const { return mWait; }
    long long GetLastSending() const { return mLastSending; }

private:
    struct SSent
    {
        int mRequestId;
        const char* mRecord;
        int mSize;
    };

    JsonRpc::ISender& mSender;
    const SRpcData& mEndpoint;
    ITrackingLog& mLog;
    const ITimeProvider& mTime;
    SBackoff* mBackoff;
    int mBundleInFlight = -1;
    int mOutstanding = 0;
    bool mAllDelivered = true;
    long long mLastSending = -1;
    long long mWait = -1;
    CVector<SSent> mSent; // the requests of the bundle in flight still without an answer
};
} // namespace Morvane
