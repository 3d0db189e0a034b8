#include "morvane/SocialUserManager.h"

#include <cstdio>
#include <cstring>

namespace Morvane
{
CPictureSize CPictureSize::Make(int width, int height)
{
    CPictureSize size;
    size.mWidth = width;
    size.mHeight = height;
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", width, height);
    size.mName = name;
    return size;
}

CAppSocialUser::CAppSocialUser(CUserId userId, CCoreUserId coreUserId, const char* externalUserId, const char* name,
                               const char* firstName, const char* pictureUrl, const char* country,
                               long long lastSignInTime, bool isAppUser, EFriendType friendType)
    : mUserId(userId), mCoreUserId(coreUserId), mExternalUserId(externalUserId != nullptr ? externalUserId : ""),
      mName(name != nullptr ? name : ""), mFirstName(firstName != nullptr ? firstName : ""),
      mPictureUrl(pictureUrl != nullptr ? pictureUrl : ""), mCountry(country != nullptr ? country : ""),
      mLastSignInTime(lastSignInTime), mIsAppUser(isAppUser), mFriendType(friendType)
{
}

const CAppSocialUser::SPicture* CAppSocialUser::FindPicture(int width, int height) const
{
    for (const SPicture& picture : mPictures)
    {
        if (picture.mSize.mWidth == width && picture.mSize.mHeight == height)
            return &picture;
    }
    return nullptr;
}

CAppSocialUser::SPicture& CAppSocialUser::PictureOfSize(const CPictureSize& size)
{
    for (SPicture& picture : mPictures)
    {
        if (picture.mSize.IsSameSize(size))
            return picture;
    }
    SPicture added;
    added.mSize = size;
    mPictures.PushBack(added);
    return mPictures[mPictures.GetSize() - 1];
}

void CAppSocialUser::SetPictureUrl(const CPictureSize& size, const CString& url)
{
    const CString copy(url); // url may live in this record
    PictureOfSize(size).mUrl = copy;
}

void CAppSocialUser::SetPicturePath(const CPictureSize& size, const CString& path)
{
    const CString copy(path);
    PictureOfSize(size).mPath = copy;
}

void CAppSocialUser::SetNetworkSpecificData(const char* key, const char* value)
{
    const char* safeKey = key != nullptr ? key : "";
    for (CPair<CString, CString>& pair : mNetworkSpecificData)
    {
        if (std::strcmp(pair.mFirst.GetText() != nullptr ? pair.mFirst.GetText() : "", safeKey) == 0)
        {
            pair.mSecond = value != nullptr ? value : "";
            return;
        }
    }
    mNetworkSpecificData.PushBack(CPair<CString, CString>{CString(safeKey), CString(value != nullptr ? value : "")});
}

const char* CAppSocialUser::GetNetworkSpecificData(const char* key) const
{
    if (key == nullptr)
        return nullptr;
    for (const CPair<CString, CString>& pair : mNetworkSpecificData)
    {
        if (pair.mFirst.GetText() != nullptr && std::strcmp(pair.mFirst.GetText(), key) == 0)
            return pair.mSecond.GetText();
    }
    return nullptr;
}

CDefaultAppSocialUserManagerSettings::CDefaultAppSocialUserManagerSettings()
{
    mSizes.PushBack(CPictureSize::Make(50, 50));
    mSizes.PushBack(CPictureSize::Make(100, 100));
}
} // namespace Morvane
