#pragma once

namespace BrantisBackend::Model
{
// The kinds of message the backend's inbox carries between friends.
enum ESocialMessageType : int
{
    SocialMessageType_GiveLife = 1,
    SocialMessageType_RequestLife = 2,
    SocialMessageType_SendCollaboration = 3,
    SocialMessageType_RequestCollaboration = 4,
};
} // namespace BrantisBackend::Model
