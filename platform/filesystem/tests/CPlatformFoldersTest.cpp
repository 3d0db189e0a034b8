/*
 * Runs the folder functions against a real temporary tree and checks both the returned paths and
 * what exists on disk afterwards. The overrides and the environment belong to the whole process,
 * so each test has to leave them as it found them: the fixture clears the overrides before and
 * after, and a scoped helper restores the variables. Paths are built from the fixture's root,
 * which has no trailing slash.
 */
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A fresh temporary folder per test; the folder overrides are reset around each test.
class PlatformFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With an empty path, mRoot would be empty too, and the tests would create their folders
        // directly below "/".
        ASSERT_FALSE(mFolder.Path().empty());
        // Without its trailing "/": the tests add their own and check that a bundle root gains one.
        mRoot = mFolder.Path().substr(0, mFolder.Path().size() - 1);
        CPlatformFolders::ResetToDefaults();
    }

    // Runs even when an assertion ended the test body early, so no override leaks into the next
    // test.
    void TearDown() override { CPlatformFolders::ResetToDefaults(); }

    TestSupport::CTempFolder mFolder{"platform_folders"};
    std::string mRoot;
};

// Sets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv
{
public:
    // Only the pointer to the name is kept, so it must outlive the object; the tests pass
    // literals. The old value is copied, because changing the variable may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        const char* old = std::getenv(name);
        mHadOld = old != nullptr;
        if (mHadOld)
        {
            mOld = old;
        }
        if (value != nullptr)
        {
            setenv(name, value, 1);
        }
        else
        {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (mHadOld)
        {
            setenv(mName, mOld.c_str(), 1);
        }
        else
        {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    std::string mOld;
    // Tells a variable that was unset from one that was set to an empty text, which mOld alone
    // could not.
    bool mHadOld = false;
};

TEST_F(PlatformFoldersTest, OverridesGainTrailingSlashAndHomeAndCacheAreCreated)
{
    // Home is given without a trailing slash and cache with one, so both adding a slash and not
    // doubling it are covered.
    const std::string home = mRoot + "/deep/home";
    const std::string cache = mRoot + "/deep/cache/";
    CPlatformFolders::SetHomeFolder(home.c_str());
    CPlatformFolders::SetCacheFolder(cache.c_str());
    CPlatformFolders::SetBundleRoot(mRoot.c_str());

    EXPECT_EQ(CPlatformFolders::GetHomeFolder(), home + "/");
    EXPECT_EQ(CPlatformFolders::GetCacheFolder(), cache);
    EXPECT_EQ(CPlatformFolders::GetBundleRoot(), mRoot + "/");
    EXPECT_EQ(CPlatformFolders::GetNonSyncedFolder(), home + "/ZVNoSync/");
    EXPECT_TRUE(fs::is_directory(home));
    EXPECT_TRUE(fs::is_directory(cache));
    // The non-synced folder is only named here; creating it is the caller's step.
    EXPECT_FALSE(fs::exists(home + "/ZVNoSync"));
}

TEST_F(PlatformFoldersTest, DefaultsFollowXdgVariablesAndIgnoreRelativeValues)
{
    const std::string data = mRoot + "/data";
    ScopedEnv dataHome("XDG_DATA_HOME", data.c_str());
    // A relative value is ignored, so the cache folder is expected below HOME, which the next line
    // points into the temporary folder.
    ScopedEnv cacheHome("XDG_CACHE_HOME", "relative/cache");
    ScopedEnv userHome("HOME", mRoot.c_str());

    EXPECT_EQ(CPlatformFolders::GetHomeFolder(), data + "/quarrox/");
    EXPECT_EQ(CPlatformFolders::GetCacheFolder(), mRoot + "/.cache/quarrox/");
    EXPECT_TRUE(fs::is_directory(data + "/quarrox"));
    EXPECT_TRUE(fs::is_directory(mRoot + "/.cache/quarrox"));

    // Clearing an override brings the default back.
    CPlatformFolders::SetHomeFolder((mRoot + "/other").c_str());
    // The override is replaced before any getter runs, so "/other" is never created.
    CPlatformFolders::SetHomeFolder("");
    EXPECT_EQ(CPlatformFolders::GetHomeFolder(), data + "/quarrox/");
}

TEST_F(PlatformFoldersTest, DefaultBundleRootEndsWithSlash)
{
    // The default depends on the machine and the build, so only its form is checked.
    const std::string bundle = CPlatformFolders::GetBundleRoot();
    ASSERT_FALSE(bundle.empty());
    EXPECT_EQ(bundle.back(), '/');
}

TEST_F(PlatformFoldersTest, CreateFolderTreeMakesParentsAndFailsBelowAFile)
{
    const std::string tree = mRoot + "/a/b/c/";
    EXPECT_TRUE(CPlatformFolders::CreateFolderTree(tree.c_str()));
    EXPECT_TRUE(CPlatformFolders::IsFolder(tree.c_str()));
    EXPECT_TRUE(CPlatformFolders::CreateFolderTree(tree.c_str())); // already there
    EXPECT_TRUE(CPlatformFolders::ExcludeFromBackup(tree.c_str()));

    const std::string file = mRoot + "/plain";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fclose(f), 0);
    // Making "plain" itself reports EEXIST and is passed over; the failure comes from the step
    // below it, since a file cannot hold a folder.
    EXPECT_FALSE(CPlatformFolders::CreateFolderTree((file + "/below").c_str()));
    // Here every mkdir error is tolerated, and the closing folder check gives the refusal.
    EXPECT_FALSE(CPlatformFolders::CreateFolderTree(file.c_str()));
    EXPECT_FALSE(CPlatformFolders::CreateFolderTree(""));
    EXPECT_FALSE(CPlatformFolders::CreateFolderTree(nullptr));
    EXPECT_FALSE(CPlatformFolders::ExcludeFromBackup((mRoot + "/missing").c_str()));
}

TEST_F(PlatformFoldersTest, FindBundleResourceResolvesRelativeRegularFilesOnly)
{
    CPlatformFolders::SetBundleRoot(mRoot.c_str());
    fs::create_directories(mRoot + "/scenes/sub");
    std::FILE* f = std::fopen((mRoot + "/scenes/a.xml").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fclose(f), 0);

    // A marker text that shows whether a failed lookup writes to out.
    std::string out = "unchanged";
    EXPECT_TRUE(CPlatformFolders::FindBundleResource("scenes/a.xml", out));
    EXPECT_EQ(out, mRoot + "/scenes/a.xml");

    out = "unchanged";
    EXPECT_FALSE(CPlatformFolders::FindBundleResource("scenes/missing.xml", out));
    EXPECT_FALSE(CPlatformFolders::FindBundleResource("scenes/sub", out)); // a folder
    // This file does exist; it is refused because the path starts with '/'.
    EXPECT_FALSE(CPlatformFolders::FindBundleResource((mRoot + "/scenes/a.xml").c_str(), out));
    EXPECT_FALSE(CPlatformFolders::FindBundleResource("", out));
    EXPECT_FALSE(CPlatformFolders::FindBundleResource(nullptr, out));
    EXPECT_EQ(out, "unchanged");
}

} // namespace
