#include "morvane/AppSocialNetworkApis.h"

#include <string>

namespace Morvane
{
using Api::Forget;
using Api::Text;

void QqResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    ConnectResponse::FromJsonObject(object);
    mQqRet = 0;
    Api::ReadMember(object, "qqRet", mQqRet);
    Api::ReadTextMember(object, "qqMsg", mQqMsg);
    mQqMsgCode = 0;
    Api::ReadMember(object, "qqMsgCode", mQqMsgCode);
}

void WechatResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    ConnectResponse::FromJsonObject(object);
    mWechatRet = 0;
    Api::ReadMember(object, "wechatRet", mWechatRet);
    Api::ReadTextMember(object, "wechatMsg", mWechatMsg);
}

void TencentProfileDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("nickName", Text(mNickName.mText));
    object.AddObjectValue("openId", Text(mOpenId.mText));
    object.AddObjectValue("gender", Text(mGender.mText));
    object.AddObjectValue("pictureSmall", Text(mPictureSmall.mText));
    object.AddObjectValue("pictureMiddle", Text(mPictureMiddle.mText));
    object.AddObjectValue("pictureLarge", Text(mPictureLarge.mText));
    object.AddObjectValue("provice", Text(mProvince.mText));
    object.AddObjectValue("city", Text(mCity.mText));
}

namespace
{
template <typename TListener> void NoDataSuccess(TListener& listener, int id, const Json::CJsonNode&);
template <> void NoDataSuccess(IAppSocialApiUnregisterResponseListener& l, int id, const Json::CJsonNode&)
{
    l.onUnregisterSuccess(id);
}
template <> void NoDataSuccess(IAppSocialApiSendMessageResponseListener& l, int id, const Json::CJsonNode&)
{
    l.onSendMessageSuccess(id);
}
template <>
void NoDataSuccess(IAppKakaoApiTrackMessageSentResponseListener& l, int id, const Json::CJsonNode&)
{
    l.onTrackMessageSentSuccess(id);
}
} // namespace

CSocialNetworkApiBase::CSocialNetworkApiBase(const SApiInitData& init, const char* service)
    : mInit(init), mService(service),
      mUnregisterListener(new Api::CFunctionResponseListener<IAppSocialApiUnregisterResponseListener>(
          &NoDataSuccess<IAppSocialApiUnregisterResponseListener>,
          [](IAppSocialApiUnregisterResponseListener& l, int id, const SRpcError& error)
          { l.onUnregisterFailed(id, error); })),
      mSendMessageListener(new Api::CFunctionResponseListener<IAppSocialApiSendMessageResponseListener>(
          &NoDataSuccess<IAppSocialApiSendMessageResponseListener>,
          [](IAppSocialApiSendMessageResponseListener& l, int id, const SRpcError& error)
          { l.onSendMessageFailed(id, error); }))
{
}

CSocialNetworkApiBase::~CSocialNetworkApiBase()
{
    Forget(mInit, mUnregisterListener);
    Forget(mInit, mSendMessageListener);
}

CString CSocialNetworkApiBase::Method(const char* method) const
{
    return CString((std::string(Text(mService.mText)) + "." + method).c_str());
}

int CSocialNetworkApiBase::unregister(const SRpcData& rpc, long long clientCoreUserId, const char* sessionKey,
                                      IAppSocialApiUnregisterResponseListener& listener)
{
    return unregister(rpc, clientCoreUserId, sessionKey, ITrackingLog::EPriority_0, &listener);
}

int CSocialNetworkApiBase::unregister(const SRpcData& rpc, long long clientCoreUserId, const char* sessionKey,
                                      ITrackingLog::EPriority priority,
                                      IAppSocialApiUnregisterResponseListener* listener)
{
    static const char* const kNames[] = {"clientCoreUserId", "sessionKey"};
    Api::CMessage message(Method("unregister").mText, *mInit.mIdGenerator);
    message.Add(clientCoreUserId);
    message.Add(Text(sessionKey));
    if (listener != nullptr)
        mUnregisterListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 2, priority,
                     listener != nullptr ? mUnregisterListener : nullptr);
}

int CSocialNetworkApiBase::sendMessage(const SRpcData& rpc, long long toCoreUserId,
                                       const char* urlMessageBase64, const char* trackingType,
                                       IAppSocialApiSendMessageResponseListener& listener)
{
    return sendMessage(rpc, toCoreUserId, urlMessageBase64, trackingType, ITrackingLog::EPriority_0,
                       &listener);
}

int CSocialNetworkApiBase::sendMessage(const SRpcData& rpc, long long toCoreUserId,
                                       const char* urlMessageBase64, const char* trackingType,
                                       ITrackingLog::EPriority priority,
                                       IAppSocialApiSendMessageResponseListener* listener)
{
    static const char* const kNames[] = {"toCoreUserId", "urlMessageBase64", "trackingType"};
    Api::CMessage message(Method("sendMessage").mText, *mInit.mIdGenerator);
    message.Add(toCoreUserId);
    message.Add(Text(urlMessageBase64));
    message.Add(Text(trackingType));
    if (listener != nullptr)
        mSendMessageListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 3, priority,
                     listener != nullptr ? mSendMessageListener : nullptr);
}

AppKakaoApi::AppKakaoApi(const SApiInitData& init)
    : CSocialNetworkApiBase(init, "AppKakaoApi"),
      mConnect3Listener(new Api::CFunctionResponseListener<IAppKakaoApiConnect3ResponseListener>(
          [](IAppKakaoApiConnect3ResponseListener& l, int id, const Json::CJsonNode& result)
          {
              KakaoResponse response;
              response.FromJsonObject(&result);
              l.onConnect3Success(id, response);
          },
          [](IAppKakaoApiConnect3ResponseListener& l, int id, const SRpcError& error)
          { l.onConnect3Failed(id, error); })),
      mTrackMessageSentListener(
          new Api::CFunctionResponseListener<IAppKakaoApiTrackMessageSentResponseListener>(
              &NoDataSuccess<IAppKakaoApiTrackMessageSentResponseListener>,
              [](IAppKakaoApiTrackMessageSentResponseListener& l, int id, const SRpcError& error)
              { l.onTrackMessageSentFailed(id, error); }))
{
}

AppKakaoApi::~AppKakaoApi()
{
    Forget(mInit, mConnect3Listener);
    Forget(mInit, mTrackMessageSentListener);
}

int AppKakaoApi::connect3(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                          const char* countryCode, const char* locale, int signInSourceId,
                          const char* installId, const char* sdkVersion, const char* timeZoneId,
                          const char* kakaoId, const char* hashedKakaoUserId, long long clientId,
                          const char* token, const CVector<CString>& friendExternalIds,
                          IAppKakaoApiConnect3ResponseListener& listener)
{
    return connect3(rpc, ostrelEmail, ostrelPassword, countryCode, locale, signInSourceId, installId,
                    sdkVersion, timeZoneId, kakaoId, hashedKakaoUserId, clientId, token, friendExternalIds,
                    ITrackingLog::EPriority_0, &listener);
}

int AppKakaoApi::connect3(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                          const char* countryCode, const char* locale, int signInSourceId,
                          const char* installId, const char* sdkVersion, const char* timeZoneId,
                          const char* kakaoId, const char* hashedKakaoUserId, long long clientId,
                          const char* token, const CVector<CString>& friendExternalIds,
                          ITrackingLog::EPriority priority, IAppKakaoApiConnect3ResponseListener* listener)
{
    static const char* const kNames[] = {"ostrelEmail",      "ostrelPassword",    "countryCode", "locale",
                                         "signInSourceId",   "installId",         "sdkVersion",  "timeZoneId",
                                         "kakaoId",          "hashedKakaoUserId", "clientId",    "token",
                                         "friendExternalIds"};
    Api::CMessage message("AppKakaoApi.connect3", *mInit.mIdGenerator);
    message.Add(Text(ostrelEmail));
    message.Add(Text(ostrelPassword));
    message.Add(Text(countryCode));
    message.Add(Text(locale));
    message.Add(signInSourceId);
    message.Add(Text(installId));
    message.Add(Text(sdkVersion));
    message.Add(Text(timeZoneId));
    message.Add(Text(kakaoId));
    message.Add(Text(hashedKakaoUserId));
    message.Add(clientId);
    message.Add(Text(token));
    message.Add(friendExternalIds);
    if (listener != nullptr)
        mConnect3Listener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 13, priority,
                     listener != nullptr ? mConnect3Listener : nullptr);
}

int AppKakaoApi::trackMessageSent(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                  long long timeSeconds, const CVector<CString>& receiverExtIds,
                                  const char* trackingType)
{
    return trackMessageSent(rpc, signInSourceId, coreUserId, timeSeconds, receiverExtIds, trackingType,
                            ITrackingLog::EPriority_0, nullptr);
}

int AppKakaoApi::trackMessageSent(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                  long long timeSeconds, const CVector<CString>& receiverExtIds,
                                  const char* trackingType, ITrackingLog::EPriority priority,
                                  IAppKakaoApiTrackMessageSentResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "timeSeconds", "receiverExtIds",
                                         "trackingType"};
    Api::CMessage message("AppKakaoApi.trackMessageSent", *mInit.mIdGenerator);
    message.Add(signInSourceId);
    message.Add(coreUserId);
    message.Add(timeSeconds);
    message.Add(receiverExtIds);
    message.Add(Text(trackingType));
    if (listener != nullptr)
        mTrackMessageSentListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 5, priority,
                     listener != nullptr ? mTrackMessageSentListener : nullptr);
}

template <typename TResponse>
AppTencentApi<TResponse>::AppTencentApi(const SApiInitData& init, const char* service, const char* openIdName,
                                        const char* tokenName, const char* friendsName)
    : CSocialNetworkApiBase(init, service), mNames{"ostrelEmail",    "ostrelPassword",
                                                   "countryCode",    "locale",
                                                   "signInSourceId", "installId",
                                                   "timeZoneId",     openIdName,
                                                   tokenName,        "tencentProfileDto",
                                                   friendsName},
      mConnectListener(new Api::CFunctionResponseListener<ConnectListener>(
          [](ConnectListener& l, int id, const Json::CJsonNode& result)
          {
              TResponse response;
              response.FromJsonObject(&result);
              l.onConnectSuccess(id, response);
          },
          [](ConnectListener& l, int id, const SRpcError& error) { l.onConnectFailed(id, error); }))
{
}

template <typename TResponse> AppTencentApi<TResponse>::~AppTencentApi()
{
    Forget(mInit, mConnectListener);
}

template <typename TResponse>
int AppTencentApi<TResponse>::connect(const SRpcData& rpc, const char* ostrelEmail,
                                      const char* ostrelPassword, const char* countryCode, const char* locale,
                                      int signInSourceId, const char* installId, const char* timeZoneId,
                                      const char* openId, const char* accessToken,
                                      const TencentProfileDto& profile, const CVector<CString>& friendOpenIds,
                                      ConnectListener& listener)
{
    return connect(rpc, ostrelEmail, ostrelPassword, countryCode, locale, signInSourceId, installId,
                   timeZoneId, openId, accessToken, profile, friendOpenIds, ITrackingLog::EPriority_0,
                   &listener);
}

template <typename TResponse>
int AppTencentApi<TResponse>::connect(const SRpcData& rpc, const char* ostrelEmail,
                                      const char* ostrelPassword, const char* countryCode, const char* locale,
                                      int signInSourceId, const char* installId, const char* timeZoneId,
                                      const char* openId, const char* accessToken,
                                      const TencentProfileDto& profile, const CVector<CString>& friendOpenIds,
                                      ITrackingLog::EPriority priority, ConnectListener* listener)
{
    Api::CMessage message(Method("connect").mText, *mInit.mIdGenerator);
    message.Add(Text(ostrelEmail));
    message.Add(Text(ostrelPassword));
    message.Add(Text(countryCode));
    message.Add(Text(locale));
    message.Add(signInSourceId);
    message.Add(Text(installId));
    message.Add(Text(timeZoneId));
    message.Add(Text(openId));
    message.Add(Text(accessToken));
    if (Json::CJsonNode* object = message.Params().AddArrayValue(Json::CJsonNode::TYPE_OBJECT))
        profile.AddToJsonNode(*object);
    message.Add(friendOpenIds);
    if (listener != nullptr)
        mConnectListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, mNames, 11, priority,
                     listener != nullptr ? mConnectListener : nullptr);
}

template class AppTencentApi<QqResponseDto>;
template class AppTencentApi<WechatResponseDto>;
} // namespace Morvane
