/*
 * Checks that an atomic write either replaces the whole file or leaves the old one untouched, with
 * no temporary file beside it, and that the platform folders are kept once obtained. The failure
 * tests provoke real errors through paths, process limits and folder permissions. Limits apply to
 * the whole process, so they are put back before results are checked. Folder listings are compared
 * as one text, in which a leftover temporary would show up as an additional name.
 */
#include "TempFolder.h"
#include "core/CFileSystemIos.h"
#include "core/CFileUtil.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using AtomicWriteTest = TempFolderTest;

TEST_F(AtomicWriteTest, ReplacesContentAndKeepsPermissions)
{
    const std::string path = WriteFile("state.json", "old content");
    // The temporary file is created with mode 0666 less the umask, so 0600 survives only if the
    // old file's mode is copied to it before the rename.
    chmod(path.c_str(), 0600);
    EXPECT_TRUE(CFileUtil::WriteFileAtomically(path.c_str(), "new", 3));
    EXPECT_EQ(ReadFile(path), "new");
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Null bytes are accepted only together with size 0; the next test passes null with size 1 and
    // expects a refusal.
    EXPECT_TRUE(CFileUtil::WriteFileAtomically(path.c_str(), nullptr, 0)); // empty content
    EXPECT_EQ(ReadFile(path), "");
    const std::string created = mRoot + "created.dat";
    EXPECT_TRUE(CFileUtil::WriteFileAtomically(created.c_str(), "abc", 3));
    EXPECT_EQ(ReadFile(created), "abc");
    EXPECT_EQ(ListFolder(mRoot), "created.dat;state.json;"); // no temporary file left
}

TEST_F(AtomicWriteTest, FailuresLeaveTheOldContent)
{
    // The temporary file goes into the target's own folder, so a missing folder already fails at
    // its creation.
    EXPECT_FALSE(CFileUtil::WriteFileAtomically((mRoot + "missing/state.json").c_str(), "x", 1));
    EXPECT_FALSE(CFileUtil::WriteFileAtomically(nullptr, "x", 1));
    EXPECT_FALSE(CFileUtil::WriteFileAtomically("", "x", 1));
    EXPECT_FALSE(CFileUtil::WriteFileAtomically((mRoot + "n").c_str(), nullptr, 1));

    // The target is a folder: everything is written, then the rename fails.
    std::filesystem::create_directories(mRoot + "folder/inside");
    EXPECT_FALSE(CFileUtil::WriteFileAtomically((mRoot + "folder").c_str(), "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(mRoot + "folder/inside"));

    // A path too long for a temporary name beside it.
    const std::string longPath = mRoot + std::string(5000, 'a');
    EXPECT_FALSE(CFileUtil::WriteFileAtomically(longPath.c_str(), "x", 1));
    // Only the folder made by this test may remain: the temporary written for the folder target
    // has to be unlinked after the failed rename.
    EXPECT_EQ(ListFolder(mRoot), "folder;");
}

TEST_F(AtomicWriteTest, WriteThatFailsHalfWayLeavesTheOldContent)
{
    const std::string path = WriteFile("state.json", "old content");
    // The file size limit stops the write after the first 1024 bytes.
    struct rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limited = old;
    // Only the soft limit is lowered, because a process without privileges could not raise a
    // lowered hard limit again.
    limited.rlim_cur = 1024;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // write reports an error instead: the first call stores 1024 of the 65536 bytes, and the next
    // one fails.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string big(64 * 1024, 'n');
    const bool written =
        CFileUtil::WriteFileAtomically(path.c_str(), big.data(), static_cast<unsigned int>(big.size()));
    // Restored before the expectations, so that a failing check does not leave the test program
    // under the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(ListFolder(mRoot), "state.json;");
}

// The temporary file cannot be made beside the old one: with no file descriptor left (which binds
// the superuser too) and, where permissions bind, in a read-only folder.
TEST_F(AtomicWriteTest, NoRoomForANewFileBesideItLeavesTheOldContent)
{
    const std::string path = WriteFile("locked/state.json", "old content");
    const std::string folder = mRoot + "locked";

    struct rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit exhausted = old;
    // Descriptors that are already open keep working under a limit of 0; only new ones are
    // refused, so opening the temporary file fails.
    exhausted.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const bool writtenWithoutDescriptors = CFileUtil::WriteFileAtomically(path.c_str(), "new", 3);
    // The limit must be back before the checks, as reading the file and listing the folder need
    // descriptors themselves.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_FALSE(writtenWithoutDescriptors);
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(ListFolder(folder), "state.json;");

    // The superuser may write into a read-only folder, so the permission case would prove nothing
    // there.
    if (geteuid() != 0)
    {
        // Without write permission on the folder no new entry can be made in it, even though
        // state.json itself stays writable.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const bool writtenReadOnly = CFileUtil::WriteFileAtomically(path.c_str(), "new", 3);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        EXPECT_FALSE(writtenReadOnly);
        EXPECT_EQ(ReadFile(path), "old content");
        EXPECT_EQ(ListFolder(folder), "state.json;");
    }
}

using FileSystemTest = TempFolderTest;

// The folders are set without a closing slash and come back with one, so callers can append a name
// directly. Asking for the non-synced folder also creates it on disk.
TEST_F(FileSystemTest, FoldersComeFromThePlatformAndNonSyncedIsCreated)
{
    CPlatformFolders::SetHomeFolder((mRoot + "home").c_str());
    CPlatformFolders::SetCacheFolder((mRoot + "cache").c_str());
    CFileSystemIos fileSystem;
    EXPECT_STREQ(fileSystem.GetHomeDirectory(), (mRoot + "home/").c_str());
    EXPECT_STREQ(fileSystem.GetCacheDirectory(), (mRoot + "cache/").c_str());
    EXPECT_STREQ(fileSystem.GetNonSyncedHomeDirectory(), (mRoot + "home/ZVNoSync/").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(mRoot + "home/ZVNoSync"));
    EXPECT_TRUE(std::filesystem::is_directory(mRoot + "cache"));

    // Answers are kept once given.
    CPlatformFolders::SetHomeFolder((mRoot + "elsewhere").c_str());
    // The object still answers with the first home folder after the platform's setting has
    // changed.
    EXPECT_STREQ(fileSystem.GetHomeDirectory(), (mRoot + "home/").c_str());
}

// A plain file with the folder's name makes its creation fail, so the home folder is returned
// instead. Once the file is gone, the same object must create the folder and return it, which
// shows that the fallback was not kept as the answer.
TEST_F(FileSystemTest, NonSyncedFallsBackToHomeUntilItCanBeCreated)
{
    CPlatformFolders::SetHomeFolder((mRoot + "home").c_str());
    const std::string blocker = WriteFile("home/ZVNoSync", "a file in the way");
    CFileSystemIos fileSystem;
    EXPECT_STREQ(fileSystem.GetNonSyncedHomeDirectory(), (mRoot + "home/").c_str());

    std::filesystem::remove(blocker);
    EXPECT_STREQ(fileSystem.GetNonSyncedHomeDirectory(), (mRoot + "home/ZVNoSync/").c_str());
}
} // namespace
