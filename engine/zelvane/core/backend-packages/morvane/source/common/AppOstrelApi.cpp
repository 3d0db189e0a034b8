#include "morvane/AppOstrelApi.h"

namespace Morvane
{
namespace
{
const char* Text(const char* text) { return text != nullptr ? text : ""; }
} // namespace

void OstrelApiResponseDto::FromJsonObject(const Json::CJsonNode* object)
{
    mStatus = "";
    Api::ReadMember(object, "status", mStatus);
    mCoreUserId = 0;
    Api::ReadMember(object, "coreUserId", mCoreUserId);
    mEmail = "";
    Api::ReadMember(object, "email", mEmail);
    mSessionKey = "";
    Api::ReadMember(object, "sessionKey", mSessionKey);
}

AppOstrelApi::AppOstrelApi(const SApiInitData& init)
    : mInit(init),
      mConnectListener(new Api::CFunctionResponseListener<IAppOstrelApiConnectResponseListener>(
          [](IAppOstrelApiConnectResponseListener& l, int id, const Json::CJsonNode& result) {
              OstrelApiResponseDto response;
              response.FromJsonObject(&result);
              l.onConnectSuccess(id, response);
          },
          [](IAppOstrelApiConnectResponseListener& l, int id, const SRpcError& error) { l.onConnectFailed(id, error); })),
      mValidateListener(new Api::CFunctionResponseListener<IAppOstrelApiValidateEmailAndPasswordResponseListener>(
          [](IAppOstrelApiValidateEmailAndPasswordResponseListener& l, int id, const Json::CJsonNode& result) {
              OstrelApiResponseDto response;
              response.FromJsonObject(&result);
              l.onValidateEmailAndPasswordSuccess(id, response);
          },
          [](IAppOstrelApiValidateEmailAndPasswordResponseListener& l, int id, const SRpcError& error) {
              l.onValidateEmailAndPasswordFailed(id, error);
          }))
{
}

AppOstrelApi::~AppOstrelApi()
{
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mConnectListener);
        mInit.mSender->RemoveListener(mValidateListener);
    }
    delete mConnectListener;
    delete mValidateListener;
}

int AppOstrelApi::connect(const SRpcData& rpc, CCoreUserId clientCoreUserId, const char* email, const char* password,
                          const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                          const char* urlMessage, const char* timeZoneId, IAppOstrelApiConnectResponseListener& listener)
{
    static const char* const kNames[] = {"clientCoreUserId", "email",     "password",   "countryCode", "locale",
                                         "signInSourceId",   "installId", "urlMessage", "timeZoneId"};
    Api::CMessage message("AppOstrelApi.connect", *mInit.mIdGenerator);
    message.Add(static_cast<long long>(clientCoreUserId));
    message.Add(Text(email));
    message.Add(Text(password));
    message.Add(Text(countryCode));
    message.Add(Text(locale));
    message.Add(signInSourceId);
    message.Add(Text(installId));
    message.Add(Text(urlMessage));
    message.Add(Text(timeZoneId));
    mConnectListener->SetListener(&listener);
    return Api::Send(mInit, rpc, message, kNames, 9, ITrackingLog::EPriority_0, mConnectListener);
}

int AppOstrelApi::validateEmailAndPassword(const SRpcData& rpc, const char* email, const char* password,
                                           IAppOstrelApiValidateEmailAndPasswordResponseListener& listener)
{
    static const char* const kNames[] = {"email", "password"};
    Api::CMessage message("AppOstrelApi.validateEmailAndPassword", *mInit.mIdGenerator);
    message.Add(Text(email));
    message.Add(Text(password));
    mValidateListener->SetListener(&listener);
    return Api::Send(mInit, rpc, message, kNames, 2, ITrackingLog::EPriority_0, mValidateListener);
}
} // namespace Morvane
