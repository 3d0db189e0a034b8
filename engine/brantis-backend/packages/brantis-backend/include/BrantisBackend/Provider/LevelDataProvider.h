#pragma once

#include "BrantisBackend/Provider/LevelData/LevelDataProviderParts.h"
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "core/CString.h"
#include "core/IFileLocator.h"
#include "core/IFileSystem.h"
#include "tessun/Omniverse.h"

#include <string>

namespace BrantisBackend::Provider
{
// The game's level files, the level headers and the content definition: built in, or from the
// last archive downloaded from the CDN.
class ILevelDataProvider : public Tessun::IOmniverseManager::IOmniverseFilePathProvider
{
public:
    // Checks the text of one level file; true when valid.
    class IValidator
    {
    public:
        virtual ~IValidator() = default;
        virtual bool IsValid(const char* levelText) = 0;
    };

    // The path of the content definition in the folder in use.
    const char* GetLocalPath() override = 0;
    // Always the empty text.
    const char* GetRemotePath() override = 0;
    // out := the whole text of the file; a missing or empty file leaves out as it was.
    virtual void GetLevel(int level, CString& out) = 0;
    virtual void GetLevelHeaders(CString& out) = 0;
    virtual void GetOmniverseFilename(CString& out) = 0;
    // True when a new archive was unpacked, verified and is served from now on.
    virtual bool RefreshContents(bool force) = 0;
};

// Chooses built-in or downloaded files, and unpacks and verifies a new archive.
//
// An archive is unpacked into "level-data.unpacking" beside "level-data", verified there and only
// then swapped in, so that a failure leaves the folder in use as it was and old and new files
// never mix. Entries must be plain file names (no "/", "\", ".." or empty name) within the size
// caps; anything else is refused as unzip failure 5.
class LevelDataProvider : public ILevelDataProvider
{
public:
    static constexpr const char* kBundledContentsFolder = "level-data";
    static constexpr const char* kOmniverseFilename = "omniverse.json";
    static constexpr const char* kDownloadLevelsSettingKey = "mobile.dowloadLevels.enabled";
    static constexpr const char* kUnpackingFolderSuffix = ".unpacking";
    static constexpr const char* kPreviousFolderSuffix = ".previous";

    // Unzip results: 0 success, else one of these.
    enum EUnzipError : int
    {
        UnzipFileNotWritten = 1,
        UnzipEntryWithoutName = 2,
        UnzipArchiveNotOpened = 3,
        UnzipEntryNotOpened = 4,
        UnzipEntryRefused = 5,
    };
    // The caps of one entry, of all entries together and of their number.
    static constexpr long long kMaxEntryBytes = 4LL * 1024 * 1024;
    static constexpr long long kMaxTotalBytes = 64LL * 1024 * 1024;
    static constexpr long long kMaxEntries = 4096;

    // The local folder is the non-synced home directory followed by "level-data"; a downloaded
    // archive is deleted only when it lies under the non-synced home or the cache directory. The
    // validator may be null. Construction keeps the download only when the application was not
    // updated, updates are allowed, its files verify and the server lets the game download.
    LevelDataProvider(LevelData::ILevelDataProviderPersistentState& state,
                      LevelData::ILevelDataProviderRemoteContent& remoteContent,
                      LevelData::ILevelDataProviderTracker& tracker, IServerSettingsProvider& settings,
                      IFileLocator& fileLocator, IFileSystem& fileSystem, const char* headersFilename,
                      int levelBound, bool applicationUpdated, bool levelsUpdateAllowed,
                      bool runtimeUnzipEnabled, IValidator* validator);

    const char* GetLocalPath() override;
    const char* GetRemotePath() override { return ""; }
    void GetLevel(int level, CString& out) override;
    void GetLevelHeaders(CString& out) override;
    void GetOmniverseFilename(CString& out) override;
    bool RefreshContents(bool force) override;

    bool IsUsingDownloadedContent() const { return mUseDownloadedContent; }
    const char* GetLocalFolder() const { return mLocalFolder.c_str(); }
    // Unpacks archivePath into folder (made afresh); 0 or an EUnzipError.
    static int Unzip(const char* archivePath, const std::string& folder);

private:
    // The path of name in the folder in use; for built-in content located through the file locator
    // (empty when not found).
    std::string PathOf(const std::string& name, bool downloaded) const;
    bool VerifyContents(bool downloaded, const std::string& folder);
    bool Install(const char* archivePath);
    void Discard();
    void DeleteArchive(const char* path) const;
    void RecoverInterruptedSwap() const;

    LevelData::ILevelDataProviderPersistentState& mState;
    LevelData::ILevelDataProviderRemoteContent& mRemoteContent;
    LevelData::ILevelDataProviderTracker& mTracker;
    IServerSettingsProvider& mSettings;
    IFileLocator& mFileLocator;
    std::string mLocalFolder;
    std::string mNonSyncedFolder;
    std::string mCacheFolder;
    int mLevelBound;
    bool mUseDownloadedContent = false;
    std::string mHeadersFilename;
    bool mLevelsUpdateAllowed;
    bool mRuntimeUnzipEnabled;
    IValidator* mValidator;
    CString mLocalPath{""};
};
} // namespace BrantisBackend::Provider
