/*
 * Checks ids, string formatting, number grouping, token reading, random numbers, localisation
 * parameters and the configuration with its version file. Most tests call a function with a table
 * of inputs and compare the results, limits and null included. The configuration tests work in a
 * temporary folder: a locator finds the XML file, Config builds a Version from it, and the Version
 * compares itself with version.json through a persistence handle and rewrites the file if they
 * differ. The fixture destroys the Config singleton after each of its tests.
 */
#include "Common/Config.h"
#include "Common/LocalizationParameters.h"
#include "Common/NumberFormat.h"
#include "Common/Random.h"
#include "Common/String.h"
#include "Common/TokenReader.h"
#include "Common/UniqueId.h"
#include "Framework/PersistanceManager.h"
#include "core/IFileSystem.h"
#include "core/IFileLocator.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Engine::Common;

TEST(UniqueIdTest, IdsCountUpAndStringIdsNameTheirDecimalText)
{
    // The first id is read and not assumed to be 1, since other code in the same process may
    // already have drawn from the counter.
    const unsigned int first = CreateUniqueId();
    EXPECT_GE(first, 1u);
    EXPECT_EQ(CreateUniqueId(), first + 1);
    // Numbers and string ids share one counter: the calls before took first and first + 1, this
    // one takes first + 2, so the next number is first + 3.
    EXPECT_EQ(CreateUniqueStringId(), StringId(std::to_string(first + 2).c_str()));
    EXPECT_EQ(CreateUniqueId(), first + 3);
    EXPECT_EQ(InvalidId, 0xFFFFFFFFu);
}

TEST(StringTest, EmptyIdAndSprintfTruncation)
{
    // Checked at compile time, so the two ways of making an id must agree without any run. The id
    // of the empty text is not 0, so comparing an id with 0 is no test for emptiness.
    static_assert(StringId::Empty.GetId() == CStringId("").GetId());
    EXPECT_NE(StringId::Empty.GetId(), 0u);

    EXPECT_STREQ(String::Sprintf("%d-%s", 12, "ab").GetText(), "12-ab");
    const std::string longText(600, 'x');
    const String cut = String::Sprintf("%s", longText.c_str());
    // The 600 characters are cut to 511, which together with the terminator fill 512 bytes. A
    // longer result is shortened without an error.
    EXPECT_EQ(cut.GetSize(), 511);
}

TEST(NumberFormatTest, SeparatorFollowsTheLocaleKey)
{
    struct Case
    {
        const char* country;
        const char* language;
        int separator;
    } cases[] = {{"US", "en", ','}, {"us", "EN", ','},       {"GB", "en", ','},
                 {"IL", "iw", ','}, {"DE", "de", ' '},       {"US", "es", ' '},
                 {"", "", ' '},     {nullptr, nullptr, ' '}, {"USA", "en", ' '}};
    // Country and language both have to match, in any case of letters: "us" with "EN" gives a
    // comma, but "US" with "es" a space. "USA" is not taken for "US", and null behaves like an
    // unknown locale.
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetThousandSeparator(c.country, c.language), c.separator)
            << (c.country ? c.country : "null") << "_" << (c.language ? c.language : "null");
    }
    // This sets a value for the whole process, and the test leaves it at the space of "DE". Tests
    // that need a certain separator should pass it, as GroupsDigitsByThree does.
    SetThousandSeparatorLocale("US", "en");
    EXPECT_EQ(GetThousandSeparator(), ',');
    EXPECT_STREQ(ConvertNumberToStringWithThousandSeparators(1234567).GetText(), "1,234,567");
    SetThousandSeparatorLocale("DE", "de");
    EXPECT_EQ(GetThousandSeparator(), ' ');
    EXPECT_STREQ(ConvertNumberToStringWithThousandSeparators(1234567).GetText(), "1 234 567");
}

TEST(NumberFormatTest, GroupsDigitsByThree)
{
    struct Case
    {
        long long n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1005, "1,005"},
                 {999999, "999,999"},
                 {1000000, "1,000,000"},
                 {1234567, "1,234,567"},
                 {1000000000, "1,000,000,000"},
                 {9876543210LL, "9,876,543,210"},
                 {LLONG_MAX, "9223372036,854,775,807"},
                 {-1234, "-1,234"},
                 {LLONG_MIN, "-9223372036,854,775,808"}};
    for (const Case& c : cases)
    {
        // At most three separators are set, so digits beyond the lowest nine stay together: the
        // largest value begins with "9223372036". The smallest value has no positive counterpart
        // in its type, so its digits cannot come from simply negating it.
        EXPECT_STREQ(ConvertNumberToStringWithThousandSeparators(c.n, ',').GetText(), c.text) << c.n;
    }
}

std::vector<std::string> ReadAllTokens(const char* text, char separator)
{
    std::vector<std::string> tokens;
    StaticVector<char, 256> token;
    int position = 0;
    // ReadToken moves the position past what it has read, and the loop depends on that to come to
    // an end.
    while (TokenReader::ReadToken(text, position, separator, token))
    {
        tokens.push_back(token.GetData());
    }
    // After the final refusal the token must be empty, or a caller that missed the return value
    // would go on with the previous text.
    EXPECT_EQ(token.GetSize(), 0);
    EXPECT_STREQ(token.GetData(), "");
    return tokens;
}

TEST(TokenReaderTest, SplitsAtTheSeparatorAndRefusesOverlongTokens)
{
    EXPECT_EQ(ReadAllTokens("1.22.333", '.'), (std::vector<std::string>{"1", "22", "333"}));
    // Two separators in a row enclose an empty token, but a separator at the very end does not
    // start another one, so "1." gives a single token.
    EXPECT_EQ(ReadAllTokens("1..3", '.'), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(ReadAllTokens("1.", '.'), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(ReadAllTokens("", '.').empty());

    // 255 characters and the terminator just fill the 256 places of the token. One character more
    // is refused as a whole and not cut.
    const std::string fits(255, 'a');
    EXPECT_EQ(ReadAllTokens((fits + ".b").c_str(), '.'), (std::vector<std::string>{fits, "b"}));
    const std::string tooLong(256, 'a');
    EXPECT_TRUE(ReadAllTokens(tooLong.c_str(), '.').empty());

    StaticVector<char, 256> token;
    // A negative position is refused like a null text, before anything is read from it.
    int position = -1;
    EXPECT_FALSE(TokenReader::ReadToken("abc", position, '.', token));
    position = 0;
    EXPECT_FALSE(TokenReader::ReadToken(nullptr, position, '.', token));
}

TEST(ParkMillerTest, PairsAreReturnedOnConsecutiveCallsAndLookNormal)
{
    ParkMillerPRNG generator(12345);
    ParkMillerPRNG twin(12345);
    generator.StandardNormal();
    // The generator makes normal values in pairs. The first call moves the state and keeps the
    // second value, the next call only hands that out, and the third has to move the state again.
    const int afterFirst = generator.GetState();
    generator.StandardNormal(); // the cached second value: the state does not move
    EXPECT_EQ(generator.GetState(), afterFirst);
    generator.StandardNormal();
    EXPECT_NE(generator.GetState(), afterFirst);

    double sum = 0;
    double squares = 0;
    constexpr int kSamples = 20000;
    // With a fixed seed the result is the same on every run. For 20000 samples the mean strays by
    // about 1 / sqrt(20000) = 0.007 and the mean square by about 0.01, so a tolerance of 0.05
    // leaves ample room.
    for (int i = 0; i < kSamples; ++i)
    {
        const float sample = twin.StandardNormal();
        ASSERT_TRUE(std::isfinite(sample));
        sum += sample;
        squares += double(sample) * sample;
    }
    EXPECT_NEAR(sum / kSamples, 0.0, 0.05);
    EXPECT_NEAR(squares / kSamples, 1.0, 0.05);

    // A seed that is a multiple of the modulus must not leave the generator stuck at 0.
    ParkMillerPRNG stuck(2147483647u);
    EXPECT_NE(stuck.GetState(), 0);
    EXPECT_TRUE(std::isfinite(stuck.StandardNormal()));
    // A seed of 0 must not be used as it is, since a multiplicative generator would then stay at
    // 0. The state has to come out positive.
    ParkMillerPRNG timed(0);
    EXPECT_GT(timed.GetState(), 0);
}

TEST(LocalizationParametersTest, KeepsTheValuesInOrder)
{
    EXPECT_TRUE(LocalizationParameters().empty());
    const LocalizationParameters four("a", "b", "c", "d");
    ASSERT_EQ(four.size(), 4u);
    EXPECT_STREQ(four[0].GetText(), "a");
    EXPECT_STREQ(four[3].GetText(), "d");
    EXPECT_STREQ(LocalizationParameters("x", "y")[1].GetText(), "y");
}

// A locator that finds files in one folder.
class FolderLocator : public IFileLocator
{
public:
    explicit FolderLocator(std::string folder) : mFolder(std::move(folder)) {}
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        const std::string path = mFolder + name;
        // The terminator is counted too, so a path that would not fit is reported as not found
        // instead of being cut into the name of some other file. The output is left untouched on a
        // miss.
        if (!std::filesystem::exists(path) || path.size() + 1 > outSize)
        {
            return false;
        }
        std::snprintf(out, outSize, "%s", path.c_str());
        return true;
    }

private:
    std::string mFolder;
};

// Home and cache in one folder.
class FolderFileSystem : public IFileSystem
{
public:
    explicit FolderFileSystem(std::string folder) : mFolder(std::move(folder)) {}
    // The three getters hand out pointers into the same member string, so they are valid as long
    // as this object lives.
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }

private:
    std::string mFolder;
};

// A persistence handle that keeps the cached files in memory and records what is asked of it.
class MemoryPersistence : public Engine::Framework::IPersistanceManager
{
public:
    // The name asked for is only logged; the same stored text is returned for each name.
    CString LoadCachedFile(const char* name) override
    {
        log += std::string("load ") + name + ";";
        return CString(stored.c_str());
    }
    // A save changes the log and nothing else. The stored text stays as it was, and the result is
    // whatever the test has set, which is how a refused write is simulated.
    bool SaveCachedFile(const char* name, const char* text) const override
    {
        log += std::string("save ") + name + " " + text + ";";
        return writable;
    }

    std::string stored;
    bool writable = true;
    // Mutable because SaveCachedFile is const and still has to add its entry.
    mutable std::string log;
};

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Path().empty());
        folder = temp.Path();
        // The persistence handle gets a raw pointer to this object. It is declared after it and so
        // destroyed first.
        files = std::make_unique<FolderFileSystem>(folder);
        persistence.Initialize(files.get());
    }
    // Also runs after the test that has already destroyed the configuration itself, so a second
    // call must do no harm.
    void TearDown() override { Config::Destroy(); }

    void Write(const char* name, const std::string& text) { temp.Write(name, text); }
    std::string Read(const char* name) { return TestSupport::CTempFolder::Read(folder + name); }
    bool Exists(const char* name) { return std::filesystem::exists(folder + name); }

    TestSupport::CTempFolder temp{"engine_config"};
    std::string folder;
    std::unique_ptr<FolderFileSystem> files;
    Engine::Framework::IPersistanceManager persistence;
};

TEST_F(ConfigTest, ReadsTheFourValuesAndBuildsTheVersion)
{
    // The elements stand in no special order and an unknown one among them is skipped.
    Write("sorvik-config.xml", "<sorvik-config>\n"
                               "  <language-bundles>game ui</language-bundles>\n"
                               "  <other>ignored</other>\n"
                               "  <build-string/>\n"
                               "  <public-version>3.0.12</public-version>\n"
                               "  <internal-revision>r42</internal-revision>\n"
                               "</sorvik-config>\n");
    FolderLocator locator(folder);
    Config* config = Config::Create(&locator, &persistence);
    ASSERT_EQ(config, Config::pInstance);
    EXPECT_TRUE(config->IsLoaded());
    EXPECT_STREQ(config->GetLanguageBundles(), "game ui");
    const Version* version = config->GetVersion();
    ASSERT_NE(version, nullptr);
    // "3.0.12" is split at the dots and each part is read as a number, so the hot fix is 12 and
    // not 1.
    EXPECT_EQ(version->GetMajor(), 3);
    EXPECT_EQ(version->GetMinor(), 0);
    EXPECT_EQ(version->GetHotFix(), 12);
    EXPECT_STREQ(version->GetPublicVersion(), "3.0.12");
    EXPECT_STREQ(version->GetInternalRevision(), "r42");
    EXPECT_STREQ(version->GetBuildString(), "0"); // an element without text
    EXPECT_TRUE(version->IsUpdate());             // no version file yet
    // Written through the persistence handle into the cache folder.
    EXPECT_EQ(Read("version.json"), R"({"version":{"major":3,"minor":0,"hotFix":12}})");

    Config::Destroy();
    EXPECT_EQ(Config::pInstance, nullptr);
}

TEST_F(ConfigTest, MissingConfigurationGivesEmptyValuesAndVersionZero)
{
    FolderLocator locator(folder);
    // A locator that finds nothing and no locator at all must lead to the same result: a loaded
    // configuration with empty texts.
    for (IFileLocator* source : {static_cast<IFileLocator*>(&locator), static_cast<IFileLocator*>(nullptr)})
    {
        Config* config = Config::Create(source, &persistence);
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->IsLoaded());
        EXPECT_STREQ(config->GetLanguageBundles(), "");
        EXPECT_EQ(config->GetVersion()->GetMajor(), 0);
        EXPECT_STREQ(config->GetVersion()->GetPublicVersion(), "");
        EXPECT_FALSE(config->GetVersion()->IsUpdate()); // 0.0.0 against no file
        // A missing file counts as version 0.0.0, which equals the version here, so nothing is
        // written either.
        EXPECT_FALSE(Exists("version.json"));
    }
}

// A locator that does not find the name but leaves a path to try: the file is read there.
TEST_F(ConfigTest, ConfigurationIsReadAtThePathTheLocatorLeavesOnAMiss)
{
    class MissingLocator : public IFileLocator
    {
    public:
        explicit MissingLocator(std::string path) : mPath(std::move(path)) {}
        // The path is filled in although the result is false. The caller so receives a usable path
        // together with a miss.
        bool Locate(const char*, char* out, unsigned long outSize) override
        {
            std::snprintf(out, outSize, "%s", mPath.c_str());
            return false;
        }

    private:
        std::string mPath;
    };
    Write("elsewhere.xml", "<sorvik-config><public-version>1.2.3</public-version></sorvik-config>");
    MissingLocator locator(folder + "elsewhere.xml");
    Config* config = Config::Create(&locator, nullptr);
    ASSERT_NE(config, nullptr);
    // The 2 comes from "1.2.3" in the file; without the file the minor version would be 0.
    EXPECT_EQ(config->GetVersion()->GetMinor(), 2);
}

TEST_F(ConfigTest, VersionFileIsRewrittenOnlyWhenTheVersionChanged)
{
    const std::string current = R"({"version":{"major":3,"minor":0,"hotFix":1}})";
    struct Case
    {
        const char* publicVersion;
        const char* stored; // null: no file
        bool isUpdate;
        const char* afterwards;
    } cases[] = {
        {"3.0.1", R"( { "version" : { "major": 3, "minor": 0, "hotFix": 1 } } )", false,
         R"( { "version" : { "major": 3, "minor": 0, "hotFix": 1 } } )"},
        {"3.0.1", R"({"version":{"major":3,"minor":0,"hotFix":0}})", true, current.c_str()},
        {"3.0.1", nullptr, true, current.c_str()},
        {"3.0.1", "{ not json", true, current.c_str()},
        {"3.0.1", R"({"version":{"major":"3","minor":0,"hotFix":1}})", true, current.c_str()},
        {"0.0.0", "garbage", false, "garbage"},
        {"2.5", R"({"version":{"major":2,"minor":5}})", false, R"({"version":{"major":2,"minor":5}})"},
    };
    for (const Case& c : cases)
    {
        // The file of the previous case has to go first, or the case without a file would find it.
        std::filesystem::remove(folder + "version.json");
        if (c.stored != nullptr)
        {
            Write("version.json", c.stored);
        }
        // The constructor already loads, compares and writes, so no further call is needed before
        // the checks.
        Version version(c.publicVersion, "", "", &persistence);
        EXPECT_EQ(version.IsUpdate(), c.isUpdate) << c.publicVersion << " " << (c.stored ? c.stored : "none");
        EXPECT_EQ(Read("version.json"), c.afterwards)
            << c.publicVersion << " " << (c.stored ? c.stored : "none");
    }

    // The check only goes through the handle: a game's own handle serves it, and a write it refuses
    // is reported.
    MemoryPersistence memory;
    memory.stored = R"({"version":{"major":1,"minor":0,"hotFix":0}})";
    memory.writable = false;
    Version same("1.0.0", "", "", &memory);
    EXPECT_FALSE(same.IsUpdate());
    // An equal version leads to a load and no save.
    EXPECT_EQ(memory.log, "load version.json;");
    memory.log.clear();
    Version unwritable("1.0.1", "", "", &memory);
    // The version still counts as an update when its file could not be written. The failure shows
    // only in the result of SaveState.
    EXPECT_TRUE(unwritable.IsUpdate());
    EXPECT_EQ(memory.log, R"(load version.json;save version.json {"version":{"major":1,"minor":0,"hotFix":1}};)");
    EXPECT_FALSE(unwritable.SaveState());

    // Without a persistence handle nothing is compared or written.
    Version plain("4.1.2", nullptr, nullptr);
    EXPECT_FALSE(plain.IsUpdate());
    EXPECT_EQ(plain.GetHotFix(), 2);
    // Null texts are turned into empty ones, so the getters can be used without a null check.
    EXPECT_STREQ(plain.GetBuildString(), "");
}
} // namespace
