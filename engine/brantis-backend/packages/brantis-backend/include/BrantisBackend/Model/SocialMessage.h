#pragma once

#include "BrantisBackend/Model/SocialMessageType.h"
#include "core/CString.h"
#include "morvane/SocialUserManager.h"

namespace BrantisBackend::Model
{
// One message of the player's inbox, from a friend.
struct SocialMessage
{
    long long mId = 0;                 // assigned locally when the message was stored
    Morvane::CUserId mSenderAppUserId; // set when the sender is a known friend
    long long mSenderCoreUserId = 0;
    CString mSenderFirstName;          // the short name
    CString mSenderFullName;
    CString mSenderImageUrl;
    long long mTime = 0; // as the backend sent it
    ESocialMessageType mType = ESocialMessageType(0);
    int mCustomTypeId = -1; // the registered id of a game type; -1 for the built-in types
    CString mData;
};
} // namespace BrantisBackend::Model
