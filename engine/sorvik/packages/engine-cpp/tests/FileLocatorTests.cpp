/*
 * Checks which file a requested resource name leads to under a given platform, texture resolution
 * and set of compression formats. Each test writes small files into a temporary folder, builds a
 * locator with the settings of the case and compares the name that the locator writes into the
 * caller's buffer. The bundle root is process-wide state, so the fixture sets it before each test
 * and resets it afterwards.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVFileLocator.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Engine::Framework::ZelvaneWrapper::ZVFileLocator;

// Resources live in a temporary folder used as the bundle root.
class FileLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against an empty root;
        // TearDown still resets the folders.
        ASSERT_FALSE(mFolder.Path().empty());
        CPlatformFolders::ResetToDefaults();
        CPlatformFolders::SetBundleRoot(mFolder.Path().c_str());
    }
    void TearDown() override { CPlatformFolders::ResetToDefaults(); }

    // Drops the success flag and returns just the name, so the tests for missing files call the
    // locator directly.
    static std::string Locate(ZVFileLocator& locator, const char* name)
    {
        char out[1024];
        locator.Locate(name, out, sizeof(out));
        return out;
    }

    TestSupport::CTempFolder mFolder{"file_locator"};
};

TEST_F(FileLocatorTest, VariantsAreTriedInTheOrderOfPreference)
{
    // PVRTC but no ETC1, high resolution: the variants of a.png in order, the name itself last.
    const std::vector<std::string> order = {"a_hd.vrz", "a_hd.pvr", "a.vrz", "a.pvr",   "a_hd.png",
                                            "a_hd_rgb.jpg", "a_hd.pkm", "a_rgb.jpg", "a.pkm", "a.png"};
    for (const std::string& name : order)
    {
        mFolder.Write(name, "x");
    }
    // Every variant exists at the start. Each round finds the best one left and deletes it, so the
    // next round must find the next in the list, down to a.png.
    for (const std::string& expected : order)
    {
        // A fresh locator each time: answers are cached.
        ZVFileLocator locator(EPlatform_Osx, CTextureManager::ETextureResolution_High, true, false, nullptr);
        EXPECT_EQ(Locate(locator, "a.png"), expected);
        ASSERT_EQ(std::remove((mFolder.Path() + expected).c_str()), 0) << expected;
    }
}

TEST_F(FileLocatorTest, RulesFollowThePlatformResolutionAndCompression)
{
    mFolder.Write("b.pkm", "x");
    mFolder.Write("b_hd.png", "x");
    mFolder.Write("b.png", "x");
    mFolder.Write("song.ogg", "x");
    mFolder.Write("song.mp3", "x");
    mFolder.Write("res_output/c.zvaz", "x");
    // Each row is one locator: PVRTC is off throughout, and etc1 is the only compression flag that
    // varies. With high resolution and the same files, for example, Windows finds b_hd.png while
    // Android finds b.pkm.
    struct
    {
        EPlatform platform;
        CTextureManager::ETextureResolution resolution;
        bool etc1;
        const char* name;
        const char* found;
    } cases[] = {
        {EPlatform_Android, CTextureManager::ETextureResolution_Normal, true, "b.png", "b.pkm"},
        {EPlatform_Windows, CTextureManager::ETextureResolution_Normal, true, "b.png", "b.pkm"}, // plain rule
        {EPlatform_Windows, CTextureManager::ETextureResolution_High, true, "b.png", "b_hd.png"},
        {EPlatform_Android, CTextureManager::ETextureResolution_High, true, "b.png", "b.pkm"},
        {EPlatform_Ios, CTextureManager::ETextureResolution_Normal, false, "b.png", "b.pkm"},
        {EPlatform_Android, CTextureManager::ETextureResolution_Normal, false, "song.mp3", "song.ogg"},
        {EPlatform_Ios, CTextureManager::ETextureResolution_Normal, false, "song.mp3", "song.mp3"},
        {EPlatform_Ios, CTextureManager::ETextureResolution_Normal, false, "c.zva", "res_output/c.zvaz"},
    };
    for (const auto& c : cases)
    {
        ZVFileLocator locator(c.platform, c.resolution, false, c.etc1, nullptr);
        EXPECT_EQ(Locate(locator, c.name), c.found) << c.name << " platform " << c.platform;
    }
}

TEST_F(FileLocatorTest, NamesPassThroughTheRedirect)
{
    mFolder.Write("renamed.xml", "x");
    // The redirect runs before the search and returns other names unchanged, so asked.xml is found
    // as renamed.xml although no asked.xml exists.
    ZVFileLocator locator(EPlatform_Ios, CTextureManager::ETextureResolution_Normal, false, false,
                          [](const char* name) { return std::string(name) == "asked.xml" ? "renamed.xml" : name; });
    EXPECT_EQ(Locate(locator, "asked.xml"), "renamed.xml");
    char out[1024];
    EXPECT_FALSE(locator.Locate("missing.xml", out, sizeof(out)));
}
} // namespace

namespace
{
// A name under res_output/ is looked up there first and then, with that prefix removed, in the
// bundle itself.
TEST_F(FileLocatorTest, OutputFolderNamesAlsoFindTheBundlesOwnFiles)
{
    mFolder.Write("tutorials/t.json", "x");
    mFolder.Write("res_output/both.json", "packed");
    mFolder.Write("both.json", "own");
    ZVFileLocator locator(EPlatform_Ios, CTextureManager::ETextureResolution_Normal, false, false, nullptr);
    EXPECT_EQ(Locate(locator, "res_output/tutorials/t.json"), "tutorials/t.json");
    EXPECT_EQ(Locate(locator, "res_output/both.json"), "res_output/both.json") << "the packed file comes first";
    char out[1024];
    EXPECT_FALSE(locator.Locate("res_output/missing.json", out, sizeof(out)));
    // On failure the buffer holds the name as it was asked for, prefix included, not the shortened
    // one tried last.
    EXPECT_STREQ(out, "res_output/missing.json");
    // Removing the prefix leaves an empty name here, which must count as not found even though the
    // folder itself exists.
    EXPECT_FALSE(locator.Locate("res_output/", out, sizeof(out)));
}
} // namespace
