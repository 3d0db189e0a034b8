/*
 * Stores tracking requests in a log and sends them on later, one bundle at a time. AddRequest only
 * writes to the log; PublishTracking takes one bundle out and turns its records into JSON-RPC
 * requests; OnResponse counts the answers down, then completes or postpones the bundle as a whole.
 * mBundleInFlight, mSent and mOutstanding carry the state from PublishTracking to OnResponse. A
 * further call to PublishTracking is needed for the next bundle.
 */
#include "morvane/CTracker.h"

#include "core/Log.h"

#include <cstring>
#include <string>

namespace Morvane
{
namespace
{
// The "method" of a stored message, for log lines: the parameters are never logged.
std::string MethodOf(const char* text, int size)
{
    // Only this exact spelling matches, with no space after the colon: a body holding
    // "method":"ping" gives ping, and a body without the key gives a question mark.
    static const char kKey[] = "\"method\":\"";
    const int keyLength = static_cast<int>(sizeof(kKey)) - 1;
    for (int i = 0; i + keyLength <= size; ++i)
    {
        if (std::memcmp(text + i, kKey, static_cast<size_t>(keyLength)) != 0)
            continue;
        int end = i + keyLength;
        while (end < size && text[end] != '"' && text[end] != '\\' && end - i - keyLength < 128)
            ++end;
        return std::string(text + i + keyLength, static_cast<size_t>(end - i - keyLength));
    }
    return "?";
}
} // namespace

CTracker::CTracker(JsonRpc::ISender& sender, const SRpcData& endpoint, ITrackingLog& log, const ITimeProvider& time)
    : mSender(sender), mEndpoint(endpoint), mLog(log), mTime(time), mBackoff(new SBackoff())
{
}

CTracker::~CTracker()
{
    // Answers still outstanding find no listener; their bundle is open again at the next start.
    mSender.RemoveListener(this);
    delete mBackoff;
}

int CTracker::AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority)
{
    const char* body = request.mBody.mText != nullptr ? request.mBody.mText : "";
    const int length = static_cast<int>(std::strlen(body));
    const int result = mLog.AppendRecord(body, length, priority);
    if (result != 0)
    {
        ZV_LOG_WARNING("backend", "Tracking request %s was not stored (%d)", MethodOf(body, length).c_str(), result);
    }
    return result;
}

int CTracker::PublishTracking()
{
    // A second bundle would overwrite mSent and the counters that the open answers still need.
    if (mBundleInFlight >= 0)
        return 0;
    const long long now = mTime.GetSecsSince1970();
    // The comparison includes the limit: with a wait of 10 and a sending at 100, a call at 110
    // still returns and one at 111 sends.
    if (mLastSending != -1 && now - mLastSending <= mWait)
        return 0;
    int bundle = -1;
    if (mLog.ExpidateBundle(&bundle, nullptr) != 0)
        return 0;
    const int count = mLog.GetRecordCount(bundle);
    mBundleInFlight = bundle;
    mSent.Clear();
    std::string text;
    const void* record = nullptr;
    for (int i = 0; i < count; ++i)
    {
        int size = 0;
        record = mLog.NextRecord(bundle, record, &size);
        if (record == nullptr)
            break;
        // A record's text ends at its first zero byte.
        text.assign(static_cast<const char*>(record), static_cast<size_t>(size));
        JsonRpc::CRequest request;
        request.mHost = mEndpoint.mHost;
        request.mPath = mEndpoint.mPath;
        request.mPort = mEndpoint.mPort;
        request.mSecure = mEndpoint.mSecure;
        request.mBody = text.c_str();
        // mRecord points into the bundle the log has loaded, so it can be read only until the
        // bundle is completed or postponed.
        SSent sent{-1, static_cast<const char*>(record), size};
        mSent.PushBack(sent);
        mSent[mSent.GetSize() - 1].mRequestId = mSender.AddRequest(request, this);
    }
    if (mSent.GetSize() == 0)
    {
        // Nothing to send: offered again later, and dropped after the retry limit.
        mLog.PostponeBundle(bundle);
        mBundleInFlight = -1;
        return 0;
    }
    // Set before SendAll, so that an answer arriving during that call finds a correct count.
    mOutstanding = mSent.GetSize();
    mAllDelivered = true;
    mSender.SendAll(true);
    mLastSending = now;
    return mOutstanding;
}

void CTracker::OnResponse(const JsonRpc::CResponse& response, int requestId)
{
    int index = -1;
    for (int i = 0; i < mSent.GetSize(); ++i)
    {
        if (mSent[i].mRequestId == requestId)
        {
            index = i;
            break;
        }
    }
    // Answers to a request that is not, or no longer, in mSent must not touch the count.
    if (mBundleInFlight < 0 || index < 0)
        return;
    if (response.GetStatus() != JsonRpc::CResponse::EStatus_Success)
    {
        mAllDelivered = false;
        if (response.GetStatus() == JsonRpc::CResponse::EStatus_Error)
        {
            ZV_LOG_WARNING("backend", "Tracking request %s was refused (error %d)",
                           MethodOf(mSent[index].mRecord, mSent[index].mSize).c_str(), response.GetErrorCode());
        }
    }
    mSent.RemoveAt(index);
    if (--mOutstanding > 0)
        return;
    const int bundle = mBundleInFlight;
    mBundleInFlight = -1;
    mSent.Clear();
    if (mAllDelivered)
    {
        mLog.CompleteBundle(bundle);
        mBackoff->mCurrent = -1;
        mWait = -1;
        return;
    }
    // The bundle goes back whole: one failed request out of ten brings all ten records up for
    // sending again.
    mLog.PostponeBundle(bundle);
    // With an initial wait of 10 and a maximum of 60, failures in a row wait 10, 20, 40, 60 and
    // 60; a delivered bundle starts the row again.
    if (mBackoff->mCurrent == -1)
        mBackoff->mCurrent = mBackoff->mInitial;
    else
        mBackoff->mCurrent = mBackoff->mCurrent * 2 > mBackoff->mMaximum ? mBackoff->mMaximum : mBackoff->mCurrent * 2;
    mWait = mBackoff->mCurrent;
}
} // namespace Morvane
