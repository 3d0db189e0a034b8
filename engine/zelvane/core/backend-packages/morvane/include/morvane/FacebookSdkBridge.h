#pragma once

// The platform session of the social network over the client SDK (platform/SocialSdk.h): it
// opens and reauthorises the SDK session, shows request dialogs and starts graph and current-user
// requests through small delegates, reads the token, and turns every SDK answer into a call on the
// matching Fb:: listener. SDK answers come on the main run loop, so nothing here locks.

#include "core/CString.h"
#include "morvane/FacebookSession.h"
#include "platform/SocialSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace Fb
{
class CSessionIos;

class FacebookDialogDelegate : public SocialSdk::IDialogDelegate
{
public:
    FacebookDialogDelegate(CSessionIos* session, unsigned dialogId, IDialogListener* listener)
        : mSession(session), mListener(listener), mDialogId(dialogId)
    {
    }
    void cancel()
    {
        mSession = nullptr;
        mListener = nullptr;
        mIsHandled = true;
    }
    bool isHandled() const { return mIsHandled; }
    // Splits a query at "&" and "=" and removes percent escapes from both sides.
    static void parseURLParams(const std::string& query, std::vector<std::pair<std::string, std::string>>& out);

    void DialogCompleteWithUrl(const std::string& url) override;
    void DialogDidNotComplete() override;
    void DialogDidFailWithError(const SocialSdk::SError& error) override;

    CSessionIos* mSession;
    IDialogListener* mListener;
    unsigned mDialogId;
    bool mIsHandled = false;
};

class FacebookRequestDelegate : public SocialSdk::IRequestDelegate
{
public:
    FacebookRequestDelegate(CSessionIos* session, unsigned requestId, IGraphListener* listener)
        : mSession(session), mListener(listener), mRequestId(requestId)
    {
    }
    void cancel()
    {
        mSession = nullptr;
        mListener = nullptr;
        mIsHandled = true;
    }
    bool isHandled() const { return mIsHandled; }

    void RequestDidLoadRawResponse(const std::string& bytes) override;
    void RequestDidFailWithError(const SocialSdk::SError& error) override;

    CSessionIos* mSession;
    IGraphListener* mListener;
    unsigned mRequestId;
    bool mIsHandled = false;
    std::shared_ptr<SocialSdk::CRequest> mRequest; // the running request, kept while it runs
};

class CSessionIos : public IFacebookSession
{
public:
    // The clock serves the focus grace (seconds since 1970); null: the engine's clock.
    explicit CSessionIos(bool showErrorAlerts, const Morvane::ITimeProvider* clock = nullptr);
    ~CSessionIos() override;
    CSessionIos(const CSessionIos&) = delete;
    CSessionIos& operator=(const CSessionIos&) = delete;

    void Initialize(const char* appId) override;
    void SetCompatibilityMode(bool compatibility) override { mCompatibility = compatibility; }
    void OpenWithReadPermissions(const CVector<const char*>& permissions, IFacebookSessionListener* listener,
                                 const char* tokenUrl, bool cachedTokenOnly) override;
    void ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                           IFacebookSessionListener* listener) override;
    bool HasPermissions(const CVector<const char*>& permissions) override;
    void Close() override;
    void CloseAndClearCache() override;
    void Poll() override;
    void EnableFrictionlessRequests() override { mRequests->EnableFrictionlessRequests(); }
    unsigned Dialog(const char* method, const CVector<CPair<const char*, const char*>>& params,
                    IDialogListener* listener) override;
    unsigned RequestWithGraphPath(EMethod method, const char* path,
                                  const CVector<CPair<const char*, const char*>>& params,
                                  IGraphListener* listener) override;
    void RequestUser(IUserListener* listener) override;
    const char* GetAccessToken() override;
    const char* GetSdkVersion() override;
    bool IsValid() override;
    bool OpenUrl(const char* url) override;
    void HandleGotFocus() override;
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

    void OnFacebookDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results,
                                  IDialogListener* listener);
    void OnFacebookDialogCancel(unsigned id, IDialogListener* listener);
    void OnFacebookDialogError(unsigned id, const char* error, IDialogListener* listener);
    void OnFacebookGraphComplete(unsigned id, const char* text, IGraphListener* listener);
    void OnFacebookGraphError(unsigned id, const char* error, IGraphListener* listener);

    int GetDialogDelegateCount() const { return static_cast<int>(mDialogDelegates.size()); }
    int GetRequestDelegateCount() const { return static_cast<int>(mRequestDelegates.size()); }
    bool IsBusy() const { return mBusy; }

private:
    class CUserRequest;
    void ResetRequestState();
    void ReportOpen(const char* text, IFacebookSessionListener::ESessionResult result);
    void OnSessionStateChanged(SocialSdk::CSession& session, int state, const SocialSdk::SError* error);
    SocialSdk::CSession::Handler OpenHandler(IFacebookSessionListener* listener);
    void CancelEverything();
    void UserRequestDone(CUserRequest* request);
    long long Now() const;

    Morvane::CTimeProvider mEngineClock;
    const Morvane::ITimeProvider& mClock;
    std::unique_ptr<SocialSdk::CRequests> mRequests;
    unsigned mDialogCounter = 0;
    unsigned mRequestCounter = 0;
    std::vector<std::shared_ptr<FacebookDialogDelegate>> mDialogDelegates;
    std::vector<std::shared_ptr<FacebookRequestDelegate>> mRequestDelegates;
    std::vector<std::shared_ptr<CUserRequest>> mUserRequests;
    bool mShowErrorAlerts;
    CString mAppId;
    std::shared_ptr<FacebookRequestDelegate> mLatestRequest;
    IFacebookSessionListener* mPendingListener = nullptr;
    bool mBusy = false;
    bool mReauthorising = false;
    long long mDeadline = 0;
    long long mFocusGrace = 2;
    bool mCompatibility = true;
    std::string mToken;
    std::string mVersion;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class CSessionFactory
{
public:
    static IFacebookSession* CreateSession(bool showErrorAlerts) { return new CSessionIos(showErrorAlerts); }
};
} // namespace Fb
