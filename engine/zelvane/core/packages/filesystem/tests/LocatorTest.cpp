#include "TempFolder.h"
#include "core/CCachedFileLocator.h"
#include "core/CFileUtil.h"
#include "core/CMultiPathFileLocator.h"

#include <chrono>
#include <cstring>
#include <filesystem>

namespace
{
class LocatorTest : public TempFolderTest
{
protected:
    // Empty prefix first, then "res_output/"; ".png" is looked for as ".vrz" first.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        mLocator.AddPath("", nullptr);
        mLocator.AddPath("res_output/", nullptr);
        mLocator.AddFavouredFileExtension(".png", ".vrz");
    }

    std::string Locate(IFileLocator& locator, const char* name, bool expectFound, unsigned long size = 1024)
    {
        char out[1024];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(locator.Locate(name, out, size), expectFound) << name;
        return out;
    }

    CMultiPathFileLocator mLocator;
};

// Counts the questions that reach the wrapped locator.
class CountingLocator : public IFileLocator
{
public:
    explicit CountingLocator(IFileLocator& inner) : mInner(inner) {}
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        ++mCalls;
        return mInner.Locate(name, out, size);
    }
    IFileLocator& mInner;
    int mCalls = 0;
};

TEST_F(LocatorTest, FavouredExtensionsComeFirstThenPathsInOrder)
{
    WriteFile("res_output/textures/a.vrz", "v");
    WriteFile("textures/a.png", "p");
    // The favoured form wins even though the plain name exists under an earlier path.
    EXPECT_EQ(Locate(mLocator, "textures/a.png", true), "res_output/textures/a.vrz");

    // Without a favoured form, the first path that holds the name.
    WriteFile("textures/b.png", "p");
    WriteFile("res_output/textures/b.png", "p");
    EXPECT_EQ(Locate(mLocator, "textures/b.png", true), "textures/b.png");
    WriteFile("res_output/only.xml", "x");
    EXPECT_EQ(Locate(mLocator, "only.xml", true), "res_output/only.xml");

    // Rules apply in order of addition: the first that finds a file wins.
    WriteFile("textures/c_hd.png", "p");
    WriteFile("textures/c.vrz", "v");
    mLocator.AddFavouredFileExtension(".png", "_hd.png");
    EXPECT_EQ(Locate(mLocator, "textures/c.png", true), "textures/c.vrz");

    // A rule equal to the whole name is not applied.
    WriteFile(".vrz", "v");
    WriteFile("res_output/.png", "p");
    EXPECT_EQ(Locate(mLocator, ".png", true), "res_output/.png");
}

TEST_F(LocatorTest, FiltersRestrictPathsToMatchingNames)
{
    CMultiPathFileLocator locator;
    locator.AddPath("sounds/", ".ogg");
    locator.AddPath("other/", nullptr);
    WriteFile("sounds/x.ogg", "o");
    WriteFile("sounds/x.wav", "w");
    WriteFile("sounds/.ogg", "o");
    EXPECT_EQ(Locate(locator, "x.ogg", true), "sounds/x.ogg");
    EXPECT_EQ(Locate(locator, "x.wav", false), "x.wav");
    EXPECT_EQ(Locate(locator, ".ogg", false), ".ogg"); // the filter must be shorter than the name
    EXPECT_STREQ(locator.LocateInDirectories("x.ogg"), "sounds/");
    EXPECT_EQ(locator.LocateInDirectories("x.wav"), nullptr);
}

TEST_F(LocatorTest, MissesLeaveTheNameAndTooLongPathsFailCleanly)
{
    EXPECT_EQ(Locate(mLocator, "nothing/here.png", false), "nothing/here.png");
    EXPECT_EQ(Locate(mLocator, nullptr, false), "");
    std::filesystem::create_directories(mRoot + "res_output/folder");
    EXPECT_EQ(Locate(mLocator, "folder", false), "folder"); // folders are not resources

    // A found path that does not fit the caller's buffer is not truncated.
    WriteFile("res_output/abcdef.xml", "x");
    EXPECT_EQ(Locate(mLocator, "abcdef.xml", true, 22), "res_output/abcdef.xml");
    EXPECT_EQ(Locate(mLocator, "abcdef.xml", false, 21), "abcdef.xml");
    EXPECT_EQ(Locate(mLocator, "abcdef.xml", false, 10), ""); // not even the name fits

    // Names too long for a 1024-byte path are never probed (and never open a shorter file).
    const std::string longName = std::string(1100, 'a');
    EXPECT_EQ(Locate(mLocator, longName.c_str(), false), "");
    EXPECT_EQ(mLocator.LocateInDirectories(longName.c_str()), nullptr);

    char out[4] = {'#', '#', '#', '#'};
    EXPECT_FALSE(mLocator.Locate("a", out, 0));
    EXPECT_EQ(out[0], '#');
}

TEST_F(LocatorTest, LocateOrKeepFallsBackToTheName)
{
    WriteFile("res_output/found.xml", "x");
    struct SCase
    {
        IFileLocator* locator;
        const char* name;
        unsigned long size;
        bool found;
        const char* out;
    };
    const SCase cases[] = {
        {&mLocator, "found.xml", 1024, true, "res_output/found.xml"},
        {&mLocator, "missing.xml", 1024, false, "missing.xml"},
        {&mLocator, "missing.xml", 5, false, "miss"}, // the kept name is cut to the buffer
        {&mLocator, "found.xml", 12, false, "found.xml"}, // the found path does not fit: the name
        {nullptr, "found.xml", 1024, false, "found.xml"},
        {&mLocator, nullptr, 1024, false, ""},
    };
    for (const SCase& c : cases)
    {
        char out[1024];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(CFileUtil::LocateOrKeep(c.locator, c.name, out, c.size), c.found) << c.out;
        EXPECT_STREQ(out, c.out);
    }
    char out[2] = {'#', '#'};
    EXPECT_FALSE(CFileUtil::LocateOrKeep(&mLocator, "found.xml", out, 0));
    EXPECT_EQ(out[0], '#');
}

TEST_F(LocatorTest, CacheKeepsHitsAndAsksAgainAfterAMiss)
{
    CountingLocator counting(mLocator);
    CCachedFileLocator cached(&counting);

    EXPECT_EQ(Locate(cached, "late.xml", false), "late.xml");
    EXPECT_EQ(Locate(cached, "late.xml", false), "late.xml");
    EXPECT_EQ(counting.mCalls, 2); // a miss is not remembered

    WriteFile("res_output/late.xml", "x");
    EXPECT_EQ(Locate(cached, "late.xml", true), "res_output/late.xml");
    EXPECT_EQ(counting.mCalls, 3);
    std::filesystem::remove(mRoot + "res_output/late.xml");
    EXPECT_EQ(Locate(cached, "late.xml", true), "res_output/late.xml"); // served from the cache
    EXPECT_EQ(counting.mCalls, 3);

    // A cached path that does not fit is a failure with the name as the answer.
    EXPECT_EQ(Locate(cached, "late.xml", false, 12), "late.xml");
    EXPECT_EQ(Locate(cached, "late.xml", false, 5), "");
    EXPECT_EQ(counting.mCalls, 3);

    CCachedFileLocator alone(nullptr);
    EXPECT_EQ(Locate(alone, "x.xml", false), "x.xml");
}
} // namespace

namespace
{
// Sets the modification time of every folder under root (and root) that many seconds back, so that
// the locator trusts their listings.
void AgeFolders(const std::string& root, int seconds)
{
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (entry.is_directory())
        {
            std::filesystem::last_write_time(entry.path(), past);
        }
    }
    std::filesystem::last_write_time(root, past);
}
} // namespace

// The game's order of preferences, answered by probing files (folders just written) and from folder
// listings (folders a while old): each request finds the same file both ways.
TEST_F(LocatorTest, ListedFoldersPickTheSameFileAsProbing)
{
    CMultiPathFileLocator locator;
    locator.AddPath("");
    locator.AddPath("res_output/");
    for (const char* replacement : {"_hd.png", "_rgb.jpg", ".pvr", ".pkm", ".vrz"})
    {
        locator.AddFavouredFileExtension(".png", replacement);
    }
    locator.AddFavouredFileExtension(".zva", ".zvaz");
    for (const char* file : {"tex/plain.png", "tex/both.png", "res_output/tex/both.png", "tex/late.png",
                             "res_output/tex/late.pkm", "tex/split.png", "tex/split_rgb.jpg", "tex/hd.png",
                             "tex/hd_hd.png", "tex/hd.pvr", "res_output/only.xml", "anim/a.zvaz", "anim/a.zva",
                             "top.png", "tex/folder.png/inside.png"})
    {
        WriteFile(file, "x");
    }
    const struct
    {
        const char* name;
        const char* found; // null: not found
    } cases[] = {
        {"tex/plain.png", "tex/plain.png"},
        // The first path wins for the same candidate.
        {"tex/both.png", "tex/both.png"},
        // An earlier favoured ending under a later path beats the plain name under the first.
        {"tex/late.png", "res_output/tex/late.pkm"},
        {"tex/split.png", "tex/split_rgb.jpg"},
        // Favoured endings in the order they were added.
        {"tex/hd.png", "tex/hd_hd.png"},
        {"only.xml", "res_output/only.xml"},
        {"anim/a.zva", "anim/a.zvaz"},
        {"top.png", "top.png"},
        // A folder is not a file, and a file is not a folder.
        {"tex/folder.png", nullptr},
        {"tex/plain.png/x.png", nullptr},
        {"tex/missing.png", nullptr},
        {"nowhere/missing.png", nullptr},
    };
    for (const bool aged : {false, true})
    {
        if (aged)
        {
            AgeFolders(mRoot, 30);
        }
        for (const auto& c : cases)
        {
            const std::string out = Locate(locator, c.name, c.found != nullptr);
            EXPECT_EQ(out, c.found != nullptr ? c.found : c.name) << c.name << (aged ? " (listed)" : " (probed)");
        }
    }

    // A file added to or removed from a listed folder changes the folder, so the next lookup sees it.
    WriteFile("tex/new.png", "x");
    EXPECT_EQ(Locate(locator, "tex/new.png", true), "tex/new.png");
    ASSERT_TRUE(std::filesystem::remove(mRoot + "/tex/hd_hd.png"));
    EXPECT_EQ(Locate(locator, "tex/hd.png", true), "tex/hd.pvr");
    AgeFolders(mRoot, 20);
    ASSERT_TRUE(std::filesystem::remove(mRoot + "/tex/plain.png"));
    EXPECT_EQ(Locate(locator, "tex/plain.png", false), "tex/plain.png");
    EXPECT_EQ(Locate(locator, "tex/new.png", true), "tex/new.png");
}
