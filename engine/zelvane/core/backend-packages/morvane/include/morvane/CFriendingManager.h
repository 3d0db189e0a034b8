#pragma once

// The backend's own friend requests between players: sends, accepts and rejects them and keeps
// the requests the backend reports, with their accepted state, in "friendrequests.dat". As a
// connection listener it fetches after each successful sign-in and forgets the list when the
// connection drops; whoever uses it registers it with the connection manager.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppSocialFriendRequestApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"

namespace Morvane
{
class IPersistenceManager;

class CFriendRequest
{
public:
    CFriendRequest() = default;
    CFriendRequest(CCoreUserId coreUserId, bool accepted) : mCoreUserId(coreUserId), mAccepted(accepted) {}
    CCoreUserId GetCoreUserId() const { return mCoreUserId; }
    bool IsAccepted() const { return mAccepted; }
    void SetAccepted(bool accepted) { mAccepted = accepted; }

private:
    CCoreUserId mCoreUserId = 0;
    bool mAccepted = false;
};

class CFriendRequestSerializer
{
public:
    // A JSON array of {"version":1,"coreUserId":..,"accepted":..}, in list order.
    static CString SerializeFriendRequests(const CVector<CFriendRequest>& requests);
    // Appends the valid elements of text to requests; an element without either key is skipped.
    // False when the text does not parse with an array root.
    static bool DeserializeFriendRequests(const char* text, int length, CVector<CFriendRequest>& requests);
};

class IFriendingManagerListener
{
public:
    virtual void OnFriendRequestsFetched() = 0;
    virtual void OnFriendRequestsFetchFailed() = 0;
    virtual void OnFriendRequestSent() = 0;
    virtual void OnFriendRequestSendFailed() = 0;
    virtual void OnFriendRequestAccepted() = 0;
    virtual void OnFriendRequestAcceptFailed() = 0;
    virtual void OnFriendRequestRejected() = 0;
    virtual void OnFriendRequestRejectFailed() = 0;

protected:
    ~IFriendingManagerListener() = default;
};

class IFriendingManager
{
public:
    virtual ~IFriendingManager() = default;
    virtual const CVector<CFriendRequest>& GetFriendRequests() const = 0;
    // Each answers the JSON-RPC request id.
    virtual int SendFriendRequest(CCoreUserId to) = 0;
    virtual int AcceptFriendRequest(CCoreUserId from) = 0;
    virtual int RejectFriendRequest(CCoreUserId from) = 0;
    virtual void AddListener(IFriendingManagerListener* listener) = 0;
    virtual void RemoveListener(IFriendingManagerListener* listener) = 0;
    // Fetches the list unless a call is in flight.
    virtual void Refresh() = 0;
};

class CFriendingManager : public IFriendingManager,
                          public IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener,
                          public IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener,
                          public IAppSocialFriendRequestApiAcceptSocialFriendRequestResponseListener,
                          public IAppSocialFriendRequestApiRejectSocialFriendRequestResponseListener,
                          public IVelkConnectionManager::IVelkConnectionListener
{
public:
    static const char* const mFriendsRequestsFileName;

    CFriendingManager(const SRpcData& rpc, SApiInitData& init, IPersistenceManager& persistence,
                      const ICoreUserIdProvider& coreUserIdProvider);

    const CVector<CFriendRequest>& GetFriendRequests() const override { return mFriendRequests; }
    int SendFriendRequest(CCoreUserId to) override;
    int AcceptFriendRequest(CCoreUserId from) override;
    int RejectFriendRequest(CCoreUserId from) override;
    void AddListener(IFriendingManagerListener* listener) override;
    void RemoveListener(IFriendingManagerListener* listener) override;
    void Refresh() override;

    void OnConnectDone(SVelkConnectionResult& result) override;
    void OnConnectionStateChange(EVelkConnectionState state) override;

    void onFetchSocialFriendRequestsSuccess(int requestId,
                                            const CVector<AppSocialFriendRequestDto>& requests) override;
    void onFetchSocialFriendRequestsFailed(int requestId, const SRpcError& error) override;
    void onSendSocialFriendRequestSuccess(int requestId) override;
    void onSendSocialFriendRequestFailed(int requestId, const SRpcError& error) override;
    void onAcceptSocialFriendRequestSuccess(int requestId) override;
    void onAcceptSocialFriendRequestFailed(int requestId, const SRpcError& error) override;
    void onRejectSocialFriendRequestSuccess(int requestId) override;
    void onRejectSocialFriendRequestFailed(int requestId, const SRpcError& error) override;

private:
    void Notify(void (IFriendingManagerListener::*operation)());
    void Load();
    void Save() const;

    CVector<CFriendRequest> mFriendRequests;
    CVector<IFriendingManagerListener*> mListeners;
    const SRpcData& mRpc;
    IPersistenceManager& mPersistence;
    const ICoreUserIdProvider& mCoreUserIdProvider;
    AppSocialFriendRequestApi mApi;
    int mCallsInFlight = 0;
};
} // namespace Morvane
