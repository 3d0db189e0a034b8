/*
 * Declares the client for the backend's application calls, together with the records and listener
 * interfaces those calls use. Most methods come as a pair: a short form with a set priority and no
 * listener, and a long form where the caller gives both. Arguments travel by position, so the
 * declared order is part of the protocol. A listener sends the call through the sender and gets
 * its success or failure later through a response listener held per method; without one the call
 * ends at the tracker.
 */
#pragma once

// The backend's application service: installs, starts, focus, device information, custom funnels
// and messages, store errors, network statistics, call-to-action views, the social-network connect
// funnel, module versions and screens. Every call but the push-token update goes without a
// listener, through the tracker and the tracking log; each call answers the sender's message id
// with a listener and 0 without one. Also the contracts of the crash-report sender and the
// install-attribution pinger that the start-up manager hands work to.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ApiCall.h"

namespace AdIdentifiers
{
// A forward declaration is enough here because the pinger below takes the identifiers by reference
// only. Code that builds or reads them needs the full definition.
struct SAdIdentifiers;
}

namespace Morvane
{
// One module of the client and its version.
struct AppClientModuleVersionDto
{
    CString mName;
    CString mVersion;

    // Overwrites both texts, so one record can be filled again for the next module without
    // anything of the previous one remaining.
    void Initialize(const char* name, const char* version)
    {
        mName = name;
        mVersion = version;
    }
    // {"name": text, "version": text}
    void AddToJsonNode(Json::CJsonNode& object) const;
};

// The modules of the client, sent as {"appClientModuleVersions": [module, ...]}.
struct AppClientModuleVersionsDto
{
    CVector<AppClientModuleVersionDto> mModules;

    // Replaces the whole list instead of appending to it, so a second call drops the modules of
    // the first.
    void Initialize(const CVector<AppClientModuleVersionDto>& modules) { mModules = modules; }
    // This const signature is what lets the record be a call argument: the constrained AddParam
    // template accepts a type with AddToJsonNode, appends an empty object to the parameters and
    // lets the record fill it. Renaming the method or dropping const would take the type out of
    // that overload. With one module the object reads {"appClientModuleVersions": [{"name": "a",
    // "version": "1"}]}.
    void AddToJsonNode(Json::CJsonNode& object) const;
};

// One product of the Google Play catalogue.
struct AppGooglePlayProduct
{
    CString mProductId;
    // The price is a whole number. Because an unreadable price also reads as 0, a 0 here does not
    // tell a free product from a missing price.
    long long mPriceCent = 0;
    CString mCountryCode;

    // Texts that are absent or not texts read as empty, a price that is not an integer as 0.
    void FromJsonObject(const Json::CJsonNode* node);
};

// Each line yields two types that the class below names, so the list has to stand before it. This
// one gives IAppApiNewAppInstall2ResponseListener, with onNewAppInstall2Success and
// onNewAppInstall2Failed, and the alias AppApiNewAppInstall2JsonResponseListener. The macro ends
// in its own semicolon, hence none here. A new method needs its line here, its declarations in the
// class and its response listener member.
ZV_MORVANE_NO_RESULT_METHOD(AppApi, NewAppInstall2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, UpdatePushToken)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppChangedInstallId)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppDeviceInfo2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppStart10)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppInvoke)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppGotFocus)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppCustomFunnel2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackAppAppleStoreError)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackNetworkStats)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackNetworkRequestError)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackUserSawCallToAction)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackUserClickedCallToAction)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackUserClosedCallToAction)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackCustomMessage2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackPushMessageProcessed)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackRequestAuthTokenFailed)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackSocialNetworkConnectionStarted2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackSocialNetworkConnectionResult2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackSocialNetworkConnectionTriggeredFromGame)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackClientModuleVersion)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackGuiShown2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackGuiInteraction2)
ZV_MORVANE_NO_RESULT_METHOD(AppApi, TrackGuiLeft2)

class AppApi
{
public:
    // Explicit, so an SApiInitData is not turned silently into a client where an AppApi is
    // expected.
    explicit AppApi(const SApiInitData& init);
    // Response listeners are known to the sender while answers are pending. Api::Forget shows the
    // order their removal needs: first out of the sender, then delete, since the other way round
    // the sender could still reach a deleted object.
    ~AppApi();
    // The members below are raw pointers to response listeners. A copied client would point to the
    // same objects, and two destructors would then deal with them, so copying is ruled out.
    AppApi(const AppApi&) = delete;
    AppApi& operator=(const AppApi&) = delete;

    // "AppApi.newAppInstall2", priority 2 when tracked.
    int newAppInstall2(const SRpcData& rpc, int signInSourceId, const char* installId, long long timeSeconds,
                       const char* referrer, const char* manufacturer, const char* model, const char* os,
                       const char* displayResolution);
    // The listener may be null, and the call is then tracked with the given priority and answers
    // 0. That 0 is the normal answer of a tracked call and not an error. With a listener the
    // answer is the message id, the same number that later arrives as requestId, so a caller can
    // match several calls to their results.
    int newAppInstall2(const SRpcData& rpc, int signInSourceId, const char* installId, long long timeSeconds,
                       const char* referrer, const char* manufacturer, const char* model, const char* os,
                       const char* displayResolution, ITrackingLog::EPriority priority,
                       IAppApiNewAppInstall2ResponseListener* listener);
    // "AppApi.updatePushToken", priority 0 when tracked.
    int updatePushToken(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                        const char* token, const char* language,
                        IAppApiUpdatePushTokenResponseListener* listener);
    // Here the short form takes a listener too, so the two forms differ only in the priority
    // placed before it. A null listener is still allowed in either form and sends the update to
    // the tracker, in which case nobody hears whether the token was accepted.
    int updatePushToken(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                        const char* token, const char* language, ITrackingLog::EPriority priority,
                        IAppApiUpdatePushTokenResponseListener* listener);
    // "AppApi.trackAppChangedInstallId", priority 2 when tracked.
    int trackAppChangedInstallId(const SRpcData& rpc, int signInSource, const char* installId,
                                 const char* oldInstallId);
    // The new id comes first and the old one second. Both are texts, so swapping them compiles and
    // would report the change backwards. Unlike most calls here, this one carries neither a core
    // user id nor a time.
    int trackAppChangedInstallId(const SRpcData& rpc, int signInSource, const char* installId,
                                 const char* oldInstallId, ITrackingLog::EPriority priority,
                                 IAppApiTrackAppChangedInstallIdResponseListener* listener);
    // "AppApi.trackAppDeviceInfo2", priority 1 when tracked.
    int trackAppDeviceInfo2(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, long long timeSeconds, const char* macAddress,
                            const char* idfa, const char* idfaLimited, const char* androidDeviceId,
                            const char* androidBuildId, const char* androidBootloader,
                            const char* androidFingerprint, const char* manufacturer, const char* model,
                            const char* os, const char* cpuInfo, int displayPixelsX, int displayPixelsY,
                            double displayResoultionX, double displayResolutionY);
    // Eleven texts stand in a row from macAddress to cpuInfo, so the compiler cannot notice two of
    // them swapped or one shifted. idfaLimited is a text as well, not a bool. A value the platform
    // does not have can be given as null: AddParam sends the empty text and the later parameters
    // keep their positions.
    int trackAppDeviceInfo2(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                            const char* installId, long long timeSeconds, const char* macAddress,
                            const char* idfa, const char* idfaLimited, const char* androidDeviceId,
                            const char* androidBuildId, const char* androidBootloader,
                            const char* androidFingerprint, const char* manufacturer, const char* model,
                            const char* os, const char* cpuInfo, int displayPixelsX, int displayPixelsY,
                            double displayResoultionX, double displayResolutionY,
                            ITrackingLog::EPriority priority,
                            IAppApiTrackAppDeviceInfo2ResponseListener* listener);
    // "AppApi.trackAppStart10", priority 2 when tracked.
    int trackAppStart10(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                        const char* installIdMac, const char* installIdIdfv, long long timestamp,
                        const char* os, const char* buildString, const char* referrer,
                        const AppClientModuleVersionsDto& appClientModuleVersionsDto,
                        const char* networkOperator);
    // The module list is the only record among the parameters of this client; it is the tenth of
    // the eleven values after rpc and goes as one nested object between referrer and
    // networkOperator. An empty list still takes up its position, so networkOperator remains the
    // eleventh value.
    int trackAppStart10(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                        const char* installIdMac, const char* installIdIdfv, long long timestamp,
                        const char* os, const char* buildString, const char* referrer,
                        const AppClientModuleVersionsDto& appClientModuleVersionsDto,
                        const char* networkOperator, ITrackingLog::EPriority priority,
                        IAppApiTrackAppStart10ResponseListener* listener);
    // "AppApi.trackAppInvoke", priority 2 when tracked.
    int trackAppInvoke(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                       long long timestamp, const char* url);
    // The time is called timestamp here, as in trackAppStart10 and trackAppGotFocus, while other
    // calls say timeSeconds. The type is long long in both cases and does not tell the unit, so do
    // not carry a value from one group to the other unchecked.
    int trackAppInvoke(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                       long long timestamp, const char* url, ITrackingLog::EPriority priority,
                       IAppApiTrackAppInvokeResponseListener* listener);
    // "AppApi.trackAppGotFocus", priority 1 when tracked.
    int trackAppGotFocus(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                         long long timestamp);
    // A short call to follow through Api::Call: the values 1, 42, null and 1000 after rpc become
    // the parameters [1, 42, "", 1000]. The null install id turns into the empty text instead of
    // being left out, so the time stays in fourth place.
    int trackAppGotFocus(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                         long long timestamp, ITrackingLog::EPriority priority,
                         IAppApiTrackAppGotFocusResponseListener* listener);
    // "AppApi.trackAppCustomFunnel2", priority 2 when tracked.
    int trackAppCustomFunnel2(const SRpcData& rpc, int signInSource, long long coreUserId,
                              const char* installId, long long timeSeconds, const char* name,
                              const char* checkpoint, const char* funnelId);
    // name, checkpoint and funnelId are three neighbouring texts, told apart by position alone.
    // The social-network calls below take a funnelId as well, but at other places in their lists.
    int trackAppCustomFunnel2(const SRpcData& rpc, int signInSource, long long coreUserId,
                              const char* installId, long long timeSeconds, const char* name,
                              const char* checkpoint, const char* funnelId, ITrackingLog::EPriority priority,
                              IAppApiTrackAppCustomFunnel2ResponseListener* listener);
    // "AppApi.trackAppAppleStoreError", priority 2 when tracked.
    int trackAppAppleStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                const char* installId, long long timeSeconds, int errorCode);
    // Only the number of the error is carried; trackRequestAuthTokenFailed is the call that has
    // room for a message next to its code.
    int trackAppAppleStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                const char* installId, long long timeSeconds, int errorCode,
                                ITrackingLog::EPriority priority,
                                IAppApiTrackAppAppleStoreErrorResponseListener* listener);
    // "AppApi.trackNetworkStats", priority 1 when tracked.
    int trackNetworkStats(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                          const char* installId, long long timeSeconds, const char* networkType,
                          const char* mcc, const char* mnc, int numReq, int numFailedReq, int numTimeOutReq,
                          int numRetries, int num_499, int num500_999, int num1000_1999, int num2000_2999,
                          int num3000_4999, int num5000_9999, int num10000_);
    // After the texts come eleven ints in a row: four request counters, then seven from num_499 to
    // num10000_. A counter left out in the middle and made up for at the end shifts the rest
    // without a compile error. mcc and mnc are texts, so a value such as "01" keeps its leading
    // zero.
    int trackNetworkStats(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                          const char* installId, long long timeSeconds, const char* networkType,
                          const char* mcc, const char* mnc, int numReq, int numFailedReq, int numTimeOutReq,
                          int numRetries, int num_499, int num500_999, int num1000_1999, int num2000_2999,
                          int num3000_4999, int num5000_9999, int num10000_, ITrackingLog::EPriority priority,
                          IAppApiTrackNetworkStatsResponseListener* listener);
    // "AppApi.trackNetworkRequestError", priority 1 when tracked.
    int trackNetworkRequestError(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                 const char* installId, long long timeSeconds, const char* externalLibType,
                                 int lastErrorCode, int numLastError, int newErrorCode);
    // The count numLastError sits between the two error codes. All three are ints, so only the
    // order separates a code from a count: 7, 3, 9 means last code 7, count 3 and new code 9.
    int trackNetworkRequestError(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                 const char* installId, long long timeSeconds, const char* externalLibType,
                                 int lastErrorCode, int numLastError, int newErrorCode,
                                 ITrackingLog::EPriority priority,
                                 IAppApiTrackNetworkRequestErrorResponseListener* listener);
    // "AppApi.trackUserSawCallToAction", priority 1 when tracked.
    int trackUserSawCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                 const char* installId, const char* type, int sourceAppId, int promotedEntity,
                                 const char* mode, const char* placementName, const char* sessionId,
                                 const char* campaignType, const char* trackingTag, int promoId,
                                 bool wasShown, const char* reason, long long clientMsts);
    // The seen, clicked and closed calls share one parameter list, so a change to one list usually
    // concerns the other two. promoId and wasShown are neighbours that convert into each other:
    // with promoId 7 and wasShown true swapped, the call still compiles and sends 1 and true.
    // sessionId is an ordinary argument here; the session key that MakeRequest adds to the path
    // comes from rpc.
    int trackUserSawCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                 const char* installId, const char* type, int sourceAppId, int promotedEntity,
                                 const char* mode, const char* placementName, const char* sessionId,
                                 const char* campaignType, const char* trackingTag, int promoId,
                                 bool wasShown, const char* reason, long long clientMsts,
                                 ITrackingLog::EPriority priority,
                                 IAppApiTrackUserSawCallToActionResponseListener* listener);
    // "AppApi.trackUserClickedCallToAction", priority 1 when tracked.
    int trackUserClickedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, const char* type, int sourceAppId,
                                     int promotedEntity, const char* mode, const char* placementName,
                                     const char* sessionId, const char* campaignType, const char* trackingTag,
                                     int promoId, bool wasShown, const char* reason, long long clientMsts);
    // Same values in the same order as the seen call, so one set of arguments serves both. The
    // listener type does differ: each of these calls has an interface of its own, and a listener
    // for the seen call does not fit here.
    int trackUserClickedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                     const char* installId, const char* type, int sourceAppId,
                                     int promotedEntity, const char* mode, const char* placementName,
                                     const char* sessionId, const char* campaignType, const char* trackingTag,
                                     int promoId, bool wasShown, const char* reason, long long clientMsts,
                                     ITrackingLog::EPriority priority,
                                     IAppApiTrackUserClickedCallToActionResponseListener* listener);
    // "AppApi.trackUserClosedCallToAction", priority 1 when tracked.
    int trackUserClosedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                    const char* installId, const char* type, int sourceAppId,
                                    int promotedEntity, const char* mode, const char* placementName,
                                    const char* sessionId, const char* campaignType, const char* trackingTag,
                                    int promoId, bool wasShown, const char* reason, long long clientMsts);
    // The closing counterpart of the two calls above. wasShown is still passed explicitly, as this
    // client keeps no record of an earlier seen call.
    int trackUserClosedCallToAction(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                    const char* installId, const char* type, int sourceAppId,
                                    int promotedEntity, const char* mode, const char* placementName,
                                    const char* sessionId, const char* campaignType, const char* trackingTag,
                                    int promoId, bool wasShown, const char* reason, long long clientMsts,
                                    ITrackingLog::EPriority priority,
                                    IAppApiTrackUserClosedCallToActionResponseListener* listener);
    // "AppApi.trackCustomMessage2", priority 0 when tracked.
    int trackCustomMessage2(const SRpcData& rpc, int signInSourceId, const char* installId,
                            long long coreUserId, long long timeSeconds, const char* customMessage,
                            const char* funnelName, const char* interaction);
    // installId stands before coreUserId here, the reverse of most calls in this class. A text and
    // a number in the wrong places are refused by the compiler, but a literal 0 fits both: as
    // installId it is a null pointer, which AddParam sends as the empty text.
    int trackCustomMessage2(const SRpcData& rpc, int signInSourceId, const char* installId,
                            long long coreUserId, long long timeSeconds, const char* customMessage,
                            const char* funnelName, const char* interaction, ITrackingLog::EPriority priority,
                            IAppApiTrackCustomMessage2ResponseListener* listener);
    // "AppApi.trackPushMessageProcessed", priority 1 when tracked.
    int trackPushMessageProcessed(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                  const char* medium, const char* trackingType);
    // This call has no install id and no time, so after coreUserId come the two texts directly.
    // Arguments copied from a neighbouring call do not line up.
    int trackPushMessageProcessed(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                  const char* medium, const char* trackingType,
                                  ITrackingLog::EPriority priority,
                                  IAppApiTrackPushMessageProcessedResponseListener* listener);
    // "AppApi.trackRequestAuthTokenFailed", priority 1 when tracked.
    int trackRequestAuthTokenFailed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, int errorCode,
                                    const char* errorMessage);
    // The code and its text are separate parameters, so a failure without a message can pass null
    // and still report its number.
    int trackRequestAuthTokenFailed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, int errorCode,
                                    const char* errorMessage, ITrackingLog::EPriority priority,
                                    IAppApiTrackRequestAuthTokenFailedResponseListener* listener);
    // "AppApi.trackSocialNetworkConnectionStarted2", priority 1 when tracked.
    int trackSocialNetworkConnectionStarted2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                             const char* installId, long long timeSeconds,
                                             const char* initializationType, int desiredSignInNetworkId,
                                             const char* funnelId);
    // desiredSignInNetworkId is a second network number besides signInSource and comes after the
    // text initializationType. In the result call below it moves up to directly follow the time,
    // so the two argument lists cannot be exchanged.
    int trackSocialNetworkConnectionStarted2(
        const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
        long long timeSeconds, const char* initializationType, int desiredSignInNetworkId,
        const char* funnelId, ITrackingLog::EPriority priority,
        IAppApiTrackSocialNetworkConnectionStarted2ResponseListener* listener);
    // "AppApi.trackSocialNetworkConnectionResult2", priority 1 when tracked.
    int trackSocialNetworkConnectionResult2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                            const char* installId, long long timeSeconds,
                                            int desiredSignInNetworkId, const char* funnelId,
                                            const char* checkPoint, int connectionResult,
                                            int externalResultCode, const char* externalResultString);
    // connectionResult and externalResultCode are neighbouring ints with different meanings: the
    // first is the result itself, the second the code that goes with externalResultString.
    // Swapped, they compile and are sent without complaint.
    int
    trackSocialNetworkConnectionResult2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                        const char* installId, long long timeSeconds,
                                        int desiredSignInNetworkId, const char* funnelId,
                                        const char* checkPoint, int connectionResult, int externalResultCode,
                                        const char* externalResultString, ITrackingLog::EPriority priority,
                                        IAppApiTrackSocialNetworkConnectionResult2ResponseListener* listener);
    // "AppApi.trackSocialNetworkConnectionTriggeredFromGame", priority 1 when tracked.
    int trackSocialNetworkConnectionTriggeredFromGame(const SRpcData& rpc, int signInSource,
                                                      long long coreUserId, const char* installId,
                                                      long long timeSeconds, const char* funnelId,
                                                      const char* connectReason, int guiId, int guiElementId);
    // Has no network number, since only the place and reason of the trigger are reported: two
    // texts, then guiId before guiElementId, the same order the GUI calls below use.
    int trackSocialNetworkConnectionTriggeredFromGame(
        const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
        long long timeSeconds, const char* funnelId, const char* connectReason, int guiId, int guiElementId,
        ITrackingLog::EPriority priority,
        IAppApiTrackSocialNetworkConnectionTriggeredFromGameResponseListener* listener);
    // "AppApi.trackClientModuleVersion", priority 1 when tracked.
    int trackClientModuleVersion(const SRpcData& rpc, int signInSource, long long coreUserId,
                                 const char* installId, long long timeSeconds, const char* moduleName,
                                 const char* moduleVersion);
    // Reports one module as two plain texts, whereas trackAppStart10 sends a whole list of modules
    // as a record. Name comes before version, as in AppClientModuleVersionDto::Initialize.
    int trackClientModuleVersion(const SRpcData& rpc, int signInSource, long long coreUserId,
                                 const char* installId, long long timeSeconds, const char* moduleName,
                                 const char* moduleVersion, ITrackingLog::EPriority priority,
                                 IAppApiTrackClientModuleVersionResponseListener* listener);
    // "AppApi.trackGuiShown2", priority 1 when tracked.
    int trackGuiShown2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                       long long timeSeconds, int guiId);
    // Takes a guiId without an element, unlike the interaction and leave calls.
    int trackGuiShown2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                       long long timeSeconds, int guiId, ITrackingLog::EPriority priority,
                       IAppApiTrackGuiShown2ResponseListener* listener);
    // "AppApi.trackGuiInteraction2", priority 1 when tracked.
    int trackGuiInteraction2(const SRpcData& rpc, int signInSource, long long coreUserId,
                             const char* installId, long long timeSeconds, int guiId, int guiElementId);
    // Shares its parameter types with trackGuiLeft2, so calling one in place of the other compiles
    // in the short form and reports a different event.
    int trackGuiInteraction2(const SRpcData& rpc, int signInSource, long long coreUserId,
                             const char* installId, long long timeSeconds, int guiId, int guiElementId,
                             ITrackingLog::EPriority priority,
                             IAppApiTrackGuiInteraction2ResponseListener* listener);
    // "AppApi.trackGuiLeft2", priority 1 when tracked.
    int trackGuiLeft2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                      long long timeSeconds, int guiId, int guiElementId);
    // Besides the GUI that was left, guiElementId is required here too; the class offers no form
    // without it.
    int trackGuiLeft2(const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                      long long timeSeconds, int guiId, int guiElementId, ITrackingLog::EPriority priority,
                      IAppApiTrackGuiLeft2ResponseListener* listener);

private:
    // Held by value, so the structure given to the constructor may go away afterwards. What its
    // pointers lead to, such as the id generator and the sender, is still used by later calls.
    SApiInitData mInit;
    // One response listener per method, because each alias is bound at compile time to one pair of
    // success and failure functions. Every object has a single slot for the caller's listener, so
    // when two calls of the same method are under way with different listeners, an answer goes to
    // the one set last. Its base class keeps the pending message ids in a list, so several calls
    // may be open at once.
    AppApiNewAppInstall2JsonResponseListener* mNewAppInstall2Listener;
    // This member matters even to callers of the short forms, as updatePushToken is the method
    // whose short form takes a listener.
    AppApiUpdatePushTokenJsonResponseListener* mUpdatePushTokenListener;
    AppApiTrackAppChangedInstallIdJsonResponseListener* mTrackAppChangedInstallIdListener;
    AppApiTrackAppDeviceInfo2JsonResponseListener* mTrackAppDeviceInfo2Listener;
    AppApiTrackAppStart10JsonResponseListener* mTrackAppStart10Listener;
    AppApiTrackAppInvokeJsonResponseListener* mTrackAppInvokeListener;
    AppApiTrackAppGotFocusJsonResponseListener* mTrackAppGotFocusListener;
    AppApiTrackAppCustomFunnel2JsonResponseListener* mTrackAppCustomFunnel2Listener;
    AppApiTrackAppAppleStoreErrorJsonResponseListener* mTrackAppAppleStoreErrorListener;
    AppApiTrackNetworkStatsJsonResponseListener* mTrackNetworkStatsListener;
    AppApiTrackNetworkRequestErrorJsonResponseListener* mTrackNetworkRequestErrorListener;
    AppApiTrackUserSawCallToActionJsonResponseListener* mTrackUserSawCallToActionListener;
    AppApiTrackUserClickedCallToActionJsonResponseListener* mTrackUserClickedCallToActionListener;
    AppApiTrackUserClosedCallToActionJsonResponseListener* mTrackUserClosedCallToActionListener;
    AppApiTrackCustomMessage2JsonResponseListener* mTrackCustomMessage2Listener;
    AppApiTrackPushMessageProcessedJsonResponseListener* mTrackPushMessageProcessedListener;
    AppApiTrackRequestAuthTokenFailedJsonResponseListener* mTrackRequestAuthTokenFailedListener;
    AppApiTrackSocialNetworkConnectionStarted2JsonResponseListener*
        mTrackSocialNetworkConnectionStarted2Listener;
    AppApiTrackSocialNetworkConnectionResult2JsonResponseListener*
        mTrackSocialNetworkConnectionResult2Listener;
    AppApiTrackSocialNetworkConnectionTriggeredFromGameJsonResponseListener*
        mTrackSocialNetworkConnectionTriggeredFromGameListener;
    AppApiTrackClientModuleVersionJsonResponseListener* mTrackClientModuleVersionListener;
    AppApiTrackGuiShown2JsonResponseListener* mTrackGuiShown2Listener;
    AppApiTrackGuiInteraction2JsonResponseListener* mTrackGuiInteraction2Listener;
    // The members mirror the macro list one for one and in the same order, which makes a forgotten
    // entry easy to spot. A new method's response listener belongs here at the matching place.
    AppApiTrackGuiLeft2JsonResponseListener* mTrackGuiLeft2Listener;
};

// Sends the crash report a previous run left behind, if there is one.
class ICrashInfoSender
{
public:
    // Virtual, so an implementation can be deleted through this interface.
    virtual ~ICrashInfoSender() = default;
    // Returns nothing, so a caller cannot tell whether there was a report, and calling it without
    // one is a normal case.
    virtual void SendCrashReportIfAvailable() = 0;
};

// Reports the installation and its first start, with the advertising identifiers, to the install
// attribution.
class IInstallAttributionPinger
{
public:
    virtual ~IInstallAttributionPinger() = default;
    // The identifiers are borrowed for the call. An implementation that reports later, after
    // returning, needs its own copy. As nothing is returned, the caller does not learn whether the
    // report got through.
    virtual void NotifyInstallAndFirstStart(const AdIdentifiers::SAdIdentifiers& identifiers) = 0;
};
} // namespace Morvane
