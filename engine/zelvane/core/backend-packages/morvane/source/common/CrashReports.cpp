#include "morvane/CrashReports.h"

#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Morvane
{
const char* const kCrashReportFileName = "crashreport.txt";

namespace
{
enum ESection
{
    ESection_None,
    ESection_OsVersion,
    ESection_GameVersion,
    ESection_Timestamp,
    ESection_Other,
    ESection_Backtrace,
    ESection_Skipped
};

ESection SectionOfHeader(const char* line)
{
    static const struct
    {
        const char* header;
        ESection section;
    } kHeaders[] = {
        {"[osVersion]\n", ESection_OsVersion},
        {"[gameVersion]\n", ESection_GameVersion},
        {"[timestamp]\n", ESection_Timestamp},
        {"[other]\n", ESection_Other},
        {"[backtrace]\n", ESection_Backtrace},
        {"[stackPointerGuess]\n", ESection_Skipped},
        {"[signalMarkerGuess]\n", ESection_Skipped},
        {"[appUpdateMarkerGuess]\n", ESection_Skipped},
        {"[zvVersion]\n", ESection_Skipped},
        {"[framePointerGuess]\n", ESection_Skipped},
        {"[signalStackGuess]\n", ESection_Skipped},
        {"[signalStackGuessFullRange]\n", ESection_Skipped},
    };
    for (const auto& entry : kHeaders)
    {
        if (std::strcmp(line, entry.header) == 0)
            return entry.section;
    }
    return ESection_None;
}

std::string ReportPath(IFileSystem* fileSystem)
{
    const char* home = fileSystem != nullptr ? fileSystem->GetNonSyncedHomeDirectory() : nullptr;
    return std::string(home != nullptr ? home : "") + kCrashReportFileName;
}

void DropOneLineFeed(std::string& text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
}
} // namespace

bool GetCrashInfo(SCrashInfo& info, IFileSystem* fileSystem)
{
    if (fileSystem == nullptr)
        return false;
    FILE* file = std::fopen(ReportPath(fileSystem).c_str(), "rb");
    if (file == nullptr)
        return false;

    std::string fields[ESection_Skipped + 1];
    ESection current = ESection_None;
    std::string collected;
    char piece[256];
    while (std::fgets(piece, sizeof(piece), file) != nullptr)
    {
        const ESection header = SectionOfHeader(piece);
        if (header != ESection_None)
        {
            fields[current] = collected;
            collected.clear();
            current = header;
        }
        else if (current != ESection_None)
        {
            collected += piece;
        }
    }
    fields[current] = collected;
    const long fileSize = std::ftell(file);
    std::fclose(file);

    std::string& gameVersion = fields[ESection_GameVersion];
    std::string& osVersion = fields[ESection_OsVersion];
    std::string& other = fields[ESection_Other];
    DropOneLineFeed(gameVersion);
    DropOneLineFeed(osVersion);
    if (osVersion.empty() && gameVersion.empty() && other.empty())
    {
        char text[256];
        std::snprintf(text, sizeof(text), "Crash report missing info. Potentially corrupted. File size = %ld",
                      fileSize);
        other = text;
    }
    info.mGameVersion = gameVersion.c_str();
    info.mOsVersion = osVersion.c_str();
    info.mBacktrace = fields[ESection_Backtrace].c_str();
    info.mOther = other.c_str();
    // strtoll skips leading blanks and stops at the first character that is not a digit; a text
    // with no digits gives 0.
    info.mTimestamp = std::strtoll(fields[ESection_Timestamp].c_str(), nullptr, 10);
    return true;
}

void RemoveCrashInfo(IFileSystem* fileSystem)
{
    if (fileSystem != nullptr)
        std::remove(ReportPath(fileSystem).c_str());
}

AppClientHealthTracking::AppClientHealthTracking(const SApiInitData& init)
    : mInit(init), mTrackCrashReportListener(new AppClientHealthTrackingTrackCrashReportJsonResponseListener())
{
}

AppClientHealthTracking::~AppClientHealthTracking()
{
    Api::Forget(mInit, mTrackCrashReportListener);
}

int AppClientHealthTracking::trackCrashReport(const SRpcData& rpc, int signInSource, long long coreUserId,
                                              long long timestamp, const char* installId, const char* model,
                                              const char* clientVersion, const char* osVersion,
                                              const char* errorMessage, const char* stackTrace,
                                              IAppClientHealthTrackingTrackCrashReportResponseListener* listener)
{
    return trackCrashReport(rpc, signInSource, coreUserId, timestamp, installId, model, clientVersion, osVersion,
                            errorMessage, stackTrace, ITrackingLog::EPriority_0, listener);
}

int AppClientHealthTracking::trackCrashReport(const SRpcData& rpc, int signInSource, long long coreUserId,
                                              long long timestamp, const char* installId, const char* model,
                                              const char* clientVersion, const char* osVersion,
                                              const char* errorMessage, const char* stackTrace,
                                              ITrackingLog::EPriority priority,
                                              IAppClientHealthTrackingTrackCrashReportResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource",  "coreUserId", "timestamp",    "installId",  "model",
                                         "clientVersion", "osVersion",  "errorMessage", "stackTrace"};
    if (listener != nullptr)
        mTrackCrashReportListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppClientHealthTracking.trackCrashReport", kNames, priority,
                     listener != nullptr ? mTrackCrashReportListener : nullptr, signInSource, coreUserId, timestamp,
                     installId, model, clientVersion, osVersion, errorMessage, stackTrace);
}

CCrashInfoSender::CCrashInfoSender(const SRpcData& rpc, const SVelkAppDeviceData& deviceData,
                                   ISignInSourceProvider& signInSourceProvider,
                                   ICoreUserIdProvider& coreUserIdProvider, IInstallIdProvider& installIdProvider,
                                   AppClientHealthTracking& api, IFileSystem& fileSystem)
    : mRpc(rpc), mDeviceData(deviceData), mSignInSourceProvider(signInSourceProvider),
      mCoreUserIdProvider(coreUserIdProvider), mInstallIdProvider(installIdProvider), mApi(api),
      mFileSystem(fileSystem)
{
}

void CCrashInfoSender::SendCrashReportIfAvailable()
{
    SCrashInfo info;
    if (!GetCrashInfo(info, &mFileSystem))
        return;
    const char* model = mDeviceData.mDevice != nullptr ? mDeviceData.mDevice->GetModel() : "";
    mApi.trackCrashReport(mRpc, mSignInSourceProvider.GetSignInSource(), mCoreUserIdProvider.GetCoreUserId(),
                          info.mTimestamp, mInstallIdProvider.GetInstallId(), model, info.mGameVersion.GetText(),
                          info.mOsVersion.GetText(), info.mOther.GetText(), info.mBacktrace.GetText(), this);
}

void CCrashInfoSender::onTrackCrashReportSuccess(int)
{
    RemoveCrashInfo(&mFileSystem);
}

void CCrashInfoSender::onTrackCrashReportFailed(int, const SRpcError&)
{
}
} // namespace Morvane
