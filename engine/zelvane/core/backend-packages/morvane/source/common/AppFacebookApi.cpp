#include "morvane/AppFacebookApi.h"

namespace Morvane
{
using Api::Forget;
using Api::ReadTextMember;
using Api::Text;

void ConnectResponse::FromJsonObject(const Json::CJsonNode* object)
{
    ReadTextMember(object, "status", mStatus);
    mCoreUserId = 0;
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    ReadTextMember(object, "email", mEmail);
    ReadTextMember(object, "username", mUsername);
    ReadTextMember(object, "sessionKey", mSessionKey);
    mSignInCount = 0;
    Api::ReadMember(object, "signInCount", mSignInCount);
    mNameStatus = 0;
    Api::ReadMember(object, "nameStatus", mNameStatus);
}

void UpdateResponse::FromJsonObject(const Json::CJsonNode* object) { ReadTextMember(object, "status", mStatus); }

AppFacebookApi::AppFacebookApi(const SApiInitData& init)
    : mInit(init),
      mConnectUsingFacebookListener(new AppFacebookApiConnectUsingFacebookJsonResponseListener(
          [](IAppFacebookApiConnectUsingFacebookResponseListener& l, int id, const Json::CJsonNode& result) {
              ConnectResponse response;
              response.FromJsonObject(&result);
              l.onConnectUsingFacebookSuccess(id, response);
          },
          [](IAppFacebookApiConnectUsingFacebookResponseListener& l, int id, const SRpcError& error) {
              l.onConnectUsingFacebookFailed(id, error);
          })),
      mTriggerRequestsDownloadListener(new AppFacebookApiTriggerRequestsDownloadJsonResponseListener(
          [](IAppFacebookApiTriggerRequestsDownloadResponseListener& l, int id, const Json::CJsonNode&) {
              l.onTriggerRequestsDownloadSuccess(id);
          },
          [](IAppFacebookApiTriggerRequestsDownloadResponseListener& l, int id, const SRpcError& error) {
              l.onTriggerRequestsDownloadFailed(id, error);
          })),
      mConnectUsingFacebook2Listener(new AppFacebookApiConnectUsingFacebook2JsonResponseListener(
          [](IAppFacebookApiConnectUsingFacebook2ResponseListener& l, int id, const Json::CJsonNode& result) {
              ConnectResponse response;
              response.FromJsonObject(&result);
              l.onConnectUsingFacebook2Success(id, response);
          },
          [](IAppFacebookApiConnectUsingFacebook2ResponseListener& l, int id, const SRpcError& error) {
              l.onConnectUsingFacebook2Failed(id, error);
          })),
      mUpdateAccessTokenListener(new AppFacebookApiUpdateAccessTokenJsonResponseListener(
          [](IAppFacebookApiUpdateAccessTokenResponseListener& l, int id, const Json::CJsonNode& result) {
              UpdateResponse response;
              response.FromJsonObject(&result);
              l.onUpdateAccessTokenSuccess(id, response);
          },
          [](IAppFacebookApiUpdateAccessTokenResponseListener& l, int id, const SRpcError& error) {
              l.onUpdateAccessTokenFailed(id, error);
          })),
      mRefreshAppFriendsListener(new AppFacebookApiRefreshAppFriendsJsonResponseListener(
          [](IAppFacebookApiRefreshAppFriendsResponseListener& l, int id, const Json::CJsonNode&) {
              l.onRefreshAppFriendsSuccess(id);
          },
          [](IAppFacebookApiRefreshAppFriendsResponseListener& l, int id, const SRpcError& error) {
              l.onRefreshAppFriendsFailed(id, error);
          })),
      mEnableNewFacebookAPIListener(new AppFacebookApiEnableNewFacebookAPIJsonResponseListener(
          [](IAppFacebookApiEnableNewFacebookAPIResponseListener& l, int id, const Json::CJsonNode& result) {
              // Only a JSON boolean true switches the new API on.
              l.onEnableNewFacebookAPISuccess(id, Api::ReadBool(result));
          },
          [](IAppFacebookApiEnableNewFacebookAPIResponseListener& l, int id, const SRpcError& error) {
              l.onEnableNewFacebookAPIFailed(id, error);
          }))
{
}

AppFacebookApi::~AppFacebookApi()
{
    Forget(mInit, mConnectUsingFacebookListener);
    Forget(mInit, mTriggerRequestsDownloadListener);
    Forget(mInit, mConnectUsingFacebook2Listener);
    Forget(mInit, mUpdateAccessTokenListener);
    Forget(mInit, mRefreshAppFriendsListener);
    Forget(mInit, mEnableNewFacebookAPIListener);
}

int AppFacebookApi::triggerRequestsDownload(const SRpcData& rpc,
                                            IAppFacebookApiTriggerRequestsDownloadResponseListener& listener)
{
    return triggerRequestsDownload(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppFacebookApi::triggerRequestsDownload(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                            IAppFacebookApiTriggerRequestsDownloadResponseListener* listener)
{
    Api::CMessage message("AppFacebookApi.triggerRequestsDownload", *mInit.mIdGenerator);
    if (listener != nullptr)
        mTriggerRequestsDownloadListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, nullptr, 0, priority,
                     listener != nullptr ? mTriggerRequestsDownloadListener : nullptr);
}

int AppFacebookApi::connectUsingFacebook2(const SRpcData& rpc, const char* email, const char* password,
                                          const char* accessToken, bool handleFacebookRequests,
                                          const char* countryCode, const char* locale, int signInSourceId,
                                          const char* installId, const char* urlMessage,
                                          IAppFacebookApiConnectUsingFacebook2ResponseListener& listener)
{
    return connectUsingFacebook2(rpc, email, password, accessToken, handleFacebookRequests, countryCode, locale,
                                 signInSourceId, installId, urlMessage, ITrackingLog::EPriority_0, &listener);
}

int AppFacebookApi::connectUsingFacebook2(const SRpcData& rpc, const char* email, const char* password,
                                          const char* accessToken, bool handleFacebookRequests,
                                          const char* countryCode, const char* locale, int signInSourceId,
                                          const char* installId, const char* urlMessage,
                                          ITrackingLog::EPriority priority,
                                          IAppFacebookApiConnectUsingFacebook2ResponseListener* listener)
{
    static const char* const kNames[] = {"ostrelEmail", "ostrelPassword", "facebookAccessToken",
                                         "handleFacebookRequests", "countryCode", "locale",
                                         "signInSourceId", "installId", "urlMessage"};
    Api::CMessage message("AppFacebookApi.connectUsingFacebook2", *mInit.mIdGenerator);
    message.Add(Text(email));
    message.Add(Text(password));
    message.Add(Text(accessToken));
    message.Add(handleFacebookRequests);
    message.Add(Text(countryCode));
    message.Add(Text(locale));
    message.Add(signInSourceId);
    message.Add(Text(installId));
    message.Add(Text(urlMessage));
    if (listener != nullptr)
        mConnectUsingFacebook2Listener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 9, priority,
                     listener != nullptr ? mConnectUsingFacebook2Listener : nullptr);
}

int AppFacebookApi::updateAccessToken(const SRpcData& rpc, const char* accessToken, bool enforceRefresh,
                                      IAppFacebookApiUpdateAccessTokenResponseListener& listener)
{
    return updateAccessToken(rpc, accessToken, enforceRefresh, ITrackingLog::EPriority_0, &listener);
}

int AppFacebookApi::updateAccessToken(const SRpcData& rpc, const char* accessToken, bool enforceRefresh,
                                      ITrackingLog::EPriority priority,
                                      IAppFacebookApiUpdateAccessTokenResponseListener* listener)
{
    static const char* const kNames[] = {"accessToken", "enforceRefresh"};
    Api::CMessage message("AppFacebookApi.updateAccessToken", *mInit.mIdGenerator);
    message.Add(Text(accessToken));
    message.Add(enforceRefresh);
    if (listener != nullptr)
        mUpdateAccessTokenListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 2, priority, listener != nullptr ? mUpdateAccessTokenListener : nullptr);
}

int AppFacebookApi::enableNewFacebookAPI(const SRpcData& rpc, const char* installId, const char* buildString,
                                         IAppFacebookApiEnableNewFacebookAPIResponseListener& listener)
{
    return enableNewFacebookAPI(rpc, installId, buildString, ITrackingLog::EPriority_0, &listener);
}

int AppFacebookApi::enableNewFacebookAPI(const SRpcData& rpc, const char* installId, const char* buildString,
                                         ITrackingLog::EPriority priority,
                                         IAppFacebookApiEnableNewFacebookAPIResponseListener* listener)
{
    static const char* const kNames[] = {"installId", "buildString"};
    Api::CMessage message("AppFacebookApi.enableNewFacebookAPI", *mInit.mIdGenerator);
    message.Add(Text(installId));
    message.Add(Text(buildString));
    if (listener != nullptr)
        mEnableNewFacebookAPIListener->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 2, priority,
                     listener != nullptr ? mEnableNewFacebookAPIListener : nullptr);
}
} // namespace Morvane
