/*
 * Builds the social popup scene for a requested kind and answers whether such a popup is worth
 * showing. Parameters yield the kind and the initial tick state; CreateComponents then assembles
 * rendering, sound, button logic, scrolling and a feeder chosen by kind, or just a closer when the
 * kind cannot be built. The static descriptor supplies files, viewports, limits and weights to all
 * instances, so it must be filled before a popup is created or an interstitial is picked. The data
 * constructors at the end turn messages and friends into one common row format.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"

#include "Audio/ComponentAudio.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageFeeders.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagePopupScroller.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentRender.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupFBConnectButtonLogic.h"
#include "core/CRand.h"

#include <algorithm>

using Engine::Common::GetParameter;

namespace Orvask
{
SocialMessagesPopupDescriptor SocialMessagesPopup::msDescriptor;
// When set, this service takes precedence over the one from the backend context in SocialService.
Backend::ISocialService* SocialMessagesPopup::msSocialService = nullptr;

namespace
{
using SocialUsers = CVector<const BrantisBackend::Model::SocialUser*>;

void Friends(Backend::ISocialService& social, SocialUsers& playing, SocialUsers& notPlaying)
{
    social.GetFriends(playing);
    social.GetNonPlayingFriends(notPlaying);
}
} // namespace

// Maps a popup kind to the id used for tracking. The fallback 1 equals kNoGui in
// SocialMessagesPopupComponentLogic, which then reports neither showing nor leaving.
int SocialPopupGuiId(int kind)
{
    switch (kind)
    {
    case SocialPopup_MessageCenter:
        return 5;
    case SocialPopup_GiveLives:
        return 7;
    case SocialPopup_InviteFriendsInterstitial:
        return 6;
    case SocialPopup_AskForLives:
        return 32;
    case SocialPopup_AskForUnlock:
        return 11;
    case SocialPopup_InviteFriends:
        return 19;
    default:
        return 1;
    }
}

SocialMessagesPopup::SocialMessagesPopup(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
    Backend::Context* context = Backend::Context::Get();
    // May be null without a context; the popup logic checks it before each tracking call.
    mTracking = context != nullptr ? context->GetTrackingServiceProxy() : nullptr;
}

// Parameter 0 may hold a plain int or the enum, and the lookup is by type, so both are tried. An
// int is cast without a range check; CreateComponents tests the kind before using it as an index.
ESocialPopupType SocialMessagesPopup::ReadKind(const Engine::Common::GenericParameters& params)
{
    if (const auto* kind = GetParameter<int>(params, 0))
    {
        return static_cast<ESocialPopupType>(kind->mValue);
    }
    if (const auto* kind = GetParameter<ESocialPopupType>(params, 0))
    {
        return kind->mValue;
    }
    return SocialPopup_None;
}

// A missing parameter 1 means ticked; only an explicit false starts the rows unticked.
bool SocialMessagesPopup::ReadTicked(const Engine::Common::GenericParameters& params)
{
    const auto* ticked = GetParameter<bool>(params, 1);
    return ticked == nullptr || ticked->mValue;
}

Backend::ISocialService* SocialMessagesPopup::SocialService()
{
    if (msSocialService != nullptr)
    {
        return msSocialService;
    }
    // Asked each time: a facade made again (the game started again in one process) brings a
    // service of its own, and the one it had is gone.
    Backend::Context* context = Backend::Context::Get();
    return context != nullptr ? context->GetSocialService() : nullptr;
}

void SocialMessagesPopup::CreateComponents(ESocialPopupType kind, bool rowsStartTicked)
{
    const unsigned long scope = GetScopeId();
    const auto add = [this](Engine::Framework::IComponent component)
    {
        // Handles without a live component are dropped, such as the feeder that the default case
        // below leaves unassigned.
        if (component.IsAlive())
        {
            AddComponent(component);
        }
    };
    // This test must come before sceneFiles is indexed by kind. A popup that cannot be built still
    // gets a component that asks for its unloading, so it does not stay open empty.
    if (!IsBuildablePopupKind(kind))
    {
        add(Engine::Framework::IComponentLogic::Create<SocialMessagesPopupCloser>(scope));
        return;
    }
    const SocialMessagesPopupDescriptor& descriptor = msDescriptor;

    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::make_unique<SocialMessagesPopupComponentRender>(
            scope, descriptor.sceneFiles[kind].GetText(), descriptor.layoutFile.GetText(),
            descriptor.listViewport, rowsStartTicked));
    if (render.IsAlive())
    {
        render.SetViewPort(descriptor.popupViewport);
    }
    add(render);
    add(Engine::Framework::IComponentAudio::Create(scope));

    Engine::Framework::IComponentLogic logic =
        Engine::Framework::IComponentLogic::Create<SocialMessagesPopupComponentLogic>(
            scope, descriptor.listViewport, rowsStartTicked, mTracking);
    add(logic);
    add(Engine::Framework::IComponentLogic::Create<SocialMessagesPopupFBConnectButtonLogic>(
        scope, descriptor.connectButtonObject, descriptor.connectButtonEnabled));
    add(Engine::Framework::IComponentInput::Create(
        std::make_unique<SocialMessagePopupScroller>(scope, descriptor.listViewport)));

    Backend::ISocialService* social = SocialService();
    const int rows = descriptor.maxRows;
    Engine::Framework::IComponentLogic feeder;
    // Both invite kinds share a feeder and differ in their scene file and tracking id (6 for the
    // interstitial, 19 for the other). A new kind needs a case here and one in SocialPopupGuiId.
    switch (kind)
    {
    case SocialPopup_MessageCenter:
        feeder = Engine::Framework::IComponentLogic::Create<MessageCenterFeederComponentLogic>(
            scope, Engine::Framework::IEntity(this), rows, social);
        break;
    case SocialPopup_GiveLives:
        feeder = Engine::Framework::IComponentLogic::Create<GiveLivesIntersticialFeederComponentLogic>(
            scope, rows, social);
        break;
    case SocialPopup_InviteFriendsInterstitial:
    case SocialPopup_InviteFriends:
        feeder = Engine::Framework::IComponentLogic::Create<InviteFriendsIntersticialFeederComponentLogic>(
            scope, rows, social);
        break;
    case SocialPopup_AskForLives:
        feeder =
            Engine::Framework::IComponentLogic::Create<AskForLivesFeederComponentLogic>(scope, rows, social);
        break;
    case SocialPopup_AskForUnlock:
        feeder =
            Engine::Framework::IComponentLogic::Create<AskForUnlockFeederComponentLogic>(scope, rows, social);
        break;
    default:
        break;
    }
    add(feeder);
    // DoInitialise of the popup logic reads this id to report the popup as shown, so the id has to
    // be in place before that runs.
    if (auto* popupLogic = dynamic_cast<SocialMessagesPopupComponentLogic*>(logic.GetLogic()))
    {
        popupLogic->SetGuiId(Morvane::EGui(SocialPopupGuiId(kind)));
    }
}

// Without a service or a network connection the answer is false, even if messages were counted
// earlier.
bool SocialMessagesPopup::HasMessages()
{
    Backend::ISocialService* social = SocialService();
    if (social == nullptr || !Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        return false;
    }
    return social->GetNumberOfMessages(false) > 0;
}

// Needs a service, a connection, player progress, at least one friend of either sort, and a high
// enough level. A level equal to interstitialMinimumLevel qualifies.
bool SocialMessagesPopup::CanShowInterstitial()
{
    Backend::ISocialService* social = SocialService();
    if (social == nullptr || !Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        return false;
    }
    Backend::Context* context = Backend::Context::Get();
    Backend::IProgressionService* progression =
        context != nullptr ? context->GetProgressionService() : nullptr;
    if (progression == nullptr)
    {
        return false;
    }
    SocialUsers playing;
    SocialUsers notPlaying;
    Friends(*social, playing, notPlaying);
    if (playing.IsEmpty() && notPlaying.IsEmpty())
    {
        return false;
    }
    return progression->GetCurrentLevel() >= msDescriptor.interstitialMinimumLevel;
}

// Draws between giving lives and inviting friends by weight, then falls back to the other kind if
// the drawn one has no friends to list. Returns SocialPopup_None when there is no service or both
// friend lists are empty.
ESocialPopupType SocialMessagesPopup::GetRandomInterstitialType()
{
    const int w1 = msDescriptor.interstitialWeights[SocialPopup_GiveLives];
    const int w2 = msDescriptor.interstitialWeights[SocialPopup_InviteFriendsInterstitial];
    const int total = w1 + w2;
    const int r = CRand::Rand();
    // Scales the random number from 0..2^31 to 0..total. With weights 3 and 1, r = 2^30 gives x =
    // 2, below 3, so lives are drawn; r = 1610612736 gives x = 3, an invitation.
    int x = static_cast<int>(static_cast<float>(total) * static_cast<float>(r) * (1.0f / 2147483648.0f));
    // An r just below 2^31 rounds up to 2^31 as a float, which would make x equal to total, one
    // past the last slot.
    x = std::min(x, total - 1);
    const bool giveLives = x < w1;

    Backend::ISocialService* social = SocialService();
    if (social == nullptr)
    {
        return SocialPopup_None;
    }
    SocialUsers playing;
    SocialUsers notPlaying;
    Friends(*social, playing, notPlaying);
    // Lives can go only to friends who play, invitations only to those who do not, so each kind
    // depends on its own list.
    if (giveLives)
    {
        return !playing.IsEmpty()      ? SocialPopup_GiveLives
               : !notPlaying.IsEmpty() ? SocialPopup_InviteFriendsInterstitial
                                       : SocialPopup_None;
    }
    return !notPlaying.IsEmpty() ? SocialPopup_InviteFriendsInterstitial
           : !playing.IsEmpty()  ? SocialPopup_GiveLives
                                 : SocialPopup_None;
}

ISocialMessagesClientForwarder::ISocialMessagesClientForwarder(unsigned long entityId, ESocialPopupType kind)
    : ComponentLogic(entityId, false), mPopupType(kind)
{
}

// Binds the client-facing messages on the owner entity. UnloadSocialMessagesPopup, which both
// SocialMessagesPopupCloser and the popup's own logic emit, is among them.
void ISocialMessagesClientForwarder::DoRegisterMessageHandlers()
{
    using Self = ISocialMessagesClientForwarder;
    RegisterOwnerHandler<Self, ClientLivesSent>(this, &Self::OnClientLivesSent);
    RegisterOwnerHandler<Self, ClientLivesReceived>(this, &Self::OnClientLivesReceived);
    RegisterOwnerHandler<Self, ClientUnlockSent>(this, &Self::OnClientUnlockSent);
    RegisterOwnerHandler<Self, ClientUnlockReceived>(this, &Self::OnClientUnlockReceived);
    RegisterOwnerHandler<Self, FBConnectButtonReleased>(this, &Self::OnFBConnectButtonReleased);
    RegisterOwnerHandler<Self, ClientBoosterReceived>(this, &Self::OnClientBoosterReceived);
    RegisterOwnerHandler<Self, UnloadSocialMessagesPopup>(this, &Self::OnUnloadSocialMessagesPopup);
    RegisterOwnerHandler<Self, UnableToConsumeSomeMessages>(this, &Self::OnUnableToConsumeSomeMessages);
    RegisterOwnerHandler<Self, UnableToSendRequests>(this, &Self::OnUnableToSendRequests);
}

// Asks for the unload from the first update, not while the scene is still being put together.
// Further updates may come before the scene is gone, and mAsked keeps the request to one.
void SocialMessagesPopupCloser::DoUpdate(float)
{
    if (mAsked)
    {
        return;
    }
    mAsked = true;
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), Messages::SocialMessagesPopupMessages::UnloadSocialMessagesPopup{});
}

// A row made from a message is identified by the message id, so ticking it can be traced back to
// that message. A null message leaves only the kind set.
MessageCenterData::MessageCenterData(const BrantisBackend::Model::SocialMessage* message,
                                     ESocialMessageType type)
    : kind(type)
{
    if (message != nullptr)
    {
        coreUserId = message->mSenderCoreUserId;
        rowId = message->mId;
        userId = message->mSenderAppUserId;
        name = message->mSenderFirstName;
        payload = message->mData;
    }
}

// A friend has no message id, so the row takes the index passed in, which must be unique within
// the list. A null user still yields a row with that index and kind.
MessageCenterData::MessageCenterData(const BrantisBackend::Model::SocialUser* user, int index,
                                     ESocialMessageType type)
    : rowId(index), kind(type)
{
    if (user != nullptr)
    {
        coreUserId = user->mUserId;
        userId = user->mAppUserId;
        // Prefer the full name field; the first name stands in only when it is empty.
        name = user->mName.GetSize() > 0 ? user->mName : user->mFirstName;
        externalId = user->mExternalUserId;
    }
}
} // namespace Orvask
