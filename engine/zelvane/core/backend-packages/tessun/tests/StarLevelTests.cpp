/*
 * Checks how star-level progress is scored, merged, stored per user and synchronised with a fake
 * backend. The fixture writes a small omniverse document, builds provider and manager on top of
 * it, and records what comes back through a listener and through static events. Tests change a
 * level or script the backend, pump until the expected answer is in, and then compare the
 * manager's levels, the recorded calls and the stored files. Building the manager again over the
 * same persistence folder stands for a restart. Handlers added to the static events must be
 * removed before the base fixture counts them.
 */
#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "tessun/starlevel/StarLevelManager.h"

#include <functional>
#include <memory>
#include <string>

using Tessun::CStarLevel;
using Tessun::CStarLevelManager;
using Tessun::IStarLevelManagerListener;

namespace
{
// The numbers are the scores at which a level's stars are reached, so the length of a list is also
// the level's highest star count: three for levels 1 and 2, one for level 3.
const char* const kOmniverse = R"({"starlevel": {"1": [1000, 3000, 6000], "2": [100, 200, 300], "3": [10]}})";

// Records both kinds of callback so that a test can look at them after pumping. Unlocks, events
// and top lists pile up in order of arrival, while beatenLevel and beaten hold just the latest
// report; -1 means none has come yet. Top lists are reduced to their user ids, in the order
// delivered.
class CRecorder : public IStarLevelManagerListener, public Tessun::IGetLevelToplistListener
{
public:
    void OnLevelUnlocked(const CStarLevel& level) override { unlocked.push_back(level.levelId); }
    void OnUsersBeaten(int levelId, const CVector<Morvane::CCoreUserId>& users) override
    {
        beatenLevel = levelId;
        beaten.assign(users.begin(), users.end());
    }
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) override { events.push_back(event); }
    void OnGetLevelToplist(const Tessun::AppToplistDto& toplist) override
    {
        std::vector<long long> users;
        for (const Tessun::AppToplistEntryDto& entry : toplist.GetEntries())
            users.push_back(entry.GetUserId());
        toplists.push_back(users);
    }

    std::vector<int> unlocked;
    int beatenLevel = -1;
    std::vector<Morvane::CCoreUserId> beaten;
    std::vector<int> events;
    std::vector<std::vector<long long>> toplists;
};

// The smallest lock item that names a level: its id is the level id, as the unlock test shows by
// passing 2 and expecting level 2 to open.
class CLevelItem : public Tessun::ILockItem
{
public:
    explicit CLevelItem(int id) : mId(id) {}
    int GetType() const override { return 0; }
    int GetId() const override { return mId; }

private:
    int mId;
};

class StarLevelTest : public TessunTest::CTessunTest
{
protected:
    // The document has to be on disk before the omniverse manager is built over it, and the
    // provider and the star-level manager each refer to the object made before them. The two
    // handlers are added after Make(), so updates and wiped hold nothing from the construction.
    StarLevelTest()
    {
        WriteOmniverse(kOmniverse);
        mOmniverse = std::make_unique<Tessun::COmniverseManager>(mPaths, mResources);
        mProvider = std::make_unique<Tessun::CStarLevelProvider>(*mOmniverse);
        Make();
        Tessun::CStarLevelEvents::StarLevelUpdated.Add(this, &StarLevelTest::OnUpdated);
        Tessun::CStarLevelEvents::StarLevelProgressionWiped.Add(this, &StarLevelTest::OnWiped);
    }
    // Both handlers point at this fixture and must be gone before ~CTessunTest counts what is
    // left. The three objects are then released in reverse order of use, the manager first because
    // it refers to the provider.
    ~StarLevelTest() override
    {
        Tessun::CStarLevelEvents::StarLevelUpdated.Remove(this);
        Tessun::CStarLevelEvents::StarLevelProgressionWiped.Remove(this);
        mManager.reset();
        mProvider.reset();
        mOmniverse.reset();
    }
    // The old manager is destroyed before the new one is built; a plain assignment would construct
    // the second while the first was still alive and sharing the same events and files. The stored
    // files are untouched, so a second call shows what a restarted game would read back.
    void Make()
    {
        mManager.reset();
        mManager =
            std::make_unique<CStarLevelManager>(mRpc, mInit, *mProvider, mPersistence, mProviders, mUser,
                                                mProviders, mFlavour, mClock, mProviders, mListener);
    }
    bool OnUpdated(const Tessun::SStarLevelUpdateContent& content)
    {
        updates.emplace_back(content.levelId, content.stars);
        return true;
    }
    bool OnWiped(bool)
    {
        ++wiped;
        return true;
    }
    // Returns a copy, so a test can keep it across later changes. The id must be a known level:
    // GetLevel answers null for others, such as 4, and the result is dereferenced unchecked.
    CStarLevel Level(int id) const { return *mManager->GetLevel(id); }
    void AwaitNoPending()
    {
        Await([&] { return mManager->GetPendingSynchronizations().GetSize() == 0; }, "no pending records");
    }
    // Announces a change of account or network. As the account test shows, kind 1 writes the
    // present progress under the new id, kind 2 drops the cached top lists, kind 0 changes to
    // another account's progress, and kind 3 changes nothing.
    void InternalState(int kind, Morvane::CCoreUserId newId)
    {
        Tessun::SInternalStateChangedContent content;
        content.kind = kind;
        content.newCoreUserId = newId;
        Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    }

    std::unique_ptr<Tessun::COmniverseManager> mOmniverse;
    std::unique_ptr<Tessun::CStarLevelProvider> mProvider;
    CRecorder mListener;
    std::unique_ptr<CStarLevelManager> mManager;
    std::vector<std::pair<int, int>> updates;
    int wiped = 0;
};

TEST_F(StarLevelTest, NewPlayerHasOnlyTheFirstLevelOpenInDocumentOrder)
{
    ASSERT_EQ(mManager->GetLevels().GetSize(), 3);
    EXPECT_FALSE(Level(1).locked);
    EXPECT_TRUE(Level(2).locked);
    EXPECT_TRUE(Level(3).locked);
    EXPECT_EQ(mManager->GetLevelDefinition(1)->starScores.GetSize(), 3);
    EXPECT_EQ(mManager->GetLevel(4), nullptr);
}

TEST_F(StarLevelTest, MergeRaisesScoresOnlyWithStarsNeverLowersStarsNeverLocks)
{
    // The fields of a level are id, score, stars, locked and unlock time. The target is changed in
    // place, and Merge returns whether anything changed.
    struct SCase
    {
        CStarLevel target, source, expected;
        bool changed;
    };
    // A score of 500 without stars is ignored, but with one star it is taken. Score and stars rise
    // independently: 900 with one star merged with 600 with two gives 900 with two. An open source
    // opens a locked target, a locked source never closes an open one, and a different unlock time
    // is neither copied nor reported as a change, so 77 stays against 99.
    const SCase cases[] = {
        {{1, 0, 0, false, 0}, {1, 500, 0, false, 0}, {1, 0, 0, false, 0}, false},
        {{1, 0, 0, false, 0}, {1, 500, 1, false, 0}, {1, 500, 1, false, 0}, true},
        {{1, 900, 1, false, 0}, {1, 600, 2, false, 0}, {1, 900, 2, false, 0}, true},
        {{1, 900, 3, false, 0}, {1, 2000, 1, false, 0}, {1, 2000, 3, false, 0}, true},
        {{1, 900, 3, false, 0}, {1, 100, 1, true, 0}, {1, 900, 3, false, 0}, false},
        {{1, 0, 0, true, 0}, {1, 0, 0, false, 0}, {1, 0, 0, false, 0}, true},
        {{1, 0, 0, true, 0}, {1, 0, 0, true, 0}, {1, 0, 0, true, 0}, false},
        {{1, 0, 0, false, 77}, {1, 0, 0, false, 99}, {1, 0, 0, false, 77}, false},
    };
    for (const SCase& c : cases)
    {
        CStarLevel target = c.target;
        EXPECT_EQ(mManager->Merge(target, c.source), c.changed) << c.source.score << "/" << c.source.stars;
        EXPECT_EQ(target, c.expected) << c.source.score << "/" << c.source.stars;
    }
}

TEST_F(StarLevelTest, ResolvesStarsFromThresholdsAndRefusesUnknownLevels)
{
    // A threshold counts as reached when the score equals it: 999 is still below 1000 and gives 0,
    // 3000 meets the second exactly and gives 2, and 10000 lies beyond the last and gives 3. An
    // unknown level gives 0 stars, is logged, and sends nothing to the server.
    EXPECT_EQ(mManager->ResolveStars(1, 999), 0);
    EXPECT_EQ(mManager->ResolveStars(1, 3000), 2);
    EXPECT_EQ(mManager->ResolveStars(1, 10000), 3);
    CLogCapture log;
    EXPECT_EQ(mManager->ResolveStars(9, 10000), 0);
    EXPECT_FALSE(mManager->UpdateLevel(9, 10000, 3));
    EXPECT_TRUE(log.Contains("no star level 9"));
    EXPECT_TRUE(mStarLevels.synchronized.empty());
}

TEST_F(StarLevelTest, OneSynchronisationPerLevelInFlightAndAChangeMadeMeanwhileReachesTheServer)
{
    // Passing -1 for the stars leaves them to be resolved from the score: 3000 gives two, and 7000
    // gives three.
    EXPECT_TRUE(mManager->UpdateLevel(1, 3000, -1));
    EXPECT_EQ(Level(1).stars, 2);
    EXPECT_TRUE(mManager->UpdateLevel(1, 7000, -1)); // while the first is out
    EXPECT_FALSE(mManager->UpdateLevel(1, 100, 1));  // nothing new
    AwaitNoPending();
    const auto calls = mBackend.Calls("AppStarLevelApi.synchronizeLevels");
    // Two accepted changes make two calls, because the second had to wait for the first to return.
    // The refused update adds neither a call nor an entry in updates. The first body still carries
    // 3000, so the later change did not alter a request already on its way.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Params()[1], "70042"); // source 7, app 42
    EXPECT_EQ(calls[0].Params()[2], "\"install-1\"");
    EXPECT_EQ(calls[0].Params()[3], std::to_string(mClock.mSecs));
    mBackend.Locked(
        [&]
        {
            EXPECT_EQ(mStarLevels.levels[1].score, 7000);
            EXPECT_EQ(mStarLevels.levels[1].stars, 3);
            EXPECT_NE(mStarLevels.synchronized[0].find("\"score\":3000"), std::string::npos);
            return 0;
        });
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
    EXPECT_NE(ReadUserFile(CStarLevelManager::mFilenameProgression, 1000).find("\"score\":7000"),
              std::string::npos);
    EXPECT_EQ(ReadUserFile(CStarLevelManager::mFilenamePendingSyncs, 1000), "[]");
}

TEST_F(StarLevelTest, ServerLevelsMergeAndAnnounceTheServersStars)
{
    mStarLevels.levels[1] = {200, 1, true};  // locked on the server, open here: stays open
    mStarLevels.levels[2] = {150, 3, false}; // more stars, opens the level
    mStarLevels.levels[7] = {1, 1, false};   // unknown here
    mManager->InvalidateLevels();
    // Each refresh reports two events, 0 when it starts and then 1 for success or 2 for failure,
    // so the tests wait for the list to grow by two.
    Await([&] { return mListener.events.size() == 2; }, "the server's levels");
    EXPECT_EQ(mListener.events, (std::vector<int>{0, 1}));
    // The server's stars are kept as sent and not worked out again: 200 points on level 1 are
    // below its first threshold of 1000, yet one star stays, and 150 on level 2 would resolve to
    // one star but keeps three. Level 7 is not in the document and leaves no trace in updates.
    EXPECT_EQ(Level(1), (CStarLevel{1, 200, 1, false, 0}));
    EXPECT_EQ(Level(2), (CStarLevel{2, 150, 3, false, 0}));
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}}));

    TestSupport::SFaultPlan fail;
    fail.errorRate = 1.0;
    mBackend.SetFaultPlan("AppStarLevelApi.getLevels", fail);
    mManager->InvalidateLevels();
    Await([&] { return mListener.events.size() == 4; }, "the failure");
    EXPECT_EQ(mListener.events[3], 2);
}

TEST_F(StarLevelTest, TopListsAskOnceForTwoListenersAndAFailureFallsBackToTheFile)
{
    mStarLevels.toplists[1] = R"({"entries": [{"userId": 5, "value": 900}, {"userId": "x", "value": "y"}]})";
    CRecorder second;
    // Three asks arrive before the first answer and share one request. The second listener asked
    // twice but hears a single answer.
    mManager->GetLevelToplist(1, mListener);
    mManager->GetLevelToplist(1, second);
    mManager->GetLevelToplist(1, second);
    Await([&] { return second.toplists.size() == 1; }, "the top list");
    // One more pump after the answer gives a surplus request or a repeated answer the chance to
    // show before they are counted.
    PumpRequests(1);
    EXPECT_EQ(mBackend.Calls("AppStarLevelApi.getLevelToplist").size(), 1u);
    // The second entry holds texts where numbers belong. It is not dropped but read as user 0 with
    // value 0, and it is stored that way too.
    EXPECT_EQ(mListener.toplists, (std::vector<std::vector<long long>>{{5, 0}}));
    EXPECT_EQ(second.toplists, mListener.toplists);
    EXPECT_EQ(ReadUserFile("toplist.dat-1-3", 1000), R"([{"userId":5,"value":900},{"userId":0,"value":0}])");

    ASSERT_TRUE(mPersistence.SaveText("toplist.dat-2-3", R"([{"userId":8,"value":40}])", 0, 1000));
    TestSupport::SFaultPlan fail;
    // The fault is scripted for one call. The failed request for level 2 is answered from the file
    // saved above, which holds user 8, and that list then serves as the cache for the next ask.
    fail.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppStarLevelApi.getLevelToplist", fail);
    CRecorder third;
    mManager->GetLevelToplist(2, third);
    Await([&] { return third.toplists.size() == 1; }, "the failed top list");
    EXPECT_EQ(third.toplists[0], (std::vector<long long>{8}));
    mManager->GetLevelToplist(2, third);
    EXPECT_EQ(third.toplists.size(), 2u) << "answered from the cache at once";
    EXPECT_EQ(mBackend.Calls("AppStarLevelApi.getLevelToplist").size(), 2u);

    mManager->GetLevelToplist(3, third); // fails without a file: an empty list
    Await([&] { return third.toplists.size() == 3; }, "the empty answer");
    EXPECT_TRUE(third.toplists[2].empty());
}

TEST_F(StarLevelTest, ACancelledTopListListenerHearsNothingEvenFromInsideAnotherAnswer)
{
    mStarLevels.toplists[1] = R"({"entries": [{"userId": 5, "value": 900}]})";
    struct CCancelling : Tessun::IGetLevelToplistListener
    {
        void OnGetLevelToplist(const Tessun::AppToplistDto&) override
        {
            ++heard;
            if (then)
                then();
        }
        int heard = 0;
        std::function<void()> then;
    };
    CCancelling first;
    auto gone = std::make_unique<CCancelling>();
    auto later = std::make_unique<CCancelling>();
    mManager->GetLevelToplist(1, first);
    mManager->GetLevelToplist(1, *gone);
    mManager->GetLevelToplist(1, *later);
    // One goes before the answer, the other while the first hears it.
    mManager->CancelLevelToplist(*gone);
    // The listener is destroyed straight after it is cancelled, so a call that still reached it
    // would touch freed memory. The same holds for later, which disappears while the manager is in
    // the middle of notifying.
    gone.reset();
    // This works because first registered before later and so hears the answer first; the
    // manager's list of listeners thus changes during its own round.
    first.then = [&]
    {
        mManager->CancelLevelToplist(*later);
        later.reset();
    };
    Await([&] { return first.heard == 1; }, "the top list");
    PumpRequests(1);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(later, nullptr);
    // The list was still kept: the next ask is answered at once.
    first.then = nullptr;
    mManager->GetLevelToplist(1, first);
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(mBackend.Calls("AppStarLevelApi.getLevelToplist").size(), 1u);
}

TEST_F(StarLevelTest, BeatenUsersFollowTheQuicksortOrderWithTies)
{
    // User 1000 is the player, listed with 1000 points. Rising to 4500 passes the two users at
    // 4000; the one at 5000 is still ahead, and the one at 500 was already behind.
    mStarLevels.toplists[1] = R"({"entries": [{"userId": 1, "value": 5000}, {"userId": 2, "value": 4000},
        {"userId": 3, "value": 4000}, {"userId": 1000, "value": 1000}, {"userId": 4, "value": 500}]})";
    mManager->GetLevelToplist(1, mListener);
    Await([&] { return mListener.toplists.size() == 1; }, "the top list");
    mManager->UpdateLevel(1, 4500, -1);
    EXPECT_EQ(mListener.beatenLevel, 1);
    // The server sent 2 before 3, but the tied users come out as 3, 2. A stable sort would keep 2,
    // 3 and fail here, so replacing the sort changes visible results.
    EXPECT_EQ(mListener.beaten, (std::vector<Morvane::CCoreUserId>{3, 2}));
    mManager->GetLevelToplist(1, mListener);
    // This answer comes at once from the cached list, in which the player's entry has already
    // moved from fourth place to second.
    EXPECT_EQ(mListener.toplists[1], (std::vector<long long>{1, 1000, 3, 2, 4}));
}

TEST_F(StarLevelTest, WipeWritesEmptyFilesAndResets)
{
    // Being offline keeps the pending record in place, so the wipe has something to remove from
    // both files.
    mProviders.mConnected = false;
    mManager->UpdateLevel(1, 3000, -1);
    mManager->WipeProgression(1000);
    EXPECT_EQ(ReadUserFile(CStarLevelManager::mFilenameProgression, 1000), "[]");
    EXPECT_EQ(ReadUserFile(CStarLevelManager::mFilenamePendingSyncs, 1000), "[]");
    EXPECT_EQ(Level(1).score, 0);
    EXPECT_EQ(mManager->GetPendingSynchronizations().GetSize(), 0);
    EXPECT_EQ(wiped, 1);
}

TEST_F(StarLevelTest, AccountSwitchNewIdAndNetworkChange)
{
    mProviders.mConnected = false;
    mManager->UpdateLevel(1, 3000, -1);
    mManager->GetLevelToplist(1, mListener);
    Await([&] { return mListener.toplists.size() == 1; }, "the top list");

    InternalState(3, 0); // nothing
    // The current user is still 1000, yet progress, pending records and the top list are all
    // written under 2000. The pending record shows the resolved state: 3000 points give two stars.
    InternalState(1, 2000);
    EXPECT_NE(ReadUserFile(CStarLevelManager::mFilenameProgression, 2000).find("\"score\":3000"),
              std::string::npos);
    EXPECT_EQ(ReadUserFile(CStarLevelManager::mFilenamePendingSyncs, 2000),
              R"([{"id":1,"score":3000,"stars":2,"locked":false,"unlockTime":0}])");
    EXPECT_EQ(ReadUserFile("toplist.dat-1-3", 2000), "[]");

    InternalState(2, 0);
    mManager->GetLevelToplist(1, mListener);
    // The count is checked right after asking. A cached list would have been delivered inside the
    // call and made it 2, so an unchanged 1 shows that the cache is empty and a new request is
    // needed.
    EXPECT_EQ(mListener.toplists.size(), 1u) << "the cache went with the network";
    Await([&] { return mListener.toplists.size() == 2; }, "the top list again");

    // The id is changed before the event, so the manager already finds the new user when it
    // reacts. Nothing is stored under 3000, hence the score of 0.
    mUser.mId = 3000;
    InternalState(0, 3000);
    EXPECT_EQ(Level(1).score, 0);
    mManager->GetLevelToplist(1, mListener);
    EXPECT_EQ(mListener.toplists.size(), 2u) << "the cache went with the account";
    Await([&] { return mListener.toplists.size() == 3; }, "the other account's top list");
}

TEST_F(StarLevelTest, UnlockFromALockIsStoredAndAnnouncedOnce)
{
    mProviders.mConnected = false;
    CLevelItem item(2);
    // The first event opens level 2, the second finds it open and the third tries to lock it. Just
    // the first has an effect, which leaves one announcement and one pending record.
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&item, false});
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&item, false});
    Tessun::CLockEvents::LockStateChanged.Emit(Tessun::SLockStateChangedContent{&item, true});
    EXPECT_EQ(mListener.unlocked, (std::vector<int>{2}));
    EXPECT_FALSE(Level(2).locked);
    EXPECT_EQ(mManager->GetPendingSynchronizations().GetSize(), 1);
}

TEST_F(StarLevelTest, PendingRecordsSurviveARestartAndReachTheServerOnTheNextConnection)
{
    mProviders.mConnected = false;
    mManager->UpdateLevel(2, 250, -1);
    Make();
    // 250 points pass the thresholds 100 and 200 but not 300, giving two stars. The level was
    // locked before, and scoring on it opened it.
    EXPECT_EQ(Level(2), (CStarLevel{2, 250, 2, false, 0}));
    ASSERT_EQ(mManager->GetPendingSynchronizations().GetSize(), 1);
    EXPECT_TRUE(mBackend.Calls().empty());

    // The flag is set before the event is sent, so a manager that asks for the connection state
    // while handling it already hears yes.
    mProviders.mConnected = true;
    Tessun::SConnectionEstablishedContent established;
    Tessun::CTessunEvents::ConnectionEstablished.Emit(established);
    AwaitNoPending();
    mBackend.Locked(
        [&]
        {
            EXPECT_EQ(mStarLevels.levels[2].score, 250);
            EXPECT_FALSE(mStarLevels.levels[2].locked);
            return 0;
        });
}

TEST_F(StarLevelTest, DamagedFilesAndSectionsReadAsEmpty)
{
    // In turn an object where a list is expected, text that is not JSON, and a record whose id is
    // a text. Each leaves level 1 in its starting state.
    for (const char* text : {"{\"id\": 1}", "not json", "[{\"id\": \"1\", \"score\": 5, \"stars\": 1}]"})
    {
        ASSERT_TRUE(mPersistence.SaveText(CStarLevelManager::mFilenameProgression, text, 0, 1000));
        Make();
        EXPECT_EQ(Level(1), (CStarLevel{1, 0, 0, false, 0})) << text;
    }
    // A stored count beyond a level's stars reads as all of them.
    ASSERT_TRUE(mPersistence.SaveText(CStarLevelManager::mFilenameProgression, "[{\"id\": 1, \"score\": 7000, \"stars\": 9}]", 0, 1000));
    Make();
    EXPECT_EQ(Level(1).stars, 3);
    // A file that is no list of levels is kept aside before the next write replaces it.
    for (const char* name : {CStarLevelManager::mFilenameProgression, CStarLevelManager::mFilenamePendingSyncs})
    {
        ASSERT_TRUE(mPersistence.SaveText(name, "[{\"id\": 1, \"sco", 0, 1000));
        Make();
        CString aside;
        ASSERT_TRUE(mPersistence.LoadText((std::string(name) + ".damaged").c_str(), aside, 1000)) << name;
        EXPECT_STREQ(aside.GetText(), "[{\"id\": 1, \"sco") << name;
        // A valid empty list is put back so that the next round starts with one damaged file
        // instead of two.
        ASSERT_TRUE(mPersistence.SaveText(name, "[]", 0, 1000));
    }
    // The section is a list here where levels keyed by id are expected. The manager is not
    // rebuilt, so the empty result shows that it follows a reload of the document.
    WriteOmniverse(R"({"starlevel": [1, 2]})");
    mOmniverse->Reload(false);
    EXPECT_EQ(mManager->GetLevels().GetSize(), 0);
}
} // namespace

namespace
{
TEST_F(StarLevelTest, ServerRecordsReadMissingKeysAsDefaultsAndAnAnswerWithoutResultFails)
{
    // From here this handler answers the method in place of the fake star-level service, which
    // makes it possible to send records with missing or mistyped fields.
    mBackend.Handle("AppStarLevelApi.getLevels",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    {
                        return TestSupport::SRpcAnswer::Result(
                            R"([{"id": 3, "score": 40, "stars": 1}, {"id": 2, "stars": "3"}])");
                    });
    mManager->InvalidateLevels();
    Await([&] { return mListener.events.size() == 2; }, "the server's levels");
    // Level 2 started locked and its record lacks "locked" as well, so it opens although its
    // stars, sent as the text "3", count as 0.
    EXPECT_EQ(Level(3), (CStarLevel{3, 40, 1, false, 0})) << "no \"locked\" reads as open";
    EXPECT_EQ(Level(2), (CStarLevel{2, 0, 0, false, 0})) << "a text for stars reads 0";

    mBackend.Handle("AppStarLevelApi.getLevels", [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    { return TestSupport::SRpcAnswer::Result("[]"); });
    mManager->InvalidateLevels();
    Await([&] { return mListener.events.size() == 4; }, "an empty answer");
    // An empty list is a valid answer and ends in event 1, whereas an answer with no result at all
    // ends in event 2.
    EXPECT_EQ(mListener.events[3], 1);

    mBackend.Handle("AppStarLevelApi.getLevels",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    {
                        TestSupport::SRpcAnswer answer;
                        answer.withoutResult = true;
                        return answer;
                    });
    mManager->InvalidateLevels();
    Await([&] { return mListener.events.size() == 6; }, "an answer without a result");
    EXPECT_EQ(mListener.events[5], 2);
}
} // namespace
