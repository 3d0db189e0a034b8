#include "morvane/AppOstrelApi.h"

namespace Morvane
{
void OstrelApiResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = OstrelApiResponseDto();
    Api::ReadMember(object, "status", mStatus);
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    Api::ReadMember(object, "email", mEmail);
    Api::ReadMember(object, "username", mUsername);
    Api::ReadMember(object, "sessionKey", mSessionKey);
    Api::ReadMember(object, "signInCount", mSignInCount);
    Api::ReadMember(object, "nameStatus", mNameStatus);
}

void OstrelCheckAccountResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = OstrelCheckAccountResponseDto();
    Api::ReadMember(object, "status", mStatus);
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    Api::ReadMember(object, "email", mEmail);
    const Json::CJsonNode* user = object != nullptr ? object->GetObjectValue("appSocialUserDto") : nullptr;
    if (user != nullptr && user->IsType(Json::CJsonNode::TYPE_OBJECT))
        mAppSocialUserDto.FromJsonObject(user);
    Api::ReadMember(object, "sessionKey", mSessionKey);
}

void OstrelMergeAccountsResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = OstrelMergeAccountsResponseDto();
    Api::ReadMember(object, "status", mStatus);
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    Api::ReadMember(object, "email", mEmail);
}

void OstrelRetrievePasswordResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = OstrelRetrievePasswordResponseDto();
    Api::ReadMember(object, "status", mStatus);
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    Api::ReadMember(object, "email", mEmail);
    Api::ReadMember(object, "velkAppShortName", mVelkAppShortName);
}

void SelectableAvatarDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = SelectableAvatarDto();
    Api::ReadMember(object, "id", mId);
    Api::ReadMember(object, "url", mUrl);
    Api::ReadMember(object, "urlSquare", mUrlSquare);
    Api::ReadMember(object, "urlSmall", mUrlSmall);
    Api::ReadMember(object, "urlBig", mUrlBig);
}

void OstrelSelectableAvatarResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = OstrelSelectableAvatarResponseDto();
    Api::ReadMember(object, "status", mStatus);
    const Json::CJsonNode* avatars = object != nullptr ? object->GetObjectValue("avatars") : nullptr;
    if (avatars != nullptr)
        Api::ReadResult(*avatars, mAvatars);
    Api::ReadMember(object, "avatarsIndex", mAvatarsIndex);
}

void UpdateOstrelAccountResponse::FromJsonObject(const Json::CJsonNode* object)
{
    *this = UpdateOstrelAccountResponse();
    Api::ReadMember(object, "status", mStatus);
}

AppOstrelApi::AppOstrelApi(const SApiInitData& init)
    : mInit(init), mConnect(new AppOstrelApiConnectJsonResponseListener()),
      mUpdateAccount(new AppOstrelApiUpdateAccountJsonResponseListener()),
      mSignUp(new AppOstrelApiSignUpJsonResponseListener()), mSignIn(new AppOstrelApiSignInJsonResponseListener()),
      mSetEmail(new AppOstrelApiSetEmailJsonResponseListener()),
      mGetByEmail(new AppOstrelApiGetByEmailJsonResponseListener()),
      mSetPassword(new AppOstrelApiSetPasswordJsonResponseListener()),
      mSetName(new AppOstrelApiSetNameJsonResponseListener()),
      mCheckName(new AppOstrelApiCheckNameJsonResponseListener()),
      mSendMessage(new AppOstrelApiSendMessageJsonResponseListener()),
      mGetAllSelectableAvatars(new AppOstrelApiGetAllSelectableAvatarsJsonResponseListener()),
      mSetSelectableAvatar(new AppOstrelApiSetSelectableAvatarJsonResponseListener()),
      mSendRetrievePasswordEmail(new AppOstrelApiSendRetrievePasswordEmailJsonResponseListener()),
      mTrackLostCredentials(new AppOstrelApiTrackLostCredentialsJsonResponseListener()),
      mSetEmailAndPassword(new AppOstrelApiSetEmailAndPasswordJsonResponseListener()),
      mCheckAccountStatus(new AppOstrelApiCheckAccountStatusJsonResponseListener()),
      mValidateEmailAndPassword(new AppOstrelApiValidateEmailAndPasswordJsonResponseListener()),
      mMergeAccounts(new AppOstrelApiMergeAccountsJsonResponseListener()),
      mIsOstrelBasicsEnabled(new AppOstrelApiIsOstrelBasicsEnabledJsonResponseListener())
{
}

AppOstrelApi::~AppOstrelApi()
{
    Api::Forget(mInit, mConnect);
    Api::Forget(mInit, mUpdateAccount);
    Api::Forget(mInit, mSignUp);
    Api::Forget(mInit, mSignIn);
    Api::Forget(mInit, mSetEmail);
    Api::Forget(mInit, mGetByEmail);
    Api::Forget(mInit, mSetPassword);
    Api::Forget(mInit, mSetName);
    Api::Forget(mInit, mCheckName);
    Api::Forget(mInit, mSendMessage);
    Api::Forget(mInit, mGetAllSelectableAvatars);
    Api::Forget(mInit, mSetSelectableAvatar);
    Api::Forget(mInit, mSendRetrievePasswordEmail);
    Api::Forget(mInit, mTrackLostCredentials);
    Api::Forget(mInit, mSetEmailAndPassword);
    Api::Forget(mInit, mCheckAccountStatus);
    Api::Forget(mInit, mValidateEmailAndPassword);
    Api::Forget(mInit, mMergeAccounts);
    Api::Forget(mInit, mIsOstrelBasicsEnabled);
}

int AppOstrelApi::connect(const SRpcData& rpc, CCoreUserId clientCoreUserId, const char* email, const char* password,
                          const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                          const char* urlMessage, const char* timeZoneId, IAppOstrelApiConnectResponseListener& listener)
{
    return connect(rpc, clientCoreUserId, email, password, countryCode, locale, signInSourceId, installId, urlMessage,
                   timeZoneId, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::connect(const SRpcData& rpc, CCoreUserId clientCoreUserId, const char* email, const char* password,
                          const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                          const char* urlMessage, const char* timeZoneId, ITrackingLog::EPriority priority,
                          IAppOstrelApiConnectResponseListener* listener)
{
    static const char* const kNames[] = {"clientCoreUserId", "email",     "password",   "countryCode", "locale",
                                         "signInSourceId",   "installId", "urlMessage", "timeZoneId"};
    return Invoke(mConnect, listener, rpc, "AppOstrelApi.connect", kNames, priority,
                  static_cast<long long>(clientCoreUserId), email, password, countryCode, locale, signInSourceId,
                  installId, urlMessage, timeZoneId);
}

int AppOstrelApi::setEmail(const SRpcData& rpc, const char* email, IAppOstrelApiSetEmailResponseListener& listener)
{
    return setEmail(rpc, email, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::setEmail(const SRpcData& rpc, const char* email, ITrackingLog::EPriority priority,
                           IAppOstrelApiSetEmailResponseListener* listener)
{
    static const char* const kNames[] = {"email"};
    return Invoke(mSetEmail, listener, rpc, "AppOstrelApi.setEmail", kNames, priority, email);
}

int AppOstrelApi::setPassword(const SRpcData& rpc, const char* password, const char* newPassword,
                              IAppOstrelApiSetPasswordResponseListener& listener)
{
    return setPassword(rpc, password, newPassword, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::setPassword(const SRpcData& rpc, const char* password, const char* newPassword,
                              ITrackingLog::EPriority priority, IAppOstrelApiSetPasswordResponseListener* listener)
{
    static const char* const kNames[] = {"password", "newPassword"};
    return Invoke(mSetPassword, listener, rpc, "AppOstrelApi.setPassword", kNames, priority, password, newPassword);
}

int AppOstrelApi::setName(const SRpcData& rpc, const char* name, IAppOstrelApiSetNameResponseListener& listener)
{
    return setName(rpc, name, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::setName(const SRpcData& rpc, const char* name, ITrackingLog::EPriority priority,
                          IAppOstrelApiSetNameResponseListener* listener)
{
    static const char* const kNames[] = {"name"};
    return Invoke(mSetName, listener, rpc, "AppOstrelApi.setName", kNames, priority, name);
}

int AppOstrelApi::sendMessage(const SRpcData& rpc, CCoreUserId toCoreUserId, const char* title,
                              const char* urlMessageBase64, const char* trackingType,
                              IAppOstrelApiSendMessageResponseListener& listener)
{
    return sendMessage(rpc, toCoreUserId, title, urlMessageBase64, trackingType, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::sendMessage(const SRpcData& rpc, CCoreUserId toCoreUserId, const char* title,
                              const char* urlMessageBase64, const char* trackingType, ITrackingLog::EPriority priority,
                              IAppOstrelApiSendMessageResponseListener* listener)
{
    static const char* const kNames[] = {"toCoreUserId", "title", "urlMessageBase64", "trackingType"};
    return Invoke(mSendMessage, listener, rpc, "AppOstrelApi.sendMessage", kNames, priority,
                  static_cast<long long>(toCoreUserId), title, urlMessageBase64, trackingType);
}

int AppOstrelApi::getAllSelectableAvatars(const SRpcData& rpc,
                                          IAppOstrelApiGetAllSelectableAvatarsResponseListener& listener)
{
    return getAllSelectableAvatars(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::getAllSelectableAvatars(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                          IAppOstrelApiGetAllSelectableAvatarsResponseListener* listener)
{
    return Invoke(mGetAllSelectableAvatars, listener, rpc, "AppOstrelApi.getAllSelectableAvatars", nullptr, priority);
}

int AppOstrelApi::setSelectableAvatar(const SRpcData& rpc, long long selectableAvatarId,
                                      IAppOstrelApiSetSelectableAvatarResponseListener& listener)
{
    return setSelectableAvatar(rpc, selectableAvatarId, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::setSelectableAvatar(const SRpcData& rpc, long long selectableAvatarId,
                                      ITrackingLog::EPriority priority,
                                      IAppOstrelApiSetSelectableAvatarResponseListener* listener)
{
    static const char* const kNames[] = {"selectableAvatarId"};
    return Invoke(mSetSelectableAvatar, listener, rpc, "AppOstrelApi.setSelectableAvatar", kNames, priority,
                  selectableAvatarId);
}

int AppOstrelApi::sendRetrievePasswordEmail(const SRpcData& rpc, const char* email,
                                            IAppOstrelApiSendRetrievePasswordEmailResponseListener& listener)
{
    return sendRetrievePasswordEmail(rpc, email, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::sendRetrievePasswordEmail(const SRpcData& rpc, const char* email, ITrackingLog::EPriority priority,
                                            IAppOstrelApiSendRetrievePasswordEmailResponseListener* listener)
{
    static const char* const kNames[] = {"email"};
    return Invoke(mSendRetrievePasswordEmail, listener, rpc, "AppOstrelApi.sendRetrievePasswordEmail", kNames,
                  priority, email);
}

int AppOstrelApi::setEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                      const char* newPassword, IAppOstrelApiSetEmailAndPasswordResponseListener& listener)
{
    return setEmailAndPassword(rpc, email, password, newPassword, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::setEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                      const char* newPassword, ITrackingLog::EPriority priority,
                                      IAppOstrelApiSetEmailAndPasswordResponseListener* listener)
{
    static const char* const kNames[] = {"email", "password", "newPassword"};
    return Invoke(mSetEmailAndPassword, listener, rpc, "AppOstrelApi.setEmailAndPassword", kNames, priority, email,
                  password, newPassword);
}

int AppOstrelApi::checkAccountStatus(const SRpcData& rpc, const char* currentEmail, const char* newEmail,
                                     IAppOstrelApiCheckAccountStatusResponseListener& listener)
{
    return checkAccountStatus(rpc, currentEmail, newEmail, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::checkAccountStatus(const SRpcData& rpc, const char* currentEmail, const char* newEmail,
                                     ITrackingLog::EPriority priority,
                                     IAppOstrelApiCheckAccountStatusResponseListener* listener)
{
    static const char* const kNames[] = {"currentEmail", "newEmail"};
    return Invoke(mCheckAccountStatus, listener, rpc, "AppOstrelApi.checkAccountStatus", kNames, priority,
                  currentEmail, newEmail);
}

int AppOstrelApi::validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                           IAppOstrelApiValidateEmailAndPasswordResponseListener& listener)
{
    return validateEmailAndPassword(rpc, email, password, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                           ITrackingLog::EPriority priority,
                                           IAppOstrelApiValidateEmailAndPasswordResponseListener* listener)
{
    static const char* const kNames[] = {"email", "password"};
    return Invoke(mValidateEmailAndPassword, listener, rpc, "AppOstrelApi.validateEmailAndPassword", kNames, priority,
                  email, password);
}

int AppOstrelApi::mergeAccounts(const SRpcData& rpc, const char* keepEmail, const char* keepPassword,
                                const char* discardEmail, const char* discardPassword, int signInSourceId,
                                IAppOstrelApiMergeAccountsResponseListener& listener)
{
    return mergeAccounts(rpc, keepEmail, keepPassword, discardEmail, discardPassword, signInSourceId,
                         ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::mergeAccounts(const SRpcData& rpc, const char* keepEmail, const char* keepPassword,
                                const char* discardEmail, const char* discardPassword, int signInSourceId,
                                ITrackingLog::EPriority priority, IAppOstrelApiMergeAccountsResponseListener* listener)
{
    static const char* const kNames[] = {"keepEmail", "keepPassword", "discardEmail", "discardPassword",
                                         "signInSourceId"};
    return Invoke(mMergeAccounts, listener, rpc, "AppOstrelApi.mergeAccounts", kNames, priority, keepEmail,
                  keepPassword, discardEmail, discardPassword, signInSourceId);
}

int AppOstrelApi::isOstrelBasicsEnabled(const SRpcData& rpc,
                                        IAppOstrelApiIsOstrelBasicsEnabledResponseListener& listener)
{
    return isOstrelBasicsEnabled(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelApi::isOstrelBasicsEnabled(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                        IAppOstrelApiIsOstrelBasicsEnabledResponseListener* listener)
{
    return Invoke(mIsOstrelBasicsEnabled, listener, rpc, "AppOstrelApi.isOstrelBasicsEnabled", nullptr, priority);
}
} // namespace Morvane
