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
    CString mSenderFirstName;
    ESocialMessageType mType = ESocialMessageType(0);
    CString mData;
};
} // namespace BrantisBackend::Model
