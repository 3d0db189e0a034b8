#pragma once

#include "core/CVector.h"
#include "morvane/SocialUserManager.h"

namespace Orvask::Backend
{
// One collaboration gate of the level map: the level after which it stands (-1 for a record made
// from a collaboration id) and its first three slots, each with the helping friend's core user id
// (-1 when the slot has no data), whether it is filled, and whether it was bought (filled without
// a friend). The empty record has level -1, ids -1 and every flag false.
struct SCollaborationLock
{
    static constexpr int kSlots = 3;

    int level = -1;
    long long friendIds[kSlots] = {-1, -1, -1};
    bool filled[kSlots] = {false, false, false};
    bool purchased[kSlots] = {false, false, false};
};

// The collaboration locks of the level map: the lock the player stands at and opening it by
// purchase. The running game's proxy sits in the engine's singleton slot of
// ICollaborationServiceProxy*; without a backend the slot is empty and callers skip their step.
class ICollaborationServiceProxy
{
public:
    virtual ~ICollaborationServiceProxy() = default;
    // 0 or less when the player stands at no lock.
    virtual int GetCurrentCollaborationLockId() const = 0;
    virtual void PurchaseSlots(int lockId) = 0;
    // The gate of that collaboration id, level -1; the empty record when there is none (and from a
    // service that keeps no collaborations).
    virtual SCollaborationLock GetCollaborationLockById(int id) const
    {
        (void)id;
        return SCollaborationLock();
    }
    // The gates of the levels 1 to levelCount in level order, one record per gate (lock id k at index
    // k - 1); none from a service that keeps no collaborations.
    virtual CVector<SCollaborationLock> GetAllCollaborationLocks(int levelCount) const
    {
        (void)levelCount;
        return CVector<SCollaborationLock>();
    }
    // Switches off the local notifications of opened locks.
    virtual void DisableNotifications() {}

    // The slots of the lock still without a friend or a purchase; 0 from a service that keeps no
    // collaborations.
    virtual int GetNumberOfUnfilledSlotsForCollaboration(int lockId) const
    {
        (void)lockId;
        return 0;
    }
    // Puts the friend (core user id) into the lock's next free slot.
    virtual void AddFriendToSlot(int lockId, long long coreUserId)
    {
        (void)lockId;
        (void)coreUserId;
    }
    // Asks the users to help open the lock, or answers their own requests for help, through the
    // social network's request dialog; the requester entity hears the request flow's messages.
    virtual void RequestCollaborationHelpToUsers(int lockId, const CVector<Morvane::CUserId>& users,
                                                 const char* title, const char* message, const char* picture,
                                                 unsigned long requester)
    {
        (void)lockId;
        (void)users;
        (void)title;
        (void)message;
        (void)picture;
        (void)requester;
    }
    virtual void SendResponseCollaboration(int value, const CVector<Morvane::CUserId>& users,
                                           const char* title, const char* message, const char* picture,
                                           unsigned long requester)
    {
        (void)value;
        (void)users;
        (void)title;
        (void)message;
        (void)picture;
        (void)requester;
    }
};
} // namespace Orvask::Backend
