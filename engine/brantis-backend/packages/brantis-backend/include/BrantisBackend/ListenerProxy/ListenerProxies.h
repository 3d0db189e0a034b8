#pragma once

// The fan-out proxies: each is the one listener a library object is given, and passes every call
// on, unchanged, to all the listeners that joined it (CListenerList's rules).

#include "BrantisBackend/ListenerProxy/ListenerList.h"
#include "core/IPushNotificationSystem.h"
#include "morvane/CAbSystem.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialUserManager.h"

namespace BrantisBackend::ListenerProxy
{
// The app social user manager's reports.
class ISocialUserManagerListenerProxy : public Morvane::ISocialUserManagerListener
{
public:
    virtual void AddListener(Morvane::ISocialUserManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::ISocialUserManagerListener* listener) = 0;
};

class SocialUserManagerListenerProxy : public ISocialUserManagerListenerProxy
{
public:
    void OnRefreshCompleted(const SRefreshStatus& status) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnRefreshCompleted(status); });
    }
    void OnRequestUsersCompleted(const SRequestUsersResponse& response) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnRequestUsersCompleted(response); });
    }
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnUserPictureAvailable(user, record); });
    }
    void OnUserPictureLoadFailed(Morvane::CUserId user, Morvane::ERequestPictureError error) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(user, error); });
    }
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record,
                                const Morvane::CPictureSize& size) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnUserPictureAvailable(user, record, size); });
    }
    void OnUserPictureLoadFailed(Morvane::CUserId user, const Morvane::CPictureSize& size,
                                 Morvane::ERequestPictureError error) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(user, size, error); });
    }
    void AddListener(Morvane::ISocialUserManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override { mListeners.Remove(listener); }

private:
    CListenerList<Morvane::ISocialUserManagerListener> mListeners;
};

// The connection manager's state changes and connection results.
using IVelkConnectionListener = Morvane::IVelkConnectionManager::IVelkConnectionListener;

class IVelkConnectionListenerProxy : public IVelkConnectionListener
{
public:
    virtual void AddListener(IVelkConnectionListener* listener) = 0;
    virtual void RemoveListener(IVelkConnectionListener* listener) = 0;
};

class VelkConnectionListenerProxy : public IVelkConnectionListenerProxy
{
public:
    void OnConnectionStateChange(EVelkConnectionState state) override
    {
        mListeners.Dispatch([&](IVelkConnectionListener& l) { l.OnConnectionStateChange(state); });
    }
    void OnConnectDone(SVelkConnectionResult& result) override
    {
        mListeners.Dispatch([&](IVelkConnectionListener& l) { l.OnConnectDone(result); });
    }
    void AddListener(IVelkConnectionListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IVelkConnectionListener* listener) override { mListeners.Remove(listener); }

private:
    CListenerList<IVelkConnectionListener> mListeners;
};

// The platform push system's device token and received notifications.
class IPushNotificationListenerProxy : public IPushNotificationSystemCallback
{
public:
    virtual void AddListener(IPushNotificationSystemCallback* listener) = 0;
    virtual void RemoveListener(IPushNotificationSystemCallback* listener) = 0;
};

class PushNotificationListenerProxy : public IPushNotificationListenerProxy
{
public:
    void OnDeviceIdRegistered(const char* deviceId) override
    {
        mListeners.Dispatch([&](IPushNotificationSystemCallback& l) { l.OnDeviceIdRegistered(deviceId); });
    }
    void OnPushNotificationReceived(const SPushNotification& notification) override
    {
        mListeners.Dispatch([&](IPushNotificationSystemCallback& l) { l.OnPushNotificationReceived(notification); });
    }
    void AddListener(IPushNotificationSystemCallback* listener) override { mListeners.Add(listener); }
    void RemoveListener(IPushNotificationSystemCallback* listener) override { mListeners.Remove(listener); }

private:
    CListenerList<IPushNotificationSystemCallback> mListeners;
};

// The A/B test manager's end of a synchronisation.
class IAbTestManagerListenerProxy : public Morvane::IAbTestManagerListener
{
public:
    virtual void AddListener(Morvane::IAbTestManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::IAbTestManagerListener* listener) = 0;
};

class AbTestManagerListenerProxy : public IAbTestManagerListenerProxy
{
public:
    void OnSyncComplete() override
    {
        mListeners.Dispatch([](Morvane::IAbTestManagerListener& l) { l.OnSyncComplete(); });
    }
    void AddListener(Morvane::IAbTestManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IAbTestManagerListener* listener) override { mListeners.Remove(listener); }

private:
    CListenerList<Morvane::IAbTestManagerListener> mListeners;
};
} // namespace BrantisBackend::ListenerProxy
