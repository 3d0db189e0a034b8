/*
 * Runs rounds through the round manager and checks both of its outputs: the static start and end
 * events, which fire at once, and the backend calls, which arrive only after Drain. The clock is
 * moved by hand between the calls, so each expected timestamp names the call it came from.
 */
#include "TessunTestUtil.h"
#include "tessun/starlevel/GameRounds.h"

namespace
{
class GameRoundTest : public TessunTest::CTessunTest
{
public:
    bool OnStarted(const Tessun::SStarLevelGameRoundContent& content)
    {
        events.push_back("start " + std::to_string(content.levelId));
        return true;
    }
    bool OnEnded(const Tessun::SStarLevelGameRoundContent& content)
    {
        events.push_back("end " + std::to_string(content.levelId));
        return true;
    }

protected:
    std::vector<std::string> events;
    Tessun::CStarLevelGameRoundManager mRounds{mRpc,        mInit,     &mProviders, &mUser,
                                               &mProviders, &mFlavour, mClock};
};

TEST_F(GameRoundTest, StartAndEndGoThroughTheTrackerWithTheirParameterOrders)
{
    // Inside a TEST_F body this points to a generated subclass, so the cast gives the owner the
    // same class as the member pointer.
    Tessun::CStarLevelGameRoundEvents::GameStarted.Add(static_cast<GameRoundTest*>(this),
                                                       &GameRoundTest::OnStarted);
    Tessun::CStarLevelGameRoundEvents::GameEnded.Add(static_cast<GameRoundTest*>(this),
                                                     &GameRoundTest::OnEnded);
    EXPECT_EQ(mRounds.end(4, 10, 0, 2, "none"), mClock.mSecs); // no start yet
    mClock.mSecs = 1700000100;
    EXPECT_EQ(mRounds.start(5, 0), 1700000100);
    mClock.mSecs = 1700000200;
    // A second start without an end replaces the first: the end below reports 1700000200 as its
    // start time, not 1700000100.
    mRounds.start(5, 7);
    mClock.mSecs = 1700000300;
    EXPECT_EQ(mRounds.end(5, 1200, 2, 1, "none"), 1700000300);
    // The events are static and outlive the fixture, so the handlers go before an ASSERT can leave
    // the test early.
    Tessun::CStarLevelGameRoundEvents::GameStarted.Remove(this);
    Tessun::CStarLevelGameRoundEvents::GameEnded.Remove(this);
    EXPECT_EQ(events, (std::vector<std::string>{"end 4", "start 5", "start 5", "end 5"}));
    EXPECT_TRUE(mBackend.Calls().empty()) << "nothing leaves before the tracker sends";

    Drain();
    using Params = std::vector<std::string>;
    const auto calls = DeliveredCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].first, "AppStarLevelGameRoundApi.endGame");
    // With no round started, the start time after level 4 is sent as 0; the score 10 follows it.
    EXPECT_EQ(calls[0].second, (Params{"7", "1000", "70042", "\"install-1\"", "1700000000", "4", "0", "10",
                                       "0", "2", "\"none\""}));
    EXPECT_EQ(calls[1].second,
              (Params{"7", "1000", "70042", "\"install-1\"", "1700000100", "5", "1700000100", "0"}));
    EXPECT_EQ(calls[2].second,
              (Params{"7", "1000", "70042", "\"install-1\"", "1700000200", "5", "1700000200", "7"}));
    EXPECT_EQ(calls[3].first, "AppStarLevelGameRoundApi.endGame");
    EXPECT_EQ(calls[3].second, (Params{"7", "1000", "70042", "\"install-1\"", "1700000300", "5", "1700000200",
                                       "1200", "2", "1", "\"none\""}));
}
} // namespace
