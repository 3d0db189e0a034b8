#pragma once

#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Answers "is there a file at this path" from listings of its folder, read once and kept while the
// folder is unchanged (its modification time, checked once per lookup round), so that a locator
// trying many candidate names does not open each of them. A listing is only kept for a folder last
// changed more than a second before it was read: file times are coarse, so a younger folder could
// change again within the same tick unseen, and then the caller probes the file itself. Thread-safe.
class CFolderListings
{
public:
    enum EAnswer
    {
        EAnswer_Absent,
        EAnswer_File,
        // The listing cannot tell (no kept listing, links, unknown entry types): probe the file.
        EAnswer_Unknown
    };

    // What the listings say about the path as CFile opens it: a relative path is the bundle's copy
    // when that is a file, else the path from the working folder.
    EAnswer Find(const char* path, unsigned long length);
    // Starts a lookup round: each folder's time is checked again at its next use.
    void NextRound()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mRound;
    }

private:
    struct SListing
    {
        bool exists = false;
        bool kept = false;
        timespec changed = {};
        unsigned long round = 0;
        std::unordered_set<std::string> files;
        std::unordered_set<std::string> others;
    };

    EAnswer FindIn(const std::string& folder, const std::string& entry);
    void Read(const std::string& folder, SListing& listing, const timespec& changed);

    // Lookups may come from several threads, as they could when every candidate was opened.
    std::mutex mMutex;
    std::unordered_map<std::string, SListing> mFolders;
    unsigned long mRound = 1;
};
