/*
 * Fetches each folder from the platform at the first request and keeps the text in a member, whose
 * null text marks it as not fetched yet.
 */
#include "core/CFileSystemIos.h"

#include "platform/CPlatformFolders.h"

const char* CFileSystemIos::GetHomeDirectory()
{
    if (mHomeDirectory.GetText() == nullptr)
    {
        mHomeDirectory = CPlatformFolders::GetHomeFolder().c_str();
    }
    return mHomeDirectory.GetText();
}

const char* CFileSystemIos::GetNonSyncedHomeDirectory()
{
    if (mNonSyncedHomeDirectory.GetText() != nullptr)
    {
        return mNonSyncedHomeDirectory.GetText();
    }
    const std::string folder = CPlatformFolders::GetNonSyncedFolder();
    if (!CPlatformFolders::CreateFolderTree(folder.c_str()))
    {
        // Not cached: the next call tries again.
        return GetHomeDirectory();
    }
    // Marking needs an existing folder, so it follows creation; the path is kept only after both
    // steps, and later calls skip them.
    CPlatformFolders::ExcludeFromBackup(folder.c_str());
    mNonSyncedHomeDirectory = folder.c_str();
    return mNonSyncedHomeDirectory.GetText();
}

const char* CFileSystemIos::GetCacheDirectory()
{
    if (mCacheDirectory.GetText() == nullptr)
    {
        mCacheDirectory = CPlatformFolders::GetCacheFolder().c_str();
    }
    return mCacheDirectory.GetText();
}
