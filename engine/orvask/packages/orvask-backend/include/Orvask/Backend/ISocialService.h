#pragma once

#include "BrantisBackend/Model/SocialMessage.h"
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
    // Takes one group of accepted inbox messages of one type; true lets the service remove them from
    // the inbox at once, false leaves them there until someone deletes them.
    class ISocialMessageHandler
    {
    public:
        virtual ~ISocialMessageHandler() = default;
        virtual bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                            unsigned long requester) = 0;
    };

    // Told when a refresh of the current user and the friends ended.
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnSocialUsersUpdated(bool success) = 0;
    };

    virtual ~ISocialService() = default;
    // While inhibited the inbox is not polled.
    virtual void InhibitRefresh(bool inhibit) { (void)inhibit; }
    // The inbox message of that id; null when there is none.
    virtual BrantisBackend::Model::SocialMessage* GetMessageById(long long id) const
    {
        (void)id;
        return nullptr;
    }
    // A type of the game's own, under its name; false when the name is registered already.
    virtual bool RegisterGameSocialMessageType(const BrantisBackend::Model::GameSocialMessageType& type)
    {
        (void)type;
        return false;
    }
    virtual void AddListener(IListener* listener) { (void)listener; }
    virtual void RemoveListener(IListener* listener) { (void)listener; }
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
    // Appends every known friend who plays the game, in the service's order.
    virtual void GetFriends(CVector<const BrantisBackend::Model::SocialUser*>& friends) const
    {
        (void)friends;
    }

    // The number of inbox messages whose sender is a known friend with an app user id, a first name,
    // a name and a picture URL; capped at the configured maximum when asked.
    virtual int GetNumberOfMessages(bool capped) const
    {
        (void)capped;
        return 0;
    }
    // Those messages, the most recently stored first, at most the configured maximum.
    virtual void GetMessages(CVector<BrantisBackend::Model::SocialMessage*>& messages) { (void)messages; }
    // For each game-registered type, then the types 1 to 5 in order: the listed inbox messages of the
    // type go as one group to the registered handler; the group leaves the inbox when the handler
    // answers true or when no handler is registered. The inbox is saved afterwards.
    virtual void ConsumeMessages(const CVector<long long>& ids, unsigned long requester)
    {
        (void)ids;
        (void)requester;
    }
    virtual void DeleteMessages(const CVector<long long>& ids) { (void)ids; }
    // Asks the social network's friends (their network ids) to join; ignored while an earlier
    // invitation is in progress. The title is cut to 49 bytes and the message to 129.
    virtual void InviteFriends(const char* title, const char* message, const char* picture,
                               const CVector<const char*>& externalIds, unsigned long requester)
    {
        (void)title;
        (void)message;
        (void)picture;
        (void)externalIds;
        (void)requester;
    }
    // One handler per inbox type and custom type id (-1 for the built-in types); a second
    // registration under the same key is refused (false).
    virtual bool RegisterSocialMessageHandler(ISocialMessageHandler* handler,
                                              BrantisBackend::Model::ESocialMessageType type, int customTypeId)
    {
        (void)handler;
        (void)type;
        (void)customTypeId;
        return false;
    }
    bool RegisterSocialMessageHandler(ISocialMessageHandler* handler, BrantisBackend::Model::ESocialMessageType type)
    {
        return RegisterSocialMessageHandler(handler, type, -1);
    }
    // False when no handler was registered under the key.
    virtual bool UnregisterSocialMessageHandler(BrantisBackend::Model::ESocialMessageType type, int customTypeId)
    {
        (void)type;
        (void)customTypeId;
        return false;
    }
    bool UnregisterSocialMessageHandler(BrantisBackend::Model::ESocialMessageType type)
    {
        return UnregisterSocialMessageHandler(type, -1);
    }
};
} // namespace Orvask::Backend
