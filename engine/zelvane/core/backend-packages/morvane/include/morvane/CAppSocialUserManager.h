#pragma once

// The backend client's registry of social users: the current user, the friends (merged from the
// social network's friends and the backend's app friends by their network ids) and other users
// fetched by core user id. The current user and the friends are kept in two state files per
// core user and sign-in network, so that a switch shows the cached users at once. Refreshes are
// queued and run one at a time from Update once a session key exists; pictures come through the
// download cache. Main thread only.

#include "core/CHashMap.h"
#include "morvane/AppSocialUserApi.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/SocialUserManager.h"

namespace Morvane
{
// The users of the two state files as JSON text.
class CSocialUserSerializer
{
public:
    // One user object.
    static void SerializeUser(const CAppSocialUser& user, CString& out);
    // An array of user objects, in order.
    static void SerializeUsers(const CVector<CAppSocialUser*>& users, CString& out);
    // Appends every valid user object of a JSON array; false when the text is not one.
    static bool DeserializeUsers(const char* text, CVector<CAppSocialUser>& out);
    // Reads one user object into user (friend type 3); false, leaving user as it was, when a
    // required key is missing.
    static bool DeserializeUser(const Json::CJsonNode& object, CAppSocialUser& user);
};

class CAppSocialUserManager : public IAppSocialUserManager,
                              public IAppSocialUserApiGetCurrentUser2ResponseListener,
                              public IAppSocialUserApiGetAppFriends3ResponseListener,
                              public IAppSocialUserApiGetUsers2ResponseListener,
                              public IFileDownloadListener
{
public:
    static const char* const mCurrentUserFileName; // "currentuser.dat", then ".<network>"
    static const char* const mFriendsFileName;     // "appfriends.dat", then ".<network>"

    // Null settings: the manager's own defaults. Loads the state of the providers' current pair.
    CAppSocialUserManager(const SRpcData& rpc, SApiInitData& init, IPersistenceManager& persistence,
                          const ICoreUserIdProvider& coreUserIds, ISignInNetworkProvider& networks,
                          ISocialUserManagerListener& listener, IFileDownloader* downloader,
                          ISocialNetworkFriendsProvider& friendsProvider, IAppSocialUserManagerSettings* settings);
    ~CAppSocialUserManager() override;
    CAppSocialUserManager(const CAppSocialUserManager&) = delete;
    CAppSocialUserManager& operator=(const CAppSocialUserManager&) = delete;

    int Refresh(ERefreshType type) override;
    int RequestUsers(const CVector<CCoreUserId>& ids) override;
    void Update() override;
    const CAppSocialUser* GetFriendById(CUserId id) const override;
    const CAppSocialUser* GetFriendById(CCoreUserId id) const override;
    const CAppSocialUser* GetUserById(CCoreUserId id) const override;
    const CAppSocialUser* GetFriendByExternalId(const char* externalId) const override;
    const CAppSocialUser& GetCurrentUser() const override { return mCurrentUser; }
    void GetAppFriends(CVector<CUserId>& out) const override;
    void GetNonAppFriends(CVector<CUserId>& out) const override;
    void GetAllFriends(CVector<CUserId>& out) const override;
    void RequestUserPicture(CUserId id) override;
    void RequestUserPicture(CUserId id, const CPictureSize& size) override;
    void AddListener(ISocialUserManagerListener* listener) override;
    void RemoveListener(ISocialUserManagerListener* listener) override;

    void onGetCurrentUser2Success(int requestId, const AppSocialUserDto& user) override;
    void onGetCurrentUser2Failed(int requestId, const SRpcError& error) override;
    void onGetAppFriends3Success(int requestId, const CVector<AppSocialUserDto>& users) override;
    void onGetAppFriends3Failed(int requestId, const SRpcError& error) override;
    void onGetUsers2Success(int requestId, const CVector<AppSocialUserDto>& users) override;
    void onGetUsers2Failed(int requestId, const SRpcError& error) override;
    void OnFileDownloadSuccess(int downloadId, const char* url, const char* localPath, long long userData) override;
    void OnFileDownloadFailure(int downloadId, const char* url, EDownloadError error, long long userData) override;

    // The friend type of the backend's "friendType" text: 1, 2 or 3, else 0.
    static CAppSocialUser::EFriendType FriendTypeFromString(const char* text);
    // The key of a picture download: the name id of "<url>-<user id>".
    static unsigned int DownloadKey(const char* url, CUserId id);

private:
    struct SQueuedRefresh
    {
        int mRequestId = 0;
        ERefreshType mType = ERefreshType_Full;
    };
    using UserTable = CHashMap<CUserId, CAppSocialUser>;

    void ReloadIfChanged();
    void Load();
    void StartFull();
    void StartCurrentUser();
    CVector<CString> PreferredSizeNames() const;
    CUserId NextUserId() { return CUserId(mUserIds.IncrementAndGet()); }
    // The first friends-table entry with that external id, or null.
    CAppSocialUser* FindFriendByExternalId(const char* externalId);
    // A new record of a reply user under id: friend type from its text, is-app-user set.
    CAppSocialUser FromReply(CUserId id, const AppSocialUserDto& user) const;
    void Merge(CAppSocialUser& stored, const AppSocialUserDto& reply) const;
    void ApplyPictureUrls(CAppSocialUser& user, const AppSocialUserDto& reply) const;
    bool IsOutstanding(int requestId) const { return mOutstanding.Find(requestId) >= 0; }
    void Complete(int requestId, bool success);
    void SaveCurrentUser();
    void SaveFriends();
    CString FileName(const char* base) const;
    // The current user when the ids are equal, else the friend, else the other user; or null.
    CAppSocialUser* FindUser(CUserId id);
    // Every listener, through a copy of the list taken now.
    template <typename F> void Notify(F f)
    {
        const CVector<ISocialUserManagerListener*> listeners(mListeners);
        for (ISocialUserManagerListener* listener : listeners)
            f(*listener);
    }

    const SRpcData& mRpc;
    IPersistenceManager& mPersistence;
    const ICoreUserIdProvider& mCoreUserIds;
    ISignInNetworkProvider& mNetworks;
    AppSocialUserApi mApi;
    CAppSocialUser mCurrentUser;
    UserTable mFriends;
    UserTable mOtherUsers;
    CVector<ISocialUserManagerListener*> mListeners;
    CCoreUserId mLoadedCoreUserId = 0;
    SignInNetwork mLoadedNetwork = SignInNetwork_None;
    bool mAllSucceeded = true;
    CVector<int> mOutstanding;
    int mRunningRefreshId = 0;
    ERefreshType mRunningRefreshType = ERefreshType_Full;
    IFileDownloader* mDownloader;
    ISocialNetworkFriendsProvider& mFriendsProvider;
    IAppSocialUserManagerSettings* mSettings;
    bool mOwnsSettings = false;
    CIdGenerator mUserIds;
    CIdGenerator mRefreshIds;
    CVector<SQueuedRefresh> mQueue;
    CHashMap<unsigned int, CPictureSize> mPendingPictureSizes;
};
} // namespace Morvane
