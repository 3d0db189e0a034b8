#pragma once

namespace Orvask::Backend
{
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
    // Switches off the local notifications of opened locks.
    virtual void DisableNotifications() {}
};
} // namespace Orvask::Backend
