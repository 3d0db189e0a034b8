/*
 * Checks two pieces the offline backend relies on, using real objects and no network. The first
 * test builds a context on a temporary folder, compares its getters before and after the create
 * calls, then looks at the singleton slots once the context is gone. The second installs the two
 * frame managers, sends balance messages through a mediator and compares what an entity's
 * component and an application-level receiver each recorded. Both receivers store sender and
 * amount side by side, so a misrouted or duplicated message shows up as a wrong list.
 */
#include "Common/Singleton.h"
#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "standins/OfflineBackendContext.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Orvask::Backend::Messages::BalanceUpdated;

class BalanceListener : public Engine::Framework::ComponentLogic
{
public:
    explicit BalanceListener(unsigned long scope) : ComponentLogic(scope, false) {}
    void DoRegisterMessageHandlers() override
    {
        // Registers for messages sent to the entity that owns this component, so a balance emitted
        // to the application's manager is not recorded here.
        RegisterOwnerHandler<BalanceListener, BalanceUpdated>(this, &BalanceListener::OnBalance);
    }
    void OnBalance(unsigned long sender, const BalanceUpdated& message)
    {
        // Both lists grow together: senders[i] sent the amount in gold[i].
        senders.push_back(sender);
        gold.push_back(message.hardCurrency);
    }
    std::vector<unsigned long> senders;
    std::vector<int> gold;
};

// A receiver on a message manager of its own.
struct BalanceReceiver
{
    void OnBalance(unsigned long sender, const BalanceUpdated& message)
    {
        senders.push_back(sender);
        gold.push_back(message.hardCurrency);
    }
    std::vector<unsigned long> senders;
    std::vector<int> gold;
};
} // namespace

// A proxy's getter answers only once its factory ran; services without a stand-in stay null, and the
// facade's services leave their slots with it.
TEST(OfflineBackendContextTest, GettersAnswerAfterTheirProxyIsCreated)
{
    // Declared outside the block so that the folder outlives the context that was given its path.
    TestSupport::CTempFolder folder("facade");
    Orvask::Backend::ContextInitParams params;
    {
        Standins::OfflineBackendContext context(params, folder.Path());
        // Constructing the context is not enough: these four stay null until the matching create
        // call below.
        EXPECT_EQ(context.GetLifeServiceProxy(), nullptr);
        EXPECT_EQ(context.GetTrackingServiceProxy(), nullptr);
        EXPECT_EQ(context.GetConnectionServiceProxy(), nullptr);
        EXPECT_EQ(context.GetLevelDataServiceProxy(), nullptr);
        context.CreateConnectionServiceProxy();
        context.CreateLevelDataServiceProxy();
        context.CreateLifeServiceProxy();
        context.CreateStartupServiceProxy();
        context.CreateTrackingServiceProxy();
        context.CreatePushNotificationServiceProxy();
        context.CreateCollaborationServiceProxy();
        context.CreateNetworkGrowthServiceProxy();
        EXPECT_EQ(context.GetLifeServiceProxy(), Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get());
        // An assertion that stops the test, because the next line dereferences the pointer.
        ASSERT_NE(context.GetLifeServiceProxy(), nullptr);
        EXPECT_EQ(context.GetLifeServiceProxy()->GetLives(), 5);
        EXPECT_NE(context.GetTrackingServiceProxy(), nullptr);
        ASSERT_NE(context.GetConnectionServiceProxy(), nullptr);
        EXPECT_FALSE(context.GetConnectionServiceProxy()->GetNetworkManager().InternetConnectionAvailable());
        EXPECT_NE(context.GetLevelDataServiceProxy(), nullptr);
        // The store, social and progression services have no create call in this test, yet they
        // answer.
        EXPECT_NE(context.GetStoreService(), nullptr);
        EXPECT_NE(context.GetSocialService(), nullptr);
        EXPECT_NE(context.GetProgressionService(), nullptr);
        // Null even though its create call ran above.
        EXPECT_EQ(context.GetCollaborationServiceProxy(), nullptr);
        EXPECT_EQ(context.GetRpcData(), nullptr);
        EXPECT_EQ(context.GetApiInitData(), nullptr);
        context.OnOpenUrl(nullptr); // a null URL is taken like any other
    }
    // The context was destroyed at the end of the block, so its slots must be empty again.
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get(), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get(), nullptr);
}

// The bridge broadcasts with the facade's id and sends to one entity only while it exists.
TEST(OfflineBackendContextTest, MediatorReachesLiveEntitiesOnly)
{
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
        new Engine::Framework::LogicComponentManager());
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
    {
        // The inner block makes the application, the entity handle and the mediator go away before
        // the managers are destroyed below.
        Engine::Framework::HeadlessApplication application;
        auto* entities = Engine::Framework::EntityManager::Get();
        Engine::Framework::IEntity target = Engine::Framework::IEntity::Create(1, Engine::Framework::IEntity());
        // The component handle takes this pointer and the test never deletes it; it is read only
        // while the target is in scope.
        auto* listener = new BalanceListener(1);
        Engine::Framework::IComponentLogic component{listener};
        target.AddComponent(component);
        // The application's messages, delivered at once.
        Engine::Framework::IMessageManager appMessages = Engine::Framework::IMessageManager::Create(false);
        BalanceReceiver appListener;
        appMessages.RegisterHandler<BalanceReceiver, BalanceUpdated>(&appListener, &BalanceReceiver::OnBalance);
        auto deliver = [&] {
            // Each pass takes in new entities before sending what is pending, and repeating it
            // lets messages posted during one pass go out in a later one.
            for (int pass = 0; pass < 4; ++pass)
            {
                entities->ProcessNewEntities();
                entities->SendPendingMessages();
            }
        };
        // Runs before the first send so that the target has already been processed when the
        // mediator looks it up.
        deliver();

        Orvask::Backend::SorvikMediator mediator(appMessages, entities);
        mediator.SendMessage(5, target.GetId(), BalanceUpdated{0, 40});
        mediator.SendMessage(5, 987654, BalanceUpdated{0, 50}); // no such entity: nothing
        mediator.EmitMessage(77, BalanceUpdated{0, 60});
        deliver();
        // Only the 40 arrives: the 50 went to an unknown id and the 60 to the application's
        // manager. The sender is the mediator call's first argument, here 5.
        EXPECT_EQ(listener->gold, (std::vector<int>{40}));
        EXPECT_EQ(listener->senders, (std::vector<unsigned long>{5}));
        EXPECT_EQ(appListener.gold, (std::vector<int>{60}));
        EXPECT_EQ(appListener.senders, (std::vector<unsigned long>{77}));
        // The receiver is declared after the manager and so is destroyed first; unregistering
        // keeps the manager from holding a pointer to a dead object.
        appMessages.UnregisterHandler<BalanceReceiver, BalanceUpdated>(&appListener, &BalanceReceiver::OnBalance);
    }
    // Destroyed in the reverse of the order in which they were injected.
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
}
