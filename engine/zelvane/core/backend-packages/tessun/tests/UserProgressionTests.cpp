/*
 * Checks the manager that caches how far the player's friends have come: when it asks the backend
 * and when the cache answers, how replies are merged, which friends count as passed, and what its
 * cache file holds. The fixture sets the backend's reply, asks for a range of levels and waits for
 * the listener, while a settable clock decides whether the cache has expired. Player progress and
 * state changes arrive through static events, as in the game. Records are compared as short texts,
 * so a failed check shows user and level.
 */
#include "TessunTestUtil.h"
#include "tessun/starlevel/UserProgression.h"

#include <memory>
#include <sstream>

using Tessun::CStarLevelUserProgressionManager;
using Tessun::CUserProgression;

namespace
{
// "u<user>@<level>" for each record, in order.
std::vector<std::string> Names(const CVector<CUserProgression>& records)
{
    std::vector<std::string> names;
    for (const CUserProgression& record : records)
    {
        std::ostringstream name;
        name << "u" << record.GetUserId() << "@" << record.GetLevelId();
        names.push_back(name.str());
    }
    return names;
}

// Builds one record of the reply. Entry(1, 10) gives
// {"userId":1,"levelId":10,"stars":1,"timestamp":1}.
std::string Entry(long long user, long long level, int stars = 1, long long timestamp = 1)
{
    std::ostringstream json;
    json << "{\"userId\":" << user << ",\"levelId\":" << level << ",\"stars\":" << stars
         << ",\"timestamp\":" << timestamp << "}";
    return json.str();
}

// The comma goes before each entry but the first, so an empty list still gives valid JSON:
// {"entries":[]}.
std::string Reply(const std::vector<std::string>& entries)
{
    std::string json = "{\"entries\":[";
    for (size_t i = 0; i < entries.size(); ++i)
        json += (i > 0 ? "," : "") + entries[i];
    return json + "]}";
}

// Adds one list per callback, even when that list is empty, so the number of answers can be
// counted as well as their content.
class CRecorder : public Tessun::IStarLevelUserProgressionManagerListener
{
public:
    void OnUsersPassed(const CVector<CUserProgression>& users) override { passed.push_back(Names(users)); }
    void OnGetUserProgression(const CUserProgression& local,
                              const CVector<CUserProgression>& friends) override
    {
        localLevel = local.GetLevelId();
        answers.push_back(Names(friends));
    }
    void OnGetUserProgressionError() override { ++errors; }

    std::vector<std::vector<std::string>> passed;
    std::vector<std::vector<std::string>> answers;
    // Stays at -1 until the first answer, which no level in these tests uses.
    long long localLevel = -1;
    int errors = 0;
};

class UserProgressionTest : public TessunTest::CTessunTest
{
protected:
    UserProgressionTest() { Make(); }
    void Make()
    {
        // The old manager must be gone before the new one is built, or both would be alive at once
        // and receive the same events. The new one starts from whatever the cache file holds at
        // that moment.
        mManager.reset();
        mManager = std::make_unique<CStarLevelUserProgressionManager>(mRpc, mInit, mPersistence, mUser,
                                                                      mClock, mListener);
    }
    // Asks with the given reply on the backend and waits for the answer.
    void Ask(int start, int end, const std::string& reply)
    {
        mBackend.Locked(
            [&]
            {
                mStarLevels.progressionsJson = reply;
                return 0;
            });
        // Counted before the call, because an answer from the cache arrives inside it; a count
        // taken later would include that answer and the wait would never end.
        const size_t before = mListener.answers.size();
        mManager->GetUserProgression(start, end);
        Await([&] { return mListener.answers.size() > before; }, "the friends' progression");
    }
    size_t Requests() const
    {
        return mBackend.Locked([&] { return mStarLevels.progressionRequests.size(); });
    }
    std::vector<int> Covered() const
    {
        const CVector<int>& ids = mManager->GetCachedLevelIds();
        return std::vector<int>(ids.begin(), ids.end());
    }

    CRecorder mListener;
    std::unique_ptr<CStarLevelUserProgressionManager> mManager;
};

// The first reply covers levels 10 to 19. A reversed range is answered at once with nothing, and
// 11 to 19 comes from the cache without the friend on level 10. Asking for 10 to 20 goes one level
// beyond the cache, which is enough for a new request.
TEST_F(UserProgressionTest, AskedRangesRequestUnlessAValidCacheCoversThem)
{
    Ask(10, 19, Reply({Entry(1, 10), Entry(2, 19)}));
    EXPECT_EQ(mListener.answers.back(), (std::vector<std::string>{"u1@10", "u2@19"}));
    mBackend.Locked(
        [&]
        {
            EXPECT_EQ(mStarLevels.progressionRequests[0], (std::vector<long long>{10, 19, 150}));
            return 0;
        });

    mManager->GetUserProgression(20, 10);
    EXPECT_TRUE(mListener.answers.back().empty()) << "answered at once";
    mManager->GetUserProgression(11, 19);
    EXPECT_EQ(mListener.answers.back(), (std::vector<std::string>{"u2@19"}));
    EXPECT_EQ(Requests(), 1u);

    Ask(10, 20, Reply({Entry(3, 20)}));
    EXPECT_EQ(Requests(), 2u);

    // Moves the clock to exactly the expiry time, which already counts as expired.
    mClock.mSecs += CStarLevelUserProgressionManager::mCacheValidityTime;
    Ask(11, 12, Reply({}));
    EXPECT_EQ(Requests(), 3u) << "after six hours";
    Ask(11, 12, Reply({}));
    EXPECT_EQ(Requests(), 4u) << "an empty reply leaves the cache expired";

    mBackend.SetFaultPlan("AppStarLevelApi.getUserProgressions",
                          []
                          {
                              TestSupport::SFaultPlan fail;
                              fail.errorRate = 1.0;
                              return fail;
                          }());
    mManager->GetUserProgression(1, 2);
    Await([&] { return mListener.errors == 1; }, "the failure");
    // A failure keeps the cached friends: the one on level 20 is still found, although the cache
    // has expired.
    EXPECT_EQ(mManager->GetFriendsOnLevel(20).GetSize(), 1);
}

// A reply covers the levels from its lowest to its highest entry, not the range asked for. The
// first covers only 6 and the second 8 to 14, so 7 remains uncovered. The friend who moves from 6
// to 8 is taken off level 6, which stays covered but empty.
TEST_F(UserProgressionTest, AReplyCoversItsOwnLevelsAndMovesAFriend)
{
    Ask(1, 30, Reply({Entry(5, 6)}));
    Ask(1, 30, Reply({Entry(5, 8), Entry(6, 12), Entry(7, 14)}));
    EXPECT_EQ(Covered(), (std::vector<int>{6, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(mManager->GetFriendsOnLevel(6).GetSize(), 0);
    EXPECT_EQ(Names(mManager->GetFriendsOnLevel(8)), std::vector<std::string>{"u5@8"});
    EXPECT_EQ(mListener.answers.back(), (std::vector<std::string>{"u5@8", "u6@12", "u7@14"}));
}

// Friends are passed when they stand on the player's old level or above it, but below the new one.
// Moving from 25 to 30 passes those on 25, 27 and 29, but not those on 24 and 30.
TEST_F(UserProgressionTest, ThePlayerMovingOnPassesTheFriendsInBetween)
{
    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{25, 2});
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 25);
    Ask(20, 40, Reply({Entry(1, 24), Entry(2, 25), Entry(3, 27), Entry(4, 29), Entry(5, 30)}));
    EXPECT_TRUE(mListener.passed.empty());

    // The reply contains the player's own record, which moves the player to 30, and also moves
    // friend 3 to 31. That friend still counts as passed, at 27, because passing is judged before
    // the reply is merged.
    Ask(20, 40, Reply({Entry(1000, 30, 3, 99), Entry(3, 31)}));
    ASSERT_EQ(mListener.passed.size(), 1u);
    EXPECT_EQ(mListener.passed[0], (std::vector<std::string>{"u2@25", "u3@27", "u4@29"}))
        << "judged on the old cache";
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 30);
    EXPECT_EQ(mManager->GetLocalProgression().GetTimestamp(), 99);
    EXPECT_EQ(mListener.localLevel, 30);

    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{12, 3});
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 30) << "a replayed level changes nothing";
    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{32, 3});
    EXPECT_EQ(mListener.passed.back(), (std::vector<std::string>{"u5@30", "u3@31"}));
}

TEST_F(UserProgressionTest, TheCacheFileRoundTripsAndAStrangeFileIsIgnored)
{
    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{3, 2});
    Ask(4, 6, Reply({Entry(1, 4, 2, 50), Entry(2, 6, 1, 60)}));
    const std::string text = ReadUserFile(CStarLevelUserProgressionManager::mProgressionCacheFileName, 1000);
    // The whole text is compared, so key order and spacing matter too. Stars are not stored, and
    // level 5 is listed as covered although no friend is on it.
    EXPECT_EQ(text, "{\"version\":1,\"cacheExpireTime\":" + std::to_string(mClock.mSecs + 21600) +
                        ",\"localUserProgression\":{\"userId\":1000,\"levelId\":3,\"timestamp\":" +
                        std::to_string(mClock.mSecs) +
                        "},\"cachedLevelIDs\":[4,5,6],\"cachedProgressions\":[{\"userId\":1,\"levelId\":4,"
                        "\"timestamp\":50},{\"userId\":2,\"levelId\":6,\"timestamp\":60}]}");
    Make();
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 3);
    EXPECT_EQ(Covered(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(mManager->GetCacheExpireTime(), mClock.mSecs + 21600);
    mManager->GetUserProgression(4, 6);
    // Checked without waiting, so the answer must come from the reloaded cache and not from a
    // request.
    EXPECT_EQ(mListener.answers.back(), (std::vector<std::string>{"u1@4", "u2@6"}));

    // In turn: another version, an array at the root, text that breaks off, and the right version
    // with fields of the wrong type. The distant expiry times make sure that it is not mere age
    // that gets a file ignored.
    for (const char* strange : {"{\"version\":2,\"cacheExpireTime\":9999999999}", "[1,2]", "{\"version\"",
                                "{\"version\":1,\"cacheExpireTime\":9999999999,\"cachedLevelIDs\":{},"
                                "\"cachedProgressions\":7}"})
    {
        // Asserted, since after a failed write the next manager would read the previous file and
        // test nothing new.
        ASSERT_TRUE(mPersistence.SaveText(CStarLevelUserProgressionManager::mProgressionCacheFileName,
                                          strange, 0, 1000));
        Make();
        EXPECT_TRUE(Covered().empty()) << strange;
        EXPECT_EQ(mManager->GetLocalProgression().GetUserId(), 1000) << strange;
        EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 0) << strange;
    }
}

TEST_F(UserProgressionTest, StateChangesReloadClearOrDropTheFriends)
{
    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{3, 2});
    Ask(4, 6, Reply({Entry(1, 4)}));
    Tessun::SInternalStateChangedContent content;
    content.kind = 2;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    EXPECT_TRUE(Covered().empty());
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 3) << "the player's record stays";
    // The comma in the searched text matters: without it, the player's own id 1000 would match as
    // well.
    EXPECT_EQ(
        ReadUserFile(CStarLevelUserProgressionManager::mProgressionCacheFileName, 1000).find("\"userId\":1,"),
        std::string::npos);

    // The event carries only a kind here, so the manager has to take the new id from the user
    // object, which must be changed before the event is emitted.
    mUser.mId = 2000;
    content.kind = 0;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    EXPECT_EQ(mManager->GetLocalProgression().GetUserId(), 2000);
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 0);

    // Gives user 2000 a level first, so that the 0 after kind 1 shows a record being dropped and
    // not one that was never set.
    Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{9, 2});
    content.kind = 1;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    EXPECT_EQ(mManager->GetLocalProgression().GetLevelId(), 0);
}
} // namespace
