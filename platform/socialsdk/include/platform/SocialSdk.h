#pragma once

// The simulated client SDK of the social network. Two layers, as the bridge uses them: sessions
// (the active session, its state, token and permissions; opening from the cache, with login or
// from a token; asking for more permissions; a returning URL) and a request object made with the
// app id (request dialogs and graph requests through delegates). Every answer comes on a later
// turn of the main run loop, never inside the call that asked.

#include "core/HttpInterfaces.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace SocialSdk
{
// What the simulated network does, as the test or the host sets it.
struct SScript
{
    enum ELogin
    {
        ELogin_Grant,   // the player signs in and grants what is asked (less the refused names)
        ELogin_Cancel,  // the player cancels
        ELogin_Refuse,  // the network refuses the permissions
        ELogin_Fail,    // another error
        ELogin_Silent,  // no answer ever comes
    };
    enum EDialog
    {
        EDialog_Send,   // completes with the query below
        EDialog_Close,  // closed without sending
        EDialog_Fail,
        EDialog_Silent,
    };
    ELogin login = ELogin_Grant;
    std::set<std::string> refused; // names never granted
    bool cachedToken = false;      // a token of an earlier sign-in is cached
    EDialog dialog = EDialog_Send;
    std::string dialogQuery = "request=1";
    std::string userId = "10001";
    std::string userName = "Player";
    std::string email;
    std::string graphAddress;     // e.g. "http://127.0.0.1:8080/graph/"; empty: graph requests fail
    Http::IHttpAsyncSender* http = nullptr;
    int timeoutSeconds = 5;
};

SScript& Script();

struct SError
{
    int category = 0; // 3, 4 no permissions; 6 cancelled by the player; others unexpected
    int code = 0;
    std::string description;
};

class CSession
{
public:
    enum EState
    {
        EState_Created = 0,
        EState_CreatedTokenLoaded = 1,
        EState_ClosedLoginFailed = 257,
        EState_Closed = 258,
        EState_Open = 513,
        EState_OpenTokenExtended = 514,
    };
    using Handler = std::function<void(CSession&, int state, const SError* error)>;
    using PermissionsHandler = std::function<void(CSession&, const SError* error)>;

    explicit CSession(std::vector<std::string> permissions);

    static std::shared_ptr<CSession> Active();
    static void SetActive(std::shared_ptr<CSession> session);

    // Opens from the cached token without any interface; false when there is none.
    static bool OpenActiveFromCache(const std::vector<std::string>& permissions, Handler handler);
    void OpenWithLogin(int behaviour, Handler handler);
    // Opens from token data; false (nothing happens) when the data holds no token of this app.
    bool OpenFromTokenData(const std::string& token, Handler handler);
    void RequestNewPublishPermissions(const std::vector<std::string>& permissions, int audience,
                                      PermissionsHandler handler);
    bool HandleOpenUrl(const std::string& url);
    void Close();
    void CloseAndClearTokenInformation();

    int GetState() const { return mState; }
    bool IsOpen() const { return mState == EState_Open || mState == EState_OpenTokenExtended; }
    const std::string& GetAccessToken() const { return mToken; }
    long long GetExpirationDate() const { return mExpiration; }
    const std::vector<std::string>& GetPermissions() const { return mGranted; }
    const std::string& GetAppId() const { return mAppId; }

    // The token of a sign-in URL ("fb<app>://authorize#access_token=..."), empty when it holds
    // none that this network issued for the app.
    static std::string TokenFromUrl(const std::string& url, const std::string& appId);
    // A new token for the app, as a sign-in would issue it; the URL that carries it.
    static std::string IssueToken(const std::string& appId);
    static std::string SignInUrl(const std::string& appId, const std::string& token);
    static const char* GetVersion() { return "3.24-sim"; }
    static const char* GetPlatformVersion() { return "linux"; }
    static void SetAppId(const std::string& appId);

private:
    void Finish(int state, const SError* error, const Handler& handler);

    std::vector<std::string> mAsked;
    std::vector<std::string> mGranted;
    std::string mToken;
    std::string mAppId;
    long long mExpiration = 0;
    int mState = EState_Created;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class IDialogDelegate
{
public:
    virtual ~IDialogDelegate() = default;
    virtual void DialogCompleteWithUrl(const std::string& url) = 0;
    virtual void DialogDidNotComplete() = 0;
    virtual void DialogDidFailWithError(const SError& error) = 0;
};

class IRequestDelegate
{
public:
    virtual ~IRequestDelegate() = default;
    virtual void RequestDidLoadRawResponse(const std::string& bytes) = 0;
    virtual void RequestDidFailWithError(const SError& error) = 0;
};

// One running graph request; detaching its delegate silences it.
class CRequest : public Http::IResponseListener, public std::enable_shared_from_this<CRequest>
{
public:
    explicit CRequest(IRequestDelegate* delegate) : mDelegate(delegate) {}
    ~CRequest() override;
    void Start(const std::string& url);
    void Detach() { mDelegate = nullptr; }

    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;
    void OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader&, Http::CResponse::EStatus,
                                const char*, int) override
    {
    }

private:
    IRequestDelegate* mDelegate;
    Http::IHttpAsyncSender* mHttp = nullptr;
    int mRequestId = -1;
};

// The request layer: dialogs and graph requests for one app.
class CRequests
{
public:
    void Initialize(const std::string& appId) { mAppId = appId; }
    void EnableFrictionlessRequests() { mFrictionless = true; }
    void SetAccessToken(const std::string& token, long long expiration)
    {
        mToken = token;
        mExpiration = expiration;
    }
    bool IsSessionValid() const { return !mToken.empty(); }
    void Logout() { SetAccessToken("", 0); }
    void ShowDialog(const std::string& method, const std::vector<std::pair<std::string, std::string>>& params,
                    std::shared_ptr<IDialogDelegate> delegate);
    std::shared_ptr<CRequest> StartRequest(const std::string& path,
                                           const std::vector<std::pair<std::string, std::string>>& params,
                                           const char* method, IRequestDelegate* delegate);
    const std::string& GetAppId() const { return mAppId; }

private:
    std::string mAppId;
    std::string mToken;
    long long mExpiration = 0;
    bool mFrictionless = false;
};

// Percent-escapes a text for a query.
std::string Escape(const std::string& text);
} // namespace SocialSdk
