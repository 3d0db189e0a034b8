/*
 * Connects the game's application-wide messages to three backend managers, for synchronisation,
 * open graph and tracking, and turns backend results into a connection state, popups and a
 * spinner. The component owns the managers and receives them through Init; a handler whose manager
 * is null drops its message or answers with a default. A connect request goes to the
 * synchronisation manager, a successful ConnectionDone starts the synchronisation, and DoUpdate
 * reports the connected state when that has completed. The creation function at the end builds the
 * managers from the backend context and gives the entity this component only when a backend
 * session exists.
 */
#include "entities/backend/IBackendEntity.h"

#include "BrantisBackend/Context.h"
#include "Common/String.h"
#include "Framework/Application.h"
#include "Framework/EntityManager.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/IPushNotificationServiceProxy.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "morvane/CMorvaneSystems.h"

using Engine::Framework::IEntity;
namespace GB = Game::Messages::Backend;
namespace OB = Orvask::Backend::Messages;

void BackendComponentLogic::Init(std::unique_ptr<IBackendSynchronizationManager> sync,
                                 std::unique_ptr<IBackendOpenGraphManager> openGraph,
                                 std::unique_ptr<IBackendTrackingManager> tracking)
{
    mSync = std::move(sync);
    mOpenGraph = std::move(openGraph);
    mTracking = std::move(tracking);
    // A player connected to the social network before reconnects at start-up.
    if (mSync != nullptr && mSync->WillConnectAtStartup())
    {
        // Written directly and not through SetState, so no change message goes out. An entity that
        // wants to know this early state has to ask for it with
        // GetCurrentSocialConnectionStateRequest.
        mSocialConnectionState = kConnecting;
    }
}

// Releases the managers in the reverse order of Init. The synchronisation manager removes itself
// from the services' listener lists as it is destroyed, so those services must still exist at this
// point.
void BackendComponentLogic::DoDestroy()
{
    mTracking.reset();
    mOpenGraph.reset();
    mSync.reset();
}

void BackendComponentLogic::DoRegisterMessageHandlers()
{
    // Everything below listens on the application's message manager, so without an application
    // instance the component receives none of these messages.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    using Self = BackendComponentLogic;
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    auto& handlers = GetHandlers();
    handlers.RegisterHandler<Self, GB::ConnectToSocialNetwork>(app, this, &Self::OnConnect);
    handlers.RegisterHandler<Self, GB::DisconnectFromSocialNetwork>(app, this, &Self::OnDisconnect);
    handlers.RegisterHandler<Self, GB::OGPublishLevelCompleted>(app, this, &Self::OnPublishLevel);
    handlers.RegisterHandler<Self, GB::OGPublishLifeGiven>(app, this, &Self::OnPublishLife);
    handlers.RegisterHandler<Self, GB::TrackStartGameRound>(app, this, &Self::OnTrackStart);
    handlers.RegisterHandler<Self, GB::TrackEndGameRound>(app, this, &Self::OnTrackEnd);
    handlers.RegisterHandler<Self, GB::TrackEndRoomCounters>(app, this, &Self::OnTrackEndRoom);
    handlers.RegisterHandler<Self, GB::TrackGUIShown>(app, this, &Self::OnTrackShown);
    handlers.RegisterHandler<Self, GB::TrackGUIInteraction>(app, this, &Self::OnTrackInteraction);
    handlers.RegisterHandler<Self, GB::TrackGUILeft>(app, this, &Self::OnTrackLeft);
    handlers.RegisterHandler<Self, GB::GetCurrentSocialConnectionStateRequest>(app, this, &Self::OnStateRequest);
    handlers.RegisterHandler<Self, GB::GetCurrentNetworkReachabilityStateRequest>(app, this,
                                                                                 &Self::OnReachabilityRequest);
    handlers.RegisterHandler<Self, Engine::Framework::Messages::NetworkReachabilityStateChanged>(app, this,
                                                                                               &Self::OnReachability);
    handlers.RegisterHandler<Self, OB::ConnectionDone>(app, this, &Self::OnConnectionDone);
    handlers.RegisterHandler<Self, OB::ActivityStateChanged>(app, this, &Self::OnActivity);
    handlers.RegisterHandler<Self, OB::FriendsBeaten>(app, this, &Self::OnFriendsBeaten);
    handlers.RegisterHandler<Self, OB::FriendsPassed>(app, this, &Self::OnFriendsPassed);
    handlers.RegisterHandler<Self, OB::ClientVersionCheck>(app, this, &Self::OnVersionCheck);
}

void BackendComponentLogic::SetState(int state)
{
    // Stored before the message is emitted, so that a listener that asks for the state while
    // handling the change already gets the new value. The message is sent even when the state is
    // the same as before.
    mSocialConnectionState = state;
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), GB::SocialConnectionStateChanged{state});
}

void BackendComponentLogic::OpenPopup(int state)
{
    Game::Messages::SceneDirector::OpenPopup open;
    open.popup = static_cast<ESceneState>(state);
    // The popup opens on top of the current scene state, which is not hidden.
    open.hideCurrent = false;
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), open);
}

void BackendComponentLogic::DoUpdate(float)
{
    if (mSync == nullptr)
    {
        return;
    }
    mSync->Update();
    // mSynchronising makes the end of a synchronisation count once. The manager's flags stay set
    // after completion, so without clearing it here kConnected would be emitted in every frame.
    if (mSynchronising && mSync->IsSynchronizationComplete())
    {
        mSynchronising = false;
        // A connection is scheduled when the player asked for one at a moment when the service
        // could not start it. It is tried now, and kConnected is not reported in this pass.
        if (mSync->IsConnectionScheduled())
        {
            mSync->TryToConnect();
        }
        else
        {
            SetState(kConnected);
        }
    }
}

void BackendComponentLogic::OnConnect(unsigned long, const GB::ConnectToSocialNetwork&)
{
    // TryToConnect returns false when there is no connection service or when a connection is
    // already up or under way; then neither the popup nor the state changes. It returns true for
    // an attempt that was only scheduled, so the player sees the connecting popup in that case as
    // well.
    if (mSync == nullptr || !mSync->TryToConnect())
    {
        return;
    }
    OpenPopup(SCENE_LAUNCH_POPUP_CONNECTING);
    SetState(kConnecting);
}

void BackendComponentLogic::OnDisconnect(unsigned long, const GB::DisconnectFromSocialNetwork&)
{
    if (mSync != nullptr)
    {
        mSync->Disconnect();
    }
    // The state changes at once, without waiting for the service to confirm, and also when there
    // is no manager.
    SetState(kDisconnected);
}

void BackendComponentLogic::OnConnectionDone(unsigned long, const OB::ConnectionDone& message)
{
    const int kind = message.result.mResult;
    // Results 1 to 3 end in kDisconnected and 0 continues below. Any other result is ignored: a 2
    // reports the disconnection, while a 4 leaves the state as it was.
    if (kind >= 1 && kind <= 3)
    {
        SetState(kDisconnected);
        return;
    }
    if (kind != 0)
    {
        return;
    }
    const int network = static_cast<int>(message.result.mSignInNetwork);
    if (network != mLastSignInNetwork)
    {
        // The downloaded friends' pictures belong to the other network.
        mLastSignInNetwork = network;
        Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), Orvask::ClearAvatarTextures{});
    }
    // The state is not yet kConnected here. DoUpdate sets it when the friends, the product list
    // and the balance have all been reported.
    mSynchronising = true;
    if (mSync != nullptr)
    {
        mSync->Synchronize();
    }
    // The flag is set only after a proxy was found and called. If the proxy is missing, the next
    // successful connection tries again, and after one call later connections skip this.
    if (!mPushNotificationsInitialized)
    {
        Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
        if (Orvask::Backend::IPushNotificationServiceProxy* push =
                context != nullptr ? context->GetPushNotificationServiceProxy() : nullptr)
        {
            push->InitializePushNotifications(kGoogleCloudMessageSenderId);
            mPushNotificationsInitialized = true;
        }
    }
}

// State 1 shows the spinner, and 0, 2 and 3 remove it. Any other value leaves the spinner as it
// is.
void BackendComponentLogic::OnActivity(unsigned long, const OB::ActivityStateChanged& message)
{
    if (message.state == 1)
    {
        LaunchSpinner();
    }
    else if (message.state == 0 || message.state == 2 || message.state == 3)
    {
        DestroySpinner();
    }
}

void BackendComponentLogic::LaunchSpinner()
{
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    // Repeated activity messages must not stack spinners. The flag is set only at the end of this
    // method, so a creation that failed is tried again with the next message.
    if (mSpinnerShown || entities == nullptr)
    {
        return;
    }
    Engine::Common::GenericParameters parameters;
    // The parameters carry no names, so their order is part of the contract: scene file, layout
    // file, view port.
    parameters.push_back(Engine::Common::MakeGenericParameter<const char*>(Orvask::ISpinnerEntity::kSceneFile));
    parameters.push_back(Engine::Common::MakeGenericParameter<const char*>(Orvask::ISpinnerEntity::kLayoutFile));
    parameters.push_back(Engine::Common::MakeGenericParameter<Engine::Common::StringId>(Game::ViewPorts::kHUDViewPort));
    mSpinner = entities->CreateEntity(GetScopeId(), Engine::Common::StringId(Orvask::ISpinnerEntity::kTypeName),
                                      GetOwnerEntity(), &parameters);
    if (!mSpinner.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager spinner = mSpinner.GetMessageManager();
    // The spinner gets its settings before it is made visible and told to spin.
    spinner.EmitMessage(GetOwnerEntityId(), Orvask::Messages::SpinnerInitialize{true, true, 0.5f, 10.0f});
    mSpinner.SetVisible(true);
    spinner.EmitMessage(GetOwnerEntityId(), Orvask::Messages::SpinnerSpin{});
    mSpinnerShown = true;
}

void BackendComponentLogic::DestroySpinner()
{
    if (!mSpinnerShown)
    {
        return;
    }
    mSpinnerShown = false;
    // The spinner may have died on its own before this call, so only a live one is destroyed. The
    // handle is emptied in either case, and the next activity creates a new entity.
    if (mSpinner.IsAlive())
    {
        EntityDestroyChild(mSpinner);
    }
    mSpinner = IEntity();
}

void BackendComponentLogic::OnPublishLevel(unsigned long, const GB::OGPublishLevelCompleted& message)
{
    // Without an open graph manager the event is dropped; it is not kept for later. The same holds
    // for the three publishing handlers that follow.
    if (mOpenGraph != nullptr)
    {
        mOpenGraph->PublishCompletedLevel(message.level);
    }
}

void BackendComponentLogic::OnPublishLife(unsigned long, const GB::OGPublishLifeGiven& message)
{
    if (mOpenGraph != nullptr)
    {
        mOpenGraph->PublishLifeGiven(message.userId);
    }
}

void BackendComponentLogic::OnFriendsBeaten(unsigned long, const OB::FriendsBeaten& message)
{
    if (mOpenGraph != nullptr)
    {
        mOpenGraph->PublishBeatFriends(message.level, message.friendIds);
    }
}

void BackendComponentLogic::OnFriendsPassed(unsigned long, const OB::FriendsPassed& message)
{
    if (mOpenGraph != nullptr)
    {
        mOpenGraph->PublishPassFriends(static_cast<int>(message.levelId), message.friendIds);
    }
}

void BackendComponentLogic::OnTrackStart(unsigned long, const GB::TrackStartGameRound& message)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackStartLevel(message.level, message.value1);
    }
}

void BackendComponentLogic::OnTrackEnd(unsigned long, const GB::TrackEndGameRound& message)
{
    // The message carries no level: the tracking manager remembers it from the preceding
    // TrackStartGameRound.
    if (mTracking != nullptr)
    {
        mTracking->TrackEndLevel(message.score, message.endReason, message.text);
    }
}

void BackendComponentLogic::OnTrackEndRoom(unsigned long, const GB::TrackEndRoomCounters& message)
{
    if (mTracking == nullptr)
    {
        return;
    }
    // The counters are copied field by field, and some names differ between the two structures,
    // such as level and levelId. A counter added to the message reaches the backend only if it is
    // also copied here.
    IBackendTrackingManager::TrackEndRoomParameters p;
    p.levelId = message.level;
    p.roomId = message.roomId;
    p.gameEndReason = message.endReason;
    p.gameMode = static_cast<int>(message.gameMode);
    p.nextRoomId = message.nextRoomId;
    p.roomScore = message.roomScore;
    p.cumulativeScore = message.cumulativeScore;
    p.movesUsed = message.movesUsed;
    p.cumulativeMoves = message.cumulativeMoves;
    p.movesGiven = message.movesGiven;
    p.itemsCollected = message.itemsCollected;
    p.cumulativeItemsCollected = message.cumulativeItemsCollected;
    p.collectedTarget = message.collectedTarget;
    p.timeSpentInSeconds = message.timeSpentInRoomSeconds;
    p.totalTimeInSeconds = message.totalTimeSeconds;
    p.powerUpsUsed = message.powerUpsUsed;
    p.powerUpsGiven = message.powerUpsGiven;
    mTracking->TrackEndRoom(p);
}

void BackendComponentLogic::OnTrackShown(unsigned long, const GB::TrackGUIShown& message)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackGuiShown(message.gui);
    }
}

void BackendComponentLogic::OnTrackInteraction(unsigned long, const GB::TrackGUIInteraction& message)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackGuiInteraction(message.gui, message.interaction);
    }
}

void BackendComponentLogic::OnTrackLeft(unsigned long, const GB::TrackGUILeft& message)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackGuiLeft(message.gui, message.reason);
    }
}

namespace
{
// The answer goes to the asking entity's own messages, only while it lives.
template <typename M> void Answer(unsigned long sender, const M& message)
{
    // The sender id of a request is the address of the reply, so an asker has to emit its request
    // with its own entity id. An id that belongs to no live entity gets no answer.
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    IEntity asking = entities != nullptr ? entities->GetEntity(sender) : IEntity();
    if (asking.IsAlive())
    {
        asking.GetMessageManager().EmitMessage(0, message);
    }
}
} // namespace

void BackendComponentLogic::OnStateRequest(unsigned long sender, const GB::GetCurrentSocialConnectionStateRequest&)
{
    Answer(sender, GB::GetCurrentSocialConnectionStateResponse{mSocialConnectionState});
}

void BackendComponentLogic::OnReachabilityRequest(unsigned long sender,
                                                  const GB::GetCurrentNetworkReachabilityStateRequest&)
{
    // Without a synchronisation manager the network is reported as not reachable.
    Answer(sender, GB::GetCurrentNetworkReachabilityStateResponse{mSync != nullptr && mSync->IsNetworkReachable()});
}

void BackendComponentLogic::OnReachability(unsigned long,
                                           const Engine::Framework::Messages::NetworkReachabilityStateChanged& message)
{
    if (mSync != nullptr)
    {
        mSync->NotifyNetworkReachabilityUpdated(message.reachable);
    }
}

void BackendComponentLogic::OnVersionCheck(unsigned long, const OB::ClientVersionCheck& message)
{
    if (message.updateRequired)
    {
        OpenPopup(SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY);
    }
}

// The caller gets an entity even when no backend session exists; it then has no component and
// ignores the backend messages. The test on the context also protects the code below, which
// dereferences GetApiInitData() twice.
IEntity IBackendEntity::Create(unsigned long scopeId, IEntity parent, const Engine::Common::GenericParameters&)
{
    IEntity entity = IEntity::Create(scopeId, parent);
    Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
    // Without a backend session (no facade, or the offline one) there is nothing to listen to.
    if (!entity.IsAlive() || context == nullptr || context->GetApiInitData() == nullptr ||
        context->GetRpcData() == nullptr)
    {
        return entity;
    }
    BrantisBackend::Context* root = context->GetBrantisBackendContext();
    Orvask::Backend::IConnectionServiceProxy* connection = context->GetConnectionServiceProxy();
    // The managers receive plain pointers to the context's services and do not own them, so the
    // services have to outlive the component. Only the publisher and tracking API objects are
    // handed over for good.
    auto openGraph = std::make_unique<BackendOpenGraphManager>(
        context->GetSocialService(), context->GetProgressionService(), context->GetRpcData(),
        std::make_unique<AppOpenGraphPublisherApi>(*context->GetApiInitData()));
    // The root context is the first choice for the connection service, and the proxy is used only
    // when there is no root. If neither exists the pointer is null, and TryToConnect will then
    // answer false.
    BrantisBackend::Service::IConnectionService* connectionService =
        root != nullptr ? root->GetConnectionService()
                        : (connection != nullptr ? connection->GetConnectionService() : nullptr);
    auto sync = std::make_unique<BackendSynchronizationManager>(
        connectionService, context->GetSocialService(),
        context->GetStoreService(), context->GetProgressionService(),
        root != nullptr ? root->GetTimeProvider() : nullptr);
    auto tracking = std::make_unique<BackendTrackingManager>(
        root != nullptr && root->GetMorvaneSystems() != nullptr ? root->GetMorvaneSystems()->GetClientFlavourProvider()
                                                                : nullptr,
        context->GetProgressionService(), context->GetStoreService(), context->GetStartupServiceProxy(),
        context->GetTrackingServiceProxy(), context->GetRpcData(),
        std::make_unique<AppCustomEventTrackingApi>(*context->GetApiInitData()));
    // A failed allocation gives null here instead of an exception. The managers are then freed by
    // their unique_ptrs, and the entity is returned without a component.
    auto* logic = new (std::nothrow) BackendComponentLogic(scopeId);
    if (logic == nullptr)
    {
        return entity;
    }
    // Done before the component joins the entity, so that its handlers and DoUpdate find the
    // managers in place.
    logic->Init(std::move(sync), std::move(openGraph), std::move(tracking));
    // Ownership of the raw pointer passes to the unique_ptr on this line, so logic must not be
    // used or deleted afterwards.
    Engine::Framework::IComponentLogic component =
        Engine::Framework::IComponentLogic::Create(std::unique_ptr<Engine::Framework::ComponentLogic>(logic));
    if (component.IsAlive())
    {
        entity.AddComponent(component);
    }
    return entity;
}
