/*
 * Supplies values that backend calls depend on: server settings, CDN host names and a transaction
 * id. The settings and host providers fetch asynchronously, track whether a refresh is running and
 * tell their listeners how it ended. The transaction id is built on first use and then kept.
 */
#include "BrantisBackend/Provider/CDNHostsProvider.h"
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "BrantisBackend/Provider/TransactionIdProvider.h"

#include <cstdio>

namespace BrantisBackend::Provider
{
ServerSettingsProvider::ServerSettingsProvider(Morvane::IApplicationSettings& settings)
    : mSettings(settings), mState(settings.HasApplicationSettings() ? Refreshed : NotRefreshed)
{
}

// This object is registered with the settings only while a refresh runs, so only then is there
// something to remove.
ServerSettingsProvider::~ServerSettingsProvider()
{
    if (mState == Refreshing)
    {
        mSettings.RemoveListener(this);
    }
}

void ServerSettingsProvider::Refresh()
{
    if (mState == Refreshing)
    {
        return;
    }
    // State and registration come before the request, because both callbacks ignore an answer that
    // arrives in any other state.
    mState = Refreshing;
    mSettings.AddListener(this);
    mSettings.RequestApplicationSettings();
}

bool ServerSettingsProvider::IsRefreshed() const
{
    return mState == Refreshed && mSettings.HasApplicationSettings();
}

// The default is written first and stays for a null key, an absent or empty setting, and during a
// refresh, even if older settings exist.
void ServerSettingsProvider::GetValue(const char* key, const char* defaultValue, CString& out) const
{
    out = defaultValue;
    if (mState != Refreshed || key == nullptr)
    {
        return;
    }
    const char* value = mSettings.GetApplicationSetting(key);
    if (value != nullptr && value[0] != '\0')
    {
        out = value;
    }
}

void ServerSettingsProvider::OnApplicationSettingsUpdated()
{
    if (mState != Refreshing)
    {
        return;
    }
    // Set before the dispatch, so that listeners can already read the new values with GetValue.
    mState = Refreshed;
    mListeners.Dispatch([](IListener& listener) { listener.OnServerSettingsRefreshed(true); });
    mSettings.RemoveListener(this);
}

void ServerSettingsProvider::OnRequestApplicationSettingsFailed()
{
    if (mState != Refreshing)
    {
        return;
    }
    // A failed refresh falls back to settings that were there before, if any; the listeners are
    // still told false.
    mState = mSettings.HasApplicationSettings() ? Refreshed : NotRefreshed;
    mListeners.Dispatch([](IListener& listener) { listener.OnServerSettingsRefreshed(false); });
    mSettings.RemoveListener(this);
}

// A wrapper passed in stays the caller's; one created here is deleted in the destructor.
CDNHostsProvider::CDNHostsProvider(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                   ApiWrapper::IAppCDNResourceApiWrapper* wrapper)
    : mOwnsWrapper(wrapper == nullptr),
      mWrapper(wrapper != nullptr ? wrapper : new ApiWrapper::AppCDNResourceApiWrapper(rpc, init))
{
}

CDNHostsProvider::~CDNHostsProvider()
{
    if (mOwnsWrapper)
    {
        delete mWrapper;
    }
}

void CDNHostsProvider::Refresh(IRefreshListener* listener, long long cookie)
{
    if (listener == nullptr)
    {
        return;
    }
    for (int i = 0; i < mPending.GetSize(); ++i)
    {
        if (mPending[i].listener == listener && mPending[i].cookie == cookie)
        {
            // The same listener with the same cookie is already waiting, so this repeat is
            // answered with false at once. A different cookie counts as a separate request.
            listener->OnRefreshCompleted(false, cookie);
            return;
        }
    }
    mPending.PushBack(SPending{listener, cookie});
    // Only the first waiting caller starts the two requests; later ones join and share their
    // outcome.
    if (!InFlight())
    {
        mPlainRequestId = mWrapper->GetCdnHostnames(false, *this);
        mSecureRequestId = mWrapper->GetCdnHostnames(true, *this);
    }
}

// Success needs both answers. With plain id 7 and secure id 8, answer 8 stores its hosts and
// clears that id, and only answer 7 then completes the refresh.
void CDNHostsProvider::onGetCdnHostnamesSuccess(int requestId, const CVector<CString>& hosts)
{
    if (!InFlight())
    {
        return;
    }
    if (requestId == mPlainRequestId)
    {
        mPlainHosts = hosts;
        mPlainRequestId = -1;
    }
    else if (requestId == mSecureRequestId)
    {
        mSecureHosts = hosts;
        mSecureRequestId = -1;
    }
    if (!InFlight())
    {
        Complete(true);
    }
}

void CDNHostsProvider::onGetCdnHostnamesFailed(int, const Morvane::SRpcError&)
{
    if (!InFlight())
    {
        return;
    }
    // One failure ends both requests; clearing both ids makes a late answer to the other one be
    // ignored. Hosts already received are kept.
    mPlainRequestId = -1;
    mSecureRequestId = -1;
    Complete(false);
}

void CDNHostsProvider::Complete(bool success)
{
    // The list is taken first, so that a listener that refreshes again from its answer starts a new
    // fetch and is served by it.
    const CVector<SPending> waiting = mPending;
    mPending = CVector<SPending>();
    for (int i = 0; i < waiting.GetSize(); ++i)
    {
        waiting[i].listener->OnRefreshCompleted(success, waiting[i].cookie);
    }
}

// Install id followed by the seconds at first use: "abc" at 1700000000 gives "abc1700000000".
// Later calls return the same text, and anything beyond 255 characters is cut.
const char* TransactionIdProvider::GetTransactionId()
{
    if (mId.mText == nullptr)
    {
        const char* installId = mInstallIds.GetInstallId();
        char buffer[256];
        std::snprintf(buffer, sizeof(buffer), "%s%lld", installId != nullptr ? installId : "",
                      mTime.GetSecsSince1970());
        mId = buffer;
    }
    return mId.mText;
}
} // namespace BrantisBackend::Provider
