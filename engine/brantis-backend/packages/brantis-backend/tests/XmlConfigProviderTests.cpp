/*
 * Checks how XmlConfigProvider turns an XML settings file into values: the built-in defaults, the
 * parsing of numbers and flags, repeated sections, and texts looked up through the localisation
 * system. Most tests pass a fragment of XML to the fixture, which writes it to a temporary folder
 * and builds a provider over a small table of known texts. The last test leaves those texts aside
 * and reads the shipped settings file with the shipped text tables, once per language.
 */
#include "BrantisBackend/XmlConfigProvider.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "core/CLocalizationSystem.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using BrantisBackend::XmlConfigProvider;

class XmlConfigProviderTest : public ::testing::Test
{
protected:
    // Puts three known texts in the table before any provider is built, then points the
    // localisation system at that table. The system is given the table's address, so texts added
    // later by a test go into the same table.
    XmlConfigProviderTest()
    {
        mTables.AddString(CStringId("notification_title"), "Puzzles wait");
        mTables.AddString(CStringId("notification_lives_full_body"), "Lives are full");
        mTables.AddString(CStringId("notification_collaboration_unlocked_body"), "Unlocked");
        mLocalization.SetLocalizationSystem(&mTables);
    }

    // Every call writes to the same file name, so a second call in one test replaces the first
    // document. A provider has to be built from the returned path before the next call.
    std::string Write(const std::string& body)
    {
        const std::string path = mFolder.Path() + "backend-context.xml";
        // The stream is a temporary: it is closed, and so flushed, at the end of this statement,
        // before the path is handed to a reader.
        std::ofstream(path) << body;
        return path;
    }
    // Wraps the sections in the root element; an empty argument gives a well-formed document with
    // no sections, which is a different case from an absent file.
    XmlConfigProvider Read(const std::string& sections)
    {
        return XmlConfigProvider(Write("<backend-context>" + sections + "</backend-context>").c_str(), &mLocalization);
    }

    TestSupport::CTempFolder mFolder{"config"};
    // Declared before mLocalization, which is given its address: members are destroyed in reverse
    // order, so the table outlives the system that points to it.
    CLocalizationSystem mTables{16};
    Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem mLocalization;
};

// The values expected when nothing could be read. The checks do not stop at the first mismatch, so
// one run lists every default that differs.
void ExpectDefaults(const XmlConfigProvider& c)
{
    EXPECT_STREQ(c.GetHost(), "");
    EXPECT_EQ(c.GetPort(), 80);
    EXPECT_STREQ(c.GetPage(), "rpc/ClientApi");
    EXPECT_EQ(c.GetSimultaneousRequests(), 5);
    EXPECT_FALSE(c.IsSecure());
    EXPECT_EQ(c.GetTimeOutSeconds(), 10);
    EXPECT_EQ(c.GetConnectionAttempts(), 3);
    EXPECT_FALSE(c.GetCompressData());
    EXPECT_STREQ(c.GetCDNHost(), "");
    EXPECT_EQ(c.GetCDNPort(), 80);
    EXPECT_EQ(c.GetMaxLives(), 5);
    EXPECT_EQ(c.GetRegenerationIntervalSeconds(), 1800);
    // The texts stay empty even when a localisation system with matching entries is supplied.
    EXPECT_STREQ(c.GetLifeNotificationTitle(), "");
    EXPECT_STREQ(c.GetCollaborationNotificationBody(), "");
    EXPECT_EQ(c.GetIntervalBetweenSentLivesSeconds(), 86400);
    EXPECT_EQ(c.GetAutomaticUnlockTimeoutSeconds(), 432000);
    EXPECT_EQ(c.GetStorePreparationTimeoutSeconds(), 5);
    EXPECT_EQ(c.GetMaximumNumberOfMessagesToShow(), -1);
    EXPECT_FALSE(c.IsOstrelActivateDefault());
    EXPECT_STREQ(c.GetFacebookReadPermissions(), "email friends public_profile");
    // This 3 holds when there is no tessun section; a section that is present but lacks its
    // game-id gives 0 instead.
    EXPECT_EQ(c.GetGameId(), 3);
    EXPECT_EQ(c.GetReconnectionIntervalSeconds(), 300);
    EXPECT_EQ(c.GetReconnectionInitialDelaySeconds(), 5);
    EXPECT_EQ(c.GetForcedReconnectionIntervalSeconds(), 21600);
    EXPECT_EQ(c.GetCrossPromoRequestIntervalSeconds(), 3600);
    EXPECT_TRUE(c.IsLevelsUpdateAllowed());
    EXPECT_EQ(c.GetLevelDataRefreshIntervalSeconds(), 300);
    EXPECT_FALSE(c.IsLevelDataRuntimeUnzipEnabled());
}

TEST_F(XmlConfigProviderTest, NoFileAndAMalformedFileLeaveEveryDefault)
{
    {
        SCOPED_TRACE("no file");
        ExpectDefaults(XmlConfigProvider((mFolder.Path() + "absent.xml").c_str(), &mLocalization));
    }
    {
        SCOPED_TRACE("malformed");
        // The text breaks off after a 9 for max-lives has appeared. The expected value is still 5,
        // so nothing from a broken document may reach the settings.
        ExpectDefaults(XmlConfigProvider(Write("<backend-context><life><max-lives>9</max").c_str(), &mLocalization));
    }
    {
        SCOPED_TRACE("null path");
        // Both pointers are null here: the constructor has to cope with no path and no
        // localisation system.
        ExpectDefaults(XmlConfigProvider(nullptr, nullptr));
    }
}

// Numbers are read from their leading digits, and text past the 63rd character is dropped. For the
// store timeout, 62 zeros and "12" make 64 characters; the cut leaves the zeros and the 1, so the
// result is 1, not 12.
TEST_F(XmlConfigProviderTest, ValuesOfEachKindFollowTheirRules)
{
    struct SCase
    {
        const char* port;
        int expected;
    };
    // Trailing letters are ignored (8080), text without digits gives 0, an empty element keeps the
    // default 80, and a minus sign is kept with no range check.
    for (const SCase& c : {SCase{"8080x", 8080}, SCase{"x", 0}, SCase{"", 80}, SCase{"-12", -12}})
    {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(Read(std::string("<networking><port>") + c.port + "</port></networking>").GetPort(), c.expected);
    }
    // The comparison is case-sensitive: lower-case "true" turns the flag on, "TRUE" does not.
    EXPECT_FALSE(Read("<networking><secure>TRUE</secure></networking>").IsSecure());
    EXPECT_FALSE(Read("<networking><secure></secure></networking>").IsSecure());
    EXPECT_TRUE(Read("<networking><secure>true</secure></networking>").IsSecure());
    EXPECT_EQ(Read("<tessun></tessun>").GetGameId(), 0);
    EXPECT_EQ(Read("<tessun><game-id>7</game-id></tessun>").GetGameId(), 7);
    // Only the first 63 characters count: the digits after them are not read.
    EXPECT_EQ(Read("<store><preparation-timeout-seconds>" + std::string(62, '0') + "12</preparation-timeout-seconds></store>")
                  .GetStorePreparationTimeoutSeconds(),
              1);
    // Unknown sections and keys change nothing; the root's name is not checked.
    const XmlConfigProvider other(Write("<other><mystery><a>1</a></mystery><life><bogus>3</bogus></life></other>").c_str(),
                                  &mLocalization);
    // The life section is found under a differently named root, but its only key is unknown, so
    // max-lives keeps its default.
    EXPECT_EQ(other.GetMaxLives(), 5);
}

// Sections do not merge. A later one of the same name sets all its keys anew, and those it omits
// go back to their defaults.
TEST_F(XmlConfigProviderTest, ASecondSectionReadsEveryKeyOfItAgain)
{
    const XmlConfigProvider c = Read("<life><max-lives>8</max-lives><regeneration-interval-seconds>60"
                                     "</regeneration-interval-seconds></life><life><max-lives>7</max-lives></life>");
    EXPECT_EQ(c.GetMaxLives(), 7);
    // The first section said 60; the second has no such key, so the value returns to 1800.
    EXPECT_EQ(c.GetRegenerationIntervalSeconds(), 1800);
}

TEST_F(XmlConfigProviderTest, TextKeysAreLocalisedAndAMissingOneGivesTheMissingKeyAnswer)
{
    const XmlConfigProvider c = Read("<life><notification-title-key>notification_title</notification-title-key>"
                                     "<notification-body-key>no_such_key</notification-body-key></life>");
    EXPECT_STREQ(c.GetLifeNotificationTitle(), "Puzzles wait");
    // The expected answer is asked of the localisation system itself, so the test does not fix
    // what a missing key yields.
    const CString missing = mLocalization.GetText(Engine::Common::StringId("no_such_key"), {});
    // EXPECT_STREQ tells a null pointer from an empty string, so a null text is turned into ""
    // before comparing.
    EXPECT_STREQ(c.GetLifeNotificationBody(), missing.mText != nullptr ? missing.mText : "");
    // The section without its keys asks for the built-in ids; without a section nothing is asked.
    mTables.AddString(CStringId(XmlConfigProvider::kDefaultCollaborationNotificationBody), "built in");
    EXPECT_STREQ(Read("<collaboration></collaboration>").GetCollaborationNotificationBody(), "built in");
    // The built-in id has a text by now, yet without the section the result is still empty.
    EXPECT_STREQ(Read("").GetCollaborationNotificationBody(), "");
}

// Reads one shipped table ("KEY","text" per line) into the localisation system.
void LoadTable(const std::string& path, CLocalizationSystem& tables, std::string& keys)
{
    std::ifstream in(path);
    // A fatal assertion leaves just this function, and needs it to return void, which is why the
    // keys come back through a parameter. The caller carries on and then fails on the absent keys.
    ASSERT_TRUE(in.good()) << path;
    std::string line;
    while (std::getline(in, line))
    {
        const size_t split = line.find("\",\"");
        if (line.size() > 2 && line[0] == '"' && split != std::string::npos)
        {
            const std::string key = line.substr(1, split - 1);
            // Skips the three separator characters and drops the closing quote. For "a","bc" the
            // size is 8 and the split is 2, so the text starts at 5 and has 8 - 2 - 4 = 2
            // characters.
            const std::string text = line.substr(split + 3, line.size() - split - 4);
            tables.AddString(CStringId(key.c_str()), text.c_str());
            keys += key + "\n";
        }
    }
}

TEST_F(XmlConfigProviderTest, TheShippedFileReadsBackValueByValueInEveryLanguage)
{
    const std::string res = std::string(ZV_SOURCE_ROOT) + "/res/";
    for (const char* ending : {"", "_de"})
    {
        SCOPED_TRACE(ending);
        // A new table for each language, so a text missing from one file cannot be covered by the
        // other's.
        CLocalizationSystem tables(64);
        std::string keys;
        LoadTable(res + "localization/bundled" + ending + ".csv", tables, keys);
        for (const char* key : {"notification_title", "notification_lives_full_body",
                                "notification_collaboration_unlocked_body"})
        {
            // Looks in the list of loaded keys, independent of what the localisation system
            // answers for a missing one. The line break keeps a longer key that starts the same
            // from matching.
            EXPECT_NE(keys.find(std::string(key) + "\n"), std::string::npos) << key;
        }
        Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem localization;
        localization.SetLocalizationSystem(&tables);
        const XmlConfigProvider c((res + "backend-context.xml").c_str(), &localization);
        EXPECT_STREQ(c.GetHost(), "backend.example.invalid");
        // Differs from the built-in 80, so it shows the networking section was really read.
        EXPECT_EQ(c.GetPort(), 443);
        EXPECT_STREQ(c.GetPage(), "rpc/ClientApi");
        EXPECT_EQ(c.GetSimultaneousRequests(), 5);
        EXPECT_TRUE(c.IsSecure());
        EXPECT_EQ(c.GetTimeOutSeconds(), 10);
        EXPECT_EQ(c.GetConnectionAttempts(), 3);
        EXPECT_FALSE(c.GetCompressData());
        EXPECT_STREQ(c.GetCDNHost(), "cdn.example.invalid");
        EXPECT_EQ(c.GetCDNPort(), 443);
        EXPECT_STREQ(c.GetCDNPage(), "content");
        EXPECT_EQ(c.GetMaxLives(), 5);
        EXPECT_EQ(c.GetRegenerationIntervalSeconds(), 1800);
        EXPECT_FALSE(c.IsImmortal());
        EXPECT_FALSE(c.IsLifeNotificationActivateDefault());
        // The wording changes with the language, so the check is for some text, not a particular
        // one.
        EXPECT_GT(std::strlen(c.GetLifeNotificationTitle()), 0u);
        EXPECT_GT(std::strlen(c.GetLifeNotificationBody()), 0u);
        // Both notifications share one title, while their bodies must differ.
        EXPECT_STREQ(c.GetLifeNotificationTitle(), c.GetCollaborationNotificationTitle());
        EXPECT_GT(std::strlen(c.GetCollaborationNotificationBody()), 0u);
        EXPECT_STRNE(c.GetLifeNotificationBody(), c.GetCollaborationNotificationBody());
        EXPECT_EQ(c.GetIntervalBetweenSentLivesSeconds(), 86400);
        EXPECT_EQ(c.GetAutomaticUnlockTimeoutSeconds(), 432000);
        EXPECT_FALSE(c.IsCollaborationNotificationActivateDefault());
        EXPECT_EQ(c.GetStorePreparationTimeoutSeconds(), 5);
        EXPECT_EQ(c.GetMaximumNumberOfMessagesToShow(), -1);
        EXPECT_TRUE(c.IsOstrelActivateDefault());
        EXPECT_STREQ(c.GetAppId(), "");
        EXPECT_STREQ(c.GetAppSecret(), "");
        EXPECT_STREQ(c.GetFacebookReadPermissions(), "email friends public_profile");
        EXPECT_EQ(c.GetGameId(), 3);
        EXPECT_EQ(c.GetReconnectionIntervalSeconds(), 300);
        EXPECT_EQ(c.GetReconnectionInitialDelaySeconds(), 5);
        EXPECT_EQ(c.GetForcedReconnectionIntervalSeconds(), 21600);
        EXPECT_EQ(c.GetCrossPromoRequestIntervalSeconds(), 3600);
        EXPECT_STREQ(c.GetCrossPromoImageServerHostnameQA(), "images-qa.example.invalid");
        EXPECT_STREQ(c.GetCrossPromoImageServerHostnameLIVE(), "images.example.invalid");
        // The placeholder comes back as written; the provider does not fill it in.
        EXPECT_STREQ(c.GetLevelDataRemotePath(), "level-data/%s/level-data.zip");
        EXPECT_STREQ(c.GetLevelDataHeadersFilename(), "levelHeaders.json");
        EXPECT_TRUE(c.IsLevelsUpdateAllowed());
        EXPECT_STREQ(c.GetDefaultLevelsVersion(), "1");
        EXPECT_EQ(c.GetLevelDataRefreshIntervalSeconds(), 300);
        EXPECT_FALSE(c.IsLevelDataRuntimeUnzipEnabled());
    }
}
} // namespace
