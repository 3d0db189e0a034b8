#pragma once

#include "BrantisBackend/ListenerProxy/ListenerList.h"
#include "core/CString.h"
#include "morvane/CApplicationSettings.h"

namespace BrantisBackend::Provider
{
// String settings the backend sends, each with a default given by the reader.
class IServerSettingsProvider
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnServerSettingsRefreshed(bool success) = 0;
    };

    virtual void Refresh() = 0;
    virtual bool IsRefreshed() const = 0;
    // out := the server's value of key when refreshed and not empty, else defaultValue.
    virtual void GetValue(const char* key, const char* defaultValue, CString& out) const = 0;
    virtual void AddListener(IListener* listener) = 0;
    virtual void RemoveListener(IListener* listener) = 0;
    virtual ~IServerSettingsProvider() = default;
};

// Over the backend client's application settings: refreshed once they hold settings; a refresh
// that fails keeps what was held before.
class ServerSettingsProvider : public IServerSettingsProvider, public Morvane::IApplicationSettingsListener
{
public:
    enum EState : int
    {
        NotRefreshed = 0,
        Refreshing = 1,
        Refreshed = 2,
    };

    explicit ServerSettingsProvider(Morvane::IApplicationSettings& settings);
    ~ServerSettingsProvider() override;
    ServerSettingsProvider(const ServerSettingsProvider&) = delete;
    ServerSettingsProvider& operator=(const ServerSettingsProvider&) = delete;

    void Refresh() override;
    bool IsRefreshed() const override;
    void GetValue(const char* key, const char* defaultValue, CString& out) const override;
    void AddListener(IListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IListener* listener) override { mListeners.Remove(listener); }

    void OnApplicationSettingsUpdated() override;
    void OnRequestApplicationSettingsFailed() override;

    int GetState() const { return mState; }

private:
    Morvane::IApplicationSettings& mSettings;
    int mState;
    ListenerProxy::CListenerList<IListener> mListeners;
};
} // namespace BrantisBackend::Provider
