#pragma once

#include "core/CVector.h"
#include "morvane/SocialUserManager.h"

namespace Orvask::Backend
{
// The player's lives at the backend: what the game gives, takes and asks for. The running game's proxy
// sits in the engine's singleton slot of ILifeServiceProxy*; without a backend the slot is empty and
// callers skip their step. The bodies given here are those of a backend that keeps no lives beyond
// the stock the implementer reports: no notifications, no flows, no unlimited lives.
class ILifeServiceProxy
{
public:
    virtual ~ILifeServiceProxy() = default;
    virtual void OverrideRegenerationIntervalSeconds(int seconds) { (void)seconds; }
    // With notifications enabled and no life left, the platform announces the moment the lives are back.
    virtual void ScheduleOutOfLivesNotification() {}
    virtual void CancelNotifications() {}
    virtual void EnableNotifications() {}
    // Switches off the local notifications of refilled lives.
    virtual void DisableNotifications() {}
    virtual void ToggleNotifications() {}
    virtual bool AreNotificationsEnabled() const { return false; }
    // Gives the player count lives; the reason may be null.
    virtual void AddLives(int count, const char* reason) = 0;
    // Takes count lives from the player's stock.
    virtual void RemoveLives(int count) = 0;
    virtual int GetMaxLives() const = 0;
    virtual int GetLives() const = 0;
    // Seconds until the next life regenerates; 0 when the lives are full or none regenerates.
    virtual long long GetTimeToNextRegeneration() const { return 0; }
    // Sends a life to the users, or asks them for one, through the social network's request dialog;
    // the texts are the social message's title, text and data. The requester entity hears
    // LifeRequestFlowStarted and LifeRequestFlowFinished; requester 0 asks for no answer.
    virtual void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* data,
                              unsigned long requester)
    {
        (void)user;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    virtual void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                              const char* data, unsigned long requester)
    {
        (void)users;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    virtual void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                       const char* data, unsigned long requester)
    {
        (void)user;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    virtual void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title,
                                       const char* message, const char* data, unsigned long requester)
    {
        (void)users;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    // Whether a flow started by a requester is still running.
    virtual bool IsFlowInProgress() const { return false; }
    // Whether the friend (core user id) was given a life within the backend's interval.
    virtual bool HasUserBeenSentALifeRecently(long long coreUserId) const
    {
        (void)coreUserId;
        return false;
    }
    virtual bool AreUnlimitedLivesActive() const { return false; }
    virtual long long GetUnlimitedLivesRemainingTime() const { return 0; }
    virtual void AddUnlimitedLivesTime(long seconds) { (void)seconds; }
};
} // namespace Orvask::Backend
