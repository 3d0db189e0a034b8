/*
 * Connects a player through Kakao, QQ or WeChat and handles the calls that follow.
 * CSocialNetworkApiBase implements what the three services share and puts the service name in
 * front of the method name; AppKakaoApi adds its own connect and message tracking, while
 * AppTencentApi is one connect call that QQ and WeChat fill with their response type and parameter
 * names. Answers come back through listener interfaces that pair a success with a failure callback
 * and pass the request id to both.
 */
#pragma once

// The backend's services of the Kakao, QQ and WeChat networks: sign-in with the network's user and
// friends, unregistering, and the messages the backend client services send.

#include "morvane/AppFacebookApi.h"

namespace Morvane
{
// The answer of "AppKakaoApi.connect3": the connect answer's members.
class KakaoResponse : public ConnectResponse
{
};

// The answers of the Tencent networks' connect calls: the connect answer's members and the
// network's own result code and message.
class QqResponseDto : public ConnectResponse
{
public:
    int GetQqRet() const { return mQqRet; }
    // Returns the stored pointer as it is, with no replacement for null. It points into this
    // object, so copy the text if it has to outlive the response.
    const char* GetQqMsg() const { return mQqMsg.mText; }
    int GetQqMsgCode() const { return mQqMsgCode; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mQqRet = 0;
    CString mQqMsg;
    int mQqMsgCode = 0;
};

// The same shape as QqResponseDto, but without a separate message code.
class WechatResponseDto : public ConnectResponse
{
public:
    int GetWechatRet() const { return mWechatRet; }
    const char* GetWechatMsg() const { return mWechatMsg.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mWechatRet = 0;
    CString mWechatMsg;
};

// The player's Tencent profile as the connect calls send it.
struct TencentProfileDto
{
    // Every member is text, the gender included, so a caller can fill in what it knows and leave
    // the rest unset.
    CString mNickName;
    CString mOpenId;
    CString mGender;
    CString mPictureSmall;
    CString mPictureMiddle;
    CString mPictureLarge;
    CString mProvince;
    CString mCity;
    // Writes the members into the object; a null text as the empty one.
    void AddToJsonNode(Json::CJsonNode& object) const;
};

class IAppKakaoApiConnect3ResponseListener
{
public:
    virtual ~IAppKakaoApiConnect3ResponseListener() = default;
    virtual void onConnect3Success(int requestId, const KakaoResponse& response) = 0;
    virtual void onConnect3Failed(int requestId, const SRpcError& error) = 0;
};

// The unregister answers, the same for the three networks.
class IAppSocialApiUnregisterResponseListener
{
public:
    virtual ~IAppSocialApiUnregisterResponseListener() = default;
    // The answer doesn't name the network. An object that listens to more than one has to tell
    // them apart by request id, or use a separate listener object for each.
    virtual void onUnregisterSuccess(int requestId) = 0;
    virtual void onUnregisterFailed(int requestId, const SRpcError& error) = 0;
};
using IAppKakaoApiUnregisterResponseListener = IAppSocialApiUnregisterResponseListener;
using IAppQqApiUnregisterResponseListener = IAppSocialApiUnregisterResponseListener;
using IAppWechatApiUnregisterResponseListener = IAppSocialApiUnregisterResponseListener;

// As with unregistering, the three network names below are aliases of this one type. A class can't
// list two of them as bases, and functions overloaded on them would be the same function.
class IAppSocialApiSendMessageResponseListener
{
public:
    virtual ~IAppSocialApiSendMessageResponseListener() = default;
    virtual void onSendMessageSuccess(int requestId) = 0;
    virtual void onSendMessageFailed(int requestId, const SRpcError& error) = 0;
};
using IAppKakaoApiSendMessageResponseListener = IAppSocialApiSendMessageResponseListener;
using IAppQqApiSendMessageResponseListener = IAppSocialApiSendMessageResponseListener;
using IAppWechatApiSendMessageResponseListener = IAppSocialApiSendMessageResponseListener;

class IAppKakaoApiTrackMessageSentResponseListener
{
public:
    virtual ~IAppKakaoApiTrackMessageSentResponseListener() = default;
    virtual void onTrackMessageSentSuccess(int requestId) = 0;
    virtual void onTrackMessageSentFailed(int requestId, const SRpcError& error) = 0;
};

// Unlike the aliases above, the QQ and WeChat instances are distinct types. One class can
// implement both: onConnectSuccess then has two overloads, told apart by the response type, while
// onConnectFailed has the same signature in both, so one override serves the two networks.
template <typename TResponse> class IAppTencentApiConnectResponseListener
{
public:
    virtual ~IAppTencentApiConnectResponseListener() = default;
    virtual void onConnectSuccess(int requestId, const TResponse& response) = 0;
    virtual void onConnectFailed(int requestId, const SRpcError& error) = 0;
};
using IAppQqApiConnectResponseListener = IAppTencentApiConnectResponseListener<QqResponseDto>;
using IAppWechatApiConnectResponseListener = IAppTencentApiConnectResponseListener<WechatResponseDto>;

// The unregister and send-message calls, which the three networks' services share with their own
// service name.
class CSocialNetworkApiBase
{
public:
    CSocialNetworkApiBase(const SApiInitData& init, const char* service);
    // Not virtual: destroy a network's api through its own type, since deleting it through a
    // pointer to this base is undefined behaviour.
    ~CSocialNetworkApiBase();
    // Deleting the copy operations here makes the network classes derived from this one
    // non-copyable too.
    CSocialNetworkApiBase(const CSocialNetworkApiBase&) = delete;
    CSocialNetworkApiBase& operator=(const CSocialNetworkApiBase&) = delete;

    int unregister(const SRpcData& rpc, long long clientCoreUserId, const char* sessionKey,
                   IAppSocialApiUnregisterResponseListener& listener);
    // The pointer form of the call. With the reference form above a caller must have a listener;
    // here it can pass null and choose the priority.
    int unregister(const SRpcData& rpc, long long clientCoreUserId, const char* sessionKey,
                   ITrackingLog::EPriority priority, IAppSocialApiUnregisterResponseListener* listener);
    int sendMessage(const SRpcData& rpc, long long toCoreUserId, const char* urlMessageBase64,
                    const char* trackingType, IAppSocialApiSendMessageResponseListener& listener);
    int sendMessage(const SRpcData& rpc, long long toCoreUserId, const char* urlMessageBase64,
                    const char* trackingType, ITrackingLog::EPriority priority,
                    IAppSocialApiSendMessageResponseListener* listener);

protected:
    // service + "." + method.
    CString Method(const char* method) const;

    // Protected, so that the connect calls of the derived classes work with the same init data as
    // the shared calls.
    SApiInitData mInit;
    // The part before the dot: with "AppQqApi" stored here, Method("unregister") gives
    // "AppQqApi.unregister".
    CString mService;

private:
    // Private, because the calls that use these two live in this class; the derived classes keep
    // listeners of their own for the calls they add.
    Api::CFunctionResponseListener<IAppSocialApiUnregisterResponseListener>* mUnregisterListener;
    Api::CFunctionResponseListener<IAppSocialApiSendMessageResponseListener>* mSendMessageListener;
};

class AppKakaoApi : public CSocialNetworkApiBase
{
public:
    // Takes no service name, unlike the base: the constructor itself has to supply Kakao's.
    explicit AppKakaoApi(const SApiInitData& init);
    ~AppKakaoApi();

    // Ten of the arguments are const char*, so the compiler accepts two that are swapped. Check
    // the order at each call: sdkVersion, which the Tencent connect doesn't have, sits between
    // installId and timeZoneId, and kakaoId comes before hashedKakaoUserId.
    int connect3(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                 const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                 const char* sdkVersion, const char* timeZoneId, const char* kakaoId,
                 const char* hashedKakaoUserId, long long clientId, const char* token,
                 const CVector<CString>& friendExternalIds, IAppKakaoApiConnect3ResponseListener& listener);
    int connect3(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                 const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                 const char* sdkVersion, const char* timeZoneId, const char* kakaoId,
                 const char* hashedKakaoUserId, long long clientId, const char* token,
                 const CVector<CString>& friendExternalIds, ITrackingLog::EPriority priority,
                 IAppKakaoApiConnect3ResponseListener* listener);
    // The tracking form goes to the tracker with priority 0.
    int trackMessageSent(const SRpcData& rpc, int signInSourceId, long long coreUserId, long long timeSeconds,
                         const CVector<CString>& receiverExtIds, const char* trackingType);
    // The form for a caller that wants an answer or another priority; the shorter one has no
    // listener parameter, so its caller gets no callback.
    int trackMessageSent(const SRpcData& rpc, int signInSourceId, long long coreUserId, long long timeSeconds,
                         const CVector<CString>& receiverExtIds, const char* trackingType,
                         ITrackingLog::EPriority priority,
                         IAppKakaoApiTrackMessageSentResponseListener* listener);

private:
    Api::CFunctionResponseListener<IAppKakaoApiConnect3ResponseListener>* mConnect3Listener;
    Api::CFunctionResponseListener<IAppKakaoApiTrackMessageSentResponseListener>* mTrackMessageSentListener;
};

// The connect call of a Tencent network; QQ and WeChat differ only in names.
template <typename TResponse> class AppTencentApi : public CSocialNetworkApiBase
{
public:
    using ConnectListener = IAppTencentApiConnectResponseListener<TResponse>;
    // The service ("AppQqApi") and the parameter names of the open id, token and friends.
    AppTencentApi(const SApiInitData& init, const char* service, const char* openIdName,
                  const char* tokenName, const char* friendsName);
    ~AppTencentApi();

    // openId, accessToken and friendOpenIds go out under the three names given to the constructor,
    // which is why one body can serve both networks.
    int connect(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                const char* timeZoneId, const char* openId, const char* accessToken,
                const TencentProfileDto& profile, const CVector<CString>& friendOpenIds,
                ConnectListener& listener);
    int connect(const SRpcData& rpc, const char* ostrelEmail, const char* ostrelPassword,
                const char* countryCode, const char* locale, int signInSourceId, const char* installId,
                const char* timeZoneId, const char* openId, const char* accessToken,
                const TencentProfileDto& profile, const CVector<CString>& friendOpenIds,
                ITrackingLog::EPriority priority, ConnectListener* listener);

private:
    // Pointers, not copies: the texts must outlive the object, as the string literals passed by
    // AppQqApi and AppWechatApi do. Eleven is also the number of connect arguments between rpc and
    // the listener, from ostrelEmail to friendOpenIds, so review the size when that list changes.
    const char* mNames[11];
    Api::CFunctionResponseListener<ConnectListener>* mConnectListener;
};

class AppQqApi : public AppTencentApi<QqResponseDto>
{
public:
    // With these names, the open id "abc" is sent as the parameter "qqOpenId"; the WeChat class
    // sends the same argument as "wechatOpenId".
    explicit AppQqApi(const SApiInitData& init)
        : AppTencentApi(init, "AppQqApi", "qqOpenId", "qqAccessToken", "friendQqOpenIds")
    {
    }
};

class AppWechatApi : public AppTencentApi<WechatResponseDto>
{
public:
    explicit AppWechatApi(const SApiInitData& init)
        : AppTencentApi(init, "AppWechatApi", "wechatOpenId", "wechatAccessToken", "friendWechatOpenIds")
    {
    }
};
} // namespace Morvane
