#pragma once

#include "BrantisBackend/Model/Notification.h"
#include "core/CVector.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/TimeProvider.h"

class CLocalNotificationSystem;

namespace BrantisBackend::Manager
{
// What the manager needs of the platform's local notifications.
class ILocalNotificationScheduler
{
public:
    virtual ~ILocalNotificationScheduler() = default;
    virtual void ScheduleNotification(unsigned int delaySeconds, const char* title, const char* body) = 0;
    virtual void CancelAllNotifications() = 0;
};

// The platform's local-notification system behind that seam.
class CPlatformLocalNotificationScheduler : public ILocalNotificationScheduler
{
public:
    explicit CPlatformLocalNotificationScheduler(CLocalNotificationSystem& system) : mSystem(system) {}
    void ScheduleNotification(unsigned int delaySeconds, const char* title, const char* body) override;
    void CancelAllNotifications() override;

private:
    CLocalNotificationSystem& mSystem;
};

class ILocalNotificationManager
{
public:
    virtual ~ILocalNotificationManager() = default;
    virtual void ScheduleNotification(const Model::Notification& notification) = 0;
    virtual void RegisterNotification(const Model::Notification& notification) = 0;
    virtual void ScheduleRegisteredNotifications() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotificationsOfType(Model::ENotificationType type, int internalType) = 0;
    virtual void RemoveExpiredNotifications() = 0;
};

// Schedules some notifications at once and keeps others registered, with their firing time fixed
// when they are first scheduled, in "OBS-localnotifications-service-state.dat" (core user id 0).
// The registered ones are keyed by notification type + internal type * 1000, keys in insertion
// order (removing a key moves the last one into its place). A damaged state file is set aside
// under kDamagedFilename and the manager starts empty.
class LocalNotificationManager : public ILocalNotificationManager
{
public:
    static constexpr const char* kLocalNotificationsFilename = "OBS-localnotifications-service-state.dat";
    static constexpr const char* kDamagedFilename = "OBS-localnotifications-service-state.dat.damaged";
    static constexpr int kVersion = 1;

    LocalNotificationManager(ILocalNotificationScheduler& platform, const Morvane::IPersistenceManager& persistence,
                             const Morvane::ITimeProvider& time);

    void ScheduleNotification(const Model::Notification& notification) override;
    void RegisterNotification(const Model::Notification& notification) override;
    void ScheduleRegisteredNotifications() override;
    void CancelAllNotifications() override;
    void CancelNotificationsOfType(Model::ENotificationType type, int internalType) override;
    void RemoveExpiredNotifications() override;

    // Every registered notification, key by key.
    CVector<Model::Notification> GetRegisteredNotifications() const;

private:
    struct SKey
    {
        long long key = 0;
        CVector<Model::Notification> notifications;
    };

    // In 64 bits: a stored internal type may be any int.
    static long long KeyOf(int type, int internalType) { return type + internalType * 1000LL; }
    SKey& KeyEntry(long long key);
    void Load();
    void Save() const;

    ILocalNotificationScheduler& mPlatform;
    const Morvane::IPersistenceManager& mPersistence;
    const Morvane::ITimeProvider& mTime;
    CVector<SKey> mKeys;
};
} // namespace BrantisBackend::Manager
