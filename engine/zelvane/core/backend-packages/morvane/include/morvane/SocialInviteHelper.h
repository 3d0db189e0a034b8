#pragma once

// Inviting friends who do not play yet through the network the player is connected to: on the
// social network a request dialog with the invitable friends' ids, reported afterwards with
// "AppFacebookEventTracking.trackNotificationSent5"; every other network fails each invite at once.
// A helper runs one invite at a time; the factory builds the helper of a sign-in network.

#include "morvane/AppFacebookEventTracking.h"
#include "morvane/ClientInfo.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialSession.h"

namespace Morvane
{
class ISessionProvider;
class ITimeProvider;

// What an invite shows; the texts belong to the caller.
struct SSocialInvite
{
    const char* mTitle = nullptr;
    const char* mMessage = nullptr;
    const char* mTrackingType = nullptr;
};

// What the invite helper's listener hears; result 0 sent, 1 cancelled, 2 failed.
class ISocialInviteHelperListener
{
public:
    virtual void OnInviteFlowStarted() = 0;
    virtual void OnInviteFlowCompleted(int result, Social::EErrorCode error) = 0;

protected:
    ~ISocialInviteHelperListener() = default;
};

class IInviteSenderCallback
{
public:
    struct SSendResult
    {
        int mResult = 2; // 0 sent, 1 cancelled, 2 failed
        CVector<Social::SInvitableId> mIds;
        const CVector<CPair<const char*, const char*>>* mDialogResults = nullptr;
        Social::EErrorCode mError = Social::EErrorCode_Failed;
    };
    virtual ~IInviteSenderCallback() = default;
    virtual void OnSendCompleted(const SSendResult& result) = 0;
};

class IInviteSender
{
public:
    virtual ~IInviteSender() = default;
    virtual void SendInvite(const SSocialInvite& invite, const CVector<Social::SInvitableId>& ids,
                            IInviteSenderCallback& callback) = 0;
};

class ISocialInviteTracker
{
public:
    virtual ~ISocialInviteTracker() = default;
    virtual void TrackInviteSent(const IInviteSenderCallback::SSendResult& result, const char* trackingType,
                                 SignInSource signInSource, CCoreUserId coreUserId) = 0;
};

class ISocialInviteHelper
{
public:
    virtual ~ISocialInviteHelper() = default;
    virtual bool SendInvite(const Social::SInvitableId& id, const SSocialInvite& invite) = 0;
    // False, and nothing happens, while an invite runs.
    virtual bool SendMultipleInvites(const CVector<Social::SInvitableId>& ids, const SSocialInvite& invite) = 0;
};

class ISocialInviteHelperFactory
{
public:
    virtual ~ISocialInviteHelperFactory() = default;
    // A new helper the caller owns, or null for a network without invites.
    virtual ISocialInviteHelper* Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                        ISocialInviteHelperListener& listener) = 0;
};

class CSocialInviteHelper : public ISocialInviteHelper, public IInviteSenderCallback
{
public:
    // Owns the sender and the tracker.
    CSocialInviteHelper(IInviteSender* sender, ISocialInviteTracker* tracker, ISignInSourceProvider& signInSources,
                        ICoreUserIdProvider& coreUserIds, ISocialInviteHelperListener& listener);
    ~CSocialInviteHelper() override;
    CSocialInviteHelper(const CSocialInviteHelper&) = delete;
    CSocialInviteHelper& operator=(const CSocialInviteHelper&) = delete;

    bool SendInvite(const Social::SInvitableId& id, const SSocialInvite& invite) override;
    bool SendMultipleInvites(const CVector<Social::SInvitableId>& ids, const SSocialInvite& invite) override;
    void OnSendCompleted(const SSendResult& result) override;

private:
    IInviteSender* mSender;
    ISocialInviteTracker* mTracker;
    ISignInSourceProvider& mSignInSources;
    ICoreUserIdProvider& mCoreUserIds;
    ISocialInviteHelperListener& mListener;
    CVector<Social::SInvitableId> mIds;
    CString mTitle;
    CString mMessage;
    CString mTrackingType;
    bool mBusy = false;
};

// The social network's request dialog with the ids as recipients.
class CSocialSessionInviteSender : public IInviteSender, public Social::IDialogListener
{
public:
    explicit CSocialSessionInviteSender(ISessionProvider& sessions);
    // Leaves the dialog service of the session current then.
    ~CSocialSessionInviteSender() override;
    CSocialSessionInviteSender(const CSocialSessionInviteSender&) = delete;
    CSocialSessionInviteSender& operator=(const CSocialSessionInviteSender&) = delete;

    void SendInvite(const SSocialInvite& invite, const CVector<Social::SInvitableId>& ids,
                    IInviteSenderCallback& callback) override;
    void OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                          const CVector<CPair<const char*, const char*>>& results) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* message) override;

private:
    bool IsRunningDialog(unsigned id) const { return mCallback != nullptr && mDialogOpen && id == mDialogId; }
    void Complete(const IInviteSenderCallback::SSendResult& result);

    ISessionProvider& mSessions;
    unsigned mDialogId = 0;
    bool mDialogOpen = false;
    IInviteSenderCallback* mCallback = nullptr;
};

// "AppFacebookEventTracking.trackNotificationSent5": the invited friends are unknown to the backend,
// so only their number goes.
class CFacebookInviteTracker : public ISocialInviteTracker
{
public:
    CFacebookInviteTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time);
    void TrackInviteSent(const IInviteSenderCallback::SSendResult& result, const char* trackingType,
                         SignInSource signInSource, CCoreUserId coreUserId) override;

private:
    const SRpcData& mRpc;
    ITimeProvider& mTime;
    AppFacebookEventTracking mApi;
};

// Fails every invite at once.
class CVoidInviteSender : public IInviteSender
{
public:
    void SendInvite(const SSocialInvite& invite, const CVector<Social::SInvitableId>& ids,
                    IInviteSenderCallback& callback) override;
};

class CVoidInviteTracker : public ISocialInviteTracker
{
public:
    void TrackInviteSent(const IInviteSenderCallback::SSendResult&, const char*, SignInSource, CCoreUserId) override
    {
    }
};

class CSocialInviteHelperFactory : public ISocialInviteHelperFactory
{
public:
    CSocialInviteHelperFactory(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time,
                               ISignInSourceProvider& signInSources, ISessionProvider& sessions);

    ISocialInviteHelper* Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                ISocialInviteHelperListener& listener) override;

private:
    SApiInitData& mInit;
    const SRpcData& mRpc;
    ITimeProvider& mTime;
    ISignInSourceProvider& mSignInSources;
    ISessionProvider& mSessions;
};
} // namespace Morvane
