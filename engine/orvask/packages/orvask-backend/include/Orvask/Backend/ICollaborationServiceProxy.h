#pragma once

#include "BrantisBackend/Service/CollaborationService.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/SocialUserManager.h"

namespace Orvask::Backend
{
// One collaboration gate of the level map: the level after which it stands (-1 for a record made
// from a collaboration id) and its first three slots, each with the helping friend's core user id
// (-1 when the slot has no data), whether it is filled, and whether it was bought (filled without
// a friend). The empty record has level -1, ids -1 and every flag false.
using SCollaborationLock = BrantisBackend::Service::SCollaborationLock;

// The collaboration locks of the level map: the lock the player stands at, opening it by friends or
// by purchase, and asking friends for help. The running game's proxy sits in the engine's singleton
// slot of ICollaborationServiceProxy*; without a backend the slot is empty and callers skip their
// step. The bodies given here are those of a service that keeps no collaborations.
class ICollaborationServiceProxy
{
public:
    virtual ~ICollaborationServiceProxy() = default;
    // Starts the waiting time after which the gate opens by itself.
    virtual void ScheduleAutomaticUnlock(int collaborationId) { (void)collaborationId; }
    // The gate the last automatic unlock opened, once; -1 otherwise.
    virtual int CheckAndConsumeAutomaticUnlockCondition() { return -1; }
    virtual void CancelNotifications() {}
    virtual void EnableNotifications() {}
    // Switches off the local notifications of opened locks.
    virtual void DisableNotifications() {}
    virtual void ToggleNotifications() {}
    virtual bool AreNotificationsEnabled() const { return false; }
    // The backend's record of the collaboration; null when there is none.
    virtual const Tessun::CCollaborationContainer* GetCollaboration(int collaborationId) const
    {
        (void)collaborationId;
        return nullptr;
    }
    // The collaboration whose gate follows the level; 0 or less when none does.
    virtual int GetCollaborationIdForLevel(int level) const
    {
        (void)level;
        return -1;
    }
    // Puts the friend (core user id) into the lock's next free slot.
    virtual void AddFriendToSlot(int lockId, Morvane::CCoreUserId coreUserId)
    {
        (void)lockId;
        (void)coreUserId;
    }
    virtual void PurchaseSlotsForLevel(int level) { (void)level; }
    virtual void PurchaseSlots(int lockId) = 0;
    // Asks the users to help open the lock, or answers their own requests for help, through the
    // social network's request dialog; the texts are the social message's title, text and data.
    // The requester entity hears the request flow's messages.
    virtual void RequestCollaborationHelpToUsers(int lockId, const CVector<Morvane::CUserId>& users,
                                                 const char* title, const char* message, const char* data,
                                                 unsigned long requester)
    {
        (void)lockId;
        (void)users;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    virtual void SendResponseCollaboration(int lockId, Morvane::CUserId user, const char* title,
                                           const char* message, const char* data, unsigned long requester)
    {
        (void)lockId;
        (void)user;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    virtual void SendResponseCollaboration(int lockId, const CVector<Morvane::CUserId>& users, const char* title,
                                           const char* message, const char* data, unsigned long requester)
    {
        (void)lockId;
        (void)users;
        (void)title;
        (void)message;
        (void)data;
        (void)requester;
    }
    // The slots of the lock still without a friend or a purchase.
    virtual int GetNumberOfUnfilledSlotsForCollaboration(int lockId) const
    {
        (void)lockId;
        return 0;
    }
    // The index-th gate (from 1) of the levels 1 to levelCount; the empty record outside 1..count.
    virtual SCollaborationLock GetCollaborationLock(int levelCount, int index) const
    {
        (void)levelCount;
        (void)index;
        return SCollaborationLock();
    }
    // The gate of that collaboration id, level -1; the empty record when there is none.
    virtual SCollaborationLock GetCollaborationLockById(int id) const
    {
        (void)id;
        return SCollaborationLock();
    }
    // The gates of the levels 1 to levelCount in level order, one record per gate (lock id k at index
    // k - 1).
    virtual CVector<SCollaborationLock> GetAllCollaborationLocks(int levelCount) const
    {
        (void)levelCount;
        return CVector<SCollaborationLock>();
    }
    // 0 or less when the player stands at no lock.
    virtual int GetCurrentCollaborationLockId() const = 0;
    // Seconds until the gate in front of the player opens by itself.
    virtual long long GetSecondsUntilAutounlock() const { return 0; }
};
} // namespace Orvask::Backend
