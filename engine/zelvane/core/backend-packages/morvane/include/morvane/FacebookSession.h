#pragma once

// The session with the social network: the social-session contract over the platform's client
// SDK, which it reaches only through Fb::IFacebookSession. It owns one service object per service
// it offers (request dialogs, the signed-in user, friends, invitable friends, waiting requests and
// permissions). Everything runs on the main thread; the platform session answers on the main run
// loop, never inside the call that asked.

#include "core/CPair.h"
#include "core/CString.h"
#include "core/CTimeOut.h"
#include "core/CVector.h"
#include "core/SP.h"
#include "morvane/SocialSession.h"
#include "morvane/TimeProvider.h"

namespace Json
{
class CJsonNode;
}

namespace Fb
{
class IFacebookSessionListener
{
public:
    enum ESessionResult : int
    {
        ESessionResult_Success = 0,
        ESessionResult_NoPermissions = 1,
        ESessionResult_UserCancelled = 2,
        ESessionResult_TimedOut = 3,
        ESessionResult_UnexpectedError = 4,
    };
    virtual ~IFacebookSessionListener() = default;
    virtual void OnOpenWithReadPermissions(const char* error, ESessionResult result) = 0;
    virtual void OnReauthorizeWithPublishPermissions(const char* error, const CVector<const char*>& granted,
                                                     ESessionResult result) = 0;
};

class IDialogListener
{
public:
    virtual ~IDialogListener() = default;
    virtual void OnDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results) = 0;
    virtual void OnDialogCancel(unsigned id) = 0;
    virtual void OnDialogError(unsigned id, const char* error) = 0;
};

class IGraphListener
{
public:
    virtual ~IGraphListener() = default;
    virtual void OnGraphComplete(unsigned id, const char* responseText) = 0;
    virtual void OnGraphError(unsigned id, const char* error) = 0;
};

class IUserListener
{
public:
    virtual ~IUserListener() = default;
    virtual void OnGetUser(const char* id, const char* name, const char* firstName, const char* lastName,
                           const char* link, const char* userName, const char* email) = 0;
    virtual void OnGetUserFailed(const char* error) = 0;
};

// The platform's client SDK as the session uses it.
class IFacebookSession
{
public:
    enum EMethod : int
    {
        EMethod_Get = 0,
        EMethod_Post = 1,
        EMethod_Delete = 2,
    };
    virtual ~IFacebookSession() = default;
    virtual void Initialize(const char* appId) = 0;
    virtual void SetCompatibilityMode(bool compatibility) = 0;
    virtual void OpenWithReadPermissions(const CVector<const char*>& permissions, IFacebookSessionListener* listener,
                                         const char* tokenUrl, bool cachedTokenOnly) = 0;
    virtual void ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                                   IFacebookSessionListener* listener) = 0;
    virtual bool HasPermissions(const CVector<const char*>& permissions) = 0;
    virtual void Close() = 0;
    virtual void CloseAndClearCache() = 0;
    virtual void Poll() = 0;
    virtual void EnableFrictionlessRequests() = 0;
    virtual unsigned Dialog(const char* method, const CVector<CPair<const char*, const char*>>& params,
                            IDialogListener* listener) = 0;
    virtual unsigned RequestWithGraphPath(EMethod method, const char* path,
                                          const CVector<CPair<const char*, const char*>>& params,
                                          IGraphListener* listener) = 0;
    virtual void RequestUser(IUserListener* listener) = 0;
    virtual const char* GetAccessToken() = 0;
    virtual const char* GetSdkVersion() = 0;
    virtual bool IsValid() = 0;
    virtual bool OpenUrl(const char* url) = 0;
    virtual void HandleGotFocus() = 0;
    virtual void HandleLostFocus() = 0;
    virtual void HandleWillTerminate() = 0;
};
} // namespace Fb

namespace Social
{
// The access token as the session last read it; one record for the whole process.
class CFacebookAccessInfo : public IAccessInfo
{
public:
    static CFacebookAccessInfo& Get();
    const char* GetAccessToken() const override { return mToken.GetText(); }
    CString mToken;
};
} // namespace Social

namespace Facebook
{
class CSession;

class CDialog : public Social::IDialog, public Fb::IDialogListener
{
public:
    CDialog(CSession& session, Fb::IFacebookSession& platform) : mSession(session), mPlatform(platform) {}

    // Title cut to 50 characters, message to 60; the recipients joined into "to".
    unsigned OpenDialog(const Social::CDialogData& data) override;
    void CloseDialog(unsigned) override {}
    void AddDialogListener(Social::IDialogListener* listener) override;
    void RemoveDialogListener(Social::IDialogListener* listener) override;

    void OnDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* error) override;

private:
    CSession& mSession;
    Fb::IFacebookSession& mPlatform;
    CVector<Social::IDialogListener*> mListeners;
};

class CCurrentUser : public Social::ICurrentUser, public Fb::IUserListener
{
public:
    explicit CCurrentUser(Fb::IFacebookSession& platform) : mPlatform(platform) {}

    void RequestCurrentUser() override { mPlatform.RequestUser(this); }
    void AddCurrentUserListener(Social::ICurrentUserListener* listener) override;
    void RemoveCurrentUserListener(Social::ICurrentUserListener* listener) override;

    void OnGetUser(const char* id, const char* name, const char* firstName, const char* lastName, const char* link,
                   const char* userName, const char* email) override;
    void OnGetUserFailed(const char* error) override;

private:
    Fb::IFacebookSession& mPlatform;
    CVector<Social::ICurrentUserListener*> mListeners;
};

// One graph request at a time that fails when its time-out, advanced by Poll, runs out. An answer
// without a "data" array fails the request, and an OAuth error in it also clears the cached token.
class CTimedGraphRequest : public Fb::IGraphListener, public ITimeOutListener
{
public:
    void OnGraphComplete(unsigned id, const char* responseText) final;
    void OnGraphError(unsigned id, const char* error) final;
    void OnTimeOut() final;

    // Advances the time-out by the time since the last poll.
    void Poll();
    unsigned GetPendingId() const { return mPendingId; }

protected:
    CTimedGraphRequest(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock, float timeOut);
    ~CTimedGraphRequest() override = default;

    // False while a request is in flight; otherwise the time-out starts and the caller sends.
    bool Begin();
    void Sent(unsigned id) { mPendingId = id; }

    // The request has ended when these are called.
    virtual void Deliver(const Json::CJsonNode& data) = 0;
    virtual void ReportFailure(const char* message) = 0;

    Fb::IFacebookSession& mPlatform;

private:
    void Fail(const char* message);

    const Morvane::ITimeProvider& mClock;
    unsigned mPendingId = 0;
    double mLastPollTime = 0;
    CTimeOut mTimeOut;
};

// The player's friends, failing after 7 seconds of polled time.
class CFriends : public Social::IFriends, public CTimedGraphRequest
{
public:
    CFriends(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock, float timeOut);

    void RequestFriends() override;
    void AddFriendsListener(Social::IFriendsListener* listener) override;
    void RemoveFriendsListener(Social::IFriendsListener* listener) override;

private:
    void Deliver(const Json::CJsonNode& data) override;
    void ReportFailure(const char* message) override;

    CVector<Social::IFriendsListener*> mListeners;
};

// The friends who can be invited. Not handed out by the session; its time-out advances in the
// session's Poll as well, so that its request always ends.
class CInvitableFriends : public Social::IInvitableFriends, public CTimedGraphRequest
{
public:
    CInvitableFriends(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock, float timeOut,
                      bool restoreCompatibility);

    void RequestInvitableFriends() override;
    void AddInvitableFriendsListener(Social::IInvitableFriendsListener* listener) override;
    void RemoveInvitableFriendsListener(Social::IInvitableFriendsListener* listener) override;

    void SetRestoreCompatibility(bool compatibility) { mRestoreCompatibility = compatibility; }

private:
    void Deliver(const Json::CJsonNode& data) override;
    void ReportFailure(const char* message) override;

    CVector<Social::IInvitableFriendsListener*> mListeners;
    bool mRestoreCompatibility;
};

// Counts the app requests waiting for the player.
class CMessagePolling : public Social::IMessagePolling, public Fb::IGraphListener
{
public:
    explicit CMessagePolling(Fb::IFacebookSession& platform) : mPlatform(platform) {}

    void PollForNewMessages() override;
    void AddMessagePollingListener(Social::IMessagePollingListener* listener) override;
    void RemoveMessagePollingListener(Social::IMessagePollingListener* listener) override;

    void OnGraphComplete(unsigned id, const char* responseText) override;
    void OnGraphError(unsigned id, const char* error) override;

private:
    Fb::IFacebookSession& mPlatform;
    CVector<Social::IMessagePollingListener*> mListeners;
    unsigned mPendingId = 0;
};

class CPermission : public Social::IPermission,
                    public Fb::IFacebookSessionListener,
                    public Social::IPermissionUpdaterListener
{
public:
    CPermission(CSession& session, Fb::IFacebookSession& platform, const SP<Social::IPermissionUpdater>& updater);

    bool HasPermission(Social::EReadPermission permission) override;
    bool HasPermission(Social::EWritePermission permission) override;
    void ExtendReadPermissions(const CVector<Social::EReadPermission>& permissions,
                               Social::IPermissionListener* listener) override;
    void ExtendWritePermissions(const CVector<Social::EWritePermission>& permissions,
                                Social::IPermissionListener* listener) override;
    void RemoveReadPermissionListener() override { mReadListener = nullptr; }
    void RemoveWritePermissionListener() override { mWriteListener = nullptr; }

    void OnOpenWithReadPermissions(const char*, ESessionResult) override {}
    void OnReauthorizeWithPublishPermissions(const char* error, const CVector<const char*>& granted,
                                             ESessionResult result) override;
    void OnPermissionsUpdated() override;

private:
    bool Pending() const { return mReadListener != nullptr || mWriteListener != nullptr; }

    CSession& mSession;
    Fb::IFacebookSession& mPlatform;
    SP<Social::IPermissionUpdater> mUpdater;
    Social::IPermissionListener* mReadListener = nullptr;
    Social::IPermissionListener* mWriteListener = nullptr;
    CVector<Social::EReadPermission> mGrantedRead;
    CVector<Social::EWritePermission> mGrantedWrite;
};

class CSession : public Social::ISession, public Fb::IFacebookSessionListener
{
public:
    // Owns the platform session. The clock serves the list time-outs; null: the engine's clock.
    CSession(const Social::CSessionData& data, Fb::IFacebookSession* platform,
             const Morvane::ITimeProvider* clock = nullptr);
    ~CSession() override;
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    void AddSessionListener(Social::ISessionListener* listener) override;
    void RemoveSessionListener(Social::ISessionListener* listener) override;
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data) override;
    void Open(const char* tokenUrl, bool cachedTokenOnly) override;
    void Close(ECloseActionUser user, ECloseActionCache cache) override;
    void Poll() override;
    Social::IDialog* GetDialog() override { return mDialog; }
    Social::IPosting* GetPosting() override { return nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return mCurrentUser; }
    Social::IFriends* GetFriends() override { return mFriends; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return mMessagePolling; }
    Social::IPermission* GetPermission() override { return mPermission; }
    int GetState() override;
    const Social::IAccessInfo* GetAccessInfo() const override;
    const char* GetSdkVersion() override;
    const char* GetSocialNetworkDescription() override { return "Facebook"; }
    bool HandleUrl(const char* url) override;
    void HandleAppGotFocus() override;
    void HandleAppLostFocus() override;
    void HandleAppWillTerminate() override;

    void OnOpenWithReadPermissions(const char* error, ESessionResult result) override;
    void OnReauthorizeWithPublishPermissions(const char* error, const CVector<const char*>& granted,
                                             ESessionResult result) override;

    void SetState(int state) { mState = state; }
    bool IsCompatibilityMode() const { return mCompatibilityMode; }
    CInvitableFriends& GetInvitableFriendsObject() { return *mInvitableFriends; }

private:
    Morvane::CTimeProvider mEngineClock;
    Fb::IFacebookSession* mPlatform;
    int mState = EState_Created;
    CVector<Social::ISessionListener*> mListeners;
    CVector<Social::EReadPermission> mReadPermissions;
    CDialog* mDialog = nullptr;
    CCurrentUser* mCurrentUser = nullptr;
    CFriends* mFriends = nullptr;
    CInvitableFriends* mInvitableFriends = nullptr;
    CMessagePolling* mMessagePolling = nullptr;
    CPermission* mPermission = nullptr;
    bool mNotifying = false;
    CVector<Social::ISessionListener*> mPendingRemovals;
    bool mCompatibilityMode = true;
};

// Maps a platform result to the contract's.
Social::ESessionResult MapSessionResult(Fb::IFacebookSessionListener::ESessionResult result);

class CSocialSessionFactory
{
public:
    // A new session over the platform's client SDK.
    static Social::ISession* Create(const Social::CSessionData& data);
    // A new session over the given platform session (owned by the session).
    static Social::ISession* Create(const Social::CSessionData& data, Fb::IFacebookSession* platform);
    // True for a URL that starts with "fb" and contains "://authorize".
    static bool IsValidUrl(const char* url);
};
} // namespace Facebook
