/*
 * Runs the game's JSON-RPC clients against a scripted backend and checks both the parameters sent
 * and what the answers are read as. A test sets a result for a method name, calls a client with
 * mRpc and mAnswers, and pumps until the number of answers has grown; only then does it look at
 * the DTOs or the error kinds. End-of-room reports go another way: they wait in the tracking log,
 * have no listener and are seen at the backend after Drain. The answer count is never reset within
 * a test, so each wait is for a running total.
 */
#include "BackendTestUtil.h"
#include "backend/api/dailylogin/AppDailyLoginApi.h"
#include "backend/api/mobile/AppMobileApis.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TestSupport::SRpcAnswer;
using Morvane::SRpcError;

// Every answer of the game's clients the tests look at, and how many there were.
class CAnswers : public IAppDailyLoginApiRegisterDailyLoginResponseListener,
                 public IAppDailyLoginApiGetDailyLoginCalendarResponseListener,
                 public IAppDailyLoginApiGetMysteryPrizesResponseListener,
                 public IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener,
                 public IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener,
                 public IAppOpenGraphPublisherApiPublishGaveLifeResponseListener,
                 public IAppOpenGraphPublisherApiPublishPassFriendsResponseListener,
                 public IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener
{
public:
    // The DTO comes by reference, so each success handler copies it into a member that the test
    // can read once pumping is over. A later answer of the same kind overwrites it.
    void onRegisterDailyLoginSuccess(int, const AppDailyLoginDto& dto) override { login = dto, ++count; }
    void onRegisterDailyLoginFailed(int, const SRpcError& e) override { Failed(e); }
    void onGetDailyLoginCalendarSuccess(int, const AppDailyLoginCalendarDto& dto) override { calendar = dto, ++count; }
    void onGetDailyLoginCalendarFailed(int, const SRpcError& e) override { Failed(e); }
    void onGetMysteryPrizesSuccess(int, const AppMysteryPrizesListDto& dto) override { prizes = dto, ++count; }
    void onGetMysteryPrizesFailed(int, const SRpcError& e) override { Failed(e); }
    void onGetMobilePromotionCampaignStatusSuccess(int, const AppCampaignStatusDto& dto) override
    {
        campaign = dto, ++count;
    }
    void onGetMobilePromotionCampaignStatusFailed(int, const SRpcError& e) override { Failed(e); }
    void onPublishCompletedLevelSuccess(int) override { ++count; }
    void onPublishCompletedLevelFailed(int, const SRpcError& e) override { Failed(e); }
    void onPublishGaveLifeSuccess(int) override { ++count; }
    void onPublishGaveLifeFailed(int, const SRpcError& e) override { Failed(e); }
    void onPublishPassFriendsSuccess(int) override { ++count; }
    void onPublishPassFriendsFailed(int, const SRpcError& e) override { Failed(e); }
    void onPublishBeatFriendsSuccess(int) override { ++count; }
    void onPublishBeatFriendsFailed(int, const SRpcError& e) override { Failed(e); }

    // A failure counts as an answer too, so a wait ends on it at once and the test then sees the
    // kind in failures.
    void Failed(const SRpcError& error)
    {
        failures.push_back(error.mKind);
        ++count;
    }

    // Successes and failures together; the waits compare against this total.
    int count = 0;
    std::vector<int> failures;
    AppDailyLoginDto login;
    AppDailyLoginCalendarDto calendar;
    AppMysteryPrizesListDto prizes;
    AppCampaignStatusDto campaign;
};

// Keeps the given order and allows an empty list, which is sent as [].
CVector<CString> Ids(std::initializer_list<const char*> ids)
{
    CVector<CString> list;
    for (const char* id : ids)
        list.PushBack(CString(id));
    return list;
}

// All the numbers differ, so two swapped fields would show in the JSON. The user id 9000000001 and
// the round id 5000000000 lie above 2^32 = 4294967296 and would be changed by a 32-bit field.
AppEndRoomDetailsDto EndRoom(const char* nextRoomId)
{
    return AppEndRoomDetailsDto(9000000001LL, 17, "install-1", 42, 5000000000LL, "room-a", 3, 1, nextRoomId, 1200,
                                3400, 3000, 18, 30, 25, 7, 11, 12, 95, 210, "hammer:1", "bomb:2");
}

class GameApiClientsTest : public BackendTest::CTrackingTest
{
protected:
    GameApiClientsTest()
    {
        // These methods need no scripted result: a publish success brings no DTO, and the tracking
        // call has no listener.
        mBackend.Accept({"AppOpenGraphPublisherApi.publishCompletedLevel", "AppOpenGraphPublisherApi.publishGaveLife",
                         "AppOpenGraphPublisherApi.publishPassFriends", "AppOpenGraphPublisherApi.publishBeatFriends",
                         "AppCustomEventTrackingApi.trackEndRoomEvent"});
    }
    void Answer(const char* method, const std::string& result)
    {
        const SRpcAnswer answer = SRpcAnswer::Result(result);
        // The answer is captured by value because the handler runs after this function has
        // returned. Calling Answer again for a method puts the new result in place of the old one.
        mBackend.Handle(method, [answer](const TestSupport::SRpcCall&, const Json::CJsonNode&) { return answer; });
    }
    // Waits for at least the given total, so an additional answer does not keep the wait from
    // ending.
    bool WaitForAnswers(int count) { return PumpUntil([&] { return mAnswers.count >= count; }); }

    AppDailyLoginApi mDailyLogin{mInit};
    AppQuarroxCampaignApi mCampaign{mInit};
    AppCustomEventTrackingApi mTracking{mInit};
    AppOpenGraphPublisherApi mPublisher{mInit};
    CAnswers mAnswers;
};

TEST_F(GameApiClientsTest, EveryMethodSendsItsNameAndParametersInOrder)
{
    // An empty object is enough here: missing fields do not make an answer fail, as the check of
    // failures at the end confirms.
    Answer("AppDailyLoginApi.registerDailyLogin", "{}");
    Answer("AppDailyLoginApi.getDailyLoginCalendar", "{}");
    Answer("AppDailyLoginApi.getMysteryPrizes", "{}");
    Answer("AppQuarroxCampaignApi.getMobilePromotionCampaignStatus", "{}");
    struct SCase
    {
        const char* method;
        // Held as a closure, so that a request goes out only when the loop reaches its case and
        // the answers come one at a time.
        std::function<void()> call;
        const char* params;
    };
    // The expected parameters are compared as exact text, which fixes field names and order as
    // well as values. The cases also cover a null string, sent as "", a list whose order f2, f1
    // must survive, and an empty list.
    const std::vector<SCase> cases = {
        {"AppDailyLoginApi.registerDailyLogin", [&] { mDailyLogin.registerDailyLogin(mRpc, mAnswers); }, "[]"},
        {"AppDailyLoginApi.getDailyLoginCalendar", [&] { mDailyLogin.getDailyLoginCalendar(mRpc, 12, mAnswers); },
         "[12]"},
        {"AppDailyLoginApi.getMysteryPrizes", [&] { mDailyLogin.getMysteryPrizes(mRpc, mAnswers); }, "[]"},
        {"AppQuarroxCampaignApi.getMobilePromotionCampaignStatus",
         [&] { mCampaign.getMobilePromotionCampaignStatus(mRpc, mAnswers); }, "[]"},
        {"AppOpenGraphPublisherApi.publishCompletedLevel",
         [&] { mPublisher.publishCompletedLevel(mRpc, AppCompletedLevelDto(7, 12345, 3), mAnswers); },
         R"([{"levelId":7,"score":12345,"stars":3}])"},
        {"AppOpenGraphPublisherApi.publishGaveLife",
         [&] { mPublisher.publishGaveLife(mRpc, AppGaveLifeDto(nullptr), mAnswers); },
         R"([{"receiverFacebookId":""}])"},
        {"AppOpenGraphPublisherApi.publishPassFriends",
         [&] { mPublisher.publishPassFriends(mRpc, AppFriendPassedDto(Ids({"f2", "f1"}), 8), mAnswers); },
         R"([{"friendPassedFacebookIdList":["f2","f1"],"levelId":8}])"},
        {"AppOpenGraphPublisherApi.publishBeatFriends",
         [&] { mPublisher.publishBeatFriends(mRpc, AppFriendBeatenDto(Ids({}), 9), mAnswers); },
         R"([{"friendBeatenFacebookIdList":[],"levelId":9}])"},
    };
    int answered = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.method);
        c.call();
        // The total grows by one per case: the third case waits for 3 answers, since the two
        // before it are still counted.
        ASSERT_TRUE(WaitForAnswers(++answered));
        const auto calls = mBackend.Calls(c.method);
        // Each method stands once in the table, so exactly one call is expected. The assertion
        // also guards the access to calls[0] below.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].paramsJson, c.params);
    }
    EXPECT_TRUE(mAnswers.failures.empty());
}

TEST_F(GameApiClientsTest, TheEndOfRoomReportIsKeptInTheTrackingLogAndNeverAnswered)
{
    // The null next room has to arrive as an empty string in the report.
    AppEndRoomDetailsDto details = EndRoom(nullptr);
    EXPECT_EQ(mTracking.trackEndRoomEvent(mRpc, details), 0);
    PumpRequests(0);
    EXPECT_TRUE(mBackend.Calls().empty()); // nothing leaves before the tracker publishes

    // Makes the tracker publish what it holds; the report must then reach the backend exactly
    // once.
    Drain();
    const auto calls = mBackend.Calls("AppCustomEventTrackingApi.trackEndRoomEvent");
    ASSERT_EQ(calls.size(), 1u);
    // The fields follow the order of the constructor's arguments in EndRoom.
    EXPECT_EQ(calls[0].paramsJson,
              R"([{"coreUserId":9000000001,"clientFlavourId":17,"installId":"install-1","levelId":42,)"
              R"("gameRoundId":5000000000,"roomId":"room-a","gameEndReason":3,"gameMode":1,"nextRoomId":"",)"
              R"("roomScore":1200,"cumulativeScore":3400,"targetScore":3000,"movesUsed":18,"cumulativeMoves":30,)"
              R"("movesGiven":25,"itemsCollected":7,"cumulativeItemsCollected":11,"collectedTarget":12,)"
              R"("timeSpentInSeconds":95,"totalTimeInSeconds":210,"powerUpsUsed":"hammer:1","powerUpsGiven":"bomb:2"}])");
}

TEST_F(GameApiClientsTest, AnswersAreReadByTheirRules)
{
    Answer("AppDailyLoginApi.registerDailyLogin",
           R"({"startTimestamp":1700000000,"lastTimestamp":1700086400,"counter":3,"calendarID":5,)"
           R"("boosters":[4,"x"],"isFirstTime":false,"isFirstTimeToday":true})");
    mDailyLogin.registerDailyLogin(mRpc, mAnswers);
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(mAnswers.login.GetStartTimestamp(), 1700000000);
    EXPECT_EQ(mAnswers.login.GetCounter(), 3);
    EXPECT_EQ(mAnswers.login.GetCalendarID(), 5);
    // An entry that is no number keeps its place in the list: [4,"x"] gives two boosters, and the
    // first is still 4.
    ASSERT_EQ(mAnswers.login.GetBoosters().GetSize(), 2);
    EXPECT_EQ(mAnswers.login.GetBoosters()[0], 4);
    // The two flags get opposite values, so reading one in place of the other would fail.
    EXPECT_FALSE(mAnswers.login.IsIsFirstTime());
    EXPECT_TRUE(mAnswers.login.IsIsFirstTimeToday());

    // A prize without a mystery set is an ordinary one; several share a day.
    Answer("AppDailyLoginApi.getDailyLoginCalendar",
           R"({"id":5,"dailyPrizes":[{"day":1,"itemType":3000,"amount":2},)"
           R"({"day":1,"itemType":0,"amount":1,"mysteryPrizeId":9}]})");
    mDailyLogin.getDailyLoginCalendar(mRpc, 5, mAnswers);
    ASSERT_TRUE(WaitForAnswers(2));
    ASSERT_EQ(mAnswers.calendar.GetDailyPrizes().GetSize(), 2);
    EXPECT_EQ(mAnswers.calendar.GetDailyPrizes()[0].GetItemType(), 3000);
    // The first prize has no mysteryPrizeId and reads as 0, the second keeps its 9.
    EXPECT_EQ(mAnswers.calendar.GetDailyPrizes()[0].GetMysteryPrizeId(), 0);
    EXPECT_EQ(mAnswers.calendar.GetDailyPrizes()[1].GetMysteryPrizeId(), 9);

    // A prize list that is no array reads as none.
    for (const char* notAList : {R"({"id":6,"dailyPrizes":"soon"})", R"({"id":6,"dailyPrizes":{"day":1}})"})
    {
        Answer("AppDailyLoginApi.getDailyLoginCalendar", notAList);
        mDailyLogin.getDailyLoginCalendar(mRpc, 6, mAnswers);
        // The total is read after the call but before any pumping. This works because the answer
        // arrives only while pumping; if it came inside the call, the wait would be for one answer
        // too many.
        ASSERT_TRUE(WaitForAnswers(mAnswers.count + 1));
        // The rest of the answer is still read: the id changes from 5 to 6 although the list is
        // unusable.
        EXPECT_EQ(mAnswers.calendar.GetId(), 6);
        // The two prizes of the earlier answer must be gone, not left over.
        EXPECT_EQ(mAnswers.calendar.GetDailyPrizes().GetSize(), 0);
    }

    Answer("AppDailyLoginApi.getMysteryPrizes",
           R"({"mysteryPrizesDtos":[{"id":9,"prizes":[{"it":3001,"a":1,"d":70},{"it":3002,"a":2,"d":30}]}]})");
    mDailyLogin.getMysteryPrizes(mRpc, mAnswers);
    ASSERT_TRUE(WaitForAnswers(mAnswers.count + 1));
    ASSERT_EQ(mAnswers.prizes.GetMysteryPrizesDtos().GetSize(), 1);
    // A reference into mAnswers.prizes, good only until another mystery prize answer is stored
    // there.
    const AppMysteryPrizesDto& set = mAnswers.prizes.GetMysteryPrizesDtos()[0];
    EXPECT_EQ(set.GetId(), 9);
    ASSERT_EQ(set.GetPrizes().GetSize(), 2);
    EXPECT_EQ(set.GetPrizes()[1].GetIt(), 3002);
    EXPECT_EQ(set.GetPrizes()[1].GetD(), 30);

    // Milliseconds past 2^31 are read whole; a validity given as a number is no validity.
    Answer("AppQuarroxCampaignApi.getMobilePromotionCampaignStatus",
           R"({"validFrom":1,"validTo":2,"isValid":1,"remainingTimeMillis":4294967296123})");
    mCampaign.getMobilePromotionCampaignStatus(mRpc, mAnswers);
    ASSERT_TRUE(WaitForAnswers(mAnswers.count + 1));
    EXPECT_FALSE(mAnswers.campaign.IsIsValid());
    // The value is 2^32 * 1000 + 123, so cut to 32 bits it would read as 123.
    EXPECT_EQ(mAnswers.campaign.GetRemainingTimeMillis(), 4294967296123LL);
    EXPECT_EQ(mAnswers.campaign.GetValidTo(), 2);
    EXPECT_TRUE(mAnswers.failures.empty());
}

TEST_F(GameApiClientsTest, AnAnswerWithoutResultFailsAndADestroyedClientHearsNothing)
{
    SRpcAnswer bare;
    // The reply arrives but carries no result, which has to reach the listener as a failure, not
    // as a success with an empty DTO.
    bare.withoutResult = true;
    mBackend.Handle("AppQuarroxCampaignApi.getMobilePromotionCampaignStatus",
                    [bare](const TestSupport::SRpcCall&, const Json::CJsonNode&) { return bare; });
    mCampaign.getMobilePromotionCampaignStatus(mRpc, mAnswers);
    ASSERT_TRUE(WaitForAnswers(1));
    // Comparing the whole vector also proves that there was just one failure.
    EXPECT_EQ(mAnswers.failures, std::vector<int>{SRpcError::EKind_Other});

    Answer("AppDailyLoginApi.getMysteryPrizes", "{}");
    // On the heap so that the client can be destroyed while its request is still open.
    auto api = std::make_unique<AppDailyLoginApi>(mInit);
    api->getMysteryPrizes(mRpc, mAnswers);
    Pump();
    // The client goes before its answer is delivered, while the listener lives on and could still
    // be called.
    api.reset();
    PumpRequests(2);
    // The one answer counted is the failure from the first half of the test.
    EXPECT_EQ(mAnswers.count, 1);
}
} // namespace
