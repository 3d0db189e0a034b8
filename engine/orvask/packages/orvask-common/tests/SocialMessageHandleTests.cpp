// The five handlers of accepted inbox messages: the type each registers for, the one message each
// puts on the popup entity's manager (senders and ids in the order given, the requester as
// sender), and whether the messages may leave the inbox at once.
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageHandles.h"
#include "OrvaskTestHost.h"
#include "SocialMessagesFixture.h"

#include <functional>

using namespace SocialTest;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

namespace
{
// The popup is a bare entity without the real popup's components. The handles post to its message
// manager and the recorder listens there, so the messages are seen without a feeder acting on
// them.
class SocialMessageHandleTest : public OrvaskTest::ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        popup = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
        recorder = std::make_unique<TestSupport::MessageRecorder>(popup.GetMessageManager());
        recorder->Watch<Popup::ReceiveLifeHandle>("receive life");
        recorder->Watch<Popup::SendLifeHandle>("send life");
        recorder->Watch<Popup::ReceiveCollaborationHandle>("receive help");
        recorder->Watch<Popup::SendCollaborationHandle>("send help");
        recorder->Watch<Popup::ReceiveBoosterHandle>("receive booster");
        // Three messages from the senders 30, 10, 20, in that order.
        for (long long i = 0; i < 3; ++i)
        {
            SocialMessage message;
            message.mId = 100 + i;
            // The senders are neither rising nor falling, so a handle that sorted them would fail
            // the comparison.
            message.mSenderCoreUserId = i == 0 ? 30 : i == 1 ? 10 : 20;
            messages.push_back(message);
        }
        // The pointers are taken in a second loop, once the vector is complete: push_back may move
        // the elements and leave earlier pointers dangling.
        for (SocialMessage& message : messages)
        {
            group.PushBack(&message);
        }
    }
    void DestroyEntities() override
    {
        // The recorder listens on the popup's message manager, so it goes before the popup is
        // destroyed.
        recorder.reset();
        if (popup.IsAlive())
        {
            popup.Destroy();
        }
    }

    Engine::Framework::IEntity popup;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::vector<SocialMessage> messages;
    CVector<SocialMessage*> group;
    CFakeSocial social;
};
} // namespace

TEST_F(SocialMessageHandleTest, EachHandleReportsItsGroupAndSaysWhetherItLeavesTheInbox)
{
    struct SCase
    {
        // A factory rather than a finished handle, so each handle is created within its own case
        // and destroyed at the end of it.
        std::function<std::unique_ptr<Orvask::SocialMessageHandle>()> make;
        int type;
        const char* report;
        bool removes;
    };
    const std::vector<SCase> cases = {
        {[&] { return std::make_unique<Orvask::ReceiveLifeHandle>(popup, social); }, 1, "receive life",
         false},
        {[&] { return std::make_unique<Orvask::SendLifeHandle>(popup, social); }, 2, "send life", false},
        {[&] { return std::make_unique<Orvask::ReceiveCollaborationHandle>(popup, social); }, 3,
         "receive help", true},
        {[&] { return std::make_unique<Orvask::SendCollaborationHandle>(popup, social); }, 4, "send help",
         false},
        {[&] { return std::make_unique<Orvask::ReceiveBoosterHandle>(popup, social); }, 5, "receive booster",
         true},
    };
    const std::vector<long long> senders{30, 10, 20};
    const std::vector<long long> ids{100, 101, 102};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.report);
        recorder->Clear();
        const auto handle = c.make();
        EXPECT_EQ(handle->GetType(), c.type);
        // Handle is called directly, without registering. True lets the messages leave the inbox
        // at once. For the two life types and for sending help it is false, so those messages stay
        // until something else deletes them.
        EXPECT_EQ(handle->Handle(group, 77), c.removes);
        Settle();
        // The full order is compared, so a second message, or one of another kind, fails the case
        // too.
        ASSERT_EQ(recorder->Order(), std::vector<std::string>{c.report});
        switch (c.type)
        {
        case 1:
            EXPECT_EQ(Ids(recorder->Last<Popup::ReceiveLifeHandle>().senders), senders);
            EXPECT_EQ(Ids(recorder->Last<Popup::ReceiveLifeHandle>().messageIds), ids);
            // Here the requester is checked as the sender of the message. The two sending types
            // carry it in a field of their own.
            EXPECT_EQ(recorder->Senders<Popup::ReceiveLifeHandle>(), std::vector<unsigned long>{77});
            break;
        case 2:
            EXPECT_EQ(Ids(recorder->Last<Popup::SendLifeHandle>().senders), senders);
            EXPECT_EQ(Ids(recorder->Last<Popup::SendLifeHandle>().messageIds), ids);
            EXPECT_EQ(recorder->Last<Popup::SendLifeHandle>().requester, 77u);
            break;
        case 3:
            EXPECT_EQ(Ids(recorder->Last<Popup::ReceiveCollaborationHandle>().senders), senders);
            EXPECT_EQ(Ids(recorder->Last<Popup::ReceiveCollaborationHandle>().messageIds), ids);
            break;
        case 4:
            EXPECT_EQ(Ids(recorder->Last<Popup::SendCollaborationHandle>().senders), senders);
            EXPECT_EQ(Ids(recorder->Last<Popup::SendCollaborationHandle>().messageIds), ids);
            EXPECT_EQ(recorder->Last<Popup::SendCollaborationHandle>().requester, 77u);
            break;
        default:
            // For boosters only the message ids are compared.
            EXPECT_EQ(Ids(recorder->Last<Popup::ReceiveBoosterHandle>().messageIds), ids);
            break;
        }
    }
}

TEST_F(SocialMessageHandleTest, OneHandlePerTypeAndTheServiceHandsTheTypesOverInOrder)
{
    // The request handle is registered first and its message is accepted first (11 before 10).
    // Gifts still being reported first shows that the order comes from the types, not from
    // registration or from the ids passed in.
    Orvask::SendLifeHandle requests(popup, social);
    Orvask::ReceiveLifeHandle gifts(popup, social);
    EXPECT_TRUE(requests.Register());
    EXPECT_TRUE(gifts.Register());
    Orvask::ReceiveLifeHandle second(popup, social);
    EXPECT_FALSE(second.Register()) << "the service refuses a second handler for a type";

    social.AddFriend(1, true);
    social.AddMessage(11, 2, 1);
    social.AddMessage(10, 1, 1);
    // Type 5 has no handler in this test, which is the case of a message that nobody handles.
    social.AddMessage(12, 5, 1);
    CVector<long long> accepted;
    for (long long id : {11LL, 10LL, 12LL})
    {
        accepted.PushBack(id);
    }
    social.ConsumeMessages(accepted, 0);
    Settle();
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"receive life", "send life"})) << "gifts first";
    // Messages 11 and 10 stay because their handles return false; 12 has no handle to hold it
    // back.
    EXPECT_EQ(social.InboxIds(), (std::vector<long long>{11, 10}))
        << "booster gifts without a handle leave at once";

    // Unregistering needs the facade; without it the service is left alone.
    gifts.Unregister();
    EXPECT_TRUE(social.unregistrations.empty());
    CFakeFacade facade;
    // The facade is local to the test, so the global pointer is set back to null before it goes
    // out of scope.
    Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
    gifts.Unregister();
    Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
    // Only the second call reached the service, and with the type of the gift handle. The first
    // one, made without a facade, did not stop the handle from being unregistered later.
    EXPECT_EQ(social.unregistrations, std::vector<int>{1});
}
