// The backend client's state and cache files under a process that is killed at random moments of
// its writes: afterwards every file holds a whole old or a whole new content, never a mix.

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CStringId.h"
#include "CrashWriter.h"
#include "testsupport/KillLoop.h"
#include "OfflineHost.h"
#include "core/CCrossVelkAppShareManager.h"
#include "morvane/AppProductApi.h"
#include "morvane/CFriendingManager.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/CVelkAppDb.h"
#include "morvane/ProductManager.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"
#include "morvane/VirtualCurrencyManager.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <cstdio>
#include <algorithm>
#include <random>
#include <thread>
#include <vector>
#include <string>

using Morvane::CCDNContentProvider;
using Morvane::CFileDownloader;
using TestSupport::CTempFolder;

namespace
{
using CrashTest::CWriter;
using CrashTest::Content;
constexpr int kKills = 1000;
constexpr int kParallel = 12; // writers killed side by side, each in its own folder

// Every file as the writer left it: a whole version, or (for the CDN state) a whole prefix of
// the contents it registers in order.
void CheckWhole(const std::string& folder, int kill)
{
    // Both versions are compared in full, so a file that starts as one and ends as the other
    // equals neither, and a shortened one fails too.
    static const std::string a = Content(0), b = Content(1);
    Morvane::CSDPersistenceManager persistence(folder.c_str(), false);
    CString state;
    // A failed ASSERT leaves only this function, so the caller still goes on to its other folders.
    // A missing file fails here as well.
    ASSERT_TRUE(persistence.LoadText("state", state, 0)) << "kill " << kill;
    const std::string stateText(state.mText, static_cast<size_t>(state.GetSize()));
    ASSERT_TRUE(stateText == a || stateText == b) << "kill " << kill << ": torn state file";

    // Compared as exact text, so half a number, such as 100, fails as surely as a missing brace.
    const std::string time = CTempFolder::Read(folder + "server-time-0.json");
    ASSERT_TRUE(time == "{\"fileVersion\":0,\"serverTime\":1000}" || time == "{\"fileVersion\":0,\"serverTime\":1001}")
        << "kill " << kill << ": " << time;

    char cached[512];
    // The cache file is named after the id of its URL, padded to ten digits: an id of 42 would
    // give cache/0000000042.bin.
    snprintf(cached, sizeof(cached), "%scache/%010u.bin", folder.c_str(), CStringId("http://cdn.example/file.bin").GetId());
    const std::string file = CTempFolder::Read(cached);
    ASSERT_TRUE(file == a || file == b) << "kill " << kill << ": torn cache file (" << file.size() << " bytes)";

    CString index;
    ASSERT_TRUE(persistence.LoadText(CFileDownloader::kIndexFileName, index, 0)) << "kill " << kill;
    Json::CJsonParser indexParser;
    const Json::CJsonNode* indexRoot = Morvane::StateFiles::ParseJson(index.mText, index.GetSize(), indexParser);
    // A null root means the text did not parse. An empty array fails too, since the entry was
    // there before the first kill.
    ASSERT_TRUE(indexRoot != nullptr && indexRoot->GetArrayElements().GetSize() == 1) << "kill " << kill << ": torn index";

    // The currency file: one whole document whose balance and pending offline change moved together.
    CString currency;
    ASSERT_TRUE(persistence.LoadText(Morvane::CVirtualCurrencyManager::mFileName, currency, 0)) << "kill " << kill;
    Json::CJsonParser currencyParser;
    const Json::CJsonNode* currencyRoot = Morvane::StateFiles::ParseJson(currency.mText, currency.GetSize(), currencyParser);
    ASSERT_TRUE(currencyRoot != nullptr && currencyRoot->GetObjectValue("softCurrencyAmount") != nullptr &&
                currencyRoot->GetObjectValue("softCurrencyOfflineDelta") != nullptr)
        << "kill " << kill << ": torn currency file";
    // How far the writer got is not known here, so only equality is checked: a balance of 7 beside
    // a pending change of 6 would be valid JSON and still a mix of two states.
    EXPECT_EQ(currencyRoot->GetObjectValue("softCurrencyAmount")->GetInteger(),
              currencyRoot->GetObjectValue("softCurrencyOfflineDelta")->GetInteger())
        << "kill " << kill;

    // The account file names the account by one of the two names.
    CString accounts;
    ASSERT_TRUE(persistence.LoadText("ostrel.dat", accounts, 0)) << "kill " << kill;
    Json::CJsonParser accountsParser;
    const Json::CJsonNode* accountsRoot = Morvane::StateFiles::ParseJson(accounts.mText, accounts.GetSize(), accountsParser);
    // Stays null when the parse failed, so the assertion reports a torn file instead of the test
    // program crashing on a null pointer.
    const Json::CJsonNode* list = accountsRoot != nullptr ? accountsRoot->GetObjectValue("accounts") : nullptr;
    ASSERT_TRUE(list != nullptr && list->GetArrayElements().GetSize() == 1) << "kill " << kill << ": torn account file";
    const Json::CJsonNode* name = list->GetArrayElements()[0]->GetObjectValue("userName");
    ASSERT_TRUE(name != nullptr && name->GetString() != nullptr &&
                (std::string(name->GetString()) == CrashTest::AccountName(0) ||
                 std::string(name->GetString()) == CrashTest::AccountName(1)))
        << "kill " << kill;

    // The credential store holds one of the two keys and never met a damaged file.
    CPlatformCredentialStore credentials((folder + "keys/").c_str());
    CString key;
    ASSERT_TRUE(credentials.Get("session", key)) << "kill " << kill << ": torn credential store";
    ASSERT_TRUE(std::string(key.GetText()) == CrashTest::SessionKey(0) || std::string(key.GetText()) == CrashTest::SessionKey(1))
        << "kill " << kill;
    // Get alone cannot show older damage: a store that meets a torn file sets it aside at its next
    // write and puts a whole one in its place. The copy left behind is then the only trace.
    ASSERT_EQ(CTempFolder::Read(folder + "keys/credentials.json.damaged"), "<missing>") << "kill " << kill;
    // The same trace for two state files, whose managers set a damaged file aside at start and
    // later write a whole one.
    for (const char* aside : {"ostrel.dat.damaged", "virtual-currency.dat.damaged"})
        ASSERT_FALSE(persistence.Exists(aside, 0)) << "kill " << kill << ": " << aside;

    // The product list in one of its two prices, the queue of pending purchases and the app
    // database whole.
    const auto whole = [&](const char* name, Json::CJsonParser& parser) -> const Json::CJsonNode* {
        // The text dies with this call while the tree is read after it, so the caller supplies the
        // parser and keeps it as long as it uses the tree.
        CString text;
        if (!persistence.LoadText(name, text, 0))
            return nullptr;
        return Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    };
    Json::CJsonParser productsParser, pendingParser, appsParser;
    const Json::CJsonNode* products = whole(Morvane::CProductManager::mProductsFileName, productsParser);
    ASSERT_TRUE(products != nullptr && products->GetArrayElements().GetSize() == 1) << "kill " << kill << ": torn products.dat";
    const Json::CJsonNode* price = products->GetArrayElements()[0]->GetObjectValue("hardCurrencyPrice");
    ASSERT_TRUE(price != nullptr && (price->GetInteger() == CrashTest::ProductPrice(0) ||
                                     price->GetInteger() == CrashTest::ProductPrice(1)))
        << "kill " << kill;
    const Json::CJsonNode* pending = whole(Morvane::CProductManager::mPendingPurchasesFileName, pendingParser);
    ASSERT_TRUE(pending != nullptr && pending->IsType(Json::CJsonNode::TYPE_OBJECT))
        << "kill " << kill << ": torn pendingpurchases.dat";
    const Json::CJsonNode* apps = whole(Morvane::CVelkAppDb::mSaveFilename, appsParser);
    const Json::CJsonNode* appList = apps != nullptr ? apps->GetObjectValue("apps") : nullptr;
    ASSERT_TRUE(appList != nullptr && appList->GetArrayElements().GetSize() == 1) << "kill " << kill << ": torn velkappdb.dat";
    const Json::CJsonNode* appName = appList->GetArrayElements()[0]->GetObjectValue("name");
    ASSERT_TRUE(appName != nullptr && appName->GetString() != nullptr &&
                (std::string(appName->GetString()) == CrashTest::AppName(0) ||
                 std::string(appName->GetString()) == CrashTest::AppName(1)))
        << "kill " << kill;
    for (const char* aside : {"products.dat.damaged", "pendingpurchases.dat.damaged", "velkappdb.dat.damaged"})
        ASSERT_FALSE(persistence.Exists(aside, 0)) << "kill " << kill << ": " << aside;

    Json::CJsonParser cdnParser;
    const Json::CJsonNode* cdn =
        Morvane::StateFiles::ReadJson((folder + CCDNContentProvider::kDefaultStateFilename).c_str(), cdnParser);
    ASSERT_NE(cdn, nullptr) << "kill " << kill << ": torn CDN state";
    const Json::CJsonNode* contents = cdn->GetObjectValue("contents");
    ASSERT_NE(contents, nullptr);
    // The entries must be c0, c1, c2 and so on without a gap: a list of c0, c2 fails at its second
    // entry, where c1 is expected. An empty list passes.
    int expected = 0;
    for (const Json::CJsonNode* element : contents->GetArrayElements())
    {
        const Json::CJsonNode* name = element->GetObjectValue("remotePath");
        ASSERT_TRUE(name != nullptr && name->GetString() == "c" + std::to_string(expected)) << "kill " << kill;
        ++expected;
    }
}

// Works in two phases. A writer inside this process first fills each folder undisturbed, and the
// result is checked. KillAtRandom then runs the separate writer program on the same folders, so
// each check meets files that have been through the earlier kills as well as the latest one.
TEST(CrashConsistencyTest, FilesAreWholeAfterAThousandKillsAtRandomPointsOfTheirWrites)
{
    CTempFolder folder("crash");
    std::vector<std::string> paths;
    // Every file gets its first content before any process is killed.
    for (int i = 0; i < kParallel; ++i)
    {
        // The closing slash is needed because file names are appended directly, as in w3/ plus
        // server-time-0.json.
        paths.push_back(folder.Path() + "w" + std::to_string(i) + "/");
        ASSERT_EQ(::mkdir(paths.back().c_str(), 0700), 0);
        CWriter writer(paths.back());
        // CheckWhole treats a missing file as a failure, so every step has to run once; otherwise
        // a process killed before its first write of some file would look like a torn one.
        for (int step = 0; step < CWriter::kSteps; ++step)
            writer.Step(step, 0);
        // The number -1 marks this check in the messages as the one before any kill. The writer
        // still exists here, so its contents must be on disk without waiting for its destructor.
        CheckWhole(paths.back(), -1);
    }
    const int kills = CrashTest::KillAtRandom(ZV_CRASH_WRITER, paths, kKills, 20261227,
                                              [](const std::string& path, int batch) { CheckWhole(path, batch); });
    // Writers die in batches, so the total can pass the target: with twelve in a batch, 83 batches
    // make 996 kills and 84 make 1008.
    EXPECT_GE(kills, kKills);
}

// The product manager takes such a handler by reference, so the cases below need one. It drops
// what it is told, as no currency balance takes part in them.
class COffline : public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    void AddSoftCurrencyOfflineDelta(int, const char*, Morvane::TransactionType, int) override {}
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, Morvane::TransactionType,
                                     Morvane::TransactionSubType) override
    {
    }
};

// A state file found damaged at start: its manager starts from its defaults, and the bytes stay
// beside the file as "<name>.damaged" (the next write replaces the file itself).
struct SDamagedCase
{
    const char* name;
    // Measured with strlen, so it cannot hold a zero byte. Most of the cases are JSON cut off in
    // the middle; the text for pendingpurchases.dat is well-formed and still has to be set aside,
    // so damage covers a wrong shape as well as a failed parse.
    const char* content;
    // Constructs the manager over host; true when it holds its defaults.
    std::function<bool(OfflineHost::SHost& host, const std::string& folder)> startsFromDefaults;
};

// Each case places a damaged file, lets its callback build and destroy the manager, then compares
// the copy set aside with the placed bytes. The callback knows what the defaults of its manager
// look like, so one loop serves classes with different constructors.
TEST(CrashConsistencyTest, ADamagedStateFileMetAtStartIsSetAsideAndTheDefaultsFollow)
{
    const SDamagedCase cases[] = {
        {"products.dat", "[{\"productPackageType\":8001,",
         [](OfflineHost::SHost& host, const std::string&)
         {
             COffline offline;
             CVector<Morvane::CProductPackage> builtIn;
             // The price of 5 appears only in this built-in package and not in the cut text, so
             // finding it proves where the list came from.
             builtIn.PushBack(Morvane::CProductPackage(static_cast<Morvane::ProductPackageType>(8001), 5, 0, 5, 0));
             Morvane::AppProductApi api(host.init);
             Morvane::CProductManager manager(nullptr, nullptr, offline, builtIn, &api, host.rpc, host.persistence,
                                              host.identity, host.identity, host.identity, host.identity,
                                              host.identity, false);
             return manager.GetProductPackages().GetSize() == 1 && manager.GetProductPackages()[0]->mHardCurrencyPrice == 5;
         }},
        {"pendingpurchases.dat", "{\"version\":\"1\",\"pendingPurchases\":{}}",
         [](OfflineHost::SHost& host, const std::string&)
         {
             COffline offline;
             Morvane::AppProductApi api(host.init);
             Morvane::CProductManager manager(nullptr, nullptr, offline, {}, &api, host.rpc, host.persistence,
                                              host.identity, host.identity, host.identity, host.identity,
                                              host.identity, false);
             return manager.GetPendingPurchases().GetSize() == 0;
         }},
        {"virtual-currency.dat", "{\"fileVersion\":1,\"hardCurrencyAmount\":3,\"soft",
         [](OfflineHost::SHost& host, const std::string&)
         {
             Morvane::CVirtualCurrencyManager manager(nullptr, host.identity, host.identity, host.rpc, host.init,
                                                      host.persistence, "secret");
             // The cut text has a readable hard amount of 3, so a zero balance shows that even the
             // part before the cut is not used.
             return manager.GetHardCurrencyBalance() == 0 && manager.GetSoftCurrencyBalance() == 0;
         }},
        {"velkappdb.dat", "{\"version\":1,\"apps\":[{\"name\":",
         [](OfflineHost::SHost& host, const std::string&)
         {
             Morvane::CVelkAppDb database(host.rpc, host.init, &host.persistence, static_cast<EPlatform>(1),
                                          &host.identity, &host.identity, &host.identity, &host.identity);
             return database.GetApps().GetSize() == 0;
         }},
        {"friendrequests.dat", "[{\"coreUserId\":5,\"accepted\":tr",
         [](OfflineHost::SHost& host, const std::string&)
         {
             Morvane::CFriendingManager friending(host.rpc, host.init, host.persistence, host.identity);
             return friending.GetFriendRequests().GetSize() == 0;
         }},
        {"ostrel.dat", "{\"fileVersion\":1,\"activeAccountUserId\":7,\"accounts\":[{\"userName\":\"Wren\"",
         [](OfflineHost::SHost& host, const std::string& folder)
         {
             // The setting is static and not tied to an object, so it is pointed into the case's
             // own folder before the objects below are made.
             CPlatformFolders::SetUserDataFolder((folder + "shared/").c_str());
             CPlatformCredentialStore credentials((folder + "keys/").c_str());
             Morvane::CTimeProvider clock;
             CCrossVelkAppShareManager shared;
             Morvane::COstrelAccountStorage storage(host.persistence, clock, shared, credentials, "ostrel.dat");
             // The default is one account with user id 0, not an empty list. Id 7 would show that
             // the damaged text had been read.
             return storage.GetAccountCount() == 1 && storage.GetActiveOstrelAccount().GetCoreUserId() == 0;
         }},
    };
    for (const SDamagedCase& c : cases)
    {
        // A new folder and host for each case, so a copy set aside by one case cannot satisfy
        // another.
        CTempFolder folder("damaged");
        OfflineHost::SHost host(folder.Path());
        // Has to come before the callback, because the manager meets the file while it is being
        // constructed.
        host.Place(c.name, reinterpret_cast<const uint8_t*>(c.content), std::strlen(c.content));
        EXPECT_TRUE(c.startsFromDefaults(host, folder.Path())) << c.name;
        // The manager is gone by now and may have written a new file under the old name, so the
        // copy is what can still be compared.
        EXPECT_EQ(host.Text((std::string(c.name) + ".damaged").c_str()), c.content) << c.name << " was not set aside";
    }

    // The credential store reads its own file at every use; it sets a damaged one aside when it
    // writes next.
    CTempFolder folder("damaged");
    const std::string damaged = "{\"version\":1,\"entries\":{\"session\":\"k";
    folder.Write("keys/credentials.json", damaged);
    CPlatformCredentialStore store((folder.Path() + "keys/").c_str());
    CString text;
    EXPECT_FALSE(store.Get("session", text));
    // The write must succeed in spite of the damage, and the old bytes must be moved away before
    // the new file takes their name; the next line compares them in full.
    EXPECT_TRUE(store.Set("session", "new"));
    EXPECT_EQ(CTempFolder::Read(folder.Path() + "keys/credentials.json.damaged"), damaged);
}
} // namespace
