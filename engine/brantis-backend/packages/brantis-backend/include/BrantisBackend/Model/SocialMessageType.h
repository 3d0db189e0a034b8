#pragma once

#include "core/CString.h"

namespace BrantisBackend::Model
{
// The kinds of message the backend's inbox carries between friends (0: a kind the game registered
// itself).
enum ESocialMessageType : int
{
    SocialMessageType_GameRegistered = 0,
    SocialMessageType_GiveLife = 1,
    SocialMessageType_RequestLife = 2,
    SocialMessageType_SendCollaboration = 3,
    SocialMessageType_RequestCollaboration = 4,
    SocialMessageType_GiveBooster = 5,
    SocialMessageType_None = 0xFFFFFF,
};

// A message type the game registers itself: its id and the app message's type text.
struct GameSocialMessageType
{
    int mCustomTypeId = -1;
    CString mName;
};
} // namespace BrantisBackend::Model
