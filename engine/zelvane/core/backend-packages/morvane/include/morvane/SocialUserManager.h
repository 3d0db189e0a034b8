#pragma once

#include "core/CPair.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"

namespace Morvane
{
// The id of a social user (the player or a friend) as the user managers hand it out: valid until
// the manager reloads its users, so callers keep it only for one exchange. 0 is no user.
class CUserId
{
public:
    CUserId() = default;
    explicit CUserId(long long id) : mId(id) {}

    long long GetId() const { return mId; }
    bool operator==(const CUserId& other) const { return mId == other.mId; }
    bool operator!=(const CUserId& other) const { return mId != other.mId; }

    // The id itself as hash, for the tables keyed by it.
    static unsigned long Hash(CUserId id) { return static_cast<unsigned long>(static_cast<unsigned int>(id.mId)); }

private:
    long long mId = 0;
};

// A picture size asked for: width and height in pixels and the size's name ("50x50").
struct CPictureSize
{
    int mWidth = 0;
    int mHeight = 0;
    CString mName;

    // The size with its wire name "%dx%d".
    static CPictureSize Make(int width, int height);
    // Two sizes are the same when width and height are; the name is not compared.
    bool IsSameSize(const CPictureSize& other) const { return mWidth == other.mWidth && mHeight == other.mHeight; }
};

// A social user as the user manager knows them, with the pictures already downloaded.
class CAppSocialUser
{
public:
    // How the user stands to the current user; 0 is no friend and is left out of every list.
    enum EFriendType : int
    {
        EFriendType_None = 0,
        EFriendType_Networked = 1,
        EFriendType_Assigned = 2,
        EFriendType_Friended = 3,
    };

    // The picture of one size: where it is fetched from and the downloaded file. Either may be
    // unset (null text): a size can have a file without an address of its own (downloaded from
    // the default address) or an address not downloaded yet.
    struct SPicture
    {
        CPictureSize mSize;
        CString mPath; // local file; unset until downloaded
        CString mUrl;  // where the picture of this size is fetched from
    };

    CAppSocialUser() = default;
    CAppSocialUser(CUserId userId, CCoreUserId coreUserId, const char* externalUserId, const char* name,
                   const char* firstName, const char* pictureUrl, const char* country, long long lastSignInTime,
                   bool isAppUser, EFriendType friendType);

    // The local file of the picture whose width and height equal the size's; null when there is none.
    const char* FindPicturePath(const CPictureSize& size) const
    {
        const SPicture* picture = FindPicture(size.mWidth, size.mHeight);
        return picture != nullptr ? picture->mPath.GetText() : nullptr;
    }

    // The address of the picture whose width and height are those given; null when there is none.
    const char* GetPictureUrl(int width, int height) const
    {
        const SPicture* picture = FindPicture(width, height);
        return picture != nullptr ? picture->mUrl.GetText() : nullptr;
    }

    // Replaces the address, or the file, of the picture of the same size, or adds that size.
    void SetPictureUrl(const CPictureSize& size, const CString& url);
    void SetPicturePath(const CPictureSize& size, const CString& path);

    // Replaces the value of the pair whose key is byte-for-byte equal, or appends a pair.
    void SetNetworkSpecificData(const char* key, const char* value);
    // The value of that key, or null.
    const char* GetNetworkSpecificData(const char* key) const;

    CUserId mUserId;
    CCoreUserId mCoreUserId = 0; // 0 for a friend that only the social network knows
    CString mExternalUserId{""};
    CString mName{""};
    CString mFirstName{""};
    CString mPictureUrl{""};
    CString mDefaultPicturePath; // local file of the default picture; empty until downloaded
    CVector<SPicture> mPictures;
    CString mCountry{""};
    long long mLastSignInTime = 0;
    bool mIsAppUser = false;
    EFriendType mFriendType = EFriendType_None;
    CVector<CPair<CString, CString>> mNetworkSpecificData;

private:
    const SPicture* FindPicture(int width, int height) const;
    SPicture& PictureOfSize(const CPictureSize& size);
};

// Why a picture could not be had.
enum ERequestPictureError : int
{
    ERequestPictureError_None = 0, // the download failed
    ERequestPictureError_UnknownUser = 1,
    ERequestPictureError_NoPictureUrl = 2,
};

// What the user manager tells its listeners.
class ISocialUserManagerListener
{
public:
    struct SRefreshStatus
    {
        int mRefreshedUsers = 0; // entries of the friends table when the refresh ended
        int mError = 0;          // the status: 0 when every call of the refresh succeeded, else 1
        bool mFailed = false;    // a request of the refresh failed
        int mRequestId = 0;      // what Refresh returned
        int mRefreshType = 0;    // IAppSocialUserManager::ERefreshType
    };
    struct SRequestUsersResponse
    {
        CVector<CUserId> mUsers; // the users entered, in the answer's order
        bool mFailed = false;
        int mRequestId = 0; // what RequestUsers returned
    };

    virtual ~ISocialUserManagerListener() = default;
    virtual void OnRefreshCompleted(const SRefreshStatus& status) = 0;
    virtual void OnRequestUsersCompleted(const SRequestUsersResponse& response) = 0;
    // The default picture of the user is in its record's default picture path.
    virtual void OnUserPictureAvailable(CUserId user, const CAppSocialUser& record) = 0;
    virtual void OnUserPictureLoadFailed(CUserId user, ERequestPictureError error) = 0;
    // The picture of that size is among the record's pictures.
    virtual void OnUserPictureAvailable(CUserId user, const CAppSocialUser& record, const CPictureSize& size) = 0;
    virtual void OnUserPictureLoadFailed(CUserId user, const CPictureSize& size, ERequestPictureError error) = 0;
};

// A listener that hears nothing, for a root that was given none.
class CVoidSocialUserManagerListener : public ISocialUserManagerListener
{
public:
    void OnRefreshCompleted(const SRefreshStatus&) override {}
    void OnRequestUsersCompleted(const SRequestUsersResponse&) override {}
    void OnUserPictureAvailable(CUserId, const CAppSocialUser&) override {}
    void OnUserPictureLoadFailed(CUserId, ERequestPictureError) override {}
    void OnUserPictureAvailable(CUserId, const CAppSocialUser&, const CPictureSize&) override {}
    void OnUserPictureLoadFailed(CUserId, const CPictureSize&, ERequestPictureError) override {}
};

class ISocialUserManager
{
public:
    virtual ~ISocialUserManager() = default;
    virtual void AddListener(ISocialUserManagerListener* listener) = 0;
    virtual void RemoveListener(ISocialUserManagerListener* listener) = 0;
};

// The social users of this app: the signed-in player, the friends and other users fetched by core
// user id. Refreshes and picture requests are answered later through the listeners.
class IAppSocialUserManager : public ISocialUserManager
{
public:
    enum ERefreshType : int
    {
        ERefreshType_Full = 0, // the current user and the friends
        ERefreshType_CurrentUser = 1,
    };

    virtual const CAppSocialUser& GetCurrentUser() const = 0;
    // Queues a refresh; a refresh of the same type already waiting shares its id.
    virtual int Refresh(ERefreshType type) = 0;
    // Fetches those users now; the JSON-RPC request id of the call.
    virtual int RequestUsers(const CVector<CCoreUserId>& ids) = 0;
    // The per-frame step.
    virtual void Update() = 0;
    // The user's picture of that size (the default picture's address when the size has none).
    virtual void RequestUserPicture(CUserId user, const CPictureSize& size) = 0;
    // The user's default picture.
    virtual void RequestUserPicture(CUserId user) = 0;

    // The friend of that id; null when the friends table has none.
    virtual const CAppSocialUser* GetFriendById(CUserId id) const = 0;
    // The first friend with that core user id, else the first other user with it; or null.
    virtual const CAppSocialUser* GetFriendById(CCoreUserId id) const = 0;
    virtual const CAppSocialUser* GetUserById(CCoreUserId id) const = 0;
    // The first friend with that id on the social network; null for null or none.
    virtual const CAppSocialUser* GetFriendByExternalId(const char* externalId) const = 0;
    // Append (without clearing) the friends that play the app, the other friends, and all friends.
    virtual void GetAppFriends(CVector<CUserId>& out) const = 0;
    virtual void GetNonAppFriends(CVector<CUserId>& out) const = 0;
    virtual void GetAllFriends(CVector<CUserId>& out) const = 0;
};

// What the game decides for the user manager.
class IAppSocialUserManagerSettings
{
public:
    virtual ~IAppSocialUserManagerSettings() = default;
    virtual bool IsGetFriendsEnabled() const = 0;
    virtual bool IsIncludeSelfInFriendsEnabled() const = 0;
    // The sizes asked for with every user, in order: the answers' per-size addresses follow it.
    virtual const CVector<CPictureSize>& GetPreferredImageSizes() const = 0;
};

// Friends on, the current user among them, and the sizes 50x50 and 100x100.
class CDefaultAppSocialUserManagerSettings : public IAppSocialUserManagerSettings
{
public:
    CDefaultAppSocialUserManagerSettings();
    bool IsGetFriendsEnabled() const override { return true; }
    bool IsIncludeSelfInFriendsEnabled() const override { return true; }
    const CVector<CPictureSize>& GetPreferredImageSizes() const override { return mSizes; }

private:
    CVector<CPictureSize> mSizes;
};
} // namespace Morvane
