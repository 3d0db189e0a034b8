#pragma once

#include "core/CString.h"
#include "morvane/SocialUserManager.h"

namespace BrantisBackend::Model
{
// A player or friend as the social service knows them.
struct SocialUser
{
    long long mUserId = 0;       // the core user id (0 when the backend has none)
    Morvane::CUserId mAppUserId; // the game's own user id at the backend
    CString mExternalUserId;     // the social network's id
    CString mName;
    CString mFirstName;
    CString mPictureUrl;
    CString mCountry;
    long long mLastSignInTime = 0;
    bool mIsPlaying = false; // a core user id above 0 and reported as a user of the game
};
} // namespace BrantisBackend::Model
