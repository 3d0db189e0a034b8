#pragma once

#include "core/CVector.h"
#include "morvane/SocialUserManager.h"

namespace Orvask::Backend
{
// The player's lives at the backend: what the game gives, takes and asks for. The running game's proxy
// sits in the engine's singleton slot of ILifeServiceProxy*; without a backend the slot is empty and
// callers skip their step.
class ILifeServiceProxy
{
public:
    virtual ~ILifeServiceProxy() = default;
    // Gives the player count lives; the reason may be null.
    virtual void AddLives(int count, const char* reason) = 0;
    // Takes count lives from the player's stock.
    virtual void RemoveLives(int count) = 0;
    virtual int GetLives() const = 0;
    virtual int GetMaxLives() const = 0;
    // Seconds until the next life regenerates; 0 when the lives are full or none regenerates.
    virtual long long GetTimeToNextRegeneration() const { return 0; }
    // Switches off the local notifications of refilled lives.
    virtual void DisableNotifications() {}
    // Sends a life to each of the users, or asks each of them for one, through the social network's
    // request dialog; the requester entity hears LifeRequestFlowStarted and LifeRequestFlowFinished.
    virtual void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                              const char* picture, unsigned long requester)
    {
        (void)users;
        (void)title;
        (void)message;
        (void)picture;
        (void)requester;
    }
    virtual void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title,
                                       const char* message, const char* picture, unsigned long requester)
    {
        (void)users;
        (void)title;
        (void)message;
        (void)picture;
        (void)requester;
    }
};
} // namespace Orvask::Backend
