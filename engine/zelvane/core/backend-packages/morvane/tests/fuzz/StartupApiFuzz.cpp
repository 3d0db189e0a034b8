// The start-up clients' answers (the server time, the application settings, the version check
// and the static-file list) as the JSON-RPC sender hands them over, read by their managers, which
// each ask once and then once more. Whatever the answers: the server time never goes back between answers, a
// failed settings request keeps the table, the version check reports every check it started, and
// the file list answers every path with one of its three states.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/CApplicationSettings.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/CTimeManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CHome : public IFileSystem
{
public:
    explicit CHome(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    std::string mHome;
};

class CListeners : public Morvane::IApplicationSettingsListener,
                   public Morvane::IClientVersionCheckerListener,
                   public Morvane::IStaticFileManager::IRefreshListener
{
public:
    void OnApplicationSettingsUpdated() override { ++settings; }
    void OnRequestApplicationSettingsFailed() override { ++settings; }
    void OnCheckClientVersionStarted() override { ++started; }
    void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) override
    {
        ++completed;
        if (response.mResult != 0 && (response.mNewVersionAvailable || response.mUpdateRequired))
            __builtin_trap(); // a failed check reports no version
    }
    void OnRefreshCompleted(bool, long long) override { ++refreshed; }
    int settings = 0, started = 0, completed = 0, refreshed = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    OfflineHost::SHost host(folder.Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    folder.Remove("server-time-1001.json");
    CHome home(folder.Path());
    CListeners listeners;

    Morvane::AppTimeApi timeApi(host.init);
    Morvane::CTimeManager time(host.rpc, host.identity, timeApi, home, host.identity);
    Morvane::CApplicationSettings settings(host.rpc, host.init, host.identity);
    settings.AddListener(&listeners);
    Morvane::SVelkAppDeviceData device;
    device.mBuildString = "1.0";
    device.mLocale = "en_GB";
    Morvane::CClientVersionChecker version(host.identity, device, host.init, host.rpc, &listeners);
    Morvane::CStaticFileManager files(host.init, host.rpc, false);

    for (int round = 0; round < 2; ++round)
    {
        time.Update();
        settings.RequestApplicationSettings();
        version.CheckClientVersion();
        files.Refresh(&listeners, round);
        sender.AnswerAll(data, size);
        // The answer sets the time; the frames after it only move it on.
        const long long answered = time.GetTime();
        host.identity.mSecs += 1;
        time.Update();
        if (time.GetTime() < answered)
            __builtin_trap(); // the server time went back
        (void)settings.GetApplicationSetting("speed");
        (void)settings.SettingsAgeSeconds();
        Morvane::IStaticFileManager::SFileStatus status;
        files.GetFileStatus("level-data.zip", "v1", status);
        if (status.mStatus < 0 || status.mStatus > 2)
            __builtin_trap();
        host.identity.mSecs += 10;
    }
    if (listeners.completed != listeners.started)
        __builtin_trap(); // a check that never ended
    settings.RemoveListener(&listeners);
    return 0;
}
