/*
 * Runs a mediator against a real message manager and entity registry, to pin down who hears a
 * message and when. Sending does not call a handler: the message waits until the passes of a frame
 * run, so each test sends first, drives a frame by hand and then reads what was recorded. Directed
 * messages are recorded by a component on an entity, broadcasts by plain receivers registered with
 * the message manager. The fixture supplies the application and the entity registry that both
 * tests share in form but not in state.
 */
#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SorvikMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace EngineTest;
} // namespace

namespace
{
using Orvask::Backend::Messages::BackendContextInitialized;
using Orvask::Backend::Messages::BalanceUpdated;

class BalanceLogic : public Engine::Framework::ComponentLogic
{
public:
    BalanceLogic() : ComponentLogic(1, false) {}
    void DoRegisterMessageHandlers() override
    {
        RegisterOwnerHandler<BalanceLogic, BalanceUpdated>(this, &BalanceLogic::OnBalance);
    }
    void OnBalance(unsigned long sender, const BalanceUpdated& message)
    {
        senders.push_back(sender);
        // Pushed together with the sender, so the same index in both vectors belongs to one
        // message. BalanceUpdated{0, 40} is recorded as 40.
        gold.push_back(message.hardCurrency);
    }
    std::vector<unsigned long> senders;
    std::vector<int> gold;
};

struct InitializedReceiver
{
    void OnInitialized(unsigned long sender, const BackendContextInitialized&) { senders.push_back(sender); }
    std::vector<unsigned long> senders;
};

class SorvikMediatorTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the application goes while what the base fixture set up is still
        // there.
        application.reset();
        EngineFixture::TearDown();
    }

    // An entity with a balance listener, listed and initialised.
    IEntity MakeListener(BalanceLogic*& logicOut)
    {
        IEntity entity = IEntity::Create(1, IEntity());
        // The test keeps this plain pointer to read the records and does not delete it.
        logicOut = new BalanceLogic();
        IComponentLogic component{logicOut};
        entity.AddComponent(component);
        Frame();
        return entity;
    }

    // The message passes of one frame, as the application runs them until nothing is delivered:
    // the application's deferred messages and the entities'; then the frame's logic.
    void MessagePasses(IMessageManager& appMessages)
    {
        // The limit of 64 ends the loop even if messages keep causing new ones. At least two
        // passes run, since a quiet first pass does not break out.
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = appMessages.Update();
            // The call stands left of the ||, so it runs even when busy is already true; the other
            // way round it would be skipped.
            busy = entities->ProcessNewEntities() || busy;
            busy = entities->SendPendingMessages() || busy;
            if (pass > 0 && !busy)
            {
                break;
            }
        }
        Frame();
    }

    std::unique_ptr<HeadlessApplication> application;
};

TEST_F(SorvikMediatorTest, DirectedMessagesReachOnlyALiveListedEntity)
{
    BalanceLogic* logic = nullptr;
    IEntity target = MakeListener(logic);
    BalanceLogic* deadLogic = nullptr;
    IEntity dying = MakeListener(deadLogic);
    IMessageManager appMessages = IMessageManager::Create(true);
    Orvask::Backend::SorvikMediator mediator(appMessages); // the registry from its holder
    ASSERT_EQ(mediator.GetEntityManager(), entities);

    mediator.SendMessage(5, target.GetId(), BalanceUpdated{0, 40});
    mediator.SendMessage(5, 0, BalanceUpdated{0, 41});          // no requester
    mediator.SendMessage(5, 987654321, BalanceUpdated{0, 42});  // never issued
    // Read while the entity is alive, so the last send names an id that was really issued.
    const unsigned long dyingId = dying.GetId();
    IEntity keep = dying;
    keep.Destroy(); // still listed until the next frame, but no longer alive
    mediator.SendMessage(5, dyingId, BalanceUpdated{0, 43});
    MessagePasses(appMessages);
    // Comparing the whole vector also shows that 40 arrived once, not twice.
    EXPECT_EQ(logic->gold, (std::vector<int>{40}));
    EXPECT_EQ(logic->senders, (std::vector<unsigned long>{5}));

    // An explicit null registry leaves nothing to look the target up in, so 44 is dropped although
    // the target is alive.
    Orvask::Backend::SorvikMediator unbound(appMessages, nullptr);
    unbound.SendMessage(5, target.GetId(), BalanceUpdated{0, 44});
    MessagePasses(appMessages);
    EXPECT_EQ(logic->gold, (std::vector<int>{40}));
}

TEST_F(SorvikMediatorTest, ABroadcastDuringTheBackendStepIsHandledInTheNextFramesMessagePasses)
{
    IMessageManager appMessages = IMessageManager::Create(true);
    InitializedReceiver first, second;
    appMessages.RegisterHandler<InitializedReceiver, BackendContextInitialized>(&first, &InitializedReceiver::OnInitialized);
    appMessages.RegisterHandler<InitializedReceiver, BackendContextInitialized>(&second, &InitializedReceiver::OnInitialized);
    Orvask::Backend::SorvikMediator mediator(appMessages);

    // Frame 1: message passes, then the game's update, in which the backend steps and posts.
    MessagePasses(appMessages);
    mediator.EmitMessage(0, BackendContextInitialized{});
    EXPECT_TRUE(first.senders.empty());
    // Frame 2: its message passes deliver the broadcast to every handler.
    MessagePasses(appMessages);
    EXPECT_EQ(first.senders, (std::vector<unsigned long>{0}));
    EXPECT_EQ(second.senders, (std::vector<unsigned long>{0}));
    // A type nobody handles is dropped.
    mediator.EmitMessage(0, BalanceUpdated{0, 1});
    MessagePasses(appMessages);
    // The dropped message must not stay queued either.
    EXPECT_FALSE(appMessages.HasPendingMessages());
    // The receivers were declared after appMessages and are destroyed before it, so their handlers
    // are taken off first.
    appMessages.UnregisterHandler<InitializedReceiver, BackendContextInitialized>(&first, &InitializedReceiver::OnInitialized);
    appMessages.UnregisterHandler<InitializedReceiver, BackendContextInitialized>(&second, &InitializedReceiver::OnInitialized);
}
} // namespace
