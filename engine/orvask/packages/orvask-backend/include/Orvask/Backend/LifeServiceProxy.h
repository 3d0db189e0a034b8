#pragma once

#include "BrantisBackend/Service/LifeService.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/SorvikMediator.h"

namespace Orvask::Backend
{
// The game's view of the backend's lives service: every call goes to the service, and the service's
// reports come back as messages through the bridge. Life-state and activity changes are broadcast;
// the start and end of a give-life or request-life flow go to the entity that started it. One flow
// runs at a time: while a requester waits for its answer, further flow calls are dropped. Neither
// the service nor the bridge is owned; both outlive the proxy.
class LifeServiceProxy final : public ILifeServiceProxy, public BrantisBackend::Service::ILifeService::IListener
{
public:
    LifeServiceProxy(SorvikMediator& mediator, BrantisBackend::Service::ILifeService& service);
    ~LifeServiceProxy() override;
    LifeServiceProxy(const LifeServiceProxy&) = delete;
    LifeServiceProxy& operator=(const LifeServiceProxy&) = delete;

    void OverrideRegenerationIntervalSeconds(int seconds) override;
    void ScheduleOutOfLivesNotification() override;
    void CancelNotifications() override;
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ToggleNotifications() override;
    bool AreNotificationsEnabled() const override;
    void AddLives(int count, const char* reason) override;
    void RemoveLives(int count) override;
    int GetMaxLives() const override;
    int GetLives() const override;
    long long GetTimeToNextRegeneration() const override;
    void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* data,
                      unsigned long requester) override;
    void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                      const char* data, unsigned long requester) override;
    void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message, const char* data,
                               unsigned long requester) override;
    void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                               const char* data, unsigned long requester) override;
    // True while a requester waits for the end of its flow.
    bool IsFlowInProgress() const override { return mRequester != 0; }
    bool HasUserBeenSentALifeRecently(long long coreUserId) const override;
    bool AreUnlimitedLivesActive() const override;
    long long GetUnlimitedLivesRemainingTime() const override;
    void AddUnlimitedLivesTime(long seconds) override;

    void OnFlowStarted() override;
    void OnFlowFinished(EFlowResult result) override;
    void OnLifeStateChanged(int lives, int maxLives, long long secondsToNextLife) override;

    unsigned long GetSenderId() const { return mSenderId; }

private:
    // Whether a flow call may go on to the service; keeps its requester when it does.
    bool BeginFlow(unsigned long requester);

    SorvikMediator& mMediator;
    BrantisBackend::Service::ILifeService& mService;
    unsigned long mRequester = 0;
    unsigned long mSenderId;
};
} // namespace Orvask::Backend
