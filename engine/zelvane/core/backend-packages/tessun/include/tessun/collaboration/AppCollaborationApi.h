/*
 * Carries collaboration containers to and from the backend as JSON. The slot and container records
 * write themselves into a request and read themselves back from an answer. Answers arrive through
 * listener callbacks that carry a request id. CCollaborationManager implements the listeners of
 * both calls and keeps the ids of its requests in flight.
 */
#pragma once

// The backend's collaboration services: the player's containers as the server keeps them, and the
// fills still to be confirmed. Every key of a record is optional on reading.

#include "morvane/ApiCall.h"

namespace Tessun
{
class AppCollaborationSlotDto
{
public:
    AppCollaborationSlotDto() = default;
    AppCollaborationSlotDto(bool filled, long long friendId) : mFilled(filled), mFriendId(friendId) {}
    bool IsFilled() const { return mFilled; }
    // Not always a real user: in the manager's numbering a bought slot has a negative id, so the
    // third slot (index 2) bought gives -3.
    long long GetFriendId() const { return mFriendId; }

    void FromJsonObject(const Json::CJsonNode* object);
    // "filled", "friendId".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    // A default slot is empty with friend id 0, whereas the manager's own empty slot holds -1;
    // test the filled flag, not the id, to tell whether a slot is taken.
    bool mFilled = false;
    long long mFriendId = 0;
};

class AppCollaborationContainerDto
{
public:
    AppCollaborationContainerDto() = default;
    // Replaces the id and the whole slot list; a second call does not append to the first.
    void Initialize(int id, const CVector<AppCollaborationSlotDto>& slots)
    {
        mId = id;
        mSlots = slots;
    }
    int GetId() const { return mId; }
    // Refers to the record's own list, so it must not be used after the record is gone.
    const CVector<AppCollaborationSlotDto>& GetSlots() const { return mSlots; }

    // Without a "slots" array the container has no slots.
    void FromJsonObject(const Json::CJsonNode* object);
    // "id", "slots".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mId = 0;
    CVector<AppCollaborationSlotDto> mSlots;
};

class IAppCollaborationApiGetCollaborationContainersResponseListener
{
public:
    virtual ~IAppCollaborationApiGetCollaborationContainersResponseListener() = default;
    virtual void onGetCollaborationContainersSuccess(int requestId,
                                                     const CVector<AppCollaborationContainerDto>& containers) = 0;
    virtual void onGetCollaborationContainersFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

// Supplies the listener types that AppCollaborationApi names below, so it has to stand before that
// class. Success brings only the request id, as there is no result to read.
ZV_MORVANE_NO_RESULT_METHOD(AppCollaborationApi, SynchronizeCollaborationContainers)

// "result" of getCollaborationContainers: an array of containers (another type reads as none).
class AppCollaborationApiGetCollaborationContainersJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IAppCollaborationApiGetCollaborationContainersResponseListener>
{
public:
    AppCollaborationApiGetCollaborationContainersJsonResponseListener();
};

class AppCollaborationApi
{
public:
    explicit AppCollaborationApi(const Morvane::SApiInitData& init);
    ~AppCollaborationApi();
    // A copy would share the two raw listener pointers below.
    AppCollaborationApi(const AppCollaborationApi&) = delete;
    AppCollaborationApi& operator=(const AppCollaborationApi&) = delete;

    // "AppCollaborationApi.getCollaborationContainers"(containerIds).
    int getCollaborationContainers(const Morvane::SRpcData& rpc, const CVector<int>& ids,
                                   IAppCollaborationApiGetCollaborationContainersResponseListener& listener);
    int getCollaborationContainers(const Morvane::SRpcData& rpc, const CVector<int>& ids,
                                   Morvane::ITrackingLog::EPriority priority,
                                   IAppCollaborationApiGetCollaborationContainersResponseListener* listener);
    // "AppCollaborationApi.synchronizeCollaborationContainers"(containers).
    int synchronizeCollaborationContainers(
        const Morvane::SRpcData& rpc, const CVector<AppCollaborationContainerDto>& containers,
        IAppCollaborationApiSynchronizeCollaborationContainersResponseListener& listener);
    int synchronizeCollaborationContainers(
        const Morvane::SRpcData& rpc, const CVector<AppCollaborationContainerDto>& containers,
        Morvane::ITrackingLog::EPriority priority,
        IAppCollaborationApiSynchronizeCollaborationContainersResponseListener* listener);

private:
    // Kept by value, unlike the rpc data, which the caller passes with each call.
    Morvane::SApiInitData mInit;
    // One listener object per backend method serves all its requests, so overlapping calls are
    // told apart by request id.
    AppCollaborationApiGetCollaborationContainersJsonResponseListener* mGetListener;
    AppCollaborationApiSynchronizeCollaborationContainersJsonResponseListener* mSynchronizeListener;
};
} // namespace Tessun
