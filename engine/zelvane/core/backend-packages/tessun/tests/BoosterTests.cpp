/*
 * Exercises the booster manager over a fixture that writes a two-id omniverse file, builds the
 * omniverse manager, a provider on top of it and the booster manager on top of that. Results show
 * up in the manager's records, the static BoosterUpdated event, the unlock listener and the calls
 * that reach the fake backend. State passes from one manager to the next through the user's saved
 * file, so a test sets its starting point by storing a record and building the manager again.
 * Tracking calls are read after a drain.
 */
#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/lock/LockManager.h"
#include "testsupport/FakeGameServices.h"

#include <cstring>
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"

#include <memory>

using Tessun::AppBoosterDto;
using Tessun::CBoosterManager;

namespace
{
// This id and the next must match the boosterIds written by the fixture's constructor, or lookups
// for them give null.
const Morvane::ItemType kLineBlast = static_cast<Morvane::ItemType>(9154);
const Morvane::ItemType kDynamite = static_cast<Morvane::ItemType>(9159);
// Must stay out of the boosterIds: it stands for a type without a catalogue record, where a lookup
// gives null and an unlock does nothing, yet an add creates a record.
const Morvane::ItemType kUnlisted = static_cast<Morvane::ItemType>(9999);

class CRecorder : public Tessun::IBoosterManagerListener
{
public:
    void OnBoosterUnlocked(const AppBoosterDto& booster) override { unlocked.push_back(booster.GetTypeId()); }
    std::vector<long long> unlocked;
};

class BoosterTest : public TessunTest::CTessunTest
{
protected:
    // The omniverse file has to exist before its manager is built, because later edits to the file
    // are picked up through Reload. The event handler is attached last, so anything emitted while
    // the first booster manager is built is not recorded.
    BoosterTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mBoosterService.Install(mBackend);
        WriteOmniverse(R"({"boosterIds": [9154, 9159]})");
        mOmniverse = std::make_unique<Tessun::COmniverseManager>(mPaths, mResources);
        mProvider = std::make_unique<Tessun::CBoosterProvider>(*mOmniverse);
        Make();
        Tessun::CBoosterEvents::BoosterUpdated.Add(this, &BoosterTest::OnUpdated);
    }
    // The event is static and outlives the fixture, so the handler goes first and nothing emitted
    // during teardown can reach a dying object. The managers then go in the reverse order of
    // construction, since each was given a reference to the next one released.
    ~BoosterTest() override
    {
        Tessun::CBoosterEvents::BoosterUpdated.Remove(this);
        mManager.reset();
        mProvider.reset();
        mOmniverse.reset();
    }
    void Make()
    {
        // Without this reset, make_unique would build the new manager while the old one was still
        // alive, and two managers would briefly share the same events and file.
        mManager.reset();
        mManager = std::make_unique<CBoosterManager>(*mProvider, mPersistence, mRpc, mInit, mProviders, mProviders,
                                                     mUser, mClock, &mProductApi, mListener);
    }
    bool OnUpdated(Tessun::SBoosterEventContent content)
    {
        // In these tests kind 0 goes with a change of availability and kind 1 with a change of
        // amount: an unlock gives {0, id}, a spend gives {1, id}.
        events.emplace_back(content.kind, content.boosterType);
        return true;
    }
    // Unlocked and holding amount, as a stored record.
    void Store(Morvane::ItemType type, long long amount, int availability)
    {
        // The type text "stored" differs from the catalogue's name, so a test can tell which of
        // the two a record came from. Store(kDynamite, 7, ...) gives one record with typeId 9159
        // and amount 7.
        const std::string json = "{\"localState\": [{\"type\":\"stored\",\"typeId\":" +
                                 std::to_string(static_cast<int>(type)) + ",\"amount\":" + std::to_string(amount) +
                                 ",\"category\":\"c\",\"availability\":" + std::to_string(availability) + "}]}";
        mPersistence.SaveText(CBoosterManager::mFilename, json.c_str(), 0, mUser.mId);
        // The saved text takes effect only through a newly built manager, which loads it.
        Make();
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> Tracked()
    {
        Drain();
        return DeliveredCalls();
    }

    TestSupport::CFakeBoosterService mBoosterService;
    // Declared before mManager, like the listener and the provider, so that it is destroyed after
    // the manager that was handed its address.
    Morvane::AppProductApi mProductApi{mInit};
    CRecorder mListener;
    std::unique_ptr<Tessun::COmniverseManager> mOmniverse;
    std::unique_ptr<Tessun::CBoosterProvider> mProvider;
    std::unique_ptr<CBoosterManager> mManager;
    std::vector<std::pair<int, long long>> events;
};

TEST_F(BoosterTest, TheCatalogueStartsLockedAndEmpty)
{
    ASSERT_EQ(mManager->GetBoosters().GetSize(), 2);
    const AppBoosterDto* booster = mManager->GetBooster(kLineBlast);
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->GetAmount(), 0);
    EXPECT_EQ(booster->GetAvailability(), AppBoosterDto::kLocked);
    EXPECT_STREQ(booster->GetType(), Morvane::getNameFromItemType(kLineBlast));
    EXPECT_EQ(mManager->GetBooster(kUnlisted), nullptr);
}

TEST_F(BoosterTest, UsingSpendsOnlyFromUnlockedRecordsThatHoldEnough)
{
    Store(kLineBlast, 2, AppBoosterDto::kUnlocked);
    CVector<Tessun::AppBoosterAmountDto> uses;
    // The stored record holds 2. Asking for 3 fails, the locked type fails even for 0, and -1
    // fails, but none of these stops the list: the last entry still takes 2 and leaves 0.
    uses.PushBack(Tessun::AppBoosterAmountDto(static_cast<long long>(kLineBlast), 3)); // short
    uses.PushBack(Tessun::AppBoosterAmountDto(static_cast<long long>(kDynamite), 0));  // locked
    uses.PushBack(Tessun::AppBoosterAmountDto(static_cast<long long>(kLineBlast), -1)); // refused
    uses.PushBack(Tessun::AppBoosterAmountDto(static_cast<long long>(kLineBlast), 2));
    const CVector<AppBoosterDto*> spent = mManager->UseBoosters(uses, "hud");
    ASSERT_EQ(spent.GetSize(), 1);
    EXPECT_EQ(spent[0]->GetAmount(), 0);
    EXPECT_EQ(events, (std::vector<std::pair<int, long long>>{{1, 9154}}));
    const auto calls = Tracked();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "AppBoosterApi.trackBoosterUsed");
    EXPECT_EQ(calls[0].second, (std::vector<std::string>{"7", "1000", "\"install-1\"", std::to_string(mClock.mSecs),
                                                         "9154", "10214", "0", "2", "\"hud\""}));

    // Nothing spent still saves.
    mPersistence.Remove(CBoosterManager::mFilename, mUser.mId);
    // The file was removed just before, so any text found in it was written by this call. The
    // balance is 0 by now, so the request for 2 fails as well.
    EXPECT_EQ(mManager->UseBoosters(uses, "hud").GetSize(), 0);
    EXPECT_NE(ReadUserFile(CBoosterManager::mFilename, mUser.mId).find("\"amount\":0"), std::string::npos);
}

TEST_F(BoosterTest, AddingMakesAnUnlockedRecordForAnUnlistedTypeAndTracksEveryAdd)
{
    mManager->AddBooster(kUnlisted, 5, "shop", nullptr);
    const AppBoosterDto* added = mManager->GetBooster(kUnlisted);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetAmount(), 5);
    EXPECT_EQ(added->GetAvailability(), AppBoosterDto::kUnlocked);
    // The new record is announced as unlocked first and its amount second.
    EXPECT_EQ(events, (std::vector<std::pair<int, long long>>{{0, 9999}, {1, 9999}}));
    events.clear();

    // An add to a locked booster leaves it locked; 0 is tracked without an amount event.
    const Morvane::TransactionType bonus = static_cast<Morvane::TransactionType>(777);
    mManager->AddBooster(kLineBlast, 0, nullptr, &bonus);
    EXPECT_TRUE(events.empty());
    CLogCapture log;
    // A negative amount is logged and dropped: it adds no third entry to the tracked calls below.
    mManager->AddBooster(kLineBlast, -4, "shop", nullptr);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(mManager->GetBooster(kLineBlast)->GetAvailability(), AppBoosterDto::kLocked);
    const std::string now = std::to_string(mClock.mSecs);
    // A null transaction type is sent as 10219, while the given one is sent as its own value, 777.
    // A null source text becomes an empty string.
    EXPECT_EQ(Tracked(), (std::vector<std::pair<std::string, std::vector<std::string>>>{
                             {"AppProductApi.trackAppItemTransaction",
                              {"7", "1000", "\"install-1\"", now, "9999", "10219", "0", "5", "\"\"", "\"shop\""}},
                             {"AppProductApi.trackAppItemTransaction",
                              {"7", "1000", "\"install-1\"", now, "9154", "777", "0", "0", "\"\"", "\"\""}}}));
}

TEST_F(BoosterTest, AnUnlockSendsOneRequestAndUnlocksWhateverTheAnswer)
{
    for (bool fail : {false, true})
    {
        // This clears the faults but not the recorded calls, so the counts below add up over both
        // rounds: 1, then 2.
        mBackend.ClearFaultPlans();
        if (fail)
        {
            TestSupport::SFaultPlan plan;
            plan.errorRate = 1.0;
            mBackend.SetFaultPlan("AppBoosterApi.unlockBooster", plan);
        }
        const Morvane::ItemType type = fail ? kDynamite : kLineBlast;
        mManager->UnlockBooster(type);
        // Repeating the unlock at once must not send a second request for the same type.
        mManager->UnlockBooster(type);
        mManager->UnlockBooster(kUnlisted); // not in the list: nothing
        // The unlock completes later, when the answer arrives. In the second round that answer is
        // an error, and the booster still ends up unlocked.
        Await([&] { return mManager->GetBooster(type)->GetAvailability() == AppBoosterDto::kUnlocked; }, "unlock");
        EXPECT_EQ(mBackend.Calls("AppBoosterApi.unlockBooster").size(), fail ? 2u : 1u);
        EXPECT_EQ(mListener.unlocked.back(), static_cast<long long>(type));
        EXPECT_EQ(events.back(), (std::pair<int, long long>{0, static_cast<long long>(type)}));
    }
    EXPECT_EQ(mListener.unlocked.size(), 2u);
    // Saved: a new manager reads both unlocked.
    Make();
    EXPECT_EQ(mManager->GetBooster(kDynamite)->GetAvailability(), AppBoosterDto::kUnlocked);
    mManager->UnlockBooster(kDynamite);
    EXPECT_EQ(mBackend.Calls("AppBoosterApi.unlockBooster").size(), 2u) << "unlocked already";
}

TEST_F(BoosterTest, AStoredRecordReplacesTheCatalogueRecord)
{
    Store(kDynamite, 7, AppBoosterDto::kUnlocked);
    const AppBoosterDto* stored = mManager->GetBooster(kDynamite);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetType(), "stored");
    EXPECT_EQ(stored->GetAmount(), 7);
    EXPECT_EQ(mManager->GetBoosters().GetSize(), 2);

    // A reload of the omniverse rebuilds from the new ids and loads the file again.
    WriteOmniverse(R"({"boosterIds": [9159, 9160]})");
    mOmniverse->Reload(false);
    // 9154 has left the list and 9160 is new, so the size is 2 again. 9159 is in both lists and
    // gets its 7 back from the file.
    ASSERT_EQ(mManager->GetBoosters().GetSize(), 2);
    EXPECT_EQ(mManager->GetBooster(kLineBlast), nullptr);
    EXPECT_EQ(mManager->GetBooster(kDynamite)->GetAmount(), 7);
}

TEST_F(BoosterTest, AnOpenedBoosterLockUnlocks)
{
    Tessun::CBoosterLockItem item(9154);
    Tessun::CBoosterLockItem unlisted(9999);
    Tessun::CStarLevelLockItem level(9154);
    // A star level lock item with the same number as the booster: the kind of the item counts, not
    // just its id.
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&item, true});
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&level, false});
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&unlisted, false});
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&item, false});
    Await([&] { return mManager->GetBooster(kLineBlast)->GetAvailability() == AppBoosterDto::kUnlocked; }, "unlock");
    EXPECT_EQ(mBoosterService.unlocked, (std::vector<long long>{9154}));
}

TEST_F(BoosterTest, AWipeEmptiesThatUsersFileAndStartsFromTheCatalogue)
{
    Store(kDynamite, 7, AppBoosterDto::kUnlocked);
    // The id passed in picks the file that is emptied. The manager's own records also go back to
    // the catalogue, so the stored 7 becomes 0 and locked.
    mManager->WipeBoosters(2000);
    EXPECT_EQ(ReadUserFile(CBoosterManager::mFilename, 2000), "{\"localState\": []}");
    EXPECT_EQ(mManager->GetBooster(kDynamite)->GetAmount(), 0);
    EXPECT_EQ(mManager->GetBooster(kDynamite)->GetAvailability(), AppBoosterDto::kLocked);
}

TEST_F(BoosterTest, RecordsReadEveryKeyAsOptionalAndKeepLargeAmounts)
{
    Json::CJsonParser parser;
    // The amount has the wrong type and three keys are absent; each falls back to 0 or an empty
    // string instead of failing the whole record.
    const char* text = R"({"typeId": 3, "amount": "many"})";
    AppBoosterDto read;
    read.FromJsonObject(Morvane::StateFiles::ParseJson(text, static_cast<int>(std::strlen(text)), parser));
    EXPECT_EQ(read.GetTypeId(), 3);
    EXPECT_EQ(read.GetAmount(), 0);
    EXPECT_STREQ(read.GetType(), "");
    EXPECT_STREQ(read.GetCategory(), "");
    EXPECT_EQ(read.GetAvailability(), 0);

    // Both numbers need more than 32 bits: cut to 32, the id would read 0 and the amount 5 instead
    // of 8589934597.
    const AppBoosterDto written("name", 1LL << 40, (1LL << 33) + 5, "cat", 2);
    Json::CJsonNode node(Json::CJsonNode::TYPE_OBJECT);
    written.AddToJsonNode(node);
    AppBoosterDto back;
    back.FromJsonObject(&node);
    EXPECT_STREQ(back.GetType(), "name");
    EXPECT_EQ(back.GetTypeId(), 1LL << 40);
    EXPECT_EQ(back.GetAmount(), (1LL << 33) + 5);
    EXPECT_STREQ(back.GetCategory(), "cat");
    EXPECT_EQ(back.GetAvailability(), 2);
}
} // namespace
