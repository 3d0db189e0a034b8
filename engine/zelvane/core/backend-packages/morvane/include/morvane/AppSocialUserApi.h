#pragma once

// The social-user service's client: the signed-in user, the app friends and any users by core user
// id, each with the picture URLs of the sizes asked for.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ResultResponseListener.h"

namespace Morvane
{
// One social user as the service describes it. A text key of another type reads as empty, a
// number of another type as 0.
class AppSocialUserDto
{
public:
    long long GetUserId() const { return mUserId; }
    const char* GetExternalUserId() const { return mExternalUserId.mText; }
    const char* GetName() const { return mName.mText; }
    const char* GetFirstName() const { return mFirstName.mText; }
    const char* GetPic() const { return mPic.mText; }
    const char* GetCountry() const { return mCountry.mText; }
    long long GetLastSignInTime() const { return mLastSignInTime; }
    const char* GetFriendType() const { return mFriendType.mText; }
    // One URL per requested picture size, in the order of the request.
    const CVector<CString>& GetPictureUrls() const { return mPictureUrls; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mUserId = 0;
    CString mExternalUserId{""};
    CString mName{""};
    CString mFirstName{""};
    CString mPic{""};
    CString mPic100{""};
    CString mCountry{""};
    long long mLastSignInTime = 0;
    CString mFriendType{""};
    CVector<CString> mPictureUrls;
};

ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetCurrentUser, AppSocialUserDto)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetCurrentUser2, AppSocialUserDto)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetAppFriends, CVector<AppSocialUserDto>)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetAppFriends2, CVector<AppSocialUserDto>)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetAppFriends3, CVector<AppSocialUserDto>)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetUsers, CVector<AppSocialUserDto>)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetUsers2, CVector<AppSocialUserDto>)
ZV_MORVANE_RESULT_METHOD(AppSocialUserApi, GetFriendsForOtherGames, CVector<AppSocialUserDto>)

// The social-user service. Each method has the two forms of the generated clients: a listener
// reference (priority 0), or a priority and a listener pointer (null: the call goes to the tracker,
// and 0 is returned).
class AppSocialUserApi
{
public:
    explicit AppSocialUserApi(const SApiInitData& init);
    ~AppSocialUserApi();
    AppSocialUserApi(const AppSocialUserApi&) = delete;
    AppSocialUserApi& operator=(const AppSocialUserApi&) = delete;

    int getCurrentUser2(const SRpcData& rpc, const CVector<CString>& preferredImageSizes,
                        IAppSocialUserApiGetCurrentUser2ResponseListener& listener);
    int getCurrentUser2(const SRpcData& rpc, const CVector<CString>& preferredImageSizes,
                        ITrackingLog::EPriority priority, IAppSocialUserApiGetCurrentUser2ResponseListener* listener);
    int getAppFriends3(const SRpcData& rpc, bool includeSelf, const CVector<CString>& preferredImageSizes,
                       IAppSocialUserApiGetAppFriends3ResponseListener& listener);
    int getAppFriends3(const SRpcData& rpc, bool includeSelf, const CVector<CString>& preferredImageSizes,
                       ITrackingLog::EPriority priority, IAppSocialUserApiGetAppFriends3ResponseListener* listener);
    int getUsers2(const SRpcData& rpc, const CVector<long long>& userIds, const CVector<CString>& preferredImageSizes,
                  IAppSocialUserApiGetUsers2ResponseListener& listener);
    int getUsers2(const SRpcData& rpc, const CVector<long long>& userIds, const CVector<CString>& preferredImageSizes,
                  ITrackingLog::EPriority priority, IAppSocialUserApiGetUsers2ResponseListener* listener);

private:
    SApiInitData mInit;
    AppSocialUserApiGetCurrentUserJsonResponseListener* mGetCurrentUser;
    AppSocialUserApiGetCurrentUser2JsonResponseListener* mGetCurrentUser2;
    AppSocialUserApiGetAppFriendsJsonResponseListener* mGetAppFriends;
    AppSocialUserApiGetAppFriends2JsonResponseListener* mGetAppFriends2;
    AppSocialUserApiGetAppFriends3JsonResponseListener* mGetAppFriends3;
    AppSocialUserApiGetUsersJsonResponseListener* mGetUsers;
    AppSocialUserApiGetUsers2JsonResponseListener* mGetUsers2;
    AppSocialUserApiGetFriendsForOtherGamesJsonResponseListener* mGetFriendsForOtherGames;
};
} // namespace Morvane
