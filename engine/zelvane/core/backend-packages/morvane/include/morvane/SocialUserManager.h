#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"

namespace Morvane
{
// The id of a social user (the player or a friend) as the user managers hand it out.
class CUserId
{
public:
    CUserId() = default;
    explicit CUserId(long long id) : mId(id) {}

    long long GetId() const { return mId; }
    bool operator==(const CUserId& other) const { return mId == other.mId; }
    bool operator!=(const CUserId& other) const { return mId != other.mId; }

private:
    long long mId = 0;
};

// A picture size asked for: width and height in pixels and the size's name ("50x50").
struct CPictureSize
{
    int mWidth = 0;
    int mHeight = 0;
    CString mName;
};

// A social user as the user manager knows them, with the pictures already downloaded.
class CAppSocialUser
{
public:
    struct SPicture
    {
        CPictureSize mSize;
        CString mPath; // local file
    };

    // The local file of the picture whose width and height equal the size's; null when there is none.
    const char* FindPicturePath(const CPictureSize& size) const
    {
        for (const SPicture& picture : mPictures)
        {
            if (picture.mSize.mWidth == size.mWidth && picture.mSize.mHeight == size.mHeight)
            {
                return picture.mPath.GetText();
            }
        }
        return nullptr;
    }

    CUserId mUserId;
    CCoreUserId mCoreUserId = 0;
    CString mName;
    CString mPictureUrl;
    CString mDefaultPicturePath; // local file of the default picture; empty until downloaded
    CVector<SPicture> mPictures;
};

// Why a picture could not be had.
enum ERequestPictureError : int
{
    ERequestPictureError_None = 0,
    ERequestPictureError_UnknownUser = 1,
    ERequestPictureError_NoPictureUrl = 2,
};

// What the user manager tells its listeners.
class ISocialUserManagerListener
{
public:
    struct SRefreshStatus
    {
        int mRefreshedUsers = 0;
        int mError = 0;       // 0 when the refresh succeeded
        bool mFailed = false; // a request of the refresh failed
    };
    struct SRequestUsersResponse
    {
        CVector<CUserId> mUsers;
        bool mFailed = false;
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

class ISocialUserManager
{
public:
    virtual ~ISocialUserManager() = default;
    virtual void AddListener(ISocialUserManagerListener* listener) = 0;
    virtual void RemoveListener(ISocialUserManagerListener* listener) = 0;
};

// The social users of this app: the signed-in player and the pictures of any user. Every picture
// request is answered later through the listeners.
class IAppSocialUserManager : public ISocialUserManager
{
public:
    virtual const CAppSocialUser& GetCurrentUser() const = 0;
    // Refreshes the users; 1 refreshes the current user only.
    virtual void Refresh(int what) = 0;
    // The user's picture of that size (the default picture's address when the size has none).
    virtual void RequestUserPicture(CUserId user, const CPictureSize& size) = 0;
    // The user's default picture.
    virtual void RequestUserPicture(CUserId user) = 0;
};
} // namespace Morvane
