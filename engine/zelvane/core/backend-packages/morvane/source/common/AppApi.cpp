#include "morvane/AppApi.h"

namespace Morvane
{
void AppClientModuleVersionDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("name", Api::Text(mName.mText));
    object.AddObjectValue("version", Api::Text(mVersion.mText));
}

void AppClientModuleVersionsDto::AddToJsonNode(Json::CJsonNode& object) const
{
    Json::CJsonNode* list = object.AddObjectValue("appClientModuleVersions", Json::CJsonNode::TYPE_ARRAY);
    for (int i = 0; i < mModules.GetSize(); ++i)
        mModules[i].AddToJsonNode(*list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
}

void AppGooglePlayProduct::FromJsonObject(const Json::CJsonNode* node)
{
    mProductId = "";
    mCountryCode = "";
    mPriceCent = 0;
    Api::ReadMember(node, "productId", mProductId);
    Api::ReadMember(node, "priceCent", mPriceCent);
    Api::ReadMember(node, "countryCode", mCountryCode);
}

AppApi::AppApi(const SApiInitData& init)
    : mInit(init), mNewAppInstall2Listener(new AppApiNewAppInstall2JsonResponseListener()),
      mUpdatePushTokenListener(new AppApiUpdatePushTokenJsonResponseListener()),
      mTrackAppChangedInstallIdListener(new AppApiTrackAppChangedInstallIdJsonResponseListener()),
      mTrackAppDeviceInfo2Listener(new AppApiTrackAppDeviceInfo2JsonResponseListener()),
      mTrackAppStart10Listener(new AppApiTrackAppStart10JsonResponseListener()),
      mTrackAppInvokeListener(new AppApiTrackAppInvokeJsonResponseListener()),
      mTrackAppGotFocusListener(new AppApiTrackAppGotFocusJsonResponseListener()),
      mTrackAppCustomFunnel2Listener(new AppApiTrackAppCustomFunnel2JsonResponseListener()),
      mTrackAppAppleStoreErrorListener(new AppApiTrackAppAppleStoreErrorJsonResponseListener()),
      mTrackNetworkStatsListener(new AppApiTrackNetworkStatsJsonResponseListener()),
      mTrackNetworkRequestErrorListener(new AppApiTrackNetworkRequestErrorJsonResponseListener()),
      mTrackUserSawCallToActionListener(new AppApiTrackUserSawCallToActionJsonResponseListener()),
      mTrackUserClickedCallToActionListener(new AppApiTrackUserClickedCallToActionJsonResponseListener()),
      mTrackUserClosedCallToActionListener(new AppApiTrackUserClosedCallToActionJsonResponseListener()),
      mTrackCustomMessage2Listener(new AppApiTrackCustomMessage2JsonResponseListener()),
      mTrackPushMessageProcessedListener(new AppApiTrackPushMessageProcessedJsonResponseListener()),
      mTrackRequestAuthTokenFailedListener(new AppApiTrackRequestAuthTokenFailedJsonResponseListener()),
      mTrackSocialNetworkConnectionStarted2Listener(
          new AppApiTrackSocialNetworkConnectionStarted2JsonResponseListener()),
      mTrackSocialNetworkConnectionResult2Listener(
          new AppApiTrackSocialNetworkConnectionResult2JsonResponseListener()),
      mTrackSocialNetworkConnectionTriggeredFromGameListener(
          new AppApiTrackSocialNetworkConnectionTriggeredFromGameJsonResponseListener()),
      mTrackClientModuleVersionListener(new AppApiTrackClientModuleVersionJsonResponseListener()),
      mTrackGuiShown2Listener(new AppApiTrackGuiShown2JsonResponseListener()),
      mTrackGuiInteraction2Listener(new AppApiTrackGuiInteraction2JsonResponseListener()),
      mTrackGuiLeft2Listener(new AppApiTrackGuiLeft2JsonResponseListener())
{
}

AppApi::~AppApi()
{
    Api::Forget(mInit, mNewAppInstall2Listener);
    Api::Forget(mInit, mUpdatePushTokenListener);
    Api::Forget(mInit, mTrackAppChangedInstallIdListener);
    Api::Forget(mInit, mTrackAppDeviceInfo2Listener);
    Api::Forget(mInit, mTrackAppStart10Listener);
    Api::Forget(mInit, mTrackAppInvokeListener);
    Api::Forget(mInit, mTrackAppGotFocusListener);
    Api::Forget(mInit, mTrackAppCustomFunnel2Listener);
    Api::Forget(mInit, mTrackAppAppleStoreErrorListener);
    Api::Forget(mInit, mTrackNetworkStatsListener);
    Api::Forget(mInit, mTrackNetworkRequestErrorListener);
    Api::Forget(mInit, mTrackUserSawCallToActionListener);
    Api::Forget(mInit, mTrackUserClickedCallToActionListener);
    Api::Forget(mInit, mTrackUserClosedCallToActionListener);
    Api::Forget(mInit, mTrackCustomMessage2Listener);
    Api::Forget(mInit, mTrackPushMessageProcessedListener);
    Api::Forget(mInit, mTrackRequestAuthTokenFailedListener);
    Api::Forget(mInit, mTrackSocialNetworkConnectionStarted2Listener);
    Api::Forget(mInit, mTrackSocialNetworkConnectionResult2Listener);
    Api::Forget(mInit, mTrackSocialNetworkConnectionTriggeredFromGameListener);
    Api::Forget(mInit, mTrackClientModuleVersionListener);
    Api::Forget(mInit, mTrackGuiShown2Listener);
    Api::Forget(mInit, mTrackGuiInteraction2Listener);
    Api::Forget(mInit, mTrackGuiLeft2Listener);
}

int AppApi::newAppInstall2(const SRpcData& rpc, int signInSourceId, const char* installId,
                           long long timeSeconds, const char* referrer, const char* manufacturer,
                           const char* model, const char* os, const char* displayResolution)
{
    return newAppInstall2(rpc, signInSourceId, installId, timeSeconds, referrer, manufacturer, model, os,
                          displayResolution, ITrackingLog::EPriority_2, nullptr);
}

int AppApi::newAppInstall2(const SRpcData& rpc, int signInSourceId, const char* installId,
                           long long timeSeconds, const char* referrer, const char* manufacturer,
                           const char* model, const char* os, const char* displayResolution,
                           ITrackingLog::EPriority priority, IAppApiNewAppInstall2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "installId", "timeSeconds", "referrer",
                                         "manufacturer",   "model",     "os",          "displayResolution"};
    if (listener != nullptr)
        mNewAppInstall2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.newAppInstall2", kNames, priority,
                     listener != nullptr ? mNewAppInstall2Listener : nullptr, signInSourceId, installId,
                     timeSeconds, referrer, manufacturer, model, os, displayResolution);
}

int AppApi::updatePushToken(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, const char* token, const char* language,
                            IAppApiUpdatePushTokenResponseListener* listener)
{
    return updatePushToken(rpc, signInSourceId, coreUserId, installId, token, language,
                           ITrackingLog::EPriority_0, listener);
}

int AppApi::updatePushToken(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, const char* token, const char* language,
                            ITrackingLog::EPriority priority,
                            IAppApiUpdatePushTokenResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId", "token", "language"};
    if (listener != nullptr)
        mUpdatePushTokenListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.updatePushToken", kNames, priority,
                     listener != nullptr ? mUpdatePushTokenListener : nullptr, signInSourceId, coreUserId,
                     installId, token, language);
}

int AppApi::trackAppChangedInstallId(const SRpcData& rpc, int signInSource, const char* installId,
                                     const char* oldInstallId)
{
    return trackAppChangedInstallId(rpc, signInSource, installId, oldInstallId, ITrackingLog::EPriority_2,
                                    nullptr);
}

int AppApi::trackAppChangedInstallId(const SRpcData& rpc, int signInSource, const char* installId,
                                     const char* oldInstallId, ITrackingLog::EPriority priority,
                                     IAppApiTrackAppChangedInstallIdResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "installId", "oldInstallId"};
    if (listener != nullptr)
        mTrackAppChangedInstallIdListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppChangedInstallId", kNames, priority,
                     listener != nullptr ? mTrackAppChangedInstallIdListener : nullptr, signInSource,
                     installId, oldInstallId);
}

int AppApi::trackAppDeviceInfo2(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                const char* installId, long long timeSeconds, const char* macAddress,
                                const char* idfa, const char* idfaLimited, const char* androidDeviceId,
                                const char* androidBuildId, const char* androidBootloader,
                                const char* androidFingerprint, const char* manufacturer, const char* model,
                                const char* os, const char* cpuInfo, int displayPixelsX, int displayPixelsY,
                                double displayResoultionX, double displayResolutionY)
{
    return trackAppDeviceInfo2(rpc, signInSourceId, coreUserId, installId, timeSeconds, macAddress, idfa,
                               idfaLimited, androidDeviceId, androidBuildId, androidBootloader,
                               androidFingerprint, manufacturer, model, os, cpuInfo, displayPixelsX,
                               displayPixelsY, displayResoultionX, displayResolutionY,
                               ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackAppDeviceInfo2(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                const char* installId, long long timeSeconds, const char* macAddress,
                                const char* idfa, const char* idfaLimited, const char* androidDeviceId,
                                const char* androidBuildId, const char* androidBootloader,
                                const char* androidFingerprint, const char* manufacturer, const char* model,
                                const char* os, const char* cpuInfo, int displayPixelsX, int displayPixelsY,
                                double displayResoultionX, double displayResolutionY,
                                ITrackingLog::EPriority priority,
                                IAppApiTrackAppDeviceInfo2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId",
                                         "coreUserId",
                                         "installId",
                                         "timeSeconds",
                                         "macAddress",
                                         "idfa",
                                         "idfaLimited",
                                         "androidDeviceId",
                                         "androidBuildId",
                                         "androidBootloader",
                                         "androidFingerprint",
                                         "manufacturer",
                                         "model",
                                         "os",
                                         "cpuInfo",
                                         "displayPixelsX",
                                         "displayPixelsY",
                                         "displayResoultionX",
                                         "displayResolutionY"};
    if (listener != nullptr)
        mTrackAppDeviceInfo2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppDeviceInfo2", kNames, priority,
                     listener != nullptr ? mTrackAppDeviceInfo2Listener : nullptr, signInSourceId, coreUserId,
                     installId, timeSeconds, macAddress, idfa, idfaLimited, androidDeviceId, androidBuildId,
                     androidBootloader, androidFingerprint, manufacturer, model, os, cpuInfo, displayPixelsX,
                     displayPixelsY, displayResoultionX, displayResolutionY);
}

int AppApi::trackAppStart10(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, const char* installIdMac, const char* installIdIdfv,
                            long long timestamp, const char* os, const char* buildString,
                            const char* referrer,
                            const AppClientModuleVersionsDto& appClientModuleVersionsDto,
                            const char* networkOperator)
{
    return trackAppStart10(rpc, signInSourceId, coreUserId, installId, installIdMac, installIdIdfv, timestamp,
                           os, buildString, referrer, appClientModuleVersionsDto, networkOperator,
                           ITrackingLog::EPriority_2, nullptr);
}

int AppApi::trackAppStart10(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, const char* installIdMac, const char* installIdIdfv,
                            long long timestamp, const char* os, const char* buildString,
                            const char* referrer,
                            const AppClientModuleVersionsDto& appClientModuleVersionsDto,
                            const char* networkOperator, ITrackingLog::EPriority priority,
                            IAppApiTrackAppStart10ResponseListener* listener)
{
    static const char* const kNames[] = {
        "signInSourceId", "coreUserId", "installId",   "installIdMac", "installIdIdfv",
        "timestamp",      "os",         "buildString", "referrer",     "appClientModuleVersionsDto",
        "networkOperator"};
    if (listener != nullptr)
        mTrackAppStart10Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppStart10", kNames, priority,
                     listener != nullptr ? mTrackAppStart10Listener : nullptr, signInSourceId, coreUserId,
                     installId, installIdMac, installIdIdfv, timestamp, os, buildString, referrer,
                     appClientModuleVersionsDto, networkOperator);
}

int AppApi::trackAppInvoke(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                           const char* installId, long long timestamp, const char* url)
{
    return trackAppInvoke(rpc, signInSourceId, coreUserId, installId, timestamp, url,
                          ITrackingLog::EPriority_2, nullptr);
}

int AppApi::trackAppInvoke(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                           const char* installId, long long timestamp, const char* url,
                           ITrackingLog::EPriority priority, IAppApiTrackAppInvokeResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId", "timestamp", "url"};
    if (listener != nullptr)
        mTrackAppInvokeListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppInvoke", kNames, priority,
                     listener != nullptr ? mTrackAppInvokeListener : nullptr, signInSourceId, coreUserId,
                     installId, timestamp, url);
}

int AppApi::trackAppGotFocus(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                             const char* installId, long long timestamp)
{
    return trackAppGotFocus(rpc, signInSourceId, coreUserId, installId, timestamp, ITrackingLog::EPriority_1,
                            nullptr);
}

int AppApi::trackAppGotFocus(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                             const char* installId, long long timestamp, ITrackingLog::EPriority priority,
                             IAppApiTrackAppGotFocusResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId", "timestamp"};
    if (listener != nullptr)
        mTrackAppGotFocusListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppGotFocus", kNames, priority,
                     listener != nullptr ? mTrackAppGotFocusListener : nullptr, signInSourceId, coreUserId,
                     installId, timestamp);
}

int AppApi::trackAppCustomFunnel2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                  const char* installId, long long timeSeconds, const char* name,
                                  const char* checkpoint, const char* funnelId)
{
    return trackAppCustomFunnel2(rpc, signInSource, coreUserId, installId, timeSeconds, name, checkpoint,
                                 funnelId, ITrackingLog::EPriority_2, nullptr);
}

int AppApi::trackAppCustomFunnel2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                  const char* installId, long long timeSeconds, const char* name,
                                  const char* checkpoint, const char* funnelId,
                                  ITrackingLog::EPriority priority,
                                  IAppApiTrackAppCustomFunnel2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId", "timeSeconds",
                                         "name",         "checkpoint", "funnelId"};
    if (listener != nullptr)
        mTrackAppCustomFunnel2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppCustomFunnel2", kNames, priority,
                     listener != nullptr ? mTrackAppCustomFunnel2Listener : nullptr, signInSource, coreUserId,
                     installId, timeSeconds, name, checkpoint, funnelId);
}

int AppApi::trackAppAppleStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, int errorCode)
{
    return trackAppAppleStoreError(rpc, signInSource, coreUserId, installId, timeSeconds, errorCode,
                                   ITrackingLog::EPriority_2, nullptr);
}

int AppApi::trackAppAppleStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, int errorCode,
                                    ITrackingLog::EPriority priority,
                                    IAppApiTrackAppAppleStoreErrorResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId", "timeSeconds",
                                         "errorCode"};
    if (listener != nullptr)
        mTrackAppAppleStoreErrorListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackAppAppleStoreError", kNames, priority,
                     listener != nullptr ? mTrackAppAppleStoreErrorListener : nullptr, signInSource,
                     coreUserId, installId, timeSeconds, errorCode);
}

int AppApi::trackNetworkStats(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                              const char* installId, long long timeSeconds, const char* networkType,
                              const char* mcc, const char* mnc, int numReq, int numFailedReq,
                              int numTimeOutReq, int numRetries, int num_499, int num500_999,
                              int num1000_1999, int num2000_2999, int num3000_4999, int num5000_9999,
                              int num10000_)
{
    return trackNetworkStats(rpc, signInSourceId, coreUserId, installId, timeSeconds, networkType, mcc, mnc,
                             numReq, numFailedReq, numTimeOutReq, numRetries, num_499, num500_999,
                             num1000_1999, num2000_2999, num3000_4999, num5000_9999, num10000_,
                             ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackNetworkStats(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                              const char* installId, long long timeSeconds, const char* networkType,
                              const char* mcc, const char* mnc, int numReq, int numFailedReq,
                              int numTimeOutReq, int numRetries, int num_499, int num500_999,
                              int num1000_1999, int num2000_2999, int num3000_4999, int num5000_9999,
                              int num10000_, ITrackingLog::EPriority priority,
                              IAppApiTrackNetworkStatsResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId",    "installId",    "timeSeconds",
                                         "networkType",    "mcc",           "mnc",          "numReq",
                                         "numFailedReq",   "numTimeOutReq", "numRetries",   "num_499",
                                         "num500_999",     "num1000_1999",  "num2000_2999", "num3000_4999",
                                         "num5000_9999",   "num10000_"};
    if (listener != nullptr)
        mTrackNetworkStatsListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackNetworkStats", kNames, priority,
                     listener != nullptr ? mTrackNetworkStatsListener : nullptr, signInSourceId, coreUserId,
                     installId, timeSeconds, networkType, mcc, mnc, numReq, numFailedReq, numTimeOutReq,
                     numRetries, num_499, num500_999, num1000_1999, num2000_2999, num3000_4999, num5000_9999,
                     num10000_);
}

int AppApi::trackNetworkRequestError(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, long long timeSeconds,
                                     const char* externalLibType, int lastErrorCode, int numLastError,
                                     int newErrorCode)
{
    return trackNetworkRequestError(rpc, signInSourceId, coreUserId, installId, timeSeconds, externalLibType,
                                    lastErrorCode, numLastError, newErrorCode, ITrackingLog::EPriority_1,
                                    nullptr);
}

int AppApi::trackNetworkRequestError(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, long long timeSeconds,
                                     const char* externalLibType, int lastErrorCode, int numLastError,
                                     int newErrorCode, ITrackingLog::EPriority priority,
                                     IAppApiTrackNetworkRequestErrorResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId",  "coreUserId",    "installId",    "timeSeconds",
                                         "externalLibType", "lastErrorCode", "numLastError", "newErrorCode"};
    if (listener != nullptr)
        mTrackNetworkRequestErrorListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackNetworkRequestError", kNames, priority,
                     listener != nullptr ? mTrackNetworkRequestErrorListener : nullptr, signInSourceId,
                     coreUserId, installId, timeSeconds, externalLibType, lastErrorCode, numLastError,
                     newErrorCode);
}

int AppApi::trackUserSawCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, const char* type, int sourceAppId,
                                     int promotedEntity, const char* mode, const char* placementName,
                                     const char* sessionId, const char* campaignType, const char* trackingTag,
                                     int promoId, bool wasShown, const char* reason, long long clientMsts)
{
    return trackUserSawCallToAction(rpc, signInSourceId, coreUserId, installId, type, sourceAppId,
                                    promotedEntity, mode, placementName, sessionId, campaignType, trackingTag,
                                    promoId, wasShown, reason, clientMsts, ITrackingLog::EPriority_1,
                                    nullptr);
}

int AppApi::trackUserSawCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, const char* type, int sourceAppId,
                                     int promotedEntity, const char* mode, const char* placementName,
                                     const char* sessionId, const char* campaignType, const char* trackingTag,
                                     int promoId, bool wasShown, const char* reason, long long clientMsts,
                                     ITrackingLog::EPriority priority,
                                     IAppApiTrackUserSawCallToActionResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId",     "installId",   "type",
                                         "sourceAppId",    "promotedEntity", "mode",        "placementName",
                                         "sessionId",      "campaignType",   "trackingTag", "promoId",
                                         "wasShown",       "reason",         "clientMsts"};
    if (listener != nullptr)
        mTrackUserSawCallToActionListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackUserSawCallToAction", kNames, priority,
                     listener != nullptr ? mTrackUserSawCallToActionListener : nullptr, signInSourceId,
                     coreUserId, installId, type, sourceAppId, promotedEntity, mode, placementName, sessionId,
                     campaignType, trackingTag, promoId, wasShown, reason, clientMsts);
}

int AppApi::trackUserClickedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                         const char* installId, const char* type, int sourceAppId,
                                         int promotedEntity, const char* mode, const char* placementName,
                                         const char* sessionId, const char* campaignType,
                                         const char* trackingTag, int promoId, bool wasShown,
                                         const char* reason, long long clientMsts)
{
    return trackUserClickedCallToAction(rpc, signInSourceId, coreUserId, installId, type, sourceAppId,
                                        promotedEntity, mode, placementName, sessionId, campaignType,
                                        trackingTag, promoId, wasShown, reason, clientMsts,
                                        ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackUserClickedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                         const char* installId, const char* type, int sourceAppId,
                                         int promotedEntity, const char* mode, const char* placementName,
                                         const char* sessionId, const char* campaignType,
                                         const char* trackingTag, int promoId, bool wasShown,
                                         const char* reason, long long clientMsts,
                                         ITrackingLog::EPriority priority,
                                         IAppApiTrackUserClickedCallToActionResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId",     "installId",   "type",
                                         "sourceAppId",    "promotedEntity", "mode",        "placementName",
                                         "sessionId",      "campaignType",   "trackingTag", "promoId",
                                         "wasShown",       "reason",         "clientMsts"};
    if (listener != nullptr)
        mTrackUserClickedCallToActionListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackUserClickedCallToAction", kNames, priority,
                     listener != nullptr ? mTrackUserClickedCallToActionListener : nullptr, signInSourceId,
                     coreUserId, installId, type, sourceAppId, promotedEntity, mode, placementName, sessionId,
                     campaignType, trackingTag, promoId, wasShown, reason, clientMsts);
}

int AppApi::trackUserClosedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                        const char* installId, const char* type, int sourceAppId,
                                        int promotedEntity, const char* mode, const char* placementName,
                                        const char* sessionId, const char* campaignType,
                                        const char* trackingTag, int promoId, bool wasShown,
                                        const char* reason, long long clientMsts)
{
    return trackUserClosedCallToAction(rpc, signInSourceId, coreUserId, installId, type, sourceAppId,
                                       promotedEntity, mode, placementName, sessionId, campaignType,
                                       trackingTag, promoId, wasShown, reason, clientMsts,
                                       ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackUserClosedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                        const char* installId, const char* type, int sourceAppId,
                                        int promotedEntity, const char* mode, const char* placementName,
                                        const char* sessionId, const char* campaignType,
                                        const char* trackingTag, int promoId, bool wasShown,
                                        const char* reason, long long clientMsts,
                                        ITrackingLog::EPriority priority,
                                        IAppApiTrackUserClosedCallToActionResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId",     "installId",   "type",
                                         "sourceAppId",    "promotedEntity", "mode",        "placementName",
                                         "sessionId",      "campaignType",   "trackingTag", "promoId",
                                         "wasShown",       "reason",         "clientMsts"};
    if (listener != nullptr)
        mTrackUserClosedCallToActionListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackUserClosedCallToAction", kNames, priority,
                     listener != nullptr ? mTrackUserClosedCallToActionListener : nullptr, signInSourceId,
                     coreUserId, installId, type, sourceAppId, promotedEntity, mode, placementName, sessionId,
                     campaignType, trackingTag, promoId, wasShown, reason, clientMsts);
}

int AppApi::trackCustomMessage2(const SRpcData& rpc, int signInSourceId, const char* installId,
                                long long coreUserId, long long timeSeconds, const char* customMessage,
                                const char* funnelName, const char* interaction)
{
    return trackCustomMessage2(rpc, signInSourceId, installId, coreUserId, timeSeconds, customMessage,
                               funnelName, interaction, ITrackingLog::EPriority_0, nullptr);
}

int AppApi::trackCustomMessage2(const SRpcData& rpc, int signInSourceId, const char* installId,
                                long long coreUserId, long long timeSeconds, const char* customMessage,
                                const char* funnelName, const char* interaction,
                                ITrackingLog::EPriority priority,
                                IAppApiTrackCustomMessage2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "installId",  "coreUserId", "timeSeconds",
                                         "customMessage",  "funnelName", "interaction"};
    if (listener != nullptr)
        mTrackCustomMessage2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackCustomMessage2", kNames, priority,
                     listener != nullptr ? mTrackCustomMessage2Listener : nullptr, signInSourceId, installId,
                     coreUserId, timeSeconds, customMessage, funnelName, interaction);
}

int AppApi::trackPushMessageProcessed(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      const char* medium, const char* trackingType)
{
    return trackPushMessageProcessed(rpc, signInSourceId, coreUserId, medium, trackingType,
                                     ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackPushMessageProcessed(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      const char* medium, const char* trackingType,
                                      ITrackingLog::EPriority priority,
                                      IAppApiTrackPushMessageProcessedResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "medium", "trackingType"};
    if (listener != nullptr)
        mTrackPushMessageProcessedListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackPushMessageProcessed", kNames, priority,
                     listener != nullptr ? mTrackPushMessageProcessedListener : nullptr, signInSourceId,
                     coreUserId, medium, trackingType);
}

int AppApi::trackRequestAuthTokenFailed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                        const char* installId, long long timeSeconds, int errorCode,
                                        const char* errorMessage)
{
    return trackRequestAuthTokenFailed(rpc, signInSource, coreUserId, installId, timeSeconds, errorCode,
                                       errorMessage, ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackRequestAuthTokenFailed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                        const char* installId, long long timeSeconds, int errorCode,
                                        const char* errorMessage, ITrackingLog::EPriority priority,
                                        IAppApiTrackRequestAuthTokenFailedResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId",
                                         "timeSeconds",  "errorCode",  "errorMessage"};
    if (listener != nullptr)
        mTrackRequestAuthTokenFailedListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackRequestAuthTokenFailed", kNames, priority,
                     listener != nullptr ? mTrackRequestAuthTokenFailedListener : nullptr, signInSource,
                     coreUserId, installId, timeSeconds, errorCode, errorMessage);
}

int AppApi::trackSocialNetworkConnectionStarted2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                                 const char* installId, long long timeSeconds,
                                                 const char* initializationType, int desiredSignInNetworkId,
                                                 const char* funnelId)
{
    return trackSocialNetworkConnectionStarted2(rpc, signInSource, coreUserId, installId, timeSeconds,
                                                initializationType, desiredSignInNetworkId, funnelId,
                                                ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackSocialNetworkConnectionStarted2(
    const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId, long long timeSeconds,
    const char* initializationType, int desiredSignInNetworkId, const char* funnelId,
    ITrackingLog::EPriority priority, IAppApiTrackSocialNetworkConnectionStarted2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId",         "installId",
                                         "timeSeconds",  "initializationType", "desiredSignInNetworkId",
                                         "funnelId"};
    if (listener != nullptr)
        mTrackSocialNetworkConnectionStarted2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackSocialNetworkConnectionStarted2", kNames, priority,
                     listener != nullptr ? mTrackSocialNetworkConnectionStarted2Listener : nullptr,
                     signInSource, coreUserId, installId, timeSeconds, initializationType,
                     desiredSignInNetworkId, funnelId);
}

int AppApi::trackSocialNetworkConnectionResult2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                                const char* installId, long long timeSeconds,
                                                int desiredSignInNetworkId, const char* funnelId,
                                                const char* checkPoint, int connectionResult,
                                                int externalResultCode, const char* externalResultString)
{
    return trackSocialNetworkConnectionResult2(
        rpc, signInSource, coreUserId, installId, timeSeconds, desiredSignInNetworkId, funnelId, checkPoint,
        connectionResult, externalResultCode, externalResultString, ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackSocialNetworkConnectionResult2(
    const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId, long long timeSeconds,
    int desiredSignInNetworkId, const char* funnelId, const char* checkPoint, int connectionResult,
    int externalResultCode, const char* externalResultString, ITrackingLog::EPriority priority,
    IAppApiTrackSocialNetworkConnectionResult2ResponseListener* listener)
{
    static const char* const kNames[] = {
        "signInSource", "coreUserId", "installId",        "timeSeconds",        "desiredSignInNetworkId",
        "funnelId",     "checkPoint", "connectionResult", "externalResultCode", "externalResultString"};
    if (listener != nullptr)
        mTrackSocialNetworkConnectionResult2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackSocialNetworkConnectionResult2", kNames, priority,
                     listener != nullptr ? mTrackSocialNetworkConnectionResult2Listener : nullptr,
                     signInSource, coreUserId, installId, timeSeconds, desiredSignInNetworkId, funnelId,
                     checkPoint, connectionResult, externalResultCode, externalResultString);
}

int AppApi::trackSocialNetworkConnectionTriggeredFromGame(const SRpcData& rpc, int signInSource,
                                                          long long coreUserId, const char* installId,
                                                          long long timeSeconds, const char* funnelId,
                                                          const char* connectReason, int guiId,
                                                          int guiElementId)
{
    return trackSocialNetworkConnectionTriggeredFromGame(rpc, signInSource, coreUserId, installId,
                                                         timeSeconds, funnelId, connectReason, guiId,
                                                         guiElementId, ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackSocialNetworkConnectionTriggeredFromGame(
    const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId, long long timeSeconds,
    const char* funnelId, const char* connectReason, int guiId, int guiElementId,
    ITrackingLog::EPriority priority,
    IAppApiTrackSocialNetworkConnectionTriggeredFromGameResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId",    "installId", "timeSeconds",
                                         "funnelId",     "connectReason", "guiId",     "guiElementId"};
    if (listener != nullptr)
        mTrackSocialNetworkConnectionTriggeredFromGameListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackSocialNetworkConnectionTriggeredFromGame", kNames, priority,
                     listener != nullptr ? mTrackSocialNetworkConnectionTriggeredFromGameListener : nullptr,
                     signInSource, coreUserId, installId, timeSeconds, funnelId, connectReason, guiId,
                     guiElementId);
}

int AppApi::trackClientModuleVersion(const SRpcData& rpc, int signInSource, long long coreUserId,
                                     const char* installId, long long timeSeconds, const char* moduleName,
                                     const char* moduleVersion)
{
    return trackClientModuleVersion(rpc, signInSource, coreUserId, installId, timeSeconds, moduleName,
                                    moduleVersion, ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackClientModuleVersion(const SRpcData& rpc, int signInSource, long long coreUserId,
                                     const char* installId, long long timeSeconds, const char* moduleName,
                                     const char* moduleVersion, ITrackingLog::EPriority priority,
                                     IAppApiTrackClientModuleVersionResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId",
                                         "timeSeconds",  "moduleName", "moduleVersion"};
    if (listener != nullptr)
        mTrackClientModuleVersionListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackClientModuleVersion", kNames, priority,
                     listener != nullptr ? mTrackClientModuleVersionListener : nullptr, signInSource,
                     coreUserId, installId, timeSeconds, moduleName, moduleVersion);
}

int AppApi::trackGuiShown2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                           long long timeSeconds, int guiId)
{
    return trackGuiShown2(rpc, signInSource, coreUserId, installId, timeSeconds, guiId,
                          ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackGuiShown2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                           long long timeSeconds, int guiId, ITrackingLog::EPriority priority,
                           IAppApiTrackGuiShown2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId", "timeSeconds", "guiId"};
    if (listener != nullptr)
        mTrackGuiShown2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackGuiShown2", kNames, priority,
                     listener != nullptr ? mTrackGuiShown2Listener : nullptr, signInSource, coreUserId,
                     installId, timeSeconds, guiId);
}

int AppApi::trackGuiInteraction2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                 const char* installId, long long timeSeconds, int guiId, int guiElementId)
{
    return trackGuiInteraction2(rpc, signInSource, coreUserId, installId, timeSeconds, guiId, guiElementId,
                                ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackGuiInteraction2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                 const char* installId, long long timeSeconds, int guiId, int guiElementId,
                                 ITrackingLog::EPriority priority,
                                 IAppApiTrackGuiInteraction2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId",
                                         "timeSeconds",  "guiId",      "guiElementId"};
    if (listener != nullptr)
        mTrackGuiInteraction2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackGuiInteraction2", kNames, priority,
                     listener != nullptr ? mTrackGuiInteraction2Listener : nullptr, signInSource, coreUserId,
                     installId, timeSeconds, guiId, guiElementId);
}

int AppApi::trackGuiLeft2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                          long long timeSeconds, int guiId, int guiElementId)
{
    return trackGuiLeft2(rpc, signInSource, coreUserId, installId, timeSeconds, guiId, guiElementId,
                         ITrackingLog::EPriority_1, nullptr);
}

int AppApi::trackGuiLeft2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                          long long timeSeconds, int guiId, int guiElementId,
                          ITrackingLog::EPriority priority, IAppApiTrackGuiLeft2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "installId",
                                         "timeSeconds",  "guiId",      "guiElementId"};
    if (listener != nullptr)
        mTrackGuiLeft2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppApi.trackGuiLeft2", kNames, priority,
                     listener != nullptr ? mTrackGuiLeft2Listener : nullptr, signInSource, coreUserId,
                     installId, timeSeconds, guiId, guiElementId);
}

} // namespace Morvane
