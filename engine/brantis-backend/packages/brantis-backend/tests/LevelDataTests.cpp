/*
 * Tests how level data gets from a downloaded ZIP archive into the game: it is unpacked, verified,
 * swapped in and served, with the levels built into the bundle as the fallback. Start builds the
 * whole stack of objects as a launch of the game would, Connect waits for the settings and the CDN
 * endpoint, Deliver publishes an archive and has it downloaded, and the RefreshContents after that
 * installs it. The tests run these in that order. Between two starts only the files on disk and
 * the fixture's own members carry over, which is how restarts, interrupted swaps and application
 * updates are played through. The last test reads state files without that stack.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/Provider/LevelDataProvider.h"
#include "BrantisBackend/Service/LevelDataService.h"
#include "core/CLogCapture.h"
#include "morvane/AppApi.h"
#include "morvane/CApplicationSettings.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CStaticFileManager.h"
#include "tessun/Omniverse.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeCdnServices.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace BrantisBackend::Provider;
using namespace BrantisBackend::Provider::LevelData;
using TestSupport::CTempFolder;
using Entries = std::vector<std::pair<std::string, std::string>>;

// What the default format "levels/%s/level-data.zip" gives with the levelsCurrentVersion "3" set
// in the fixture; the two have to change together.
const char* const kRemoteName = "levels/3/level-data.zip";
constexpr int kBound = 25;

// The bytes of a ZIP archive holding entries in order (deflated unless stored is set).
std::string Zip(const Entries& entries, bool stored = false)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close releases the archive's hold on the source. This extra reference keeps the buffer
    // alive so that the finished bytes can be read afterwards; zip_source_free gives it back.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, body] : entries)
    {
        // The last argument leaves the memory with the caller. libzip reads it only in zip_close,
        // so entries has to stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, body.data(), body.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << name;
        // A stored body appears in the archive byte for byte, which lets a test find and damage
        // it.
        if (stored)
        {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes;
    zip_source_open(buffer);
    // The position at the end is the archive's size; the source has to go back to the start before
    // it is read.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// A state file's text, or "<missing>".
std::string Load(const Morvane::IPersistenceManager& persistence, const std::string& name)
{
    // An existing file with no text gives an empty string, which keeps it apart from a missing
    // one.
    CString text;
    if (!persistence.LoadText(name.c_str(), text, 0))
        return "<missing>";
    return text.mText != nullptr ? text.mText : "";
}

// A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
void Save(const Morvane::IPersistenceManager& persistence, const std::string& text)
{
    ASSERT_TRUE(persistence.SaveText(LevelDataProviderPersistentState::kStateFilename, text.c_str(),
                                     static_cast<unsigned int>(text.size()), 0));
}

// A whole level set: levels 1 to bound, the headers and the content definition, all marked with tag.
Entries LevelSet(const std::string& tag, int skippedLevel = 0)
{
    // Levels start at 1, so the default skippedLevel of 0 leaves none out. The entries are in
    // level order, which puts level 3 at index 2 as 003.json, with the text "A 3" for tag "A".
    Entries entries;
    for (int level = 1; level <= kBound; ++level)
    {
        if (level != skippedLevel)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "%03d.json", level);
            entries.emplace_back(name, tag + " " + std::to_string(level));
        }
    }
    entries.emplace_back("headers.json", tag + " headers");
    entries.emplace_back("omniverse.json", tag + " omniverse");
    return entries;
}

// Joins root and name as they are, so mRoot has to end in a slash. The buffer needs room for the
// terminating zero too: a path of 10 characters takes an outSize of at least 11. On failure out is
// not touched.
class CLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        const std::string path = mRoot + name;
        if (!std::filesystem::is_regular_file(path) || path.size() + 1 > outSize)
            return false;
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }
    std::string mRoot;
};

// Unlike a single shared folder, three separate ones let the tests tell the installed levels,
// under the non-synced folder, from the downloads in the cache.
class CFolders : public IFileSystem
{
public:
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mNonSynced.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }
    std::string mHome, mNonSynced, mCache;
};

class CIds : public Morvane::ISignInSourceProvider, public Morvane::IInstallIdProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(2); }
    const char* GetInstallId() const override { return "install-9"; }
};

// What can differ from one start to the next. The defaults are a plain HTTP host, unpacking while
// the game runs, and no check of the level texts.
struct SStart
{
    bool applicationUpdated = false;
    bool runtimeUnzip = true;
    bool secure = false;
    std::string format = "levels/%s/level-data.zip";
    ILevelDataProvider::IValidator* validator = nullptr;
};

// Refuses a level whose text says "bad".
class CValidator : public ILevelDataProvider::IValidator
{
public:
    bool IsValid(const char* text) override { return std::string(text).find("bad") == std::string::npos; }
};

class LevelDataTest : public BackendTest::CTrackingTest
{
protected:
    LevelDataTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        // The download switch has to stay first: a later test changes it as settings[0]. The
        // version "3" fills the %s of the remote path.
        mPlumbing.settings = {{"mobile.dowloadLevels.enabled", "true"}, {"levelsCurrentVersion", "3"}};
        mPlumbing.plainHosts = {"127.0.0.1"};
        mPlumbing.secureHosts = {"secure.cdn.invalid"};
        mPlumbing.Install(mBackend);
        mFolders.mHome = mFolder.Path() + "home/";
        mFolders.mNonSynced = mFolder.Path() + "home/nonsynced/";
        mFolders.mCache = mFolder.Path() + "cache/";
        std::filesystem::create_directories(mFolders.mNonSynced);
        std::filesystem::create_directories(mFolders.mCache);
        mLocator.mRoot = mFolder.Path() + "bundle/";
        // The built-in levels carry the tag "builtin", so the text of any level tells which source
        // it was served from.
        for (const auto& [name, body] : LevelSet("builtin"))
            mFolder.Write("bundle/level-data/" + name, body);
    }
    // The stack holds references to the fixture's members, so it is taken down here while they all
    // still exist.
    ~LevelDataTest() override { Stop(); }

    // Everything a start of the game builds, in order.
    struct SStack
    {
        // The 300 is the refresh interval that Deliver steps over with 301 seconds. Port 0 stands
        // for the scheme's own port: a secure start ends up with 443 in its base URL, while a
        // plain one needs the test server's port.
        SStack(LevelDataTest& t, const SStart& s)
            : settings(t.mRpc, t.mInit, t.mClock), serverSettings(settings), hosts(t.mRpc, t.mInit, nullptr),
              files(t.mInit, t.mRpc, false), downloader((t.mFolder.Path() + "cache").c_str(), *t.mClient,
                                                        t.mPersistence, nullptr, &t.mClock),
              cdn(files, downloader, t.mIds, Endpoint(), t.mFolders.mHome.c_str(), nullptr, false,
                  (t.mFolder.Path() + "cache").c_str()),
              state(t.mPersistence), remote(serverSettings, hosts, cdn, &t.mClock, "1", s.format.c_str(), 300,
                                            s.secure, s.secure ? 0 : t.mServer.Port()),
              tracker(t.mApi, t.mRpc, t.mIdentity, t.mIdentity, t.mUser, &t.mClock),
              provider(state, remote, tracker, serverSettings, t.mLocator, t.mFolders, "headers.json", kBound,
                       s.applicationUpdated, true, s.runtimeUnzip, s.validator)
        {
        }
        // A starting endpoint on a host that does not resolve; Connect waits until the host from
        // the backend has replaced it.
        static Morvane::SRpcEndpoint Endpoint()
        {
            Morvane::SRpcEndpoint endpoint;
            endpoint.mHost = "cdn.example.invalid";
            endpoint.mPort = 443;
            return endpoint;
        }
        // Members are built in the order they stand here, whatever the initialiser list says. The
        // later ones take references to the earlier ones, so moving a line could pass on an object
        // that is not built yet.
        Morvane::CApplicationSettings settings;
        ServerSettingsProvider serverSettings;
        CDNHostsProvider hosts;
        Morvane::CStaticFileManager files;
        Morvane::CFileDownloader downloader;
        Morvane::CCDNContentProvider cdn;
        LevelDataProviderPersistentState state;
        LevelDataProviderRemoteContent remote;
        LevelDataProviderTracker tracker;
        LevelDataProvider provider;
    };

    LevelDataProvider& Start(const SStart& start = SStart())
    {
        // The old stack has to be gone before the new one reads the same state file and folders.
        // References into it, such as a provider returned by an earlier Start, end here as well.
        Stop();
        mStack = std::make_unique<SStack>(*this, start);
        return mStack->provider;
    }
    void Stop()
    {
        if (mStack != nullptr)
        {
            PumpRequests(mServer.Requests().size()); // nothing of this start answers into the next
            mStack.reset();
        }
    }
    // Waits until the settings and the CDN endpoint are in.
    void Connect()
    {
        const std::string base = "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/";
        // Both are needed: the settings name the archive, and the base URL is where it is fetched
        // from. The comparison with the test server's address fails as long as the first endpoint
        // is still in use.
        ASSERT_TRUE(PumpUntil(
            [&] { return mStack->serverSettings.IsRefreshed() && mStack->cdn.GetBaseUrl() == base; }));
    }
    // Publishes archive and lets the CDN content provider download it, asked through the provider
    // as the game asks (once to name the content, once past the refresh interval).
    void Deliver(const std::string& archive)
    {
        // Each publication gets a new tag, "c1", "c2" and so on, so that even the same bytes
        // published again are downloaded as a new version.
        mCdn.Publish(kRemoteName, archive, "c" + std::to_string(++mPublished));
        const auto* before = mStack->cdn.Find(kRemoteName);
        // The wait below asks for a version above this one. Otherwise the archive of an earlier
        // Deliver would end it at once.
        const int version = before != nullptr ? before->mLocalVersion : 0;
        EXPECT_FALSE(mStack->provider.RefreshContents(false));
        mClock.mSecs += 301;
        EXPECT_FALSE(mStack->provider.RefreshContents(false));
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                mStack->downloader.Update();
                const auto* state = mStack->cdn.Find(kRemoteName);
                // The refreshes above can also have started a reload of the settings, so that has
                // to be finished too before the test goes on.
                return state != nullptr && state->mLocalVersion > version &&
                       mStack->serverSettings.IsRefreshed();
            }))
            << "the download";
    }
    std::string Level(int level)
    {
        // The marker shows whether GetLevel wrote anything: for a level it does not serve the text
        // stays "untouched".
        CString text("untouched");
        mStack->provider.GetLevel(level, text);
        return text.mText;
    }
    std::string StateFile() const
    {
        return Load(mPersistence, LevelDataProviderPersistentState::kStateFilename);
    }
    // The level-data reports sent, as "interaction:message".
    std::vector<std::string> Reports()
    {
        // The list covers the whole test and grows with each call, so tests look at its last entry
        // or compare sizes. The name and the message lose their quotes: "success" with an empty
        // message becomes "success:".
        Drain();
        std::vector<std::string> out;
        for (const auto& [method, params] : DeliveredCalls())
        {
            if (method == "AppApi.trackCustomMessage2" && params.size() == 7)
            {
                EXPECT_EQ(params[5], "\"LevelData\"");
                out.push_back(params[6].substr(1, params[6].size() - 2) + ":" +
                              params[4].substr(1, params[4].size() - 2));
            }
        }
        return out;
    }
    // Reads the folder on disk without asking the provider, which may be serving the built-in
    // levels at that moment.
    std::string Installed(const std::string& name) const
    {
        return CTempFolder::Read(mFolders.mNonSynced + "level-data/" + name);
    }

    TestSupport::CFakePlumbingServices mPlumbing;
    TestSupport::CFakeCdnFiles mCdn{mBackend, mServer};
    // Belongs to the fixture and not to the stack, so a later start finds the state the one before
    // it saved.
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Morvane::AppApi mApi{mInit};
    CIds mIdentity;
    CFolders mFolders;
    CLocator mLocator;
    std::unique_ptr<SStack> mStack;
    int mPublished = 0;
};

TEST_F(LevelDataTest, ANewArchiveIsUnpackedVerifiedAndServedFromThenOn)
{
    LevelDataProvider& provider = Start();
    // Nothing has been downloaded yet, and the levels can be served before the settings are in.
    EXPECT_EQ(Level(5), "builtin 5");
    EXPECT_EQ(std::string(provider.GetLocalPath()), mFolder.Path() + "bundle/level-data/omniverse.json");
    Connect();
    Deliver(Zip(LevelSet("A")));
    ASSERT_TRUE(provider.RefreshContents(false));
    EXPECT_TRUE(provider.IsUsingDownloadedContent());
    EXPECT_EQ(Level(5), "A 5");
    // Above the bound of 25, so the text passed in stays as it was.
    EXPECT_EQ(Level(99), "untouched");
    CString headers;
    provider.GetLevelHeaders(headers);
    EXPECT_STREQ(headers.mText, "A headers");
    EXPECT_EQ(std::string(provider.GetLocalPath()), mFolders.mNonSynced + "level-data/omniverse.json");
    EXPECT_STREQ(provider.GetRemotePath(), "");
    // Copied into a string of its own for the comparison with the state file, which stores this
    // local path.
    const std::string archive = mStack->cdn.Find(kRemoteName)->mLocalFilename.mText;
    std::string escaped; // the encoder writes "/" as "\/"
    for (char c : archive)
        escaped += c == '/' ? std::string("\\/") : std::string(1, c);
    EXPECT_EQ(StateFile(), "{\"version\":3,\"currentDownloadedFileName\":\"" + escaped +
                               "\",\"currentDownloadedFileVersion\":1,\"currentDownloadedRemotePath\":\"\","
                               "\"canDownloadFromServer\":true}");
    EXPECT_EQ(Reports(), std::vector<std::string>{"success:"});
    EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "level-data.unpacking"));

    // The same archive again is nothing new; a start keeps the download while its files verify.
    EXPECT_FALSE(provider.RefreshContents(false));
    // Replaces the stack, so the reference taken at the top is no longer valid and the rest of the
    // test goes through mStack->provider.
    Start();
    EXPECT_EQ(Level(5), "A 5");

    // The content definition reloads from the folder in use after a successful refresh.
    Morvane::CStaticResourceProvider resources(mPersistence, mRpc, nullptr, mInit);
    Tessun::COmniverseManager omniverse(mStack->provider, resources);
    BrantisBackend::Service::LevelDataService service(mStack->provider, omniverse);
    EXPECT_STREQ(omniverse.GetOmniverse(), "A omniverse");
    Connect();
    Deliver(Zip(LevelSet("B")));
    // The service's Refresh both installs archive B and reloads the content definition, where
    // RefreshContents alone was called on the provider before.
    ASSERT_TRUE(service.Refresh());
    EXPECT_STREQ(omniverse.GetOmniverse(), "B omniverse");
    CString text;
    service.GetLevelData(25, text);
    EXPECT_STREQ(text.mText, "B 25");
    EXPECT_FALSE(service.Refresh());
}

TEST_F(LevelDataTest, VerificationCoversEveryLevelUpToTheBoundAndReportsTheOneAfterTheFailure)
{
    Start();
    Connect();
    // The report names the level after the one that failed: with level 7 missing it is 8, and with
    // the last level, 25, missing it is 26. The second case shows that the bound itself is still
    // checked.
    for (const auto& [missing, report] :
         {std::pair{7, "failure-verification:8"}, std::pair{kBound, "failure-verification:26"}})
    {
        Deliver(Zip(LevelSet("broken", missing)));
        EXPECT_FALSE(mStack->provider.RefreshContents(false)) << missing;
        EXPECT_FALSE(mStack->provider.IsUsingDownloadedContent());
        EXPECT_EQ(Level(5), "builtin 5");
        // The same archive is tried again at each refresh, and fails the same way.
        EXPECT_EQ(Reports().back(), report);
    }
    // Both archives failed before the swap, so no installed folder was ever made.
    EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "level-data"));

    // The game's validator reads every level's text.
    CValidator validator;
    SStart checked;
    checked.validator = &validator;
    Start(checked);
    Connect();
    Entries rejected = LevelSet("V");
    // Index 2 is level 3. Its file is there but its text is refused, and the report again gives
    // the number after it, 4.
    rejected[2].second = "bad level";
    Deliver(Zip(rejected));
    EXPECT_FALSE(mStack->provider.RefreshContents(false));
    EXPECT_EQ(Reports().back(), "failure-verification:4");
    // A refused archive does not block the next one.
    Deliver(Zip(LevelSet("V")));
    EXPECT_TRUE(mStack->provider.RefreshContents(false));
    EXPECT_EQ(Level(3), "V 3");
}

TEST_F(LevelDataTest, ASwapCutShortBetweenItsRenamesIsUndoneAtTheNextStart)
{
    Start();
    Connect();
    Deliver(Zip(LevelSet("A")));
    ASSERT_TRUE(mStack->provider.RefreshContents(false));
    Stop();
    // What a crash after the first rename leaves: the folder in use moved aside, the new one unpacked.
    std::filesystem::rename(mFolders.mNonSynced + "level-data", mFolders.mNonSynced + "level-data.previous");
    // A half-written file that must not survive. Level 5 has to come from the folder moved aside,
    // as "A 5", and not from here as "half".
    mFolder.Write("home/nonsynced/level-data.unpacking/005.json", "half");
    Start();
    EXPECT_TRUE(mStack->provider.IsUsingDownloadedContent());
    EXPECT_EQ(Level(5), "A 5");
    EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "level-data.previous"));
    EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "level-data.unpacking"));
}

TEST_F(LevelDataTest, OnlyExactlyTrueLetsTheGameDownloadAndSwitchingItOffDropsTheDownload)
{
    Start();
    Connect();
    Deliver(Zip(LevelSet("A")));
    ASSERT_TRUE(mStack->provider.RefreshContents(false));
    const std::string archive = mStack->cdn.Find(kRemoteName)->mLocalFilename.mText;
    // The accepted value comes last on purpose. The first one, "True", already switches
    // downloading off and drops the archive, and the final checks show that "true" allows
    // downloads again without bringing the old one back.
    for (const char* value : {"True", "1", "TRUE", "yes", "true ", "true"})
    {
        // A refresh the provider started itself ends first, so that the next answer carries value.
        ASSERT_TRUE(PumpUntil(
            [&] { return mStack->serverSettings.GetState() == ServerSettingsProvider::Refreshed; }));
        // Entry 0 is the download switch set in the fixture's constructor.
        mBackend.Locked([&] { mPlumbing.settings[0].second = value; });
        mStack->serverSettings.Refresh();
        // The setting takes effect in two steps: the provider sees the new value only in the
        // RefreshContents that follows this wait.
        ASSERT_TRUE(PumpUntil(
            [&] { return mStack->serverSettings.GetState() == ServerSettingsProvider::Refreshed; }));
        mStack->provider.RefreshContents(false);
        const bool enabled = std::string(value) == "true";
        EXPECT_EQ(mStack->state.GetRemoteRefreshEnabled(), enabled) << value;
        EXPECT_EQ(StateFile().find("\"canDownloadFromServer\":" + std::string(enabled ? "true" : "false")) !=
                      std::string::npos,
                  true)
            << value;
    }
    EXPECT_FALSE(mStack->provider.IsUsingDownloadedContent());
    EXPECT_EQ(Level(5), "builtin 5");
    EXPECT_FALSE(std::filesystem::exists(archive)) << "the archive goes with the switch";
}

TEST_F(LevelDataTest, WithRuntimeUnzipOffAnArchiveFoundWhileRunningIsUnpackedAtTheNextStart)
{
    SStart start;
    start.runtimeUnzip = false;
    Start(start);
    Connect();
    Deliver(Zip(LevelSet("A")));
    EXPECT_FALSE(mStack->provider.RefreshContents(false));
    EXPECT_EQ(Level(5), "builtin 5");
    // Only the remote path is noted for now. The local file name stays empty because nothing has
    // been installed from the archive.
    EXPECT_EQ(mStack->state.GetDownloadedRemotePath(), std::string(kRemoteName));
    EXPECT_STREQ(mStack->state.GetDownloadedFilename(), "");

    // Before the settings are in again, the stored remote path names the archive.
    Start(start);
    EXPECT_FALSE(mStack->serverSettings.IsRefreshed());
    EXPECT_TRUE(mStack->provider.IsUsingDownloadedContent());
    EXPECT_EQ(Level(5), "A 5");
    // One report for both starts: leaving the archive for later was not reported, neither as a
    // success nor as a failure.
    EXPECT_EQ(Reports(), std::vector<std::string>{"success:"});
}

TEST_F(LevelDataTest, AnApplicationUpdateDiscardsTheDownloadButNeverAFileOutsideTheAppsFolders)
{
    Start();
    Connect();
    Deliver(Zip(LevelSet("A")));
    ASSERT_TRUE(mStack->provider.RefreshContents(false));
    // Copied before the restart, since the provider's record of the file goes away with the stack.
    const std::string archive = mStack->cdn.Find(kRemoteName)->mLocalFilename.mText;
    SStart updated;
    updated.applicationUpdated = true;
    Start(updated);
    EXPECT_FALSE(mStack->provider.IsUsingDownloadedContent());
    EXPECT_EQ(Level(5), "builtin 5");
    EXPECT_FALSE(std::filesystem::exists(archive));
    // The file name, version and remote path are cleared, but the permission to download is kept.
    EXPECT_EQ(StateFile(),
              "{\"version\":3,\"currentDownloadedFileName\":\"\",\"currentDownloadedFileVersion\":0,"
              "\"currentDownloadedRemotePath\":\"\",\"canDownloadFromServer\":true}");

    // A stored name that points elsewhere is forgotten, and the file stays.
    Stop();
    const std::string outside = mFolder.Write("outside.zip", "keep me");
    // The stored name begins with the cache folder's path and yet leads out of it:
    // "cache/../outside.zip" is the file next to the cache folder. Comparing beginnings alone
    // would take it for a download and delete it.
    Save(mPersistence,
         "{\"version\":3,\"currentDownloadedFileName\":\"" + mFolders.mCache + "../outside.zip\"}");
    Start(updated);
    EXPECT_EQ(CTempFolder::Read(outside), "keep me");
    EXPECT_STREQ(mStack->state.GetDownloadedFilename(), "");
}

TEST_F(LevelDataTest, HostileArchivesAreRefusedAndNothingOfThemOrOfTheEarlierDownloadIsServed)
{
    struct SCase
    {
        const char* what;
        std::string archive;
        const char* report;
    };
    Entries traversal = LevelSet("T");
    // Three proper levels come before the bad entry, so the refusal has to cover an archive that
    // starts out well.
    traversal.insert(traversal.begin() + 3, {"../escape.json", "escaped"});
    Entries oversized = LevelSet("O");
    // One byte over the limit for a single entry.
    oversized.emplace_back("huge.json", std::string(LevelDataProvider::kMaxEntryBytes + 1, 'x'));
    // A ZIP keeps its directory at the end, so the first half of this archive, used in the last
    // case, has none and cannot be opened.
    const std::string good = Zip(LevelSet("A"));
    const std::vector<SCase> cases = {
        {"traversal", Zip(traversal), "failure-unzip:5"},
        {"oversized entry", Zip(oversized), "failure-unzip:5"},
        {"corrupt", "PK\x03\x04 not an archive at all", "failure-unzip:3"},
        {"truncated", good.substr(0, good.size() / 2), "failure-unzip:3"},
    };
    Start();
    Connect();
    for (const SCase& c : cases)
    {
        // Each round begins with a working download in use, so that the fall back to the built-in
        // levels can be seen. The new tag makes the same bytes count as a new archive.
        Deliver(good);
        ASSERT_TRUE(mStack->provider.RefreshContents(false)) << c.what;
        // The refreshes inside Deliver still see the good archive, which is already in use and
        // adds no report. Exactly one more is therefore expected from the refused one.
        const size_t before = Reports().size();
        Deliver(c.archive);
        EXPECT_FALSE(mStack->provider.RefreshContents(false)) << c.what;
        EXPECT_FALSE(mStack->provider.IsUsingDownloadedContent()) << c.what;
        // Served from the bundle although the earlier download is still on disk: a failure stops
        // its use but does not touch its folder.
        EXPECT_EQ(Level(5), "builtin 5") << c.what;
        EXPECT_EQ(Installed("005.json"), "A 5") << c.what << ": the folder is left as it was";
        // Where "../escape.json" would land if it were joined to the unpacking folder.
        EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "escape.json")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(mFolders.mNonSynced + "level-data.unpacking")) << c.what;
        const std::vector<std::string> reports = Reports();
        ASSERT_EQ(reports.size(), before + 1) << c.what;
        EXPECT_EQ(reports.back(), c.report) << c.what;
    }
}

// The lowest byte first, as ZIP headers want it: Le(20, 2) gives the bytes 0x14 and 0x00.
std::string Le(unsigned int value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// An archive of one empty stored entry whose name is empty, written by hand (no writer makes one).
std::string WithEmptyName()
{
    // The zeros stand for the remaining header fields, the name length and the sizes among them.
    // The local header comes to 4 + 2 + 24 = 30 bytes and the central one to 4 + 2 + 2 + 38 = 46.
    // The end record gives the directory's size as 46 and its offset as 30, right after the local
    // header.
    const std::string local = Le(0x04034b50, 4) + Le(20, 2) + std::string(24, '\0');
    const std::string central = Le(0x02014b50, 4) + Le(20, 2) + Le(20, 2) + std::string(38, '\0');
    const std::string end = Le(0x06054b50, 4) + Le(0, 4) + Le(1, 2) + Le(1, 2) +
                            Le(static_cast<unsigned>(central.size()), 4) +
                            Le(static_cast<unsigned>(local.size()), 4) + Le(0, 2);
    return local + central + end;
}

TEST_F(LevelDataTest, UnzipRefusesEveryEntryThatIsNoPlainFileWithinTheCaps)
{
    struct SCase
    {
        const char* what;
        std::string archive;
        int result;
    };
    const std::string four(LevelDataProvider::kMaxEntryBytes, '\0');
    // Each part is exactly at the limit for one entry, which is accepted by itself in the case
    // "entry at the cap"; it is the sum of 17 that goes too far.
    Entries tooMuch;
    for (int i = 0; i < 17; ++i)
        tooMuch.emplace_back("part" + std::to_string(i), four);
    // Stored, not deflated, so the text can be found in the bytes. Changing one letter leaves the
    // archive readable but makes the entry's checksum wrong, which gives 4 and not the 3 of an
    // archive that cannot be opened.
    std::string badCrc = Zip({{"001.json", "level one"}}, true);
    badCrc[badCrc.find("level one")] = 'L';
    const std::vector<SCase> cases = {
        {"plain", Zip({{"001.json", "one"}, {"omniverse.json", "{}"}, {"empty.json", ""}}), 0},
        {"sub-folder", Zip({{"a/001.json", "x"}}), 5},
        {"absolute", Zip({{"/001.json", "x"}}), 5},
        {"backslash", Zip({{"..\\001.json", "x"}}), 5},
        {"parent", Zip({{"..", "x"}}), 5},
        {"empty name", WithEmptyName(), 5},
        {"entry at the cap", Zip({{"big.json", four}}), 0},
        {"total over the cap", Zip(tooMuch), 5},
        {"damaged entry", badCrc, 4},
        {"no archive", "", 3},
    };
    for (const SCase& c : cases)
    {
        // Archive and target are the same for each case, so what one case unpacks is still there
        // when the next one begins.
        const std::string archive = mFolder.Write("case.zip", c.archive);
        const std::string target = mFolder.Path() + "unpacked";
        EXPECT_EQ(LevelDataProvider::Unzip(archive.c_str(), target), c.result) << c.what;
        if (c.result == 0 && std::string(c.what) == "plain")
        {
            EXPECT_EQ(CTempFolder::Read(target + "/001.json"), "one");
            EXPECT_EQ(CTempFolder::Read(target + "/empty.json"), "");
        }
        if (std::string(c.what) == "total over the cap")
        {
            // The case before this one left big.json in the folder, so finding it empty also shows
            // that Unzip clears the target first.
            EXPECT_TRUE(std::filesystem::is_empty(target)) << "refused before anything is written";
        }
    }
}

TEST_F(LevelDataTest, TheEndpointIsTheFirstSecureHostOverTlsUnlessTheConfigurationIsPlain)
{
    SStart secure;
    secure.secure = true;
    Start(secure);
    // The start passes port 0, and the 443 in the URL is what comes of it.
    ASSERT_TRUE(PumpUntil(
        [&] { return std::string(mStack->cdn.GetBaseUrl()) == "https://secure.cdn.invalid:443/"; }));
    Start();
    Connect();
}

TEST_F(LevelDataTest, ARemotePathWithoutExactlyOneStringConversionDownloadsNothing)
{
    for (const char* format : {"levels.zip", "%s/%s.zip", "%d-%s.zip", "%s%n", "%", ""})
        EXPECT_FALSE(LevelDataProviderRemoteContent::IsValidRemotePathFormat(format)) << format;
    // A doubled percent sign stands for the character itself and takes no argument, so the second
    // format still has just one conversion.
    for (const char* format : {"levels/%s.zip", "100%%/%s"})
        EXPECT_TRUE(LevelDataProviderRemoteContent::IsValidRemotePathFormat(format)) << format;

    // Has to exist before Start, so that a message logged while the stack is built is caught as
    // well.
    CLogCapture log;
    SStart start;
    start.format = "levels/%s/%s.zip";
    Start(start);
    Connect();
    // The archive is there to be had, so zero downloads are due to the format. Deliver cannot be
    // used, since it waits for a download that never comes; the two refreshes 301 seconds apart
    // are its steps without that wait.
    mCdn.Publish(kRemoteName, Zip(LevelSet("A")), "c1");
    mStack->provider.RefreshContents(false);
    mClock.mSecs += 301;
    mStack->provider.RefreshContents(false);
    PumpRequests(mServer.Requests().size() + 1);
    EXPECT_EQ(mCdn.Downloads(kRemoteName), 0);
    EXPECT_TRUE(log.Contains("does not hold exactly one"));
}

TEST(LevelDataStateTest, StateFilesOfVersionsOneToThreeAreReadAndADamagedOneIsSetAside)
{
    struct SCase
    {
        const char* text;
        const char* name;
        int version;
        const char* remotePath;
        bool enabled;
    };
    // A field of the wrong type falls back to its default without spoiling the others: version "x"
    // reads as 0 and the switch "no" as true. Version 1 files have their remote path ignored. If
    // the file name is unusable, as with the number 7, the file version 4 goes with it, while the
    // switch is still read as false.
    const SCase cases[] = {
        {"{\"version\":1,\"currentDownloadedFileName\":\"/c/a.zip\",\"currentDownloadedFileVersion\":2,"
         "\"currentDownloadedRemotePath\":\"old\"}",
         "/c/a.zip", 2, "", true},
        {"{\"version\":2,\"currentDownloadedFileName\":\"/c/b.zip\",\"currentDownloadedFileVersion\":\"x\","
         "\"currentDownloadedRemotePath\":\"r/2\",\"canDownloadFromServer\":false}",
         "/c/b.zip", 0, "r/2", false},
        {"{\"version\":3,\"currentDownloadedFileName\":\"/c/c.zip\",\"currentDownloadedFileVersion\":4,"
         "\"currentDownloadedRemotePath\":\"r/3\",\"canDownloadFromServer\":\"no\"}",
         "/c/c.zip", 4, "r/3", true},
        {"{\"version\":3,\"currentDownloadedFileName\":7,\"currentDownloadedFileVersion\":4,"
         "\"canDownloadFromServer\":false}",
         "", 0, "", false},
        {"", "", 0, "", true},
        {"{\"version\":3,", "", 0, "", true},
    };
    for (const SCase& c : cases)
    {
        // A folder for each case, so no state file or set-aside copy is left from the one before.
        CTempFolder folder("leveldata");
        Morvane::CSDPersistenceManager persistence(folder.Path().c_str(), false);
        // The case with empty text writes no file at all and so stands for a first start.
        if (c.text[0] != '\0')
            Save(persistence, c.text);
        LevelDataProviderPersistentState state(persistence);
        state.Load();
        EXPECT_STREQ(state.GetDownloadedFilename(), c.name) << c.text;
        EXPECT_EQ(state.GetDownloadedFileVersion(), c.version) << c.text;
        EXPECT_STREQ(state.GetDownloadedRemotePath(), c.remotePath) << c.text;
        EXPECT_EQ(state.GetRemoteRefreshEnabled(), c.enabled) << c.text;
        if (std::string(c.text) == "{\"version\":3,")
        {
            // The damaged text is kept unchanged under a second name, while the state itself goes
            // on with the defaults checked above.
            EXPECT_EQ(
                Load(persistence, std::string(LevelDataProviderPersistentState::kStateFilename) + ".damaged"),
                c.text);
        }
    }
}
} // namespace
