/*
 * Settles the install id when constructed and reports the events of an app's life to the app
 * service: install, start, device data, links and focus. Initialize has to run before the reports,
 * since each sends mCurrentInstallId; the constructor sees to that. OnAppStart asks for the
 * advertising identifiers and clears mDeviceInfoSent, and Update, called repeatedly, sends the
 * device data once they have arrived. The service, the store, the device and the other helpers
 * passed as pointers may be null, and the step that needs them is then skipped or sends a fallback
 * value.
 */
#include "morvane/CVelkAppStartupManager.h"

#include "core/CAdIdentifiersProvider.h"
#include "core/IDevice.h"
#include "morvane/CCoreUserId.h"
#include "morvane/TimeProvider.h"

#include <algorithm>
#include <cstdio>

namespace Morvane
{
namespace
{
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

CVelkAppStartupManager::CVelkAppStartupManager(SVelkAppDeviceData& deviceData, AppApi* appApi, const SRpcData& rpc,
                                               ISignInSourceProvider* signInSource,
                                               ICoreUserIdProvider* coreUserId, CInstallIdStore* store,
                                               ITimeProvider& time, ICrashInfoSender* crashSender,
                                               AdIdentifiers::IAdIdentifiersProvider* adIdentifiers,
                                               IInstallAttributionPinger* pinger, const char* engineVersion)
    : mDeviceData(deviceData), mAppApi(appApi), mRpc(rpc), mSignInSource(signInSource), mCoreUserId(coreUserId),
      mStore(store), mTime(time), mCrashSender(crashSender), mPinger(pinger), mAdIdentifiers(adIdentifiers),
      mEngineVersion(OrEmpty(engineVersion))
{
    Initialize();
}

// Without a provider the reports still go out, marked with an unknown source.
SignInSource CVelkAppStartupManager::CurrentSignInSource() const
{
    return mSignInSource != nullptr ? mSignInSource->GetSignInSource() : SignInSource_Unknown;
}

CCoreUserId CVelkAppStartupManager::CurrentCoreUserId() const
{
    return mCoreUserId != nullptr ? mCoreUserId->GetCoreUserId() : 0;
}

// Works in a fixed order: read the stored ids, let CMoid update them from the device, select the
// current and the previous one by kind, then save. Saving last means the next start finds the ids
// this run uses.
void CVelkAppStartupManager::Initialize()
{
    mCurrentInstallId = CString();
    mPreviousInstallId = CString();
    mInstallIdData.mInstallId = CString();
    mInstallIdData.mVendorInstallId = CString();
    const bool loaded = mStore != nullptr && mStore->Load();
    if (loaded)
    {
        mInstallIdData.mInstallId = mStore->GetStoredInstallId();
        mInstallIdData.mVendorInstallId = mStore->GetVendorInstallId();
        mPreviousInstallId = mStore->GetPreviousInstallId();
    }
    // Nothing could be loaded from the store, or there is none, so this counts as a new install
    // and OnAppStart reports it.
    mNewInstall = !loaded;
    // Without a device the stored ids are used as they were loaded.
    if (mDeviceData.mDevice != nullptr)
        CMoid::UpdateInstallIds(mDeviceData.mPlatform, *mDeviceData.mDevice, mInstallIdData);
    mCurrentInstallId = CMoid::SelectInstallId(mInstallIdData, mInstallIdData.mKind);
    // Replaces the previous id from the store; without a previous kind the stored one stays.
    if (mInstallIdData.mHasPrevious)
        mPreviousInstallId = CMoid::SelectInstallId(mInstallIdData, mInstallIdData.mPreviousKind);
    if (mStore != nullptr)
        mStore->UpdateAndSave(mInstallIdData.mInstallId.mText, mInstallIdData.mVendorInstallId.mText,
                              mCurrentInstallId.mText, mPreviousInstallId.mText);
}

// Reports in order: a new install, then a changed install id, then the start itself, and last a
// crash report if there is one. The time is read once, so the install and the start carry the same
// timestamp.
void CVelkAppStartupManager::OnAppStart(const char* referrer, const CVector<CAppModuleVersion>& modules)
{
    IDevice* device = mDeviceData.mDevice;
    const long long now = mTime.GetSecsSince1970();
    if (mNewInstall && mAppApi != nullptr)
    {
        char screen[32];
        // The larger side comes first, so the text does not depend on how the device is held: 1080
        // by 1920 and 1920 by 1080 both give 1920x1080.
        std::snprintf(screen, sizeof(screen), "%dx%d",
                      std::max(mDeviceData.mScreenWidth, mDeviceData.mScreenHeight),
                      std::min(mDeviceData.mScreenWidth, mDeviceData.mScreenHeight));
        mAppApi->newAppInstall2(mRpc, CurrentSignInSource(), mCurrentInstallId.mText, now, OrEmpty(referrer),
                                device != nullptr ? device->GetManufacturer() : nullptr,
                                device != nullptr ? device->GetModel() : nullptr,
                                device != nullptr ? device->GetOSVersion() : nullptr, screen);
    }
    // Asked for here, but the result is picked up in Update once the request state is done.
    if (mAdIdentifiers != nullptr)
        mAdIdentifiers->RequestAdIdentifiers();
    // Tells the service both ids, so that the old and the new one can be linked. A null text means
    // there is no previous id.
    if (mPreviousInstallId.mText != nullptr && mAppApi != nullptr)
        mAppApi->trackAppChangedInstallId(mRpc, CurrentSignInSource(), mCurrentInstallId.mText,
                                          mPreviousInstallId.mText);

    SAppStart6Data ids;
    ids.mMacInstallId = "";
    ids.mVendorInstallId = "";
    // For other kinds the two ids go out as empty strings, not as null.
    if (mInstallIdData.mKind == 1 || mInstallIdData.mKind == 2)
    {
        ids.mMacInstallId = OrEmpty(mInstallIdData.mInstallId.mText);
        ids.mVendorInstallId = OrEmpty(mInstallIdData.mVendorInstallId.mText);
    }
    AppClientModuleVersionsDto versions;
    // The two fixed entries come first and the caller's modules follow in their order, so two
    // modules make a list of four.
    versions.mModules.PushBack(AppClientModuleVersionDto{CString("Zelvane"), mEngineVersion});
    versions.mModules.PushBack(AppClientModuleVersionDto{CString("Morvane-api"), CString("0.300.6")});
    for (int i = 0; i < modules.GetSize(); ++i)
        versions.mModules.PushBack(AppClientModuleVersionDto{modules[i].mName, modules[i].mVersion});
    if (mAppApi != nullptr)
        mAppApi->trackAppStart10(mRpc, CurrentSignInSource(), CurrentCoreUserId(), mCurrentInstallId.mText,
                                 ids.mMacInstallId.mText, ids.mVendorInstallId.mText, now,
                                 device != nullptr ? device->GetOSVersion() : nullptr,
                                 mDeviceData.mBuildString.mText, OrEmpty(referrer), versions,
                                 device != nullptr ? device->GetNetworkOperator() : nullptr);
    if (mCrashSender != nullptr)
        mCrashSender->SendCrashReportIfAvailable();
    // A second OnAppStart in the same run reports a start but not another install, and clearing
    // mDeviceInfoSent makes Update send the device data again.
    mNewInstall = false;
    mDeviceInfoSent = false;
}

// Polls for the identifiers, so it has to be called regularly after OnAppStart. The flag keeps it
// to one sending per start.
void CVelkAppStartupManager::Update()
{
    if (!mDeviceInfoSent && mAdIdentifiers != nullptr &&
        mAdIdentifiers->GetAdRequestState() == AdIdentifiers::IAdIdentifiersProvider::REQUEST_STATE_DONE)
    {
        SendDeviceInfo();
        mDeviceInfoSent = true;
    }
}

// Uses mAdIdentifiers without a check of its own; Update calls it only when that is set and its
// request is done.
void CVelkAppStartupManager::SendDeviceInfo()
{
    const AdIdentifiers::SAdIdentifiers& identifiers = mAdIdentifiers->GetAdIdentifiers();
    // Before the check for mAppApi, so the pinger is notified even when there is no app service.
    if (mPinger != nullptr)
        mPinger->NotifyInstallAndFirstStart(identifiers);
    if (mAppApi == nullptr)
        return;
    IDevice* device = mDeviceData.mDevice;
    // Turns both a missing device and a missing property into an empty string, so the names asked
    // for below need no check of their own.
    const auto property = [device](const char* name)
    { return OrEmpty(device != nullptr ? device->GetAdditionalDeviceProperty(name) : nullptr); };
    // The device gives one density for both directions.
    const double dpi = device != nullptr ? static_cast<double>(device->GetDpi()) : 0.0;
    // The tracking flag goes out inverted, as text: tracking enabled is sent as "false". Without a
    // device, manufacturer, model and OS version are passed as null, while the other device texts
    // become empty strings.
    mAppApi->trackAppDeviceInfo2(
        mRpc, CurrentSignInSource(), CurrentCoreUserId(), mCurrentInstallId.mText, mTime.GetSecsSince1970(),
        OrEmpty(device != nullptr ? device->GetMacAddressAsString() : nullptr),
        OrEmpty(identifiers.mAdvertisingId.mText), identifiers.mTrackingEnabled ? "false" : "true",
        OrEmpty(device != nullptr ? device->GetDeviceId() : nullptr), property("android.os.Build.ID"),
        property("android.os.Build.BOOTLOADER"), property("android.os.Build.FINGERPRINT"),
        device != nullptr ? device->GetManufacturer() : nullptr,
        device != nullptr ? device->GetModel() : nullptr,
        device != nullptr ? device->GetOSVersion() : nullptr,
        OrEmpty(device != nullptr ? device->GetCpuInfo() : nullptr), mDeviceData.mScreenWidth,
        mDeviceData.mScreenHeight, dpi, dpi);
}

void CVelkAppStartupManager::OnAppInvokeWithUrl(const char* url)
{
    // A start without a link comes with a null or empty url and is not reported.
    if (url == nullptr || url[0] == '\0' || mAppApi == nullptr)
        return;
    mAppApi->trackAppInvoke(mRpc, CurrentSignInSource(), CurrentCoreUserId(), mCurrentInstallId.mText,
                            mTime.GetSecsSince1970(), url);
}

// Reads user and time at each call, so a user who signed in after the start is already included.
void CVelkAppStartupManager::OnAppGotFocus()
{
    if (mAppApi != nullptr)
        mAppApi->trackAppGotFocus(mRpc, CurrentSignInSource(), CurrentCoreUserId(), mCurrentInstallId.mText,
                                  mTime.GetSecsSince1970());
}
} // namespace Morvane
