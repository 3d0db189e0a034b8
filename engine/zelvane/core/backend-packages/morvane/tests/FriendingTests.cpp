// The friend-request client and the friending manager over the fake backend, with the state file in
// the temporary folder.

#include "BackendTestUtil.h"
#include "morvane/CFriendingManager.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/FakeClientServices.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace
{
class CListener : public IFriendingManagerListener
{
public:
    void OnFriendRequestsFetched() override { events.push_back("fetched"); }
    void OnFriendRequestsFetchFailed() override { events.push_back("fetch failed"); }
    void OnFriendRequestSent() override { events.push_back("sent"); }
    void OnFriendRequestSendFailed() override { events.push_back("send failed"); }
    void OnFriendRequestAccepted() override { events.push_back("accepted"); }
    void OnFriendRequestAcceptFailed() override { events.push_back("accept failed"); }
    void OnFriendRequestRejected() override { events.push_back("rejected"); }
    void OnFriendRequestRejectFailed() override { events.push_back("reject failed"); }
    std::vector<std::string> events;
};

class CFriendingTest : public BackendTest::CBackendTest
{
protected:
    CFriendingTest()
    {
        mUser.mId = 501;
        mService.Install(mBackend);
    }
    std::unique_ptr<CFriendingManager> Make()
    {
        auto manager = std::make_unique<CFriendingManager>(mRpc, mInit, mStore, mUser);
        manager->AddListener(&mListener);
        return manager;
    }
    void WaitForEvents(size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return mListener.events.size() >= count; })) << "waiting for " << count;
    }
    static std::vector<std::pair<long long, bool>> List(const CFriendingManager& manager)
    {
        std::vector<std::pair<long long, bool>> out;
        for (const CFriendRequest& request : manager.GetFriendRequests())
            out.emplace_back(request.GetCoreUserId(), request.IsAccepted());
        return out;
    }
    std::string SavedFile() const
    {
        CString text;
        EXPECT_TRUE(mStore.LoadText(CFriendingManager::mFriendsRequestsFileName, text, 501));
        return text.GetText() != nullptr ? text.GetText() : "";
    }
    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CFakeFriendRequestService mService;
    CSDPersistenceManager mStore{mFolder.Path().c_str(), false};
    CListener mListener;
};
} // namespace

TEST_F(CFriendingTest, CallsCarryTheirParamsAndRefreshWaitsForCallsInFlight)
{
    auto manager = Make();
    manager->SendFriendRequest(9000000000LL);
    manager->Refresh();
    WaitForEvents(1);
    EXPECT_EQ(mListener.events, std::vector<std::string>{"sent"});
    EXPECT_EQ(mService.fetches, 0) << "the refresh during the send sent nothing";
    manager->AcceptFriendRequest(12);
    manager->RejectFriendRequest(13);
    WaitForEvents(3);
    EXPECT_EQ(mService.changes, (std::vector<std::string>{"sendSocialFriendRequest 9000000000",
                                                          "acceptSocialFriendRequest 12",
                                                          "rejectSocialFriendRequest 13"}));
    manager->Refresh();
    WaitForEvents(4);
    EXPECT_EQ(mService.fetches, 1);
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Delivered();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().paramsJson, "[]");
}

TEST_F(CFriendingTest, FetchMergesByCoreUserIdAndRewritesTheFile)
{
    mService.requestsJson = "[{\"toCoreUserId\":5,\"accepted\":false},{\"toCoreUserId\":6},"
                            "{\"toCoreUserId\":5,\"accepted\":true},{\"toCoreUserId\":\"7\",\"accepted\":true}, 3]";
    auto manager = Make();
    manager->Refresh();
    WaitForEvents(1);
    EXPECT_EQ(List(*manager), (std::vector<std::pair<long long, bool>>{{5, true}, {6, false}, {0, false}}))
        << "the later record of 5 wins; a text id and a non-object read as 0, the non-object last";
    mService.requestsJson = "[]";
    manager->Refresh();
    WaitForEvents(2);
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"fetched", "fetched"}));
    EXPECT_EQ(List(*manager).size(), 3u) << "an empty fetch keeps the known requests";
    EXPECT_EQ(SavedFile(), "[{\"version\":1,\"coreUserId\":5,\"accepted\":true},"
                           "{\"version\":1,\"coreUserId\":6,\"accepted\":false},"
                           "{\"version\":1,\"coreUserId\":0,\"accepted\":false}]");
    auto reloaded = Make();
    EXPECT_EQ(List(*reloaded), List(*manager));
}

TEST_F(CFriendingTest, FailuresReachTheListenersAndKeepListAndFile)
{
    mStore.SaveText(CFriendingManager::mFriendsRequestsFileName, "[{\"coreUserId\":4,\"accepted\":true}]", 0, 501);
    mService.failing = true;
    auto manager = Make();
    manager->Refresh();
    manager->SendFriendRequest(1);
    WaitForEvents(2);
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"fetch failed", "send failed"}));
    EXPECT_EQ(List(*manager), (std::vector<std::pair<long long, bool>>{{4, true}}));
    mService.failing = false;
    manager->Refresh();
    WaitForEvents(3);
    EXPECT_EQ(mListener.events.back(), "fetched") << "the count of calls in flight came back to 0";
}

TEST_F(CFriendingTest, AnswerWithoutResultStillEndsTheCall)
{
    mBackend.Handle("AppSocialFriendRequestApi.fetchSocialFriendRequests",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
                        TestSupport::SRpcAnswer answer;
                        answer.withoutResult = true;
                        return answer;
                    });
    auto manager = Make();
    manager->Refresh();
    WaitForEvents(1);
    EXPECT_EQ(mListener.events, std::vector<std::string>{"fetch failed"});
    mService.Install(mBackend);
    manager->Refresh();
    WaitForEvents(2);
    EXPECT_EQ(mListener.events.back(), "fetched");
}

TEST_F(CFriendingTest, SignInFetchesAndDisconnectionEmptiesTheList)
{
    mService.requestsJson = "[{\"toCoreUserId\":8,\"accepted\":true}]";
    auto manager = Make();
    IVelkConnectionManager::IVelkConnectionListener& listener = *manager;
    IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult failed;
    failed.mResult = 3;
    listener.OnConnectDone(failed);
    IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult success;
    listener.OnConnectDone(success);
    WaitForEvents(1);
    EXPECT_EQ(mService.fetches, 1) << "only the successful sign-in fetches";
    EXPECT_EQ(List(*manager).size(), 1u);
    listener.OnConnectionStateChange(IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
    EXPECT_EQ(List(*manager).size(), 1u);
    listener.OnConnectionStateChange(IVelkConnectionManager::IVelkConnectionListener::Disconnecting);
    EXPECT_TRUE(manager->GetFriendRequests().IsEmpty());
    EXPECT_NE(SavedFile(), "") << "the file stays";
}

TEST(FriendRequestSerializer, ElementsMissingAKeyAreSkipped)
{
    const struct
    {
        const char* text;
        bool parses;
        std::vector<std::pair<long long, bool>> expected;
    } cases[] = {
        {"[{\"coreUserId\":1,\"accepted\":true},{\"coreUserId\":2},{\"coreUserId\":3,\"accepted\":false}]",
         true,
         {{1, true}, {3, false}}},
        {"[{\"coreUserId\":\"x\",\"accepted\":1}]", true, {{0, false}}},
        {"{\"coreUserId\":1,\"accepted\":true}", false, {}},
        {"[{\"coreUserId\":1,", false, {}},
    };
    for (const auto& c : cases)
    {
        CVector<CFriendRequest> requests;
        EXPECT_EQ(CFriendRequestSerializer::DeserializeFriendRequests(c.text, static_cast<int>(strlen(c.text)),
                                                                      requests),
                  c.parses)
            << c.text;
        std::vector<std::pair<long long, bool>> got;
        for (const CFriendRequest& r : requests)
            got.emplace_back(r.GetCoreUserId(), r.IsAccepted());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}
