/*
 * Works out where the application's files live. A getter first looks for an override in one shared
 * record guarded by a mutex, where an empty string means that none is set, and otherwise falls
 * back to a default. Defaults built from the environment are worked out again on each call, while
 * the default bundle root is kept after the first. Asking for the home, non-synced or cache folder
 * also tries to create the home or cache folder, so these getters can touch the disk.
 */
#include "platform/CPlatformFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ZV_DEFAULT_BUNDLE_ROOT
#define ZV_DEFAULT_BUNDLE_ROOT "res/"
#endif

namespace
{
// The one folder below the XDG base folders that holds this game's files.
constexpr const char* kAppFolder = "quarrox/";

// Each string is either empty, meaning the default applies, or a path ending with '/'. Set keeps
// this rule, so the getters can append names without checking.
struct SOverrides
{
    std::mutex mutex;
    std::string home;
    std::string cache;
    std::string bundle;
    std::string userData;
};

SOverrides& Overrides()
{
    // Built on first use, so the setters and getters also work while other static objects are
    // being initialised.
    static SOverrides overrides;
    return overrides;
}

// An empty path would become "/", the root folder, so Set handles empty input before calling this.
std::string WithTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
    {
        path.push_back('/');
    }
    return path;
}

// The user's home folder: $HOME, else the password database, else the temporary folder.
std::string UserHome()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return WithTrailingSlash(home);
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r returns 0 also when the user has no entry, so found has to be checked as well.
    // The strings of entry point into buffer and are copied before it goes out of scope.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
    {
        return WithTrailingSlash(found->pw_dir);
    }
    const char* tmp = std::getenv("TMPDIR");
    return WithTrailingSlash(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp");
}

// An XDG base folder: the variable's value when it is an absolute path (relative values are
// invalid by the XDG rules and ignored), else the fallback below the user's home.
std::string XdgBase(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
    {
        return WithTrailingSlash(value);
    }
    return UserHome() + fallbackBelowHome;
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    return XdgBase(variable, fallbackBelowHome) + kAppFolder;
}

std::string FindDefaultBundleRoot()
{
    // An installed game keeps its resources in res/ beside the executable.
    char exe[PATH_MAX];
    // readlink does not terminate the text, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (length > 0)
    {
        std::string beside(exe, static_cast<size_t>(length));
        // Cuts the program's name but keeps the slash: "/opt/game/run" becomes "/opt/game/", and
        // then "/opt/game/res/".
        beside.erase(beside.find_last_of('/') + 1);
        beside += "res/";
        if (CPlatformFolders::IsFolder(beside.c_str()))
        {
            return beside;
        }
    }
    return WithTrailingSlash(ZV_DEFAULT_BUNDLE_ROOT);
}

// Found once: every file the game opens is named below it, and neither the executable nor the
// folder beside it moves while the program runs.
const std::string& DefaultBundleRoot()
{
    static const std::string root = FindDefaultBundleRoot();
    return root;
}

// Returns a copy made under the lock, so a setter on another thread cannot change the string while
// the caller reads it.
std::string Get(std::string SOverrides::*field)
{
    SOverrides& overrides = Overrides();
    std::lock_guard<std::mutex> lock(overrides.mutex);
    return overrides.*field;
}

void Set(std::string SOverrides::*field, const char* path)
{
    SOverrides& overrides = Overrides();
    std::lock_guard<std::mutex> lock(overrides.mutex);
    overrides.*field = (path == nullptr || path[0] == 0) ? std::string() : WithTrailingSlash(path);
}
} // namespace

std::string CPlatformFolders::GetHomeFolder()
{
    std::string home = Get(&SOverrides::home);
    if (home.empty())
    {
        home = XdgFolder("XDG_DATA_HOME", ".local/share/");
    }
    // The result is not checked: the path is returned even when the folder could not be made, and
    // the caller notices on opening a file.
    CreateFolderTree(home.c_str());
    return home;
}

std::string CPlatformFolders::GetNonSyncedFolder()
{
    return GetHomeFolder() + "ZVNoSync/";
}

std::string CPlatformFolders::GetCacheFolder()
{
    std::string cache = Get(&SOverrides::cache);
    if (cache.empty())
    {
        cache = XdgFolder("XDG_CACHE_HOME", ".cache/");
    }
    CreateFolderTree(cache.c_str());
    return cache;
}

std::string CPlatformFolders::GetBundleRoot()
{
    std::string bundle = Get(&SOverrides::bundle);
    return bundle.empty() ? DefaultBundleRoot() : bundle;
}

std::string CPlatformFolders::GetUserDataFolder()
{
    // Looks only at its own override: SetHomeFolder does not move this folder, and
    // SetUserDataFolder does not move the home folder.
    std::string folder = Get(&SOverrides::userData);
    return folder.empty() ? XdgBase("XDG_DATA_HOME", ".local/share/") : folder;
}

void CPlatformFolders::SetUserDataFolder(const char* path)
{
    Set(&SOverrides::userData, path);
}

void CPlatformFolders::SetHomeFolder(const char* path)
{
    Set(&SOverrides::home, path);
}

void CPlatformFolders::SetCacheFolder(const char* path)
{
    Set(&SOverrides::cache, path);
}

void CPlatformFolders::SetBundleRoot(const char* path)
{
    Set(&SOverrides::bundle, path);
}

void CPlatformFolders::ResetToDefaults()
{
    SetHomeFolder(nullptr);
    SetCacheFolder(nullptr);
    SetBundleRoot(nullptr);
    SetUserDataFolder(nullptr);
}

bool CPlatformFolders::IsFolder(const char* path)
{
    struct stat info = {};
    return path != nullptr && path[0] != 0 && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool CPlatformFolders::CreateFolderTree(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        return false;
    }
    if (IsFolder(path))
    {
        return true;
    }
    // Create each prefix ending before a '/' in turn; existing parts are fine.
    std::string partial(path);
    // The search starts at 1 to skip a leading '/', which would leave an empty name. For "/a/b/c"
    // the loop makes "/a" and "/a/b", and the mkdir after it makes "/a/b/c".
    for (size_t slash = partial.find('/', 1); slash != std::string::npos;
         slash = partial.find('/', slash + 1))
    {
        // Ends the C string at this separator for mkdir; the slash is put back before moving on.
        partial[slash] = 0;
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
        {
            return false;
        }
        partial[slash] = '/';
    }
    if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
    {
        return false;
    }
    // EEXIST is also reported when a plain file has the name, so only this check proves that a
    // folder is there.
    return IsFolder(path);
}

bool CPlatformFolders::ExcludeFromBackup(const char* path)
{
    return IsFolder(path);
}

bool CPlatformFolders::FindBundleResource(const char* relativePath, std::string& out)
{
    if (relativePath == nullptr || relativePath[0] == 0 || relativePath[0] == '/')
    {
        return false;
    }
    std::string candidate = GetBundleRoot() + relativePath;
    struct stat info = {};
    if (stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        return false;
    }
    // Written only on success, so a caller's earlier value survives a failed lookup.
    out = std::move(candidate);
    return true;
}
