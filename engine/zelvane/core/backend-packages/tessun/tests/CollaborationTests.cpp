/*
 * Runs the collaboration manager against a fake backend and checks its slots, its two per-user
 * files and what it tells its listener. A test builds containers from a JSON definition, fills
 * slots by friend or by purchase, and waits for the answers before it reads state that an answer
 * can change. The listener's event list paces the waiting: 0 marks a synchronisation under way, 1
 * one that succeeded and 2 one that failed. The service object plays the server's copy of the
 * containers, so tests reach into it under the backend's lock.
 */
#include "LockTestUtil.h"
#include "testsupport/FakeGameServices.h"

#include <algorithm>
#include <cstring>
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"

#include <memory>

using Tessun::CCollaborationContainer;
using Tessun::CCollaborationManager;
using Slots = std::vector<std::pair<bool, long long>>;

namespace
{
class CollaborationTest : public TessunTest::CLockTest
{
protected:
    CollaborationTest()
    {
        mService.Install(mBackend);
        // The event is static and outlives the fixture, so the destructor must take this object
        // off again or a later update would call a destroyed test.
        Tessun::CCollaborationEvents::CollaborationUpdated.Add(this, &CollaborationTest::OnUpdated);
    }
    ~CollaborationTest() override { Tessun::CCollaborationEvents::CollaborationUpdated.Remove(this); }

    // Containers 12, 13 and 14 get 3, 2 and 3 slots. The lock names 12 and 13 but not 14, so it
    // takes five fills to open.
    void MakeDefault()
    {
        Make(R"({"starlevel": {"1": [10], "2": [10]},
                 "collaboration": {"12": 3, "13": 2, "14": 3},
                 "lock": {"3001": ["collaborationlock", {}, [{"collaboration": 12}, {"collaboration": 13}],
                                   [{"starlevel": 2}]]}})");
    }
    bool OnUpdated(int id)
    {
        updated.push_back(id);
        return true;
    }
    // An unknown container gives an empty list, which differs from a container whose slots are all
    // unfilled.
    Slots SlotsOf(int id) const
    {
        Slots out;
        const CCollaborationContainer* container = mCollaborations->GetCollaborationContainer(id);
        if (container != nullptr)
            for (const Tessun::CCollaborationSlot& slot : container->slots)
                out.emplace_back(slot.filled, slot.friendId);
        return out;
    }
    size_t Answered() const { return mBackend.Delivered().size(); }
    // Waits until the backend answered count messages and the answers reached the manager.
    void AwaitAnswers(size_t count)
    {
        // Delivery alone is not enough, because the manager handles the answer later. A last event
        // of 0 means it is still waiting, and the size test keeps back() off an empty list.
        Await([&] { return Answered() >= count && mCollaborationListener.events.size() > 0 &&
                           mCollaborationListener.events.back() != 0; },
              "collaboration answers");
    }

    TestSupport::CFakeCollaborationService mService;
    std::vector<int> updated;
};

TEST_F(CollaborationTest, ContainersComeFromTheDefinitionsAndFillOneSlotPerFriend)
{
    MakeDefault();
    EXPECT_EQ(SlotsOf(12), (Slots{{false, -1}, {false, -1}, {false, -1}}));
    // The repeated friend takes no second slot, and neither the repeat nor the unknown id 99
    // raises an update: the list below holds three entries for five attempts that came before or
    // after.
    mCollaborations->AddFriendCollaboration(12, 501);
    mCollaborations->AddFriendCollaboration(12, 501);
    mCollaborations->AddFriendCollaboration(99, 501); // no such container
    EXPECT_EQ(SlotsOf(12), (Slots{{true, 501}, {false, -1}, {false, -1}}));
    EXPECT_TRUE(mCollaborations->HasFriendCollaboration(12, 501));
    EXPECT_FALSE(mCollaborations->HasFriendCollaboration(13, 501));

    // Purchases take the next slots with ids by their index; the third fill unlocks once.
    mCollaborations->AddPurchasedCollaboration(12);
    mCollaborations->AddPurchasedCollaboration(12);
    mCollaborations->AddPurchasedCollaboration(12);
    // A purchase in slot i gets the id -(i + 1), so slot 1 holds -2 and slot 2 holds -3. A
    // purchase in slot 0 would hold -1, the same id as an empty slot, so the filled flag must tell
    // them apart.
    EXPECT_EQ(SlotsOf(12), (Slots{{true, 501}, {true, -2}, {true, -3}}));
    EXPECT_EQ(mCollaborationListener.unlocked, (std::vector<int>{12}));
    EXPECT_EQ(updated, (std::vector<int>{12, 12, 12}));
    AwaitAnswers(3);

    // Kept per user: a new manager reads them back.
    EXPECT_EQ(ReadUserFile(CCollaborationManager::mFilenameContainers, mUser.mId).substr(0, 80),
              "[{\"id\":12,\"slots\":[{\"filled\":true,\"friendId\":501},{\"filled\":true,\"friendId\":-2},");
    // The new manager is constructed while the old one still exists; the assignment destroys the
    // old one afterwards. Its containers come from the file written above.
    mCollaborations = std::make_unique<CCollaborationManager>(mRpc, mInit, *mCollaborationProvider, mPersistence,
                                                              mUser, mCollaborationListener);
    EXPECT_EQ(mCollaborations->GetCollaborationContainer(12), nullptr) << "nothing before Initialize";
    mCollaborations->Initialize();
    EXPECT_EQ(SlotsOf(12), (Slots{{true, 501}, {true, -2}, {true, -3}}));
}

TEST_F(CollaborationTest, TheServersAnswerOnlyFillsEmptySlotsAndNeverUnlocksTwice)
{
    MakeDefault();
    // This leaves 12 with two free slots and 13 complete, so only 12 can still be unlocked by the
    // server's answer.
    mCollaborations->AddFriendCollaboration(12, 501);
    mCollaborations->AddFriendCollaboration(13, 601);
    mCollaborations->AddFriendCollaboration(13, 602);
    AwaitAnswers(3);
    // Filling 13 has already reported an unlock, which must not be mistaken for one caused by the
    // fetch.
    mCollaborationListener.unlocked.clear();
    mBackend.Locked(
        [&]
        {
            mService.containers[12] = {{true, 501}, {true, 502}, {true, 503}, {true, 504}};
            mService.containers[13] = {{true, 601}, {true, 603}};
            mService.containers[14] = {{false, 0}, {true, -1}};
        });
    mCollaborations->ForceSyncWithServer();
    // Four events: the three overlapping fills share one start and one end, and the fetch adds its
    // own pair.
    Await([&] { return mCollaborationListener.events.size() == 4 && mCollaborationListener.events.back() == 1; },
          "the get");
    // 501 was there already; 502 and 503 fill the last two slots; 504 finds no room.
    EXPECT_EQ(SlotsOf(12), (Slots{{true, 501}, {true, 502}, {true, 503}}));
    // 13 was full, so the server's 603 finds no room and the local 602 stays.
    EXPECT_EQ(SlotsOf(13), (Slots{{true, 601}, {true, 602}}));
    // The server's unfilled entry is skipped, and its purchase, second in the server's list, lands
    // in the first free slot here.
    EXPECT_EQ(SlotsOf(14), (Slots{{true, -1}, {false, -1}, {false, -1}}));
    EXPECT_EQ(mCollaborationListener.unlocked, (std::vector<int>{12})) << "13 was complete already";
    EXPECT_EQ(mBackend.Locked([&] { return mService.requested.back(); }), "[12,13,14]");
}

TEST_F(CollaborationTest, FillsThatFailedToGoOutAreSentWithTheNextForcedSynchronisation)
{
    MakeDefault();
    TestSupport::SFaultPlan plan;
    // A rate of 1.0 fails each call of this one method; the fetch method has no fault plan.
    plan.errorRate = 1.0;
    mBackend.SetFaultPlan("AppCollaborationApi.synchronizeCollaborationContainers", plan);
    mCollaborations->AddFriendCollaboration(12, 501);
    // The first failure must be in before the next fill. Overlapping requests share one pair of
    // events, and the list would then not grow to two pairs.
    Await([&] { return mCollaborationListener.events == std::vector<int>{0, 2}; }, "the failure");
    mCollaborations->AddPurchasedCollaboration(13);
    Await([&] { return mCollaborationListener.events == std::vector<int>{0, 2, 0, 2}; }, "the second failure");
    EXPECT_EQ(mCollaborations->GetPendingSynchronizations().GetSize(), 2);

    mBackend.ClearFaultPlans();
    // Counts the calls made so far, so that the two from the forced synchronisation can be cut out
    // below.
    const size_t before = mBackend.Calls().size();
    mCollaborations->ForceSyncWithServer();
    Await([&] { return mCollaborationListener.events.size() == 6 && mCollaborations->GetPendingSynchronizations().IsEmpty(); },
          "the forced synchronisation");
    EXPECT_EQ(mCollaborationListener.events, (std::vector<int>{0, 2, 0, 2, 0, 1}));
    std::vector<TestSupport::SRpcCall> calls = mBackend.Calls();
    ASSERT_EQ(calls.size(), before + 2);
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
    // Compares the calls by the order of their ids rather than by the order in which the backend
    // recorded them.
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    EXPECT_EQ(calls[0].method, "AppCollaborationApi.synchronizeCollaborationContainers") << "the fills go first";
    EXPECT_EQ(calls[1].method, "AppCollaborationApi.getCollaborationContainers");
    // Both pending containers travel in one request, as whole records that include their empty
    // slots.
    EXPECT_EQ(mBackend.Locked([&] { return mService.synchronized.back(); }),
              "[{\"id\":12,\"slots\":[{\"filled\":true,\"friendId\":501},{\"filled\":false,\"friendId\":-1},"
              "{\"filled\":false,\"friendId\":-1}]},{\"id\":13,\"slots\":[{\"filled\":true,\"friendId\":-1},"
              "{\"filled\":false,\"friendId\":-1}]}]");
    EXPECT_EQ(ReadUserFile(CCollaborationManager::mFilenamePendingSyncs, mUser.mId), "[]");
    // The server's copy of a bought slot is the same purchase, not another one.
    EXPECT_EQ(SlotsOf(13), (Slots{{true, -1}, {false, -1}}));
}

TEST_F(CollaborationTest, ASuccessKeepsAPendingRecordThatChangedSinceItWentOut)
{
    MakeDefault();
    TestSupport::SFaultPlan plan;
    // The faults are used up in call order: the first request succeeds and the second gets an
    // error.
    plan.scripted = {TestSupport::EFault::None, TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppCollaborationApi.synchronizeCollaborationContainers", plan);
    // Both go out together; the first is confirmed, the second (with the second fill) fails.
    mCollaborations->AddFriendCollaboration(12, 501);
    mCollaborations->AddFriendCollaboration(12, 502);
    // One failure among overlapping requests is enough to end the pair with 2.
    Await([&] { return mCollaborationListener.events == std::vector<int>{0, 2}; }, "both answers");
    const CCollaborationContainer* pending = mCollaborations->GetPendingSynchronizations().Find(12);
    ASSERT_NE(pending, nullptr) << "the confirmed request did not carry the second fill";
    EXPECT_TRUE(pending->slots[1].filled);
    EXPECT_EQ(pending->slots[1].friendId, 502);
}

TEST_F(CollaborationTest, ALockOverTwoContainersOpensWhenAllTheirSlotsAreFilled)
{
    MakeDefault();
    // Discards the states reported while setting up, so the check at the end sees only what the
    // fills caused.
    TakeStates();
    for (int fill = 0; fill < 5; ++fill)
    {
        // Checked before each fill: fills 0 to 2 go to container 12 and 3 to 4 to 13, so the lock
        // must still be closed with four of five slots filled.
        EXPECT_FALSE(IsOpen(2)) << fill;
        mCollaborations->AddPurchasedCollaboration(fill < 3 ? 12 : 13);
    }
    EXPECT_TRUE(IsOpen(2));
    EXPECT_EQ(SlotsOf(13), (Slots{{true, -1}, {true, -2}}));
    EXPECT_EQ(TakeStates(), (std::vector<std::tuple<int, int, bool>>{{0, 2, false}}));
    AwaitAnswers(5);
}

TEST_F(CollaborationTest, AnAccountWithANewIdCopiesEveryContainerToPendingAndAWipeEmptiesBothFiles)
{
    MakeDefault();
    mCollaborations->AddFriendCollaboration(14, 501);
    AwaitAnswers(1);
    EXPECT_TRUE(mCollaborations->GetPendingSynchronizations().IsEmpty());
    Tessun::SInternalStateChangedContent content;
    content.kind = 1;
    Tessun::CTessunEvents::InternalStateChanged.Emit(content);
    // Containers 12 and 13 were never filled but become pending too, since the whole set has to
    // reach the new account.
    EXPECT_EQ(mCollaborations->GetPendingSynchronizations().GetSize(), 3);

    mCollaborations->RemoveLocalCollaborations(mUser.mId);
    EXPECT_EQ(ReadUserFile(CCollaborationManager::mFilenameContainers, mUser.mId), "[]");
    EXPECT_EQ(ReadUserFile(CCollaborationManager::mFilenamePendingSyncs, mUser.mId), "[]");
    // The wipe clears the fills but not the containers, which keep the sizes from their
    // definitions.
    EXPECT_EQ(SlotsOf(14), (Slots{{false, -1}, {false, -1}, {false, -1}}));
}

TEST_F(CollaborationTest, RecordsReadWithoutSlotsHaveNone)
{
    Json::CJsonParser parser;
    // The slots are a string instead of an array. The id is still read and the slot list stays
    // empty.
    const char* text = R"({"id": 4, "slots": "none"})";
    Tessun::AppCollaborationContainerDto container;
    container.FromJsonObject(Morvane::StateFiles::ParseJson(text, static_cast<int>(std::strlen(text)), parser));
    EXPECT_EQ(container.GetId(), 4);
    EXPECT_TRUE(container.GetSlots().IsEmpty());
}
} // namespace

namespace
{
TEST_F(CollaborationTest, AFetchWithoutContainersAsksForAnEmptyList)
{
    // The definitions name no collaboration, so there is no id to ask for; the fetch still goes
    // out and still ends in a success event.
    Make(R"({"starlevel": {"1": [10]}})");
    mCollaborations->ForceSyncWithServer();
    Await([&] { return mCollaborationListener.events == std::vector<int>{0, 1}; }, "the get");
    EXPECT_EQ(mBackend.Locked([&] { return mService.requested; }), (std::vector<std::string>{"[]"}));
    EXPECT_TRUE(mBackend.Locked([&] { return mService.synchronized.empty(); })) << "nothing pending";
}
} // namespace
