#pragma once

// The account network's backend calls and the account system as the sign-in code reaches it.

#include "morvane/AppFacebookApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"

namespace Morvane
{
// One account of the account network; every text may be null.
class IOstrelAccount
{
public:
    virtual ~IOstrelAccount() = default;
    virtual CCoreUserId GetCoreUserId() const = 0;
    virtual const char* GetUserEmail() const = 0;
    virtual const char* GetUserPassword() const = 0;
    virtual const char* GetTemporalEmail() const = 0;
    virtual const char* GetTemporalPassword() const = 0;
    // True when both temporary texts are non-empty.
    virtual bool HasTemporalCredentials() const = 0;
};

enum EOstrelAccountChangeAction : int
{
    EOstrelAccountChangeAction_None = 0,
};

// Told when another account becomes active (action 0) or the active account's core user id
// changes in place (action 1).
class IOstrelAccountChangeListener
{
public:
    virtual ~IOstrelAccountChangeListener() = default;
    virtual void OnOstrelAccountChanged(const IOstrelAccount& newAccount, const IOstrelAccount* oldAccount,
                                        EOstrelAccountChangeAction action) = 0;
};

// The player's accounts and which one is active.
class IOstrelAccountManager
{
public:
    virtual ~IOstrelAccountManager() = default;
    virtual const IOstrelAccount& GetActiveOstrelAccount() const = 0;
    virtual void SetActiveOstrelAccount(const IOstrelAccount& account, EOstrelAccountChangeAction action) = 0;
    // Null when none.
    virtual const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId id) const = 0;
    virtual const IOstrelAccount& AddOstrelAccount(const char* email, const char* password, const char* name,
                                                   CCoreUserId id, const char* avatar) = 0;
    virtual void SetNewUserDetails(const IOstrelAccount& account, CCoreUserId id, const char* email,
                                   const char* text) = 0;
    virtual void SetCoreUserId(const IOstrelAccount& account, CCoreUserId id) = 0;
    virtual void ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid) = 0;
    // Appends unless present; removal keeps the order of the others.
    virtual void AddAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
    virtual void RemoveAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
};

// The account API's answer.
class OstrelApiResponseDto
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const char* GetEmail() const { return mEmail.mText; }
    const char* GetSessionKey() const { return mSessionKey.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus;
    long long mCoreUserId = 0;
    CString mEmail;
    CString mSessionKey;
};

class IAppOstrelApiConnectResponseListener
{
public:
    virtual ~IAppOstrelApiConnectResponseListener() = default;
    virtual void onConnectSuccess(int requestId, const OstrelApiResponseDto& response) = 0;
    virtual void onConnectFailed(int requestId, const SRpcError& error) = 0;
};

class IAppOstrelApiValidateEmailAndPasswordResponseListener
{
public:
    virtual ~IAppOstrelApiValidateEmailAndPasswordResponseListener() = default;
    virtual void onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response) = 0;
    virtual void onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error) = 0;
};

// The account network's service: sign-in and the check of temporary credentials.
class AppOstrelApi
{
public:
    explicit AppOstrelApi(const SApiInitData& init);
    ~AppOstrelApi();
    AppOstrelApi(const AppOstrelApi&) = delete;
    AppOstrelApi& operator=(const AppOstrelApi&) = delete;

    int connect(const SRpcData& rpc, CCoreUserId clientCoreUserId, const char* email, const char* password,
                const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                const char* urlMessage, const char* timeZoneId, IAppOstrelApiConnectResponseListener& listener);
    int validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                 IAppOstrelApiValidateEmailAndPasswordResponseListener& listener);

private:
    SApiInitData mInit;
    Api::CFunctionResponseListener<IAppOstrelApiConnectResponseListener>* mConnectListener;
    Api::CFunctionResponseListener<IAppOstrelApiValidateEmailAndPasswordResponseListener>* mValidateListener;
};

// The tracker of sign-in attempts; it only sends tracking calls.
class ISocialNetworkConnectTracker
{
public:
    enum EConnectResult : int
    {
        EConnectResult_Success = 0,
        EConnectResult_Failure = 1,
    };
    enum EGui : int
    {
        EGui_Automatic = 1,
    };
    enum EGuiElement : int
    {
        EGuiElement_Reconnect = 40,
    };
    enum EConnectReason : int
    {
        EConnectReason_NoSession = 3,
        EConnectReason_PreferredNetwork = 4,
        EConnectReason_Focus = 5,
        EConnectReason_Fallback = 6,
    };

    virtual ~ISocialNetworkConnectTracker() = default;
    virtual void OnConnectTriggeredFromGame(EGui gui, EGuiElement element, EConnectReason reason) = 0;
    virtual void OnConnectStarted(SignInNetwork network) = 0;
    virtual void OnSocialNetworkConnectResult(EConnectResult result, int code, const char* message,
                                              const char* description, const char* sdkVersion) = 0;
    virtual void OnVelkConnectResult(EConnectResult result, int status, const char* message) = 0;
};
} // namespace Morvane
