/*
 * Shared parts for backend services: a default clock, a JSON state file, a slot for the message
 * helper and a sender that splits a friend list into batches. The slot replaces the helper after
 * each successful connection and first ends a running flow that depended on the old one. A flow
 * sends one batch at a time, continues when the owner reports the batch done, and ends through a
 * single place that informs the owner.
 */
#include "BrantisBackend/Service/ServiceSupport.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"

namespace BrantisBackend::Service
{
const Morvane::ITimeProvider& DeviceClock()
{
    // Created on first use and kept until the program ends, so callers may hold on to the
    // reference.
    static const Morvane::CTimeProvider clock{};
    return clock;
}

// ---- state files ----

CServiceStateFile::ERead CServiceStateFile::Read(Json::CJsonParser& parser, const Json::CJsonNode*& root) const
{
    // Stays null unless the result is Read. The parser comes from the caller, who should keep it
    // alive for as long as root is used.
    root = nullptr;
    CString text;
    if (!mPersistence.LoadText(mName, text, 0) || text.GetSize() == 0)
    {
        return ERead::Missing;
    }
    const Json::CJsonNode* parsed = Morvane::StateFiles::ParseJson(text.GetText(), text.GetSize(), parser);
    if (parsed == nullptr || !parsed->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        ZV_LOG_WARNING("backend", "%s is damaged; the service starts from its defaults", mName);
        (void)Morvane::StateFiles::SetAside(mPersistence, mName, text, 0);
        return ERead::Damaged;
    }
    root = parsed;
    return ERead::Read;
}

void CServiceStateFile::Write(const Json::CJsonNode& root) const
{
    const CString text = Json::CJsonEncoder::Encode(root);
    // An encoder result without text counts as a failed save too, and nothing is written then.
    if (text.GetText() == nullptr || !mPersistence.SaveText(mName, text.GetText(), 0, 0))
    {
        ZV_LOG_WARNING("backend", "%s could not be saved", mName);
    }
}

long long CServiceStateFile::Integer(const Json::CJsonNode& object, const char* key, long long otherwise)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr && value->IsType(Json::CJsonNode::TYPE_INTEGER) ? value->GetInteger() : otherwise;
}

bool CServiceStateFile::Bool(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr && value->GetBool();
}

// ---- the message helper ----

CMessageHelperSlot::~CMessageHelperSlot()
{
    if (mHelper != nullptr)
    {
        // The service has to let go of the helper before it is deleted.
        mService.OnSocialMessageHelperRecreated(nullptr);
        delete mHelper;
    }
}

void CMessageHelperSlot::OnConnectDone(
    const Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult& result)
{
    // A failed connection leaves the present helper and any running flow as they are.
    if (result.mResult != 0)
    {
        return;
    }
    if (mHelper != nullptr)
    {
        // The flow is ended while the old helper still exists, so whatever the owner does in
        // response does not meet a deleted one.
        mFlow.Abandon();
    }
    // The service never holds a helper that is gone: it gets the new one, or none.
    mService.OnSocialMessageHelperRecreated(nullptr);
    delete mHelper;
    mHelper = mFactory.Create(result.mSignInNetwork, mCoreUserIds, mService);
    mService.OnSocialMessageHelperRecreated(mHelper);
}

// ---- batches ----

void CFriendBatches::Start(int mode, bool canSend, const CVector<Morvane::CUserId>& friends, const char* title,
                           const char* message, const char* data)
{
    // A refused start does not call OnFlowEnded, since the owner would take that for the end of
    // the running flow.
    if (mInProgress)
    {
        ZV_LOG_INFO("backend", "a %s flow is running; the new one is refused", mWhat);
        return;
    }
    if (!canSend || friends.IsEmpty())
    {
        ZV_LOG_INFO("backend", "a %s flow cannot send (%s) and fails", mWhat,
                    canSend ? "no friend given" : "not connected yet");
        // Here no flow is running, so the owner is told of the failure directly and the state
        // needs no reset.
        mOwner.OnFlowEnded(true);
        return;
    }
    // Gives each flow its own number, by which SendNext recognises whether its flow is still the
    // current one.
    ++mFlows;
    mInProgress = true;
    mMode = mode;
    mTitle = title;
    mMessage = message;
    mData = data;
    mCursor = 0;
    mPending = friends;
    SendNext();
}

// A failed batch ends the flow at once and the remaining friends are not tried. Otherwise the next
// batch goes out until the cursor reaches the end of the list.
void CFriendBatches::OnBatchDone(bool failed)
{
    if (!failed && mInProgress && mCursor < mPending.GetSize())
    {
        SendNext();
        return;
    }
    End(failed);
}

void CFriendBatches::Abandon()
{
    if (mInProgress)
    {
        ZV_LOG_INFO("backend", "the running %s flow lost its message helper and fails", mWhat);
        End(true);
    }
}

void CFriendBatches::SendNext()
{
    // The last batch may be shorter: if kBatchSize were 10, 25 friends would go out as 10, 10 and
    // 5.
    const int end = mCursor + kBatchSize < mPending.GetSize() ? mCursor + kBatchSize : mPending.GetSize();
    CVector<Morvane::CUserId> batch;
    batch.Reserve(end - mCursor);
    for (int i = mCursor; i < end; ++i)
    {
        batch.PushBack(mPending[i]);
    }
    // Moved before sending, because OnBatchDone may run inside SendBatch and reads it to decide
    // what comes next.
    mCursor = end;
    const unsigned starts = mStarts;
    const unsigned flow = mFlows;
    // The answer may come back before this returns, and end this flow or even start another one:
    // only this flow, still running and never started, is ended here.
    mOwner.SendBatch(batch);
    // If flow 3 ends inside SendBatch and the owner starts flow 4, mInProgress is true again, but
    // 3 no longer equals mFlows and the new flow is left alone.
    if (mInProgress && flow == mFlows && starts == mStarts)
    {
        ZV_LOG_INFO("backend", "a %s message was refused by the message helper; the flow fails", mWhat);
        End(true);
    }
}

void CFriendBatches::End(bool failed)
{
    mInProgress = false;
    mMode = 0;
    mTitle = nullptr;
    mMessage = nullptr;
    mData = nullptr;
    mCursor = 0;
    mPending.Clear();
    // Called last, after the reset, so that the owner can start a new flow from here without
    // having its data wiped.
    mOwner.OnFlowEnded(failed);
}
} // namespace BrantisBackend::Service
