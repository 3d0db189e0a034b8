/*
 * Splits a path into folder and entry name, then looks the entry up in the names kept for that
 * folder. Find holds the mutex for the whole lookup, file system calls included. FindIn checks a
 * folder's time at its first use in a round and calls Read when the kept names no longer serve. A
 * listing that is not kept answers unknown; a kept one answers absent when its folder does not
 * exist, and otherwise goes by the names.
 */
#include "CFolderListings.h"

#include "platform/CPlatformFolders.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a folder changed at that time can be trusted not to change again unseen.
bool OldEnough(const timespec& changed)
{
    timespec now = {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    {
        return false;
    }
    // Whole seconds are compared, so a difference of 2 means that more than one second passed:
    // changed at 10.9 and read at 12.1 gives 2 for 1.2 seconds. A time in the future gives a
    // negative difference and is refused.
    return now.tv_sec - changed.tv_sec >= 2;
}
} // namespace

CFolderListings::EAnswer CFolderListings::Find(const char* path, unsigned long length)
{
    if (path == nullptr || length == 0)
    {
        return EAnswer_Unknown;
    }
    const std::string whole(path, length);
    const std::string::size_type slash = whole.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : whole.substr(0, slash + 1);
    const std::string entry = slash == std::string::npos ? whole : whole.substr(slash + 1);
    if (entry.empty())
    {
        return EAnswer_Unknown;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    if (whole[0] == '/')
    {
        return FindIn(folder, entry);
    }
    const EAnswer bundled = FindIn(CPlatformFolders::GetBundleRoot() + folder, entry);
    // An unknown answer is returned too: the bundle's copy comes first, so the working folder may
    // only be asked once that copy is surely absent.
    if (bundled != EAnswer_Absent)
    {
        return bundled;
    }
    return FindIn(folder, entry);
}

CFolderListings::EAnswer CFolderListings::FindIn(const std::string& folder, const std::string& entry)
{
    SListing& listing = mFolders[folder];
    // A new entry has round 0 while mRound starts at 1, so it gets its first check here.
    if (listing.round != mRound)
    {
        listing.round = mRound;
        struct stat info = {};
        const char* native = folder.empty() ? "." : folder.c_str();
        if (stat(native, &info) != 0)
        {
            // A folder that is not there holds no file; other failures are left to the probe.
            listing.exists = false;
            listing.kept = errno == ENOENT || errno == ENOTDIR;
            listing.files.clear();
            listing.others.clear();
        }
        else if (!S_ISDIR(info.st_mode))
        {
            listing.exists = false;
            listing.kept = true;
            listing.files.clear();
            listing.others.clear();
        }
        else if (!listing.exists || !listing.kept || !SameTime(listing.changed, info.st_mtim))
        {
            // The time was taken before the names are read, so a change during the reading shows
            // as a different time in a later round.
            Read(native, listing, info.st_mtim);
        }
    }
    if (!listing.kept)
    {
        return EAnswer_Unknown;
    }
    if (!listing.exists)
    {
        return EAnswer_Absent;
    }
    if (listing.files.count(entry) != 0)
    {
        return EAnswer_File;
    }
    return listing.others.count(entry) != 0 ? EAnswer_Unknown : EAnswer_Absent;
}

void CFolderListings::Read(const std::string& folder, SListing& listing, const timespec& changed)
{
    listing.exists = true;
    listing.kept = false;
    listing.changed = changed;
    listing.files.clear();
    listing.others.clear();
    if (!OldEnough(changed))
    {
        return;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
    {
        return;
    }
    while (const dirent* item = readdir(dir))
    {
        // Folders go into neither set, so the name of a folder is answered as absent without a
        // probe.
        if (item->d_type == DT_REG)
        {
            listing.files.insert(item->d_name);
        }
        else if (item->d_type != DT_DIR)
        {
            // Links and unknown types may lead to a file.
            listing.others.insert(item->d_name);
        }
    }
    closedir(dir);
    listing.kept = true;
}
