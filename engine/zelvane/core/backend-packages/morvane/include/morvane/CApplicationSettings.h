#pragma once

#include "morvane/ApplicationSettingsApi.h"
#include "morvane/TimeProvider.h"

#include <unordered_map>
#include <vector>

namespace Morvane
{
class IApplicationSettingsListener
{
public:
    virtual ~IApplicationSettingsListener() = default;
    virtual void OnApplicationSettingsUpdated() = 0;
    virtual void OnRequestApplicationSettingsFailed() = 0;
};

class IApplicationSettings
{
public:
    virtual ~IApplicationSettings() = default;
    virtual void AddListener(IApplicationSettingsListener* listener) = 0;
    virtual void RemoveListener(IApplicationSettingsListener* listener) = 0;
    virtual void RequestApplicationSettings() = 0;
    virtual bool HasApplicationSettings() const = 0;
    virtual long long SettingsAgeSeconds() const = 0;
    // The value of the setting, or null.
    virtual const char* GetApplicationSetting(const char* name) const = 0;
};

// The backend's named settings: the whole list is fetched on request and replaces the table.
// Lookups go by the name's id and compare the whole name, so two names with one id stay apart.
class CApplicationSettings : public IApplicationSettings, public IApplicationSettingsApiGetSettingsResponseListener
{
public:
    CApplicationSettings(const SRpcData& rpc, const SApiInitData& init, ITimeProvider& timeProvider);

    void AddListener(IApplicationSettingsListener* listener) override;
    void RemoveListener(IApplicationSettingsListener* listener) override;
    void RequestApplicationSettings() override;
    bool HasApplicationSettings() const override { return mFetchTime != 0; }
    long long SettingsAgeSeconds() const override;
    const char* GetApplicationSetting(const char* name) const override;

    void onGetSettingsSuccess(int requestId, const CVector<ApplicationSettingDto>& settings) override;
    void onGetSettingsFailed(int requestId, const SRpcError& error) override;

private:
    struct SSetting
    {
        CString mName;
        CString mValue;
    };

    template <typename F> void Notify(F call);

    const SRpcData& mRpc;
    ITimeProvider& mTimeProvider;
    ApplicationSettingsApi mApi;
    long long mFetchTime = 0;
    std::unordered_map<unsigned int, std::vector<SSetting>> mSettings; // by name id
    std::vector<IApplicationSettingsListener*> mListeners;
};
} // namespace Morvane
