#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
// The answer of a connect call.
class ConnectResponse
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const char* GetEmail() const { return mEmail.mText; }
    const char* GetUsername() const { return mUsername.mText; }
    const char* GetSessionKey() const { return mSessionKey.mText; }
    int GetSignInCount() const { return mSignInCount; }
    int GetNameStatus() const { return mNameStatus; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus;
    long long mCoreUserId = 0;
    CString mEmail;
    CString mUsername;
    CString mSessionKey;
    int mSignInCount = 0;
    int mNameStatus = 0;
};

class UpdateResponse
{
public:
    const char* GetStatus() const { return mStatus.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mStatus;
};

class IAppFacebookApiTriggerRequestsDownloadResponseListener
{
public:
    virtual ~IAppFacebookApiTriggerRequestsDownloadResponseListener() = default;
    virtual void onTriggerRequestsDownloadSuccess(int requestId) = 0;
    virtual void onTriggerRequestsDownloadFailed(int requestId, const SRpcError& error) = 0;
};

class IAppFacebookApiConnectUsingFacebook2ResponseListener
{
public:
    virtual ~IAppFacebookApiConnectUsingFacebook2ResponseListener() = default;
    virtual void onConnectUsingFacebook2Success(int requestId, const ConnectResponse& response) = 0;
    virtual void onConnectUsingFacebook2Failed(int requestId, const SRpcError& error) = 0;
};

class IAppFacebookApiUpdateAccessTokenResponseListener
{
public:
    virtual ~IAppFacebookApiUpdateAccessTokenResponseListener() = default;
    virtual void onUpdateAccessTokenSuccess(int requestId, const UpdateResponse& response) = 0;
    virtual void onUpdateAccessTokenFailed(int requestId, const SRpcError& error) = 0;
};

class IAppFacebookApiEnableNewFacebookAPIResponseListener
{
public:
    virtual ~IAppFacebookApiEnableNewFacebookAPIResponseListener() = default;
    virtual void onEnableNewFacebookAPISuccess(int requestId, bool enabled) = 0;
    virtual void onEnableNewFacebookAPIFailed(int requestId, const SRpcError& error) = 0;
};

// Listeners of the two methods that the client answers but never calls.
class IAppFacebookApiConnectUsingFacebookResponseListener
{
public:
    virtual ~IAppFacebookApiConnectUsingFacebookResponseListener() = default;
    virtual void onConnectUsingFacebookSuccess(int requestId, const ConnectResponse& response) = 0;
    virtual void onConnectUsingFacebookFailed(int requestId, const SRpcError& error) = 0;
};
class IAppFacebookApiRefreshAppFriendsResponseListener
{
public:
    virtual ~IAppFacebookApiRefreshAppFriendsResponseListener() = default;
    virtual void onRefreshAppFriendsSuccess(int requestId) = 0;
    virtual void onRefreshAppFriendsFailed(int requestId, const SRpcError& error) = 0;
};

using AppFacebookApiConnectUsingFacebookJsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiConnectUsingFacebookResponseListener>;
using AppFacebookApiTriggerRequestsDownloadJsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiTriggerRequestsDownloadResponseListener>;
using AppFacebookApiConnectUsingFacebook2JsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiConnectUsingFacebook2ResponseListener>;
using AppFacebookApiUpdateAccessTokenJsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiUpdateAccessTokenResponseListener>;
using AppFacebookApiRefreshAppFriendsJsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiRefreshAppFriendsResponseListener>;
using AppFacebookApiEnableNewFacebookAPIJsonResponseListener =
    Api::CFunctionResponseListener<IAppFacebookApiEnableNewFacebookAPIResponseListener>;

// The backend's Facebook service: sign-in with a Facebook token, token refresh, the API-version
// switch and the download of the player's Facebook requests. Every call answers the message id
// (0 when it went to the tracker without a listener).
class AppFacebookApi
{
public:
    explicit AppFacebookApi(const SApiInitData& init);
    ~AppFacebookApi();
    AppFacebookApi(const AppFacebookApi&) = delete;
    AppFacebookApi& operator=(const AppFacebookApi&) = delete;

    int triggerRequestsDownload(const SRpcData& rpc,
                                IAppFacebookApiTriggerRequestsDownloadResponseListener& listener);
    int triggerRequestsDownload(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                IAppFacebookApiTriggerRequestsDownloadResponseListener* listener);

    int connectUsingFacebook2(const SRpcData& rpc, const char* email, const char* password,
                              const char* accessToken, bool handleFacebookRequests, const char* countryCode,
                              const char* locale, int signInSourceId, const char* installId,
                              const char* urlMessage,
                              IAppFacebookApiConnectUsingFacebook2ResponseListener& listener);
    int connectUsingFacebook2(const SRpcData& rpc, const char* email, const char* password,
                              const char* accessToken, bool handleFacebookRequests, const char* countryCode,
                              const char* locale, int signInSourceId, const char* installId,
                              const char* urlMessage, ITrackingLog::EPriority priority,
                              IAppFacebookApiConnectUsingFacebook2ResponseListener* listener);

    int updateAccessToken(const SRpcData& rpc, const char* accessToken, bool enforceRefresh,
                          IAppFacebookApiUpdateAccessTokenResponseListener& listener);
    int updateAccessToken(const SRpcData& rpc, const char* accessToken, bool enforceRefresh,
                          ITrackingLog::EPriority priority,
                          IAppFacebookApiUpdateAccessTokenResponseListener* listener);

    int enableNewFacebookAPI(const SRpcData& rpc, const char* installId, const char* buildString,
                             IAppFacebookApiEnableNewFacebookAPIResponseListener& listener);
    int enableNewFacebookAPI(const SRpcData& rpc, const char* installId, const char* buildString,
                             ITrackingLog::EPriority priority,
                             IAppFacebookApiEnableNewFacebookAPIResponseListener* listener);

private:
    SApiInitData mInit;
    AppFacebookApiConnectUsingFacebookJsonResponseListener* mConnectUsingFacebookListener;
    AppFacebookApiTriggerRequestsDownloadJsonResponseListener* mTriggerRequestsDownloadListener;
    AppFacebookApiConnectUsingFacebook2JsonResponseListener* mConnectUsingFacebook2Listener;
    AppFacebookApiUpdateAccessTokenJsonResponseListener* mUpdateAccessTokenListener;
    AppFacebookApiRefreshAppFriendsJsonResponseListener* mRefreshAppFriendsListener;
    AppFacebookApiEnableNewFacebookAPIJsonResponseListener* mEnableNewFacebookAPIListener;
};
} // namespace Morvane
