#pragma once

// The backend's lives service: every change of the life count reported to its listeners, unlimited
// lives with an expiry at most one day ahead, lives given to and asked of friends in batches, the
// friends given a life and when (so that a second gift within the configured interval can be
// refused), and the out-of-lives local notification. Its state is "OBS-lives-service-state.dat".

#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Service/ServiceSupport.h"
#include "core/CHashMap.h"
#include "tessun/life/LifeManager.h"

namespace BrantisBackend::Service
{
class ILifeService
{
public:
    class IListener
    {
    public:
        enum EFlowResult : int
        {
            EFlowResult_Success = 0,
            EFlowResult_Failure = 1,
        };
        virtual ~IListener() = default;
        virtual void OnFlowStarted() = 0;
        virtual void OnFlowFinished(EFlowResult result) = 0;
        virtual void OnLifeStateChanged(int lives, int maxLives, long long secondsToNextLife) = 0;
    };

    virtual ~ILifeService() = default;
    virtual void OverrideRegenerationIntervalSeconds(int seconds) = 0;
    virtual void ScheduleOutOfLivesNotification() = 0;
    virtual void CancelNotifications() = 0;
    virtual void EnableNotifications() = 0;
    virtual void DisableNotifications() = 0;
    virtual void ToggleNotifications() = 0;
    virtual bool AreNotificationsEnabled() const = 0;
    virtual void AddLives(int amount, const char* reason) = 0;
    virtual void RemoveLives(int amount) = 0;
    virtual int GetMaxLives() const = 0;
    virtual int GetLives() const = 0;
    virtual long long GetTimeToNextRegeneration() const = 0;
    // The texts are the social message's title, message and data, passed on unchanged.
    virtual void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* data) = 0;
    virtual void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                              const char* data) = 0;
    virtual void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                       const char* data) = 0;
    virtual void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title,
                                       const char* message, const char* data) = 0;
    virtual bool IsFlowInProgress() const = 0;
    virtual bool HasUserBeenSentALifeRecently(long long coreUserId) const = 0;
    virtual void AddListener(IListener* listener) = 0;
    virtual void RemoveListener(IListener* listener) = 0;
    virtual bool AreUnlimitedLivesActive() const = 0;
    virtual long long GetUnlimitedLivesRemainingTime() const = 0;
    virtual void AddUnlimitedLivesTime(long seconds) = 0;
};

class LifeService final : public ILifeService,
                          public Tessun::ILifeServiceListener,
                          public Morvane::IOstrelAccountChangeListener,
                          public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                          private CFriendBatches::IOwner
{
public:
    static constexpr const char* kSentLivesStateFilename = "OBS-lives-service-state.dat";
    static constexpr int kVersion = 1;
    static constexpr int kBatchSize = CFriendBatches::kBatchSize;
    static constexpr long long kUnlimitedLivesTimeCapInSeconds = 86400;

    // A friend given a life, and when (seconds since 1970 on the device clock).
    struct LifeSent
    {
        long long userId = 0;
        long long timeStamp = 0;
    };

    LifeService(Tessun::ILifeManager& lives, Tessun::CLifeService& socialLives,
                const Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
                Morvane::ISocialMessageHelperFactory& helpers, const Morvane::IAppSocialUserManager& users,
                ListenerProxy::ILifeManagerListenerProxy& lifeProxy, Manager::ILocalNotificationManager& notifications,
                const IConfigProvider& configuration, ListenerProxy::IOstrelAccountChangeListenerProxy& accountProxy,
                ListenerProxy::IVelkConnectionListenerProxy& connectionProxy,
                const Morvane::ITimeProvider& time = DeviceClock());
    ~LifeService() override;
    LifeService(const LifeService&) = delete;
    LifeService& operator=(const LifeService&) = delete;

    // Once per update of the backend: reports a changed life count and ends expired unlimited lives.
    void Update();

    void OverrideRegenerationIntervalSeconds(int seconds) override;
    // With notifications enabled and no life left, the platform is asked to announce the moment
    // every life is back.
    void ScheduleOutOfLivesNotification() override;
    void CancelNotifications() override;
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ToggleNotifications() override;
    bool AreNotificationsEnabled() const override { return mNotificationsEnabled; }
    void AddLives(int amount, const char* reason) override { mLives.AddLives(amount, reason); }
    // Ignored while unlimited lives run.
    void RemoveLives(int amount) override;
    int GetMaxLives() const override { return mLives.GetMaxLives(); }
    int GetLives() const override { return mLives.GetLives(); }
    long long GetTimeToNextRegeneration() const override { return mLives.GetTimeToNextRegeneration(); }
    void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* data) override;
    void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                      const char* data) override;
    void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                               const char* data) override;
    void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                               const char* data) override;
    bool IsFlowInProgress() const override { return mBatches.IsInProgress(); }
    // A life given within the configured interval before now (a clock set back keeps it recent).
    bool HasUserBeenSentALifeRecently(long long coreUserId) const override;
    void AddListener(IListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IListener* listener) override { mListeners.Remove(listener); }
    bool AreUnlimitedLivesActive() const override { return mUnlimitedLivesActive; }
    long long GetUnlimitedLivesRemainingTime() const override;
    // Never further ahead than kUnlimitedLivesTimeCapInSeconds from now.
    void AddUnlimitedLivesTime(long seconds) override;

    void OnLifeServiceFlowStarted() override;
    void OnLifeServiceFlowFinished(const SResult& result, Social::EErrorCode error) override;
    // Another active account reads the state file again, merging it into what is held.
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount, const Morvane::IOstrelAccount* oldAccount,
                                EOstrelAccountChangeAction action) override;
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override { mHelper.OnConnectDone(result); }

    const CHashMap<long long, LifeSent>& GetSentLives() const { return mSentLives; }

private:
    enum EFlowMode : int
    {
        EFlowMode_Give = 1,
        EFlowMode_Request = 2,
    };

    void SendBatch(const CVector<Morvane::CUserId>& batch) override;
    void OnFlowEnded(bool failed) override;
    // Whether the file held any text.
    bool Load();
    void Save() const;
    long long Now() const { return mTime.GetSecsSince1970(); }

    Tessun::ILifeManager& mLives;
    Tessun::CLifeService& mSocialLives;
    CServiceStateFile mFile;
    const Morvane::IAppSocialUserManager& mUsers;
    Manager::ILocalNotificationManager& mNotifications;
    ListenerProxy::IOstrelAccountChangeListenerProxy& mAccountProxy;
    ListenerProxy::ILifeManagerListenerProxy& mLifeProxy;
    ListenerProxy::IVelkConnectionListenerProxy& mConnectionProxy;
    const Morvane::ITimeProvider& mTime;
    CMessageHelperSlot mHelper;
    int mLastReportedLives;
    bool mNotificationsEnabled = false;
    bool mUnlimitedLivesActive = false;
    long long mUnlimitedLivesExpiration = 0;
    CHashMap<long long, LifeSent> mSentLives;
    // The friends (core user ids) given a life in the batch being sent.
    CVector<long long> mBatchGiven;
    int mMaxLives;
    int mRegenerationIntervalSeconds;
    CString mNotificationTitle;
    CString mNotificationBody;
    int mIntervalBetweenSentLivesSeconds;
    CFriendBatches mBatches;
    ListenerProxy::CListenerList<IListener> mListeners;
};
} // namespace BrantisBackend::Service
