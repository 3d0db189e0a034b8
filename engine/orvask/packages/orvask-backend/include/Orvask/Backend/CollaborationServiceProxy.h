#pragma once

#include "BrantisBackend/Service/CollaborationService.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/SorvikMediator.h"

namespace Orvask::Backend
{
// The game's view of the backend's collaboration service: every call goes to the service, and the
// service's reports come back as messages through the bridge. Unlocks and activity changes are
// broadcast; the start and end of a help-request or answer flow go to the entity that started it.
// One flow runs at a time: flow calls made while one runs are dropped. Neither the service nor the
// bridge is owned; both outlive the proxy.
class CollaborationServiceProxy final : public ICollaborationServiceProxy,
                                        public BrantisBackend::Service::ICollaborationService::IListener
{
public:
    CollaborationServiceProxy(SorvikMediator& mediator, BrantisBackend::Service::ICollaborationService& service);
    ~CollaborationServiceProxy() override;
    CollaborationServiceProxy(const CollaborationServiceProxy&) = delete;
    CollaborationServiceProxy& operator=(const CollaborationServiceProxy&) = delete;

    void ScheduleAutomaticUnlock(int collaborationId) override;
    int CheckAndConsumeAutomaticUnlockCondition() override;
    void CancelNotifications() override;
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ToggleNotifications() override;
    bool AreNotificationsEnabled() const override;
    const Tessun::CCollaborationContainer* GetCollaboration(int collaborationId) const override;
    int GetCollaborationIdForLevel(int level) const override;
    void AddFriendToSlot(int lockId, Morvane::CCoreUserId coreUserId) override;
    void PurchaseSlotsForLevel(int level) override;
    void PurchaseSlots(int lockId) override;
    void RequestCollaborationHelpToUsers(int lockId, const CVector<Morvane::CUserId>& users, const char* title,
                                         const char* message, const char* data, unsigned long requester) override;
    void SendResponseCollaboration(int lockId, Morvane::CUserId user, const char* title, const char* message,
                                   const char* data, unsigned long requester) override;
    void SendResponseCollaboration(int lockId, const CVector<Morvane::CUserId>& users, const char* title,
                                   const char* message, const char* data, unsigned long requester) override;
    int GetNumberOfUnfilledSlotsForCollaboration(int lockId) const override;
    SCollaborationLock GetCollaborationLock(int levelCount, int index) const override;
    SCollaborationLock GetCollaborationLockById(int id) const override;
    CVector<SCollaborationLock> GetAllCollaborationLocks(int levelCount) const override;
    int GetCurrentCollaborationLockId() const override;
    long long GetSecondsUntilAutounlock() const override;

    void OnCollaborationUnlocked(EUnlockType type, int collaborationId) override;
    void OnActivityStateChanged(EActivtityState state) override;
    void OnCollaborationRequestFlowStarted() override;
    void OnCollaborationRequestFlowFinished(bool success) override;

    unsigned long GetSenderId() const { return mSenderId; }
    bool IsFlowInProgress() const { return mFlowInProgress; }

private:
    // Whether a flow call may go on to the service; marks the flow and keeps its requester when it does.
    bool BeginFlow(unsigned long requester);

    BrantisBackend::Service::ICollaborationService& mService;
    SorvikMediator& mMediator;
    unsigned long mRequester = 0;
    unsigned long mSenderId;
    bool mFlowInProgress = false;
};
} // namespace Orvask::Backend
