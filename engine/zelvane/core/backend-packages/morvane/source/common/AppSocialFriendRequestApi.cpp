#include "morvane/AppSocialFriendRequestApi.h"

namespace Morvane
{
void AppSocialFriendRequestDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppSocialFriendRequestDto();
    if (object == nullptr || object->GetType() != Json::CJsonNode::TYPE_OBJECT)
        return;
    Api::ReadMember(object, "toCoreUserId", mToCoreUserId);
    Api::ReadMember(object, "fromCoreUserId", mFromCoreUserId);
    Api::ReadMember(object, "accepted", mAccepted);
    Api::ReadMember(object, "modified", mModified);
}

void AppSocialFriendRequestApiFetchSocialFriendRequestsJsonResponseListener::OnSuccess(int id,
                                                                                      const Json::CJsonNode& result)
{
    CVector<AppSocialFriendRequestDto> requests;
    if (result.GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        for (const Json::CJsonNode* element : result.GetArrayElements())
        {
            AppSocialFriendRequestDto dto;
            dto.FromJsonObject(element);
            requests.PushBack(dto);
        }
    }
    mListener->onFetchSocialFriendRequestsSuccess(id, requests);
}

AppSocialFriendRequestApi::AppSocialFriendRequestApi(const SApiInitData& init)
    : mInit(init), mSendListener(new AppSocialFriendRequestApiSendSocialFriendRequestJsonResponseListener()),
      mAcceptListener(new AppSocialFriendRequestApiAcceptSocialFriendRequestJsonResponseListener()),
      mRejectListener(new AppSocialFriendRequestApiRejectSocialFriendRequestJsonResponseListener()),
      mFetchListener(new AppSocialFriendRequestApiFetchSocialFriendRequestsJsonResponseListener())
{
}

AppSocialFriendRequestApi::~AppSocialFriendRequestApi()
{
    Api::Forget(mInit, mSendListener);
    Api::Forget(mInit, mAcceptListener);
    Api::Forget(mInit, mRejectListener);
    Api::Forget(mInit, mFetchListener);
}

int AppSocialFriendRequestApi::sendSocialFriendRequest(
    const SRpcData& rpc, long long toCoreUserId,
    IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener& listener)
{
    return sendSocialFriendRequest(rpc, toCoreUserId, ITrackingLog::EPriority_0, &listener);
}

int AppSocialFriendRequestApi::sendSocialFriendRequest(
    const SRpcData& rpc, long long toCoreUserId, ITrackingLog::EPriority priority,
    IAppSocialFriendRequestApiSendSocialFriendRequestResponseListener* listener)
{
    static const char* const kNames[] = {"toCoreUserId"};
    if (listener != nullptr)
        mSendListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialFriendRequestApi.sendSocialFriendRequest", kNames, priority,
                     listener != nullptr ? mSendListener : nullptr, toCoreUserId);
}

int AppSocialFriendRequestApi::acceptSocialFriendRequest(
    const SRpcData& rpc, long long fromCoreUserId,
    IAppSocialFriendRequestApiAcceptSocialFriendRequestResponseListener& listener)
{
    return acceptSocialFriendRequest(rpc, fromCoreUserId, ITrackingLog::EPriority_0, &listener);
}

int AppSocialFriendRequestApi::acceptSocialFriendRequest(
    const SRpcData& rpc, long long fromCoreUserId, ITrackingLog::EPriority priority,
    IAppSocialFriendRequestApiAcceptSocialFriendRequestResponseListener* listener)
{
    static const char* const kNames[] = {"fromCoreUserId"};
    if (listener != nullptr)
        mAcceptListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialFriendRequestApi.acceptSocialFriendRequest", kNames, priority,
                     listener != nullptr ? mAcceptListener : nullptr, fromCoreUserId);
}

int AppSocialFriendRequestApi::rejectSocialFriendRequest(
    const SRpcData& rpc, long long fromCoreUserId,
    IAppSocialFriendRequestApiRejectSocialFriendRequestResponseListener& listener)
{
    return rejectSocialFriendRequest(rpc, fromCoreUserId, ITrackingLog::EPriority_0, &listener);
}

int AppSocialFriendRequestApi::rejectSocialFriendRequest(
    const SRpcData& rpc, long long fromCoreUserId, ITrackingLog::EPriority priority,
    IAppSocialFriendRequestApiRejectSocialFriendRequestResponseListener* listener)
{
    static const char* const kNames[] = {"fromCoreUserId"};
    if (listener != nullptr)
        mRejectListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialFriendRequestApi.rejectSocialFriendRequest", kNames, priority,
                     listener != nullptr ? mRejectListener : nullptr, fromCoreUserId);
}

int AppSocialFriendRequestApi::fetchSocialFriendRequests(
    const SRpcData& rpc, IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener& listener)
{
    return fetchSocialFriendRequests(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppSocialFriendRequestApi::fetchSocialFriendRequests(
    const SRpcData& rpc, ITrackingLog::EPriority priority,
    IAppSocialFriendRequestApiFetchSocialFriendRequestsResponseListener* listener)
{
    if (listener != nullptr)
        mFetchListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialFriendRequestApi.fetchSocialFriendRequests", nullptr, priority,
                     listener != nullptr ? mFetchListener : nullptr);
}
} // namespace Morvane
