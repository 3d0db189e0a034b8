/*
 * Serves level texts, level headers and the omniverse path from either the bundled content or a
 * downloaded folder, with one flag choosing the source for all of them. Construction first repairs
 * a folder swap that was cut short, then loads the stored state, verifies the content and either
 * looks for an update or drops the download. An update is unpacked into a side folder, verified
 * there and swapped in by renaming, and only then recorded in the state. If installing fails, the
 * provider returns to the bundled content.
 */
#include "BrantisBackend/Provider/LevelDataProvider.h"

#include "core/CFileUtil.h"

#include "core/Log.h"

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

namespace BrantisBackend::Provider
{
namespace
{
namespace fs = std::filesystem;

// Ends the path with a slash so that names can be appended directly: "/data/app" becomes
// "/data/app/". A null or empty path stays empty instead of turning into the root folder.
std::string Folder(const char* path)
{
    std::string folder = path != nullptr ? path : "";
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    return folder;
}

bool IsFile(const std::string& path)
{
    // Taking an error code keeps the check from throwing; a path that cannot be examined counts as
    // no file.
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// The whole text of the file at path; false when it is missing or empty.
bool ReadText(const std::string& path, std::string& out)
{
    if (!IsFile(path))
    {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open sets the fail bit without end of file, and returns here before out is touched.
    if (!in.good() && !in.eof())
    {
        return false;
    }
    out = text.str();
    return !out.empty();
}

// A plain file name: not empty, no separator of any platform, no parent reference.
bool IsPlainEntryName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return false;
    }
    const std::string text = name;
    // The search for ".." covers the whole name, so "a..json" is refused just like "..", while
    // "001.json" passes.
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos &&
           text.find("..") == std::string::npos && text != ".";
}

// Closes the archive without writing anything back, as it is only read.
struct SArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// Each entry's owner lives inside the loop body of Unzip, so an entry is closed before the archive
// it belongs to.
struct SEntryCloser
{
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Errors are ignored, and a folder that does not exist is not an error, so callers need not check
// first.
void RemoveFolder(const std::string& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
}
} // namespace

LevelDataProvider::LevelDataProvider(LevelData::ILevelDataProviderPersistentState& state,
                                     LevelData::ILevelDataProviderRemoteContent& remoteContent,
                                     LevelData::ILevelDataProviderTracker& tracker,
                                     IServerSettingsProvider& settings, IFileLocator& fileLocator,
                                     IFileSystem& fileSystem, const char* headersFilename, int levelBound,
                                     bool applicationUpdated, bool levelsUpdateAllowed,
                                     bool runtimeUnzipEnabled, IValidator* validator)
    : mState(state), mRemoteContent(remoteContent), mTracker(tracker), mSettings(settings),
      mFileLocator(fileLocator), mNonSyncedFolder(Folder(fileSystem.GetNonSyncedHomeDirectory())),
      mCacheFolder(Folder(fileSystem.GetCacheDirectory())), mLevelBound(levelBound),
      mHeadersFilename(headersFilename != nullptr ? headersFilename : ""),
      mLevelsUpdateAllowed(levelsUpdateAllowed), mRuntimeUnzipEnabled(runtimeUnzipEnabled),
      mValidator(validator)
{
    mLocalFolder = mNonSyncedFolder + kBundledContentsFolder;
    // Must come before the verification below, which reads the files in the local folder.
    RecoverInterruptedSwap();
    mState.Load();
    // A stored archive name is what marks the downloaded folder as the source in use.
    mUseDownloadedContent = mState.GetDownloadedFilename()[0] != '\0';
    // The checks run from left to right, so after an application update the content is not
    // verified and no failure is tracked. The forced refresh lets an archive be installed at this
    // point even when runtime unzip is off.
    if (!applicationUpdated && mLevelsUpdateAllowed && VerifyContents(mUseDownloadedContent, mLocalFolder) &&
        mState.GetRemoteRefreshEnabled())
    {
        RefreshContents(true);
        return;
    }
    Discard();
}

void LevelDataProvider::RecoverInterruptedSwap() const
{
    // A swap cut short between its two renames leaves only the previous folder: put it back.
    std::error_code error;
    const std::string previous = mLocalFolder + kPreviousFolderSuffix;
    if (!fs::exists(mLocalFolder, error) && fs::is_directory(previous, error))
    {
        fs::rename(previous, mLocalFolder, error);
    }
    // With the local folder in place, a previous folder is left from a finished swap and an
    // unpacking folder was never moved in, so both are removed.
    RemoveFolder(previous);
    RemoveFolder(mLocalFolder + kUnpackingFolderSuffix);
}

// A downloaded path is only composed, not checked for existence. A bundled name the locator does
// not find gives "", which IsFile treats as missing.
std::string LevelDataProvider::PathOf(const std::string& name, bool downloaded) const
{
    if (downloaded)
    {
        return mLocalFolder + "/" + name;
    }
    const std::string resource = std::string(kBundledContentsFolder) + "/" + name;
    char located[512];
    if (!mFileLocator.Locate(resource.c_str(), located, sizeof(located)))
    {
        return "";
    }
    // The game's locator answers with names inside the resource bundle; the file is read where
    // the bundle keeps it.
    CString native;
    CFileUtil::GetNativePath(located, native);
    return native.GetText() != nullptr ? native.GetText() : located;
}

namespace
{
// Three digits are a minimum width: 7 gives "007.json" and 1234 gives "1234.json".
std::string LevelFileName(int level)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%03d.json", level);
    return name;
}
} // namespace

// The returned pointer refers to a buffer of this object that the next call rewrites, so a caller
// that needs the path longer must copy it.
const char* LevelDataProvider::GetLocalPath()
{
    GetOmniverseFilename(mLocalPath);
    return mLocalPath.mText != nullptr ? mLocalPath.mText : "";
}

// Leaves out as it was when the file is missing or empty, so the caller should start with a known
// value.
void LevelDataProvider::GetLevel(int level, CString& out)
{
    std::string text;
    if (ReadText(PathOf(LevelFileName(level), mUseDownloadedContent), text))
    {
        out.Set(text.data(), static_cast<int>(text.size()));
    }
}

void LevelDataProvider::GetLevelHeaders(CString& out)
{
    std::string text;
    if (ReadText(PathOf(mHeadersFilename, mUseDownloadedContent), text))
    {
        out.Set(text.data(), static_cast<int>(text.size()));
    }
}

// Gives the path and not the text; it is empty when the bundled file cannot be located.
void LevelDataProvider::GetOmniverseFilename(CString& out)
{
    out = PathOf(kOmniverseFilename, mUseDownloadedContent).c_str();
}

// Checks the level files from 1 to the bound and stops at the first bad one; a bound of 0 passes
// without looking at any file. The folder matters only for downloaded content, which lets Install
// check an unpacked archive before it goes live.
bool LevelDataProvider::VerifyContents(bool downloaded, const std::string& folder)
{
    for (int level = 1; level <= mLevelBound; ++level)
    {
        const std::string name = LevelFileName(level);
        const std::string path = downloaded ? folder + "/" + name : PathOf(name, false);
        bool valid = IsFile(path);
        // Without a validator it is enough that the file exists. With one, an empty file fails
        // too, because ReadText returns false for it.
        if (valid && mValidator != nullptr)
        {
            std::string text;
            valid = ReadText(path, text) && mValidator->IsValid(text.c_str());
        }
        if (!valid)
        {
            mTracker.TrackVerificationFailure(level + 1);
            return false;
        }
    }
    return true;
}

// Returns true only when a new archive has been installed and recorded. The force flag matters
// only when runtime unzip is off.
bool LevelDataProvider::RefreshContents(bool force)
{
    CString setting;
    mSettings.GetValue(kDownloadLevelsSettingKey, mState.GetRemoteRefreshEnabled() ? "true" : "false",
                       setting);
    // Only the exact text "true" enables downloads; "True", "1" or a missing text disables them.
    const bool enabled = setting.mText != nullptr && std::strcmp(setting.mText, "true") == 0;
    if (enabled != mState.GetRemoteRefreshEnabled())
    {
        mState.SetRemoteRefreshEnabled(enabled);
        mState.Save();
        // Switching off drops the download at once, while switching on carries on to the lookup in
        // this same call.
        if (!enabled)
        {
            Discard();
        }
    }
    if (!mLevelsUpdateAllowed || !mState.GetRemoteRefreshEnabled())
    {
        // With downloads off, the lookup that normally refreshes the settings is never reached, so
        // they are refreshed here; otherwise a later change on the server could not switch
        // downloads on again.
        if (!mState.GetRemoteRefreshEnabled())
        {
            mSettings.Refresh();
        }
        return false;
    }

    LevelData::ILevelDataProviderRemoteContent::SContent current;
    current.mFilename = mState.GetDownloadedFilename();
    current.mVersion = mState.GetDownloadedFileVersion();
    current.mRemotePath = mState.GetDownloadedRemotePath();
    LevelData::ILevelDataProviderRemoteContent::SContent next;
    next.mVersion = -1;
    if (!mRemoteContent.NewAvailable(current, next))
    {
        return false;
    }
    // Without runtime unzip, a normal call only saves the remote path. The forced call at the next
    // start can then look it up before the settings have been refreshed, and goes on to install.
    if (!mRuntimeUnzipEnabled)
    {
        mState.SetDownloadedRemotePath(next.mRemotePath.mText);
        mState.Save();
        if (!force)
        {
            return false;
        }
    }
    if (!Install(next.mFilename.mText))
    {
        Discard();
        return false;
    }
    // The name and version are recorded only after the install succeeded, since a stored name
    // makes the next start read the downloaded folder.
    mState.SetDownloadedFilename(next.mFilename.mText);
    mState.SetDownloadedFileVersion(next.mVersion);
    mState.Save();
    mTracker.TrackUpdateSuccessful();
    return true;
}

// The content in use stays untouched until the new archive has been unpacked and verified beside
// it. A failure up to that point only removes the side folder.
bool LevelDataProvider::Install(const char* archivePath)
{
    const std::string unpacking = mLocalFolder + kUnpackingFolderSuffix;
    const int result = Unzip(archivePath, unpacking);
    if (result != 0)
    {
        ZV_LOG_WARNING("backend",
                       "the level-data archive could not be unpacked (%d); the built-in levels are used",
                       result);
        RemoveFolder(unpacking);
        mTracker.TrackUnzipFailure(result);
        return false;
    }
    if (!VerifyContents(true, unpacking))
    {
        RemoveFolder(unpacking);
        return false;
    }
    std::error_code error;
    const std::string previous = mLocalFolder + kPreviousFolderSuffix;
    // A leftover previous folder has to go first, because renaming onto a folder with files in it
    // fails.
    RemoveFolder(previous);
    if (fs::exists(mLocalFolder, error))
    {
        fs::rename(mLocalFolder, previous, error);
    }
    // Runs only if the old folder was moved away or did not exist, as on a first install; an error
    // from the first rename falls through to the handling below.
    if (!error)
    {
        fs::rename(unpacking, mLocalFolder, error);
    }
    if (error)
    {
        ZV_LOG_WARNING("backend", "the unpacked level data could not be moved into place: %s",
                       error.message().c_str());
        // If the second rename failed, this moves the previous folder back into place.
        RecoverInterruptedSwap();
        mTracker.TrackUnzipFailure(UnzipFileNotWritten);
        return false;
    }
    RemoveFolder(previous);
    mUseDownloadedContent = true;
    return true;
}

// Deletes the archive before clearing its name, because the name is the only record of where it
// is. The unpacked folder stays on disk but is no longer read. With the version back at 0, any
// file the lookup finds with another version counts as new.
void LevelDataProvider::Discard()
{
    DeleteArchive(mState.GetDownloadedFilename());
    mState.SetDownloadedFilename("");
    mState.SetDownloadedRemotePath("");
    mState.SetDownloadedFileVersion(0);
    mState.Save();
    mUseDownloadedContent = false;
}

void LevelDataProvider::DeleteArchive(const char* path) const
{
    if (path == nullptr || path[0] == '\0')
    {
        return;
    }
    // Resolves dots in the text before the folder test: "/data/app/../x.zip" becomes "/data/x.zip"
    // and no longer counts as inside "/data/app/".
    const fs::path file = fs::path(path).lexically_normal();
    const auto under = [&file](const std::string& folder)
    {
        // An empty root would be a prefix of every path, and back() needs at least one character.
        if (folder.empty())
        {
            return false;
        }
        const std::string root = fs::path(folder).lexically_normal().string();
        const std::string text = file.string();
        // The match must end at a separator: for the root "/data/app/", "/data/app/l.zip" is
        // inside, but "/data/apple/l.zip" is not, and neither is the folder itself.
        return text.size() > root.size() && text.compare(0, root.size(), root) == 0 &&
               (root.back() == '/' || text[root.size()] == '/');
    };
    if (!file.is_absolute() || (!under(mNonSyncedFolder) && !under(mCacheFolder)))
    {
        ZV_LOG_WARNING("backend",
                       "the stored level-data archive \"%s\" lies outside the application's folders; "
                       "it is not deleted",
                       path);
        return;
    }
    std::error_code error;
    if (IsFile(file.string()))
    {
        fs::remove(file, error);
    }
}

// Returns 0 or one of the unzip codes. Files written before a failure stay in the folder, and the
// caller removes them.
int LevelDataProvider::Unzip(const char* archivePath, const std::string& folder)
{
    RemoveFolder(folder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
    {
        return UnzipFileNotWritten;
    }
    int openError = 0;
    // The consistency flag makes opening fail for an archive whose headers contradict each other;
    // a null path is handled as an archive that did not open.
    std::unique_ptr<zip_t, SArchiveCloser> archive(
        archivePath != nullptr ? zip_open(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &openError) : nullptr);
    if (archive == nullptr)
    {
        return UnzipArchiveNotOpened;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntries)
    {
        return count < 0 ? UnzipArchiveNotOpened : UnzipEntryRefused;
    }
    // Every name and size is checked before anything is written.
    long long total = 0;
    std::vector<zip_uint64_t> sizes;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        {
            return UnzipEntryNotOpened;
        }
        const char* name = zip_get_name(archive.get(), index, 0);
        if (name == nullptr)
        {
            return UnzipEntryWithoutName;
        }
        if (!IsPlainEntryName(name) || stat.size > static_cast<zip_uint64_t>(kMaxEntryBytes))
        {
            ZV_LOG_WARNING("backend", "level-data archive entry %lld refused (name or size)",
                           static_cast<long long>(i));
            return UnzipEntryRefused;
        }
        // The entry limit was checked just before, so the size fits the cast, and testing the
        // total after every addition stops the sum soon after it passes the limit.
        total += static_cast<long long>(stat.size);
        if (total > kMaxTotalBytes)
        {
            ZV_LOG_WARNING("backend", "the level-data archive unpacks to more than %lld bytes",
                           kMaxTotalBytes);
            return UnzipEntryRefused;
        }
        sizes.push_back(stat.size);
    }
    std::vector<char> buffer;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        const zip_uint64_t size = sizes[static_cast<size_t>(i)];
        const char* name = zip_get_name(archive.get(), index, 0);
        if (name == nullptr)
        {
            return UnzipEntryWithoutName;
        }
        std::unique_ptr<zip_file_t, SEntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
        if (entry == nullptr)
        {
            return UnzipEntryNotOpened;
        }
        // One byte more than announced: a body longer than its header says is refused, and the
        // read to the end makes the library check the entry's CRC.
        buffer.resize(static_cast<size_t>(size) + 1);
        zip_int64_t got = 0;
        while (got < static_cast<zip_int64_t>(buffer.size()))
        {
            // A read may deliver fewer bytes than asked for, so the loop goes on until the buffer
            // is full or 0 marks the end.
            const zip_int64_t n =
                zip_fread(entry.get(), buffer.data() + got, buffer.size() - static_cast<size_t>(got));
            if (n < 0)
            {
                return UnzipEntryNotOpened;
            }
            if (n == 0)
            {
                break;
            }
            got += n;
        }
        // For an announced size of 10 the buffer holds 11 bytes: 10 read is right, 11 means the
        // body is too long and is refused, and 9 means it ended early.
        if (got != static_cast<zip_int64_t>(size))
        {
            return got > static_cast<zip_int64_t>(size) ? UnzipEntryRefused : UnzipEntryNotOpened;
        }
        const std::string path = folder + "/" + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr)
        {
            return UnzipFileNotWritten;
        }
        const size_t written = size > 0 ? std::fwrite(buffer.data(), 1, static_cast<size_t>(size), out) : 0;
        // Closing flushes buffered data, so a full disk may show only here. The file is closed
        // before the test so that the error path does not leak it.
        const bool closed = std::fclose(out) == 0;
        if (written != static_cast<size_t>(size) || !closed)
        {
            return UnzipFileNotWritten;
        }
    }
    return 0;
}
} // namespace BrantisBackend::Provider
