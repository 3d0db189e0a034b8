/*
 * Carries friend requests between the game and the backend: a player can send one, accept or
 * reject one, and fetch the list. AppSocialFriendRequestApi makes the calls and holds one JSON
 * listener per method, which turns the backend's answer into a success or failure callback on the
 * caller's own interface. Sending names the receiver, accepting and rejecting name the sender, and
 * a fetched request carries both ids.
 */
#pragma once

// The backend's friend-request service: requests between players named by core user ids.

#include "core/CVector.h"
#include "morvane/ApiCall.h"

namespace Morvane
{
// A fresh object has ids 0, not accepted and modified 0, the same values a missing member leaves.
// A reader therefore can't tell an absent id from an id of 0.
class AppSocialFriendRequestDto
{
public:
    long long GetToCoreUserId() const { return mToCoreUserId; }
    long long GetFromCoreUserId() const { return mFromCoreUserId; }
    bool IsAccepted() const { return mAccepted; }
    long long GetModified() const { return mModified; }
    // Reads the four members; a missing member or one of another type keeps 0 or false.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mToCoreUserId = 0;
    long long mFromCoreUserId = 0;
    bool mAccepted = false;
    long long mModified = 0;
};

// The macro pastes its two arguments into type names used further down: here the caller's
// IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener and the JSON listener type of
// mSendListener. Changing an argument renames both.
ZV_MORVANE_NO_RESULT_METHOD(AppSocialFriendRequestApi, SendSocialFriendRequest)
ZV_MORVANE_NO_RESULT_METHOD(AppSocialFriendRequestApi, AcceptSocialFriendRequest)
ZV_MORVANE_NO_RESULT_METHOD(AppSocialFriendRequestApi, RejectSocialFriendRequest)

class IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener
{
public:
    virtual ~IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener() = default;
    virtual void onFetchSocialFriendRequestsSuccess(int requestId,
                                                    const CVector<AppSocialFriendRequestDto>& requests) = 0;
    virtual void onFetchSocialFriendRequestsFailed(int requestId, const SRpcError& error) = 0;
};

// A "result" that is not an array reads as an empty list.
class AppSocialFriendRequestApiFetchSocialFriendRequestsJsonResponseListener : public Api::CMethodResponseListener
{
public:
    // There is one slot, not one per request: a new listener replaces the previous one, and null
    // clears it. The request id in the callback tells which call is answered.
    void SetListener(IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener* listener)
    {
        mListener = listener;
    }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    // Calls through mListener without a null test, so it may run only while HasListener() is true.
    void OnFailed(int id, const SRpcError& error) override { mListener->onFetchSocialFriendRequestsFailed(id, error); }

private:
    IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener* mListener = nullptr;
};

class AppSocialFriendRequestApi
{
public:
    explicit AppSocialFriendRequestApi(const SApiInitData& init);
    ~AppSocialFriendRequestApi();
    // A copy would hold the same four raw listener pointers as the original, so the object is
    // passed by reference or pointer instead.
    AppSocialFriendRequestApi(const AppSocialFriendRequestApi&) = delete;
    AppSocialFriendRequestApi& operator=(const AppSocialFriendRequestApi&) = delete;

    // "AppSocialFriendRequestApi.sendSocialFriendRequest" (toCoreUserId).
    int sendSocialFriendRequest(const SRpcData& rpc, long long toCoreUserId,
                                IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener& listener);
    // Follows the two forms of the generated clients: the listener is a pointer so that it can be
    // null, in which case the call goes to the tracker with this priority and 0 is returned.
    int sendSocialFriendRequest(const SRpcData& rpc, long long toCoreUserId, ITrackingLog::EPriority priority,
                                IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener* listener);
    // "AppSocialFriendRequestApi.acceptSocialFriendRequest" (fromCoreUserId).
    int acceptSocialFriendRequest(const SRpcData& rpc, long long fromCoreUserId,
                                  IAppSocialFriendRequestApiAcceptSocialFriendRequestResponseListener& listener);
    int acceptSocialFriendRequest(const SRpcData& rpc, long long fromCoreUserId, ITrackingLog::EPriority priority,
                                  IAppSocialFriendRequestApiAcceptSocialFriendRequestResponseListener* listener);
    // "AppSocialFriendRequestApi.rejectSocialFriendRequest" (fromCoreUserId).
    int rejectSocialFriendRequest(const SRpcData& rpc, long long fromCoreUserId,
                                  IAppSocialFriendRequestApiRejectSocialFriendRequestResponseListener& listener);
    int rejectSocialFriendRequest(const SRpcData& rpc, long long fromCoreUserId, ITrackingLog::EPriority priority,
                                  IAppSocialFriendRequestApiRejectSocialFriendRequestResponseListener* listener);
    // "AppSocialFriendRequestApi.fetchSocialFriendRequests", no parameters.
    int fetchSocialFriendRequests(const SRpcData& rpc,
                                  IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener& listener);
    int fetchSocialFriendRequests(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                  IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener* listener);

private:
    SApiInitData mInit;
    AppSocialFriendRequestApiSendSocialFriendRequestJsonResponseListener* mSendListener;
    AppSocialFriendRequestApiAcceptSocialFriendRequestJsonResponseListener* mAcceptListener;
    AppSocialFriendRequestApiRejectSocialFriendRequestJsonResponseListener* mRejectListener;
    AppSocialFriendRequestApiFetchSocialFriendRequestsJsonResponseListener* mFetchListener;
};
} // namespace Morvane
