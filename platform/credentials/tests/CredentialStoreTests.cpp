/*
 * Checks the credential store through real files in a temporary folder, and the random number
 * helper through its results alone. The store tests look at both sides: what Get returns, and what
 * lies on disk in content and permission bits. Reopening a store on the same folder shows that
 * values come from the file and not from the first object's memory.
 */
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformSecureRandom.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(CredentialStoreTest, SetGetRemoveSurviveAReopenInAPrivateFile)
{
    TestSupport::CTempFolder folder("credentials");
    {
        CPlatformCredentialStore store(folder.Path().c_str());
        EXPECT_TRUE(store.Set("a", "secret-1"));
        EXPECT_TRUE(store.Set("b", "secret-2"));
        EXPECT_TRUE(store.Set("a", "secret-3"));
        EXPECT_TRUE(store.Remove("b"));
        // Removing a key that was never stored counts as success; a null value, below, is refused.
        EXPECT_TRUE(store.Remove("never-there"));
        EXPECT_FALSE(store.Set("c", nullptr));
    }
    CPlatformCredentialStore store(folder.Path().c_str());
    CString out;
    EXPECT_TRUE(store.Get("a", out));
    EXPECT_STREQ("secret-3", out.GetText());
    EXPECT_FALSE(store.Get("b", out));
    struct stat info = {};
    ASSERT_EQ(0, ::stat(store.GetFilePath().c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    // Its folder is private as well, also when it was made by someone else before.
    ASSERT_EQ(0, ::stat(folder.Path().c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777u);
}

TEST(CredentialStoreTest, ADamagedFileIsSetAsideAndTheStoreGoesOnEmpty)
{
    TestSupport::CTempFolder folder("credentials");
    CPlatformCredentialStore store(folder.Path().c_str());
    {
        std::ofstream out(store.GetFilePath(), std::ios::binary);
        // The JSON breaks off inside the array, so it cannot be parsed as a whole.
        out << "{\"version\": 1, \"entries\": [";
    }
    CString value;
    EXPECT_FALSE(store.Get("a", value));
    EXPECT_TRUE(store.Set("a", "new"));
    // The unreadable bytes must survive unchanged under the new name, even after Set has written a
    // fresh file.
    EXPECT_EQ("{\"version\": 1, \"entries\": [", ReadAll(store.GetFilePath() + ".damaged"));
    EXPECT_TRUE(store.Get("a", value));
    EXPECT_STREQ("new", value.GetText());
}

TEST(SecureRandomTest, UniformStaysInRangeAndReachesEveryValue)
{
    uint32_t out = 0;
    EXPECT_FALSE(CPlatformSecureRandom::Uniform(0, out));
    bool seen[62] = {};
    // With 5000 draws over 62 values, missing even one by chance is practically impossible.
    for (int i = 0; i < 5000; ++i)
    {
        ASSERT_TRUE(CPlatformSecureRandom::Uniform(62, out));
        // This must stop the test on failure, because out indexes seen on the next line.
        ASSERT_LT(out, 62u);
        seen[out] = true;
    }
    for (bool value : seen)
        EXPECT_TRUE(value);
}
} // namespace
