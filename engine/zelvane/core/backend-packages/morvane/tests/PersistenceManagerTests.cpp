/*
 * Drives CSDPersistenceManager against real folders and checks both its answers and the bytes on
 * disk. The fixture makes a home folder, which the tests pass to the manager they construct, and a
 * bundle folder, which the manager finds through the process-wide root in CPlatformFolders. A
 * user's file is the name, a dot and the decimal user id, so tests can plant or read it directly
 * beside the manager. Saved text is combined with a key made from the name, while binary data,
 * bundled defaults and debug copies stay plain.
 */
#include "core/CString.h"
#include "morvane/CSDPersistenceManager.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using Morvane::CSDPersistenceManager;

namespace
{
// A fresh home folder and a fresh resource bundle per test.
class PersistenceTest : public ::testing::Test
{
protected:
    // The folders have to exist before a save, because the manager creates none. Both paths end in
    // a slash since file names are appended to them directly.
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        mRoot = mFolder.Path();
        mHome = mRoot + "home/";
        mBundle = mRoot + "bundle/";
        std::filesystem::create_directories(mHome);
        std::filesystem::create_directories(mBundle);
        CPlatformFolders::SetBundleRoot(mBundle.c_str());
    }

    // The bundle root is shared by the whole process, so without this reset a later test could
    // look for its defaults in this test's folder.
    void TearDown() override { CPlatformFolders::ResetToDefaults(); }

    static std::string ReadFile(const std::string& path) { return TestSupport::CTempFolder::Read(path); }

    static std::string Text(const CString& text)
    {
        return text.GetText() != nullptr ? std::string(text.GetText(), static_cast<size_t>(text.GetSize()))
                                         : "";
    }

    size_t FilesInHome() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mHome))
        {
            ++count;
        }
        return count;
    }

    TestSupport::CTempFolder mFolder{"morvane"};
    std::string mRoot;
    std::string mHome;
    std::string mBundle;
};
} // namespace

TEST_F(PersistenceTest, FileNamesCarryTheUserIdInDecimal)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    // The last id is 2^53 + 1, which a double cannot hold: passed through one it would come out as
    // 9007199254740992 and miss the expected file.
    const struct
    {
        long long id;
        const char* suffix;
    } cases[] = {{5, ".5"}, {0, ".0"}, {-3, ".-3"}, {9007199254740993LL, ".9007199254740993"}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(store.SaveBinary("state.dat", const_cast<char*>("x"), 1, c.id));
        EXPECT_EQ(ReadFile(mHome + "state.dat" + c.suffix), "x") << c.id;
    }
}

TEST_F(PersistenceTest, TextIsScrambledWithTheNameAndRoundTrips)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    ASSERT_TRUE(store.SaveText("n", "abc", 3, 5));

    // Key "n\0": a ^ 'n', b unchanged, c ^ 'n'.
    const std::string stored = ReadFile(mHome + "n.5");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], static_cast<char>('a' ^ 'n'));
    EXPECT_EQ(stored[1], 'b');
    EXPECT_EQ(stored[2], static_cast<char>('c' ^ 'n'));

    CString loaded;
    ASSERT_TRUE(store.LoadText("n", loaded, 5));
    EXPECT_EQ(Text(loaded), "abc");
}

TEST_F(PersistenceTest, SizeZeroSavesUpToTheZeroByteAndLongKeysWrap)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    const std::string text = "{\"fileVersion\":3,\"items\":[1,2,3,4,5,6,7,8,9,10]}";
    ASSERT_TRUE(store.SaveText("connection.dat", text.c_str(), 0, 42));
    // The key is applied byte by byte, so the length is kept and no header or closing zero is
    // stored. The key has 14 characters plus its zero, so of these 48 bytes those at 14, 29 and 44
    // stay readable.
    EXPECT_EQ(ReadFile(mHome + "connection.dat.42").size(), text.size());
    EXPECT_NE(ReadFile(mHome + "connection.dat.42"), text);
    // Every (length + 1)-th byte is stored unchanged.
    EXPECT_EQ(ReadFile(mHome + "connection.dat.42")[14], text[14]);

    CString loaded;
    ASSERT_TRUE(store.LoadText("connection.dat", loaded, 42));
    EXPECT_EQ(Text(loaded), text);
    // Another user has no file of their own and no default exists.
    EXPECT_FALSE(store.LoadText("connection.dat", loaded, 43));
    // A failed load leaves the caller's text as it was, so the first user's content is still
    // there.
    EXPECT_EQ(Text(loaded), text);
}

TEST_F(PersistenceTest, MissingOrEmptyUserFileFallsBackToThePlainDefault)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    mFolder.Write("bundle/defaults.json", "{}");

    CString loaded("unchanged");
    ASSERT_TRUE(store.LoadText("defaults.json", loaded, 7));
    EXPECT_EQ(Text(loaded), "{}");

    // An empty user file counts as absent when text is loaded, so the default is used instead of
    // an empty success.
    mFolder.Write("home/defaults.json.7", "");
    loaded = "unchanged";
    ASSERT_TRUE(store.LoadText("defaults.json", loaded, 7));
    EXPECT_EQ(Text(loaded), "{}");

    loaded = "unchanged";
    EXPECT_FALSE(store.LoadText("absent.json", loaded, 7));
    EXPECT_EQ(Text(loaded), "unchanged");

    // Binary reads fall back the same way, and only a full read counts.
    char buffer[2] = {};
    EXPECT_TRUE(store.LoadBinary("defaults.json", buffer, 2, 8));
    EXPECT_EQ(std::string(buffer, 2), "{}");
    EXPECT_FALSE(store.LoadBinary("defaults.json", buffer, 3, 8));
    EXPECT_FALSE(store.LoadBinary("absent.json", buffer, 1, 8));
    // Exists ignores the defaults.
    EXPECT_FALSE(store.Exists("defaults.json", 8));
}

TEST_F(PersistenceTest, BinaryFilesAreStoredUnchanged)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    // Zeros at both ends catch a save that stops at a zero byte, and the 'n' at index 2 would turn
    // into 0 if the text key were applied here.
    unsigned char bytes[5] = {0, 1, 'n', 0xFF, 0};
    ASSERT_TRUE(store.SaveBinary("n", bytes, 5, 1));
    EXPECT_EQ(ReadFile(mHome + "n.1"), std::string(reinterpret_cast<char*>(bytes), 5));
    EXPECT_TRUE(store.Exists("n", 1));

    unsigned char loaded[5] = {};
    ASSERT_TRUE(store.LoadBinary("n", loaded, 5, 1));
    EXPECT_EQ(0, std::memcmp(loaded, bytes, 5));
    // A user file shorter than asked for is a failure, not a fallback.
    EXPECT_FALSE(store.LoadBinary("n", loaded, 6, 1));
}

TEST_F(PersistenceTest, DebugCopiesArePlainAndRemovedWithTheFile)
{
    const CSDPersistenceManager store(mHome.c_str(), true);
    ASSERT_TRUE(store.SaveText("n", "abc", 0, 5));
    EXPECT_EQ(ReadFile(mHome + "n.5.debug"), "abc");
    EXPECT_NE(ReadFile(mHome + "n.5"), "abc");

    EXPECT_TRUE(store.Remove("n", 5));
    EXPECT_EQ(ReadFile(mHome + "n.5"), "<missing>");
    EXPECT_EQ(ReadFile(mHome + "n.5.debug"), "<missing>");
    EXPECT_FALSE(store.Exists("n", 5));
    EXPECT_FALSE(store.Remove("n", 5));
}

TEST_F(PersistenceTest, RemoveAnswersForTheUserFileEvenWithoutADebugCopy)
{
    const CSDPersistenceManager store(mHome.c_str(), true);
    ASSERT_TRUE(store.SaveBinary("b", const_cast<char*>("x"), 1, 2)); // binaries get no debug copy
    EXPECT_TRUE(store.Remove("b", 2));
    EXPECT_FALSE(store.Exists("b", 2));
}

TEST_F(PersistenceTest, PathsLongerThan255CharactersAreRefused)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    // Two names that agree in their first 255 path characters must not share a file.
    const std::string stem(260 - mHome.size(), 'a');
    // Folder and stem together make 260 characters, so the two names differ only in character 261.
    // Cutting the paths at 255 would send both to one file, which is why the manager has to refuse
    // them.
    const std::string first = stem + "1";
    const std::string second = stem + "2";
    EXPECT_FALSE(store.SaveText(first.c_str(), "one", 0, 0));
    EXPECT_FALSE(store.SaveBinary(second.c_str(), const_cast<char*>("two"), 3, 0));
    CString loaded;
    EXPECT_FALSE(store.LoadText(first.c_str(), loaded, 0));
    EXPECT_FALSE(store.Exists(second.c_str(), 0));
    EXPECT_EQ(FilesInHome(), 0u);

    // A path of exactly 255 characters is fine.
    const std::string fits(CSDPersistenceManager::kMaxPathLength - mHome.size() - 2, 'b');
    // The 2 subtracted above is the ".0" suffix of user 0: folder, name and suffix come to exactly
    // kMaxPathLength.
    EXPECT_TRUE(store.SaveText(fits.c_str(), "ok", 0, 0));
    ASSERT_TRUE(store.LoadText(fits.c_str(), loaded, 0));
    EXPECT_EQ(Text(loaded), "ok");
}

TEST_F(PersistenceTest, BadArgumentsFail)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    CString loaded;
    EXPECT_FALSE(store.SaveText(nullptr, "x", 0, 0));
    EXPECT_FALSE(store.SaveText("n", nullptr, 0, 0));
    EXPECT_FALSE(store.LoadText(nullptr, loaded, 0));
    EXPECT_FALSE(store.SaveBinary("n", nullptr, 4, 0));
    EXPECT_FALSE(store.LoadBinary("n", nullptr, 4, 0));
    EXPECT_FALSE(store.Exists("", 0));
    EXPECT_FALSE(store.Remove(nullptr, 0));

    const CSDPersistenceManager missing((mRoot + "no/such/folder/").c_str(), false);
    EXPECT_FALSE(missing.SaveText("n", "abc", 0, 1));
    EXPECT_FALSE(missing.SaveBinary("n", const_cast<char*>("abc"), 3, 1));
}

TEST_F(PersistenceTest, AWriteThatFailsHalfWayLeavesThePreviousContent)
{
    const CSDPersistenceManager store(mHome.c_str(), false);
    ASSERT_TRUE(store.SaveText("progress.dat", "old state", 0, 9));

    // Let the next write stop after 64 bytes, as a full disk would.
    const std::string big(4096, 'z');
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the manager can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    rlimit limited = saved;
    limited.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The answers are kept in variables until the limit is back. A failing assertion here would
    // leave the test with the limit still lowered, and its output could hit the 64 bytes as well.
    const bool savedText = store.SaveText("progress.dat", big.c_str(), 0, 9);
    const bool savedBinary = store.SaveBinary("progress.dat", const_cast<char*>(big.data()), 4096, 9);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(savedText);
    EXPECT_FALSE(savedBinary);
    CString loaded;
    ASSERT_TRUE(store.LoadText("progress.dat", loaded, 9));
    // The old text can only survive if the target is not truncated before the new bytes are
    // completely written.
    EXPECT_EQ(Text(loaded), "old state");
    EXPECT_EQ(FilesInHome(), 1u); // no temporary file is left behind
}
