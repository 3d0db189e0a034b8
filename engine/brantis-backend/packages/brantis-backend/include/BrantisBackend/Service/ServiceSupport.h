#pragma once

// What the backend services that message friends share: the device clock as their default clock,
// their small JSON state files, the social message helper of the network signed in to, and the
// sending of one message to many friends in batches.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/SocialUserManager.h"
#include "morvane/TimeProvider.h"
#include "tessun/services/MessageServices.h"

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace BrantisBackend::Service
{
// The device's clock; every service reads "now" from it unless it was given another clock.
const Morvane::ITimeProvider& DeviceClock();

// A service's state file: one compact JSON object kept through the persistence manager under core
// user id 0, so one file for the installation.
class CServiceStateFile
{
public:
    enum class ERead
    {
        Missing, // no file, or an empty one
        Damaged, // text that is not a JSON object; it was set aside as "<name>.damaged"
        Read,
    };

    CServiceStateFile(const Morvane::IPersistenceManager& persistence, const char* name)
        : mPersistence(persistence), mName(name)
    {
    }

    // The object of the file in root (owned by parser) when the answer is Read.
    ERead Read(Json::CJsonParser& parser, const Json::CJsonNode*& root) const;
    // Replaces the file with the compact encoding of root; a failed write is logged and the file
    // stays as it was.
    void Write(const Json::CJsonNode& root) const;

    // A member of object: its value when it has the type, otherwise the default.
    static long long Integer(const Json::CJsonNode& object, const char* key, long long otherwise);
    static bool Bool(const Json::CJsonNode& object, const char* key);

private:
    const Morvane::IPersistenceManager& mPersistence;
    const char* mName;
};

// One message to many friends, sent as one social message per batch of at most kBatchSize friends;
// the next batch goes out only after the previous one was sent. One flow runs at a time.
class CFriendBatches
{
public:
    static constexpr int kBatchSize = 50;

    // What the owner of the flow does with it.
    class IOwner
    {
    public:
        virtual ~IOwner() = default;
        // Sends one batch of the flow's mode with the flow's texts.
        virtual void SendBatch(const CVector<Morvane::CUserId>& batch) = 0;
        // The flow ended (it is reset already): after its last batch, after a failed one, or at
        // once when it could not send at all.
        virtual void OnFlowEnded(bool failed) = 0;
    };

    // what names the flows in the log.
    CFriendBatches(IOwner& owner, const char* what) : mOwner(owner), mWhat(what) {}

    // Starts a flow of mode (above 0) to friends. While a flow runs the new one is refused with a
    // log line and the running flow goes on as before. Without a way to send (canSend false) or
    // without a friend the flow ends at once, failed.
    void Start(int mode, bool canSend, const CVector<Morvane::CUserId>& friends, const char* title,
               const char* message, const char* data);
    // The social message of a batch started. A helper starts an accepted message before the send
    // returns; a send that did not start was refused (the helper is busy with another message, or
    // the social service has no helper) and ends the flow, failed.
    void OnBatchStarted() { ++mStarts; }
    // One batch was sent (or not): the next batch, or the end of the flow.
    void OnBatchDone(bool failed);

    // A running flow whose message can no longer be answered ends, failed.
    void Abandon();

    bool IsInProgress() const { return mInProgress; }
    int GetMode() const { return mMode; }
    const char* GetTitle() const { return mTitle.GetText(); }
    const char* GetMessage() const { return mMessage.GetText(); }
    const char* GetData() const { return mData.GetText(); }

private:
    void SendNext();
    void End(bool failed);

    IOwner& mOwner;
    const char* mWhat;
    unsigned mStarts = 0;
    unsigned mFlows = 0;
    bool mInProgress = false;
    int mMode = 0;
    CString mTitle;
    CString mMessage;
    CString mData;
    int mCursor = 0;
    CVector<Morvane::CUserId> mPending;
};

// The social message helper of the network the player signed in to: made anew by the factory
// after every successful connection, owned here and handed to the social service, which is also
// its listener. A flow still running on the helper that goes can never finish: it ends, failed.
// Destroyed, the slot takes the helper back from the service first.
class CMessageHelperSlot
{
public:
    CMessageHelperSlot(Morvane::ISocialMessageHelperFactory& factory, Morvane::ICoreUserIdProvider& coreUserIds,
                       Tessun::CMessageServiceBase& service, CFriendBatches& flow)
        : mFactory(factory), mCoreUserIds(coreUserIds), mService(service), mFlow(flow)
    {
    }
    ~CMessageHelperSlot();
    CMessageHelperSlot(const CMessageHelperSlot&) = delete;
    CMessageHelperSlot& operator=(const CMessageHelperSlot&) = delete;

    // Only a successful connection (result 0) makes a new helper.
    void OnConnectDone(const Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult& result);
    bool HasHelper() const { return mHelper != nullptr; }

private:
    Morvane::ISocialMessageHelperFactory& mFactory;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Tessun::CMessageServiceBase& mService;
    CFriendBatches& mFlow;
    Morvane::ISocialMessageHelper* mHelper = nullptr;
};

} // namespace BrantisBackend::Service
