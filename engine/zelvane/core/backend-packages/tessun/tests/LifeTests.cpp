/*
 * Tests the life count, its regeneration wait and its saved file against a clock the tests set by
 * hand. Reads and removals settle the time that has passed, and changes are written to the current
 * user's file. Calling Make again therefore acts as a restart: a new manager loads what the last
 * one, or the test itself, left in that file.
 */
#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "tessun/life/LifeManager.h"

#include <memory>

using Tessun::CLifeManager;

namespace
{
class LifeTest : public TessunTest::CTessunTest
{
protected:
    LifeTest() { TestSupport::AddTrackingServices(mBackend); }
    ~LifeTest() override { mLives.reset(); }

    // Five lives at most; the interval is in seconds, the unit of the clock.
    void Make(int interval = 1800)
    {
        // Assigning alone would build the new manager while the old one still lives, leaving two
        // of them over the same file and events for a moment.
        mLives.reset();
        mLives = std::make_unique<CLifeManager>(mRpc, 5, interval, mPersistence, mProviders, mUser, mProviders,
                                                mClock, mProductApi, static_cast<Morvane::ItemType>(9000));
    }
    // The amounts of the item transactions the backend got, in order.
    std::vector<std::vector<std::string>> Transactions()
    {
        // Tracked calls wait in a queue, so they must be drained before the delivered ones are
        // read.
        Drain();
        std::vector<std::vector<std::string>> out;
        for (const auto& [method, params] : DeliveredCalls())
            if (method == "AppProductApi.trackAppItemTransaction")
                out.push_back(params);
        return out;
    }

    Morvane::AppProductApi mProductApi{mInit};
    std::unique_ptr<CLifeManager> mLives;
};

TEST_F(LifeTest, TheFirstStartIsFullAndTheClockStartsAtTheFirstRead)
{
    Make();
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 0) << "never updated yet";
    EXPECT_EQ(mLives->GetLives(), 5);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 1800);
}

TEST_F(LifeTest, LivesComeBackOneAnIntervalUpToTheMaximum)
{
    Make();
    const long long t = mClock.mSecs;
    mLives->GetLives();
    mLives->RemoveLives(1);
    mClock.mSecs = t + 1000;
    EXPECT_EQ(mLives->GetLives(), 4);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 800);
    mClock.mSecs = t + 5000;
    EXPECT_EQ(mLives->GetLives(), 5) << "two earned, capped";
    // The wait at t + 1000 was 800, so lives fall due at t + 1800 and t + 3600. The clock keeps
    // running at the full count, with the next due at t + 5400, 400 away.
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 400);

    // Taking a life from a full count starts the clock afresh, below the maximum it runs on; the
    // count never goes below 0.
    mLives->RemoveLives(2);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 1800);
    mClock.mSecs += 100;
    mLives->RemoveLives(1);
    // Three lives is already below the maximum, so this removal leaves the running wait alone:
    // 1800 - 100.
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 1700);
    mLives->RemoveLives(10);
    EXPECT_EQ(mLives->GetLives(), 0);
}

TEST_F(LifeTest, TheClockSetBackWaitsLongerAndSetForwardCreditsEveryInterval)
{
    Make();
    const long long t = mClock.mSecs;
    mLives->GetLives();
    mLives->RemoveLives(4); // 1 left, next life at t + 1800
    mClock.mSecs = t - 600;
    EXPECT_EQ(mLives->GetLives(), 1);
    // The next life stays due at t + 1800, which is 2400 away from t - 600; turning the clock back
    // neither costs nor earns a life.
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 2400);
    mClock.mSecs = t + 1800 + 2 * 1800 + 100;
    // At t + 5500 the lives due at t + 1800, t + 3600 and t + 5400 are credited, so 1 becomes 4
    // and the next is due at t + 7200.
    EXPECT_EQ(mLives->GetLives(), 4);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 1700);
    mClock.mSecs += 100 * 1800;
    EXPECT_EQ(mLives->GetLives(), 5);
}

TEST_F(LifeTest, AddedLivesAreTrackedOnlyAsFarAsTheyFit)
{
    Make();
    mLives->GetLives();
    mLives->AddLives(1, "shop"); // at the maximum: nothing
    mLives->RemoveLives(1);
    mLives->AddLives(3, "gift"); // 4 of 5: one fits
    mLives->RemoveLives(1);
    mLives->AddLives(1, nullptr);
    EXPECT_EQ(mLives->GetLives(), 5);
    const std::string now = std::to_string(mClock.mSecs);
    // Three additions give two transactions, each for the one life that fitted. Removals are not
    // tracked, and a null source is sent as an empty string.
    EXPECT_EQ(Transactions(),
              (std::vector<std::vector<std::string>>{
                  {"7", "1000", "\"install-1\"", now, "9000", "10219", "0", "1", "\"\"", "\"gift\""},
                  {"7", "1000", "\"install-1\"", now, "9000", "10219", "0", "1", "\"\"", "\"\""}}));
}

TEST_F(LifeTest, TheFileKeepsItsLayoutAndTheOlderLayoutRestartsTheWait)
{
    Make();
    mLives->GetLives();
    mLives->RemoveLives(2);
    EXPECT_EQ(ReadUserFile(CLifeManager::mFilename, 1000),
              "{\"lastUpdated\":" + std::to_string(mClock.mSecs) +
                  ",\"lives\":3,\"timeToNextRegeneration\":1800,\"immortal\":false}");

    // The older layout keeps the count inside dto. Its wait of 5 is ignored and a full 1800 runs
    // from lastUpdated; had the 5 counted, a third life would have come by the read 100 seconds
    // later.
    mPersistence.SaveText(CLifeManager::mFilename,
                          "{\"lastUpdated\":1700000000,\"dto\":{\"lives\":2,\"immortal\":true},"
                          "\"timeToNextRegeneration\":5}",
                          0, 1000);
    Make();
    EXPECT_TRUE(mLives->IsImmortal());
    mClock.mSecs = 1700000000 + 100;
    EXPECT_EQ(mLives->GetLives(), 2);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 1700);

    // A file that does not parse leaves the state of an absent one.
    mPersistence.SaveText(CLifeManager::mFilename, "{\"lives\":", 0, 1000);
    Make();
    EXPECT_EQ(mLives->GetLives(), 5);
}

// A wait longer than an int holds (a last update ahead of the clock) reads back as it was saved.
TEST_F(LifeTest, ALongWaitReadsBackAsItWasSaved)
{
    mPersistence.SaveText(CLifeManager::mFilename,
                          ("{\"lastUpdated\":" + std::to_string(mClock.mSecs) +
                           ",\"lives\":2,\"timeToNextRegeneration\":5000000000,\"immortal\":false}").c_str(),
                          0, 1000);
    Make();
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 5000000000LL);
    // Makes the manager write the file again, so the next Make reads its own output. 2 of 5 is not
    // a full count, so the long wait is not restarted.
    mLives->RemoveLives(1);
    Make();
    EXPECT_EQ(mLives->GetLives(), 1);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 5000000000LL);
}

TEST_F(LifeTest, AnIntervalOfZeroOrLessIsRefused)
{
    CLogCapture log;
    // A refused interval at construction falls back to 1800; a refused one later keeps the current
    // value. Each refusal logs one line.
    Make(0);
    EXPECT_EQ(mLives->GetRegenerationInterval(), 1800);
    mLives->SetRegenerationInterval(-5);
    EXPECT_EQ(mLives->GetRegenerationInterval(), 1800);
    EXPECT_EQ(log.Lines().size(), 2u);

    // A shorter interval shortens the wait; a longer one leaves it.
    mLives->GetLives();
    mLives->RemoveLives(1);
    mLives->SetRegenerationInterval(600);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 600);
    mLives->SetRegenerationInterval(3000);
    EXPECT_EQ(mLives->GetTimeToNextRegeneration(), 600);
}

TEST_F(LifeTest, AWipeResetsThatUsersFileAndRefillsTheCurrentUser)
{
    Make();
    mLives->GetLives();
    mLives->RemoveLives(3);
    // The current user is 1000, so wiping 2000 shows both effects: the named user's file is reset,
    // and the running count is refilled and saved as well.
    mLives->WipeLives(2000);
    EXPECT_EQ(ReadUserFile(CLifeManager::mFilename, 2000), "{\"lastUpdated\":0}");
    EXPECT_EQ(mLives->GetLives(), 5);
    const std::string current = ReadUserFile(CLifeManager::mFilename, 1000);
    EXPECT_NE(current.find("\"lives\":5,\"timeToNextRegeneration\":1800,\"immortal\":false"), std::string::npos)
        << current;
}

TEST_F(LifeTest, AnotherAccountLoadsItsOwnLives)
{
    Make();
    mLives->GetLives();
    mLives->RemoveLives(3);
    mUser.mId = 2000;
    Tessun::SInternalStateChangedContent content;
    // Kind 0 makes the manager load the lives of the user mUser names at that moment, so the id
    // has to change before the event is emitted. User 2000 has no file and starts full.
    content.kind = 0;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    EXPECT_EQ(mLives->GetLives(), 5);
    mUser.mId = 1000;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    EXPECT_EQ(mLives->GetLives(), 2);
}
} // namespace
