/*
 * Fetches the application's named settings from the backend and answers lookups from memory. A
 * successful reply replaces the whole table, notes the time and tells the listeners; a failed one
 * keeps the old values and tells them of the failure. Lookups give null until the first success.
 */
#include "morvane/CApplicationSettings.h"

#include "core/CStringId.h"
#include "core/ZvStdLib.h"

#include <algorithm>

namespace Morvane
{
CApplicationSettings::CApplicationSettings(const SRpcData& rpc, const SApiInitData& init, ITimeProvider& timeProvider)
    : mRpc(rpc), mTimeProvider(timeProvider), mApi(init)
{
}

void CApplicationSettings::AddListener(IApplicationSettingsListener* listener)
{
    mListeners.push_back(listener);
}

void CApplicationSettings::RemoveListener(IApplicationSettingsListener* listener)
{
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it != mListeners.end())
    {
        mListeners.erase(it);
    }
}

void CApplicationSettings::RequestApplicationSettings()
{
    mApi.getSettings(mRpc, *this);
}

// Counts from the last successful reply, as a failure does not touch mFetchTime: fetched at 1000
// and asked at 1060 gives 60.
long long CApplicationSettings::SettingsAgeSeconds() const
{
    return mTimeProvider.GetSecsSince1970() - mFetchTime;
}

// The hash only picks the bucket; the full name decides, since two names can share a hash. The
// returned text belongs to the table and is gone after the next successful reply, so copy it to
// keep it.
const char* CApplicationSettings::GetApplicationSetting(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto bucket = mSettings.find(CStringId(name).GetId());
    if (bucket == mSettings.end())
    {
        return nullptr;
    }
    for (const SSetting& setting : bucket->second)
    {
        if (zvStrCmp(setting.mName.mText, name) == 0)
        {
            return setting.mValue.mText;
        }
    }
    return nullptr;
}

template <typename F> void CApplicationSettings::Notify(F call)
{
    // Everybody registered when the notification starts hears it once, also when a listener
    // removes itself (or adds another) from inside its callback.
    const std::vector<IApplicationSettingsListener*> listeners = mListeners;
    for (IApplicationSettingsListener* listener : listeners)
    {
        call(*listener);
    }
}

void CApplicationSettings::onGetSettingsSuccess(int, const CVector<ApplicationSettingDto>& settings)
{
    // Cleared first, so a setting the backend no longer sends disappears.
    mSettings.clear();
    for (const ApplicationSettingDto& dto : settings)
    {
        std::vector<SSetting>& bucket = mSettings[CStringId(dto.GetName()).GetId()];
        const auto same = std::find_if(bucket.begin(), bucket.end(),
                                       [&](const SSetting& s) { return zvStrCmp(s.mName.mText, dto.GetName()) == 0; });
        if (same != bucket.end())
        {
            same->mValue = dto.GetValue(); // a later entry of the same name wins
        }
        else
        {
            bucket.push_back(SSetting{CString(dto.GetName()), CString(dto.GetValue())});
        }
    }
    mFetchTime = mTimeProvider.GetSecsSince1970();
    Notify([](IApplicationSettingsListener& l) { l.OnApplicationSettingsUpdated(); });
}

void CApplicationSettings::onGetSettingsFailed(int, const SRpcError&)
{
    Notify([](IApplicationSettingsListener& l) { l.OnRequestApplicationSettingsFailed(); });
}
} // namespace Morvane
