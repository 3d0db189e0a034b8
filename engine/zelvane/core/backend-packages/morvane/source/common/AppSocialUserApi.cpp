/*
 * Wraps the backend's user and friend requests: typed arguments become an RPC message, and replies
 * reach the caller's listener through an adapter. The constructor creates one adapter per remote
 * method; a request first points its adapter at the given listener and then passes it along with
 * the message. The short overloads only fill in a priority and forward to the long ones, which
 * return what Api::Call or Api::Send gives back. AppSocialUserDto works in the other direction and
 * fills itself from a JSON object.
 */
#include "morvane/AppSocialUserApi.h"

namespace Morvane
{
// Assigns a fresh object before reading, so a reused DTO keeps nothing from an earlier reply.
// Without that, mPictureUrls would grow with each call, because the loop only appends.
void AppSocialUserDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppSocialUserDto();
    Api::ReadMember(object, "userId", mUserId);
    Api::ReadMember(object, "externalUserId", mExternalUserId);
    Api::ReadMember(object, "name", mName);
    Api::ReadMember(object, "firstName", mFirstName);
    Api::ReadMember(object, "pic", mPic);
    Api::ReadMember(object, "pic100", mPic100);
    Api::ReadMember(object, "country", mCountry);
    Api::ReadMember(object, "lastSignInTime", mLastSignInTime);
    Api::ReadMember(object, "friendType", mFriendType);
    // The lookup is guarded because object may be null; a missing pictureUrls, or one that is not
    // an array, leaves the list empty.
    const Json::CJsonNode* urls = object != nullptr ? object->GetObjectValue("pictureUrls") : nullptr;
    if (urls != nullptr && urls->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        // An element that is null or has no text becomes an empty string and is not skipped, so
        // positions match the JSON array: three elements with a textless second one give three
        // entries, the second empty.
        for (const Json::CJsonNode* url : urls->GetArrayElements())
            mPictureUrls.PushBack(CString(url != nullptr && url->GetString() != nullptr ? url->GetString() : ""));
    }
}

AppSocialUserApi::AppSocialUserApi(const SApiInitData& init)
    : mInit(init), mGetCurrentUser(new AppSocialUserApiGetCurrentUserJsonResponseListener()),
      mGetCurrentUser2(new AppSocialUserApiGetCurrentUser2JsonResponseListener()),
      mGetAppFriends(new AppSocialUserApiGetAppFriendsJsonResponseListener()),
      mGetAppFriends2(new AppSocialUserApiGetAppFriends2JsonResponseListener()),
      mGetAppFriends3(new AppSocialUserApiGetAppFriends3JsonResponseListener()),
      mGetUsers(new AppSocialUserApiGetUsersJsonResponseListener()),
      mGetUsers2(new AppSocialUserApiGetUsers2JsonResponseListener()),
      mGetFriendsForOtherGames(new AppSocialUserApiGetFriendsForOtherGamesJsonResponseListener())
{
}

AppSocialUserApi::~AppSocialUserApi()
{
    Api::Forget(mInit, mGetCurrentUser);
    Api::Forget(mInit, mGetCurrentUser2);
    Api::Forget(mInit, mGetAppFriends);
    Api::Forget(mInit, mGetAppFriends2);
    Api::Forget(mInit, mGetAppFriends3);
    Api::Forget(mInit, mGetUsers);
    Api::Forget(mInit, mGetUsers2);
    Api::Forget(mInit, mGetFriendsForOtherGames);
}

int AppSocialUserApi::getCurrentUser2(const SRpcData& rpc, const CVector<CString>& preferredImageSizes,
                                      IAppSocialUserApiGetCurrentUser2ResponseListener& listener)
{
    return getCurrentUser2(rpc, preferredImageSizes, ITrackingLog::EPriority_0, &listener);
}

int AppSocialUserApi::getCurrentUser2(const SRpcData& rpc, const CVector<CString>& preferredImageSizes,
                                      ITrackingLog::EPriority priority,
                                      IAppSocialUserApiGetCurrentUser2ResponseListener* listener)
{
    static const char* const kNames[] = {"preferredImageSizes"};
    // A null listener leaves the adapter's current target alone, so this call does not redirect an
    // earlier one's reply; the message then goes out with no adapter.
    if (listener != nullptr)
        mGetCurrentUser2->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialUserApi.getCurrentUser2", kNames, priority,
                     listener != nullptr ? mGetCurrentUser2 : nullptr, preferredImageSizes);
}

int AppSocialUserApi::getAppFriends3(const SRpcData& rpc, bool includeSelf, const CVector<CString>& preferredImageSizes,
                                     IAppSocialUserApiGetAppFriends3ResponseListener& listener)
{
    return getAppFriends3(rpc, includeSelf, preferredImageSizes, ITrackingLog::EPriority_0, &listener);
}

int AppSocialUserApi::getAppFriends3(const SRpcData& rpc, bool includeSelf, const CVector<CString>& preferredImageSizes,
                                     ITrackingLog::EPriority priority,
                                     IAppSocialUserApiGetAppFriends3ResponseListener* listener)
{
    // The names stand in the same order as the arguments that end the Api::Call below; a new
    // parameter belongs at the same position in both.
    static const char* const kNames[] = {"includeSelf", "preferredImageSizes"};
    if (listener != nullptr)
        mGetAppFriends3->SetListener(listener);
    return Api::Call(mInit, rpc, "AppSocialUserApi.getAppFriends3", kNames, priority,
                     listener != nullptr ? mGetAppFriends3 : nullptr, includeSelf, preferredImageSizes);
}

int AppSocialUserApi::getUsers2(const SRpcData& rpc, const CVector<long long>& userIds,
                                const CVector<CString>& preferredImageSizes,
                                IAppSocialUserApiGetUsers2ResponseListener& listener)
{
    return getUsers2(rpc, userIds, preferredImageSizes, ITrackingLog::EPriority_0, &listener);
}

int AppSocialUserApi::getUsers2(const SRpcData& rpc, const CVector<long long>& userIds,
                                const CVector<CString>& preferredImageSizes, ITrackingLog::EPriority priority,
                                IAppSocialUserApiGetUsers2ResponseListener* listener)
{
    static const char* const kNames[] = {"userIds", "preferredImageSizes"};
    // The message is filled step by step: the ids form a nested array as first parameter and the
    // image sizes follow as second, matching kNames and the count 2 given to Send. An empty
    // userIds still adds its array, so the sizes stay in second place.
    Api::CMessage message("AppSocialUserApi.getUsers2", *mInit.mIdGenerator);
    Json::CJsonNode* ids = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (long long id : userIds)
        ids->AddArrayValue(id);
    message.Add(preferredImageSizes);
    if (listener != nullptr)
        mGetUsers2->SetListener(listener);
    return Api::Send(mInit, rpc, message, kNames, 2, priority, listener != nullptr ? mGetUsers2 : nullptr);
}
} // namespace Morvane
