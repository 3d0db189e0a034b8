#pragma once

// The level-data provider's three helpers: its state file, the question whether the CDN holds a
// newer archive, and the reports of the outcome.

#include "BrantisBackend/Provider/CDNHostsProvider.h"
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "core/CString.h"
#include "morvane/AppApi.h"
#include "morvane/CCDNContentProvider.h"
#include "morvane/ClientInfo.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"

namespace BrantisBackend::Provider::LevelData
{
class ILevelDataProviderPersistentState
{
public:
    virtual ~ILevelDataProviderPersistentState() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual const char* GetDownloadedFilename() const = 0;
    virtual int GetDownloadedFileVersion() const = 0;
    virtual const char* GetDownloadedRemotePath() const = 0;
    virtual bool GetRemoteRefreshEnabled() const = 0;
    virtual void SetDownloadedFilename(const char* name) = 0;
    virtual void SetDownloadedFileVersion(int version) = 0;
    virtual void SetDownloadedRemotePath(const char* path) = 0;
    virtual void SetRemoteRefreshEnabled(bool enabled) = 0;
};

// "OBS-level-data-provider-state.dat" under core user id 0. The setters change memory only; Save
// writes the whole file. Files of versions 1 to 3 are read (version 1 had no remote path); a file
// that is no JSON object is set aside as ".damaged" and the defaults hold.
class LevelDataProviderPersistentState : public ILevelDataProviderPersistentState
{
public:
    static constexpr const char* kStateFilename = "OBS-level-data-provider-state.dat";
    static constexpr int kStateVersion = 3;

    explicit LevelDataProviderPersistentState(const Morvane::IPersistenceManager& persistence)
        : mPersistence(persistence)
    {
    }

    void Load() override;
    void Save() override;
    const char* GetDownloadedFilename() const override { return Text(mDownloadedFilename); }
    int GetDownloadedFileVersion() const override { return mDownloadedFileVersion; }
    const char* GetDownloadedRemotePath() const override { return Text(mDownloadedRemotePath); }
    bool GetRemoteRefreshEnabled() const override { return mRemoteRefreshEnabled; }
    void SetDownloadedFilename(const char* name) override
    {
        mDownloadedFilename = name != nullptr ? name : "";
    }
    void SetDownloadedFileVersion(int version) override { mDownloadedFileVersion = version; }
    void SetDownloadedRemotePath(const char* path) override
    {
        mDownloadedRemotePath = path != nullptr ? path : "";
    }
    void SetRemoteRefreshEnabled(bool enabled) override { mRemoteRefreshEnabled = enabled; }

private:
    static const char* Text(const CString& text) { return text.mText != nullptr ? text.mText : ""; }

    const Morvane::IPersistenceManager& mPersistence;
    CString mDownloadedFilename{""};
    int mDownloadedFileVersion = 0;
    CString mDownloadedRemotePath{""};
    bool mRemoteRefreshEnabled = true;
};

class ILevelDataProviderRemoteContent
{
public:
    struct SContent
    {
        CString mFilename{""};
        int mVersion = 0;
        CString mRemotePath{""};
    };

    virtual ~ILevelDataProviderRemoteContent() = default;
    // Whether the CDN holds an archive other than current; out then names its local file and version.
    virtual bool NewAvailable(const SContent& current, SContent& out) = 0;
};

// Asks the CDN content provider for the archive of the levels version the server settings name
// (or, before they are refreshed, of the remote path stored with the current archive), and
// refreshes the settings and the CDN contents at most once per interval. The CDN endpoint is the
// first secure host over TLS; a plain host is used only when the configuration is not secure.
class LevelDataProviderRemoteContent : public ILevelDataProviderRemoteContent,
                                       public ICDNHostsProvider::IRefreshListener
{
public:
    static constexpr const char* kLevelsVersionServerSettingKey = "levelsCurrentVersion";
    static constexpr int kSecurePort = 443;
    static constexpr int kPlainPort = 80;

    // remotePathFormat must hold exactly one "%s" and no other conversion, else nothing is ever
    // downloaded. port 0 takes the standard port of the scheme. A null time provider is the device
    // clock.
    LevelDataProviderRemoteContent(IServerSettingsProvider& settings, ICDNHostsProvider& cdnHosts,
                                   Morvane::ICDNContentProvider& cdnContent,
                                   const Morvane::ITimeProvider* time, const char* defaultLevelsVersion,
                                   const char* remotePathFormat, int refreshIntervalSeconds, bool secure,
                                   int port = 0);

    bool NewAvailable(const SContent& current, SContent& out) override;
    void OnRefreshCompleted(bool success, long long cookie) override;

    bool IsRemotePathFormatValid() const { return mFormatValid; }
    // Whether remotePathFormat holds exactly one "%s" and otherwise only "%%".
    static bool IsValidRemotePathFormat(const char* format);

private:
    IServerSettingsProvider& mSettings;
    ICDNHostsProvider& mCdnHosts;
    Morvane::ICDNContentProvider& mCdnContent;
    Morvane::CTimeProvider mDeviceClock;
    const Morvane::ITimeProvider& mTime;
    CString mDefaultLevelsVersion;
    CString mRemotePathFormat;
    int mRefreshIntervalSeconds;
    long long mLastRefresh = 0;
    bool mSecure;
    int mPort;
    bool mFormatValid;
};

class ILevelDataProviderTracker
{
public:
    virtual ~ILevelDataProviderTracker() = default;
    virtual void TrackVerificationFailure(int level) = 0;
    virtual void TrackUpdateSuccessful() = 0;
    virtual void TrackUnzipFailure(int code) = 0;
};

// One "AppApi.trackCustomMessage2" per report, in the funnel "LevelData".
class LevelDataProviderTracker : public ILevelDataProviderTracker
{
public:
    static constexpr const char* kFunnelName = "LevelData";
    static constexpr const char* kFunnelInteractionSuccess = "success";
    static constexpr const char* kFunnelInteractionFailureVerification = "failure-verification";
    static constexpr const char* kFunnelInteractionFailureUnzip = "failure-unzip";

    // A null time provider is the device clock.
    LevelDataProviderTracker(Morvane::AppApi& api, const Morvane::SRpcData& rpc,
                             const Morvane::ISignInSourceProvider& signInSource,
                             const Morvane::IInstallIdProvider& installId,
                             const Morvane::ICoreUserIdProvider& coreUserId,
                             const Morvane::ITimeProvider* time);

    void TrackVerificationFailure(int level) override;
    void TrackUpdateSuccessful() override;
    void TrackUnzipFailure(int code) override;

private:
    void Track(const char* message, const char* interaction);

    Morvane::AppApi& mApi;
    const Morvane::SRpcData& mRpc;
    const Morvane::ISignInSourceProvider& mSignInSource;
    const Morvane::IInstallIdProvider& mInstallId;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    Morvane::CTimeProvider mDeviceClock;
    const Morvane::ITimeProvider& mTime;
};
} // namespace BrantisBackend::Provider::LevelData
