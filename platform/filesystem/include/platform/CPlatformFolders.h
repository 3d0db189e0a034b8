#pragma once

#include <string>

// The host's folders for the application, standing in for the phone OS's folder services:
// the home folder (state files), the non-synced folder below it (files the platform must not
// back up), the cache folder and the root of the packed resources (the bundle). Every path
// ends with '/'.
//
// Defaults on Linux: home is $XDG_DATA_HOME/quarrox/ (else ~/.local/share/quarrox/), cache is
// $XDG_CACHE_HOME/quarrox/ (else ~/.cache/quarrox/), the bundle root is a "res/" folder beside
// the executable when there is one, else the repository's res/ folder known at build time.
// The host (and the tests) can point each of them elsewhere. All functions are thread-safe.
class CPlatformFolders
{
public:
    // The home folder; created with its parents when missing (best effort).
    static std::string GetHomeFolder();

    // The home folder followed by "ZVNoSync/"; not created here.
    static std::string GetNonSyncedFolder();

    // The cache folder; created with its parents when missing (best effort).
    static std::string GetCacheFolder();

    // The root of the packed resources; never created.
    static std::string GetBundleRoot();

    // The user's data folder shared by all applications ($XDG_DATA_HOME/, else
    // ~/.local/share/); the home folder lies below it. Not created here.
    static std::string GetUserDataFolder();

    // Point a folder elsewhere; a missing trailing '/' is added. Null or "" restores the default.
    static void SetHomeFolder(const char* path);
    static void SetCacheFolder(const char* path);
    static void SetBundleRoot(const char* path);
    static void SetUserDataFolder(const char* path);
    static void ResetToDefaults();

    // Whether path names an existing folder.
    static bool IsFolder(const char* path);

    // Creates the folder and every missing parent (mode 0777 before the umask). True when the
    // folder exists afterwards.
    static bool CreateFolderTree(const char* path);

    // Marks a folder as not to be backed up. Linux hosts have no such mark: true when the
    // folder exists, nothing else is done.
    static bool ExcludeFromBackup(const char* path);

    // Resolves a path relative to the bundle root: out = root + relativePath when that names
    // an existing regular file. Absolute, empty and null paths are never bundle resources.
    static bool FindBundleResource(const char* relativePath, std::string& out);
};
