#pragma once

// The account network's service client (every method of the account service), its answers, and the
// account system's contracts.

#include "morvane/AppFacebookApi.h"
#include "morvane/AppSocialUserApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccounts.h"

namespace Morvane
{
// The answer of connect, the e-mail, password and name changes, and the credential check. A
// missing text, or one of another type, reads as the empty text; a missing number as 0.
class OstrelApiResponseDto
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const char* GetEmail() const { return mEmail.mText; }
    const char* GetUsername() const { return mUsername.mText; }
    const char* GetSessionKey() const { return mSessionKey.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus{""};
    long long mCoreUserId = 0;
    CString mEmail{""};
    CString mUsername{""};
    CString mSessionKey{""};
    int mSignInCount = 0;
    int mNameStatus = 0;
};

// The answer of checkAccountStatus: the state of an e-mail and the user it belongs to.
class OstrelCheckAccountResponseDto
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const char* GetEmail() const { return mEmail.mText; }
    const AppSocialUserDto& GetAppSocialUserDto() const { return mAppSocialUserDto; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus{""};
    long long mCoreUserId = 0;
    CString mEmail{""};
    AppSocialUserDto mAppSocialUserDto;
    CString mSessionKey{""};
};

// The answer of mergeAccounts.
class OstrelMergeAccountsResponseDto
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const char* GetEmail() const { return mEmail.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus{""};
    long long mCoreUserId = 0;
    CString mEmail{""};
};

// The answer of sendRetrievePasswordEmail; status 1: the e-mail was sent.
class OstrelRetrievePasswordResponseDto
{
public:
    int GetStatus() const { return mStatus; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mStatus = 0;
    long long mCoreUserId = 0;
    CString mEmail{""};
    CString mVelkAppShortName{""};
};

// One avatar of the service's list.
class SelectableAvatarDto
{
public:
    long long GetId() const { return mId; }
    const char* GetUrl() const { return mUrl.mText; }
    const char* GetUrlSquare() const { return mUrlSquare.mText; }
    const char* GetUrlSmall() const { return mUrlSmall.mText; }
    const char* GetUrlBig() const { return mUrlBig.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mId = 0;
    CString mUrl{""};
    CString mUrlSquare{""};
    CString mUrlSmall{""};
    CString mUrlBig{""};
};

// The answer of getAllSelectableAvatars and setSelectableAvatar; status 1: success.
class OstrelSelectableAvatarResponseDto
{
public:
    int GetStatus() const { return mStatus; }
    const CVector<SelectableAvatarDto>& GetAvatars() const { return mAvatars; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mStatus = 0;
    CVector<SelectableAvatarDto> mAvatars;
    int mAvatarsIndex = 0;
};

// The answer of the tracking service's account update.
class UpdateOstrelAccountResponse
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus{""};
};

ZV_MORVANE_RESULT_METHOD(AppOstrelApi, Connect, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, UpdateAccount, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SignUp, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SignIn, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SetEmail, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, GetByEmail, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SetPassword, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SetName, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, CheckName, OstrelApiResponseDto)
ZV_MORVANE_NO_RESULT_METHOD(AppOstrelApi, SendMessage)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, GetAllSelectableAvatars, OstrelSelectableAvatarResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SetSelectableAvatar, OstrelSelectableAvatarResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SendRetrievePasswordEmail, OstrelRetrievePasswordResponseDto)
ZV_MORVANE_NO_RESULT_METHOD(AppOstrelApi, TrackLostCredentials)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, SetEmailAndPassword, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, CheckAccountStatus, OstrelCheckAccountResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, ValidateEmailAndPassword, OstrelApiResponseDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelApi, MergeAccounts, OstrelMergeAccountsResponseDto)

class IAppOstrelApiIsOstrelBasicsEnabledResponseListener
{
public:
    virtual ~IAppOstrelApiIsOstrelBasicsEnabledResponseListener() = default;
    // enabled: the answer's result was the literal true.
    virtual void onIsOstrelBasicsEnabledSuccess(int requestId, bool enabled) = 0;
    virtual void onIsOstrelBasicsEnabledFailed(int requestId, const SRpcError& error) = 0;
};
class AppOstrelApiIsOstrelBasicsEnabledJsonResponseListener : public Api::CMethodResponseListener
{
public:
    void SetListener(IAppOstrelApiIsOstrelBasicsEnabledResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override
    {
        mListener->onIsOstrelBasicsEnabledSuccess(id, result.IsType(Json::CJsonNode::TYPE_BOOL) && result.GetBool());
    }
    void OnFailed(int id, const SRpcError& error) override { mListener->onIsOstrelBasicsEnabledFailed(id, error); }

private:
    IAppOstrelApiIsOstrelBasicsEnabledResponseListener* mListener = nullptr;
};

// The account service. Every method has two forms: with a listener reference (priority 0), and
// with a priority and a listener pointer (null: the call goes to the tracker). Answers to a call
// with a listener reach it from the sender's pump; the request id is returned (0 on the tracker's
// path). No request text of this client is ever logged.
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
    int connect(const SRpcData& rpc, CCoreUserId clientCoreUserId, const char* email, const char* password,
                const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                const char* urlMessage, const char* timeZoneId, ITrackingLog::EPriority priority,
                IAppOstrelApiConnectResponseListener* listener);
    int setEmail(const SRpcData& rpc, const char* email, IAppOstrelApiSetEmailResponseListener& listener);
    int setEmail(const SRpcData& rpc, const char* email, ITrackingLog::EPriority priority,
                 IAppOstrelApiSetEmailResponseListener* listener);
    int setPassword(const SRpcData& rpc, const char* password, const char* newPassword,
                    IAppOstrelApiSetPasswordResponseListener& listener);
    int setPassword(const SRpcData& rpc, const char* password, const char* newPassword,
                    ITrackingLog::EPriority priority, IAppOstrelApiSetPasswordResponseListener* listener);
    int setName(const SRpcData& rpc, const char* name, IAppOstrelApiSetNameResponseListener& listener);
    int setName(const SRpcData& rpc, const char* name, ITrackingLog::EPriority priority,
                IAppOstrelApiSetNameResponseListener* listener);
    int sendMessage(const SRpcData& rpc, CCoreUserId toCoreUserId, const char* title, const char* urlMessageBase64,
                    const char* trackingType, IAppOstrelApiSendMessageResponseListener& listener);
    int sendMessage(const SRpcData& rpc, CCoreUserId toCoreUserId, const char* title, const char* urlMessageBase64,
                    const char* trackingType, ITrackingLog::EPriority priority,
                    IAppOstrelApiSendMessageResponseListener* listener);
    int getAllSelectableAvatars(const SRpcData& rpc, IAppOstrelApiGetAllSelectableAvatarsResponseListener& listener);
    int getAllSelectableAvatars(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                IAppOstrelApiGetAllSelectableAvatarsResponseListener* listener);
    int setSelectableAvatar(const SRpcData& rpc, long long selectableAvatarId,
                            IAppOstrelApiSetSelectableAvatarResponseListener& listener);
    int setSelectableAvatar(const SRpcData& rpc, long long selectableAvatarId, ITrackingLog::EPriority priority,
                            IAppOstrelApiSetSelectableAvatarResponseListener* listener);
    int sendRetrievePasswordEmail(const SRpcData& rpc, const char* email,
                                  IAppOstrelApiSendRetrievePasswordEmailResponseListener& listener);
    int sendRetrievePasswordEmail(const SRpcData& rpc, const char* email, ITrackingLog::EPriority priority,
                                  IAppOstrelApiSendRetrievePasswordEmailResponseListener* listener);
    int setEmailAndPassword(const SRpcData& rpc, const char* email, const char* password, const char* newPassword,
                            IAppOstrelApiSetEmailAndPasswordResponseListener& listener);
    int setEmailAndPassword(const SRpcData& rpc, const char* email, const char* password, const char* newPassword,
                            ITrackingLog::EPriority priority, IAppOstrelApiSetEmailAndPasswordResponseListener* listener);
    int checkAccountStatus(const SRpcData& rpc, const char* currentEmail, const char* newEmail,
                           IAppOstrelApiCheckAccountStatusResponseListener& listener);
    int checkAccountStatus(const SRpcData& rpc, const char* currentEmail, const char* newEmail,
                           ITrackingLog::EPriority priority, IAppOstrelApiCheckAccountStatusResponseListener* listener);
    int validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                 IAppOstrelApiValidateEmailAndPasswordResponseListener& listener);
    int validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                 ITrackingLog::EPriority priority,
                                 IAppOstrelApiValidateEmailAndPasswordResponseListener* listener);
    int mergeAccounts(const SRpcData& rpc, const char* keepEmail, const char* keepPassword, const char* discardEmail,
                      const char* discardPassword, int signInSourceId, IAppOstrelApiMergeAccountsResponseListener& listener);
    int mergeAccounts(const SRpcData& rpc, const char* keepEmail, const char* keepPassword, const char* discardEmail,
                      const char* discardPassword, int signInSourceId, ITrackingLog::EPriority priority,
                      IAppOstrelApiMergeAccountsResponseListener* listener);
    int isOstrelBasicsEnabled(const SRpcData& rpc, IAppOstrelApiIsOstrelBasicsEnabledResponseListener& listener);
    int isOstrelBasicsEnabled(const SRpcData& rpc, ITrackingLog::EPriority priority,
                              IAppOstrelApiIsOstrelBasicsEnabledResponseListener* listener);

private:
    template <typename TJson, typename TListener, typename... TArgs>
    int Invoke(TJson* json, TListener* listener, const SRpcData& rpc, const char* method, const char* const* names,
               ITrackingLog::EPriority priority, const TArgs&... args)
    {
        if (listener != nullptr)
            json->SetListener(listener);
        return Api::Call(mInit, rpc, method, names, priority, listener != nullptr ? json : nullptr, args...);
    }

    SApiInitData mInit;
    AppOstrelApiConnectJsonResponseListener* mConnect;
    AppOstrelApiUpdateAccountJsonResponseListener* mUpdateAccount;
    AppOstrelApiSignUpJsonResponseListener* mSignUp;
    AppOstrelApiSignInJsonResponseListener* mSignIn;
    AppOstrelApiSetEmailJsonResponseListener* mSetEmail;
    AppOstrelApiGetByEmailJsonResponseListener* mGetByEmail;
    AppOstrelApiSetPasswordJsonResponseListener* mSetPassword;
    AppOstrelApiSetNameJsonResponseListener* mSetName;
    AppOstrelApiCheckNameJsonResponseListener* mCheckName;
    AppOstrelApiSendMessageJsonResponseListener* mSendMessage;
    AppOstrelApiGetAllSelectableAvatarsJsonResponseListener* mGetAllSelectableAvatars;
    AppOstrelApiSetSelectableAvatarJsonResponseListener* mSetSelectableAvatar;
    AppOstrelApiSendRetrievePasswordEmailJsonResponseListener* mSendRetrievePasswordEmail;
    AppOstrelApiTrackLostCredentialsJsonResponseListener* mTrackLostCredentials;
    AppOstrelApiSetEmailAndPasswordJsonResponseListener* mSetEmailAndPassword;
    AppOstrelApiCheckAccountStatusJsonResponseListener* mCheckAccountStatus;
    AppOstrelApiValidateEmailAndPasswordJsonResponseListener* mValidateEmailAndPassword;
    AppOstrelApiMergeAccountsJsonResponseListener* mMergeAccounts;
    AppOstrelApiIsOstrelBasicsEnabledJsonResponseListener* mIsOstrelBasicsEnabled;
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
