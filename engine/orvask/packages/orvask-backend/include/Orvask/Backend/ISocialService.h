#pragma once

#include "BrantisBackend/Model/SocialMessageType.h"
#include "BrantisBackend/Model/SocialUser.h"
#include "core/CVector.h"

namespace Orvask::Backend
{
// The social side of the backend. The running game's service sits in the engine's singleton slot of
// ISocialService*.
class ISocialService
{
public:
    virtual ~ISocialService() = default;
    // The signed-in player, or null when there is none.
    virtual const BrantisBackend::Model::SocialUser* GetCurrentUser() const = 0;
    // The current user when the core user id is theirs, else the first friend with it; null when
    // nobody has it (always from a service without friends).
    virtual const BrantisBackend::Model::SocialUser* GetFriendById(long long coreUserId) const
    {
        (void)coreUserId;
        return nullptr;
    }
    // Whether the account system of the game's own account network is enabled; a service without
    // it answers false.
    virtual bool IsOstrelEnabled() const { return false; }
    // Enables one kind of inbox message; InitMessageInbox then loads the inbox. A service without an
    // inbox ignores both.
    virtual void AddSupportedMessageType(BrantisBackend::Model::ESocialMessageType) {}
    virtual void InitMessageInbox() {}
    // Appends every known friend who does not play the game; a service without friends adds none.
    virtual void GetNonPlayingFriends(CVector<const BrantisBackend::Model::SocialUser*>& friends) const
    {
        (void)friends;
    }
};
} // namespace Orvask::Backend
