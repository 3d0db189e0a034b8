/*
 * Drives one collaboration lock on the map: it decides when the lock can be tapped and which
 * helpers' portraits the render component has to load. Show and hide messages arrive on the owner
 * entity, where they switch the button handlers and restart the portrait requests; scene and
 * social messages arrive from the application. The portraits go out again as messages on the owner
 * entity, one per slot. The state shared by the handlers is whether the lock is shown locked,
 * whether the button handlers are registered, and which friend was last requested for each slot.
 */
#include "entities/collaboration_lock/component/CollaborationLockComponentLogic.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "UserInterface/ButtonComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "scenes/SceneStates.h"

namespace Lock = Game::Messages::CollaborationLockMessages;
using Orvask::Backend::ICollaborationServiceProxy;
using Orvask::Backend::ISocialService;

namespace
{
// The facade's service when the facade runs, else the one in the service's slot.
template <typename T, typename Getter> const T* ServiceOf(Getter get)
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        // A running context whose getter returns null falls through to the singleton slot as well.
        // The result can still be null, so the users of mCollaboration and mSocial test them
        // first.
        if (const T* found = (context->*get)())
        {
            return found;
        }
    }
    return Engine::Common::Singleton<T*>::Get();
}
} // namespace

CollaborationLockComponentLogic::CollaborationLockComponentLogic(unsigned long scopeId, int lockId)
    : ComponentLogic(scopeId, false), mLockId(lockId)
{
}

void CollaborationLockComponentLogic::DoInitialise()
{
    mCollaboration = ServiceOf<ICollaborationServiceProxy>(&Orvask::Backend::Context::GetCollaborationServiceProxy);
    mSocial = ServiceOf<ISocialService>(&Orvask::Backend::Context::GetSocialService);
    // The stone the lock stands on is its button: the shared UI's button handler sends its press
    // and release to the lock entity.
    const Engine::Framework::RenderObjectFinder finder =
        Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("sphere"));
    mButton = Engine::Framework::ButtonEntityCreator::Create(GetScopeId(), mOwner, finder,
                                                             Game::ViewPorts::kVoyraMapViewPort, kButtonMargin);
    // Without a button entity there is nothing for the handler or the input component to serve.
    // The services fetched above stay set, so portraits still work.
    if (!mButton.IsAlive())
    {
        return;
    }
    Engine::Framework::IComponentLogic handler =
        Engine::Framework::IComponentLogic::Create<Orvask::ButtonHandler>(GetScopeId());
    if (handler.IsAlive())
    {
        mButton.AddComponent(handler);
    }
    const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    // With no render manager the input component is created at depth 0.
    const int depth = render != nullptr ? render->GetViewportLayerDepth(Game::ViewPorts::kVoyraMapViewPort) : 0;
    // The input component goes onto the owner entity and is given the button, while the button
    // handler above was added to the button entity itself.
    Engine::Framework::ButtonEntityCreator::AddInputComponent(mOwner, finder, kButtonMargin, GetScopeId(), true, false,
                                                              mButton, depth);
}

void CollaborationLockComponentLogic::DoRegisterMessageHandlers()
{
    using Self = CollaborationLockComponentLogic;
    RegisterOwnerHandler<Self, Lock::HideAll>(this, &Self::OnHideAll);
    RegisterOwnerHandler<Self, Lock::ShowLocked>(this, &Self::OnShowLocked);
    RegisterOwnerHandler<Self, Lock::ShowUnlocked>(this, &Self::OnShowUnlocked);
    // The owner's handlers are registered before this test, so showing and hiding work without an
    // application; only the scene and social messages are lost.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(application, this, &Self::OnWillAppear);
    mHandlers.RegisterHandler<Self, Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived>(
        application, this, &Self::OnClientUnlockReceived);
}

void CollaborationLockComponentLogic::RegisterButtonHandlers()
{
    // ShowLocked can arrive several times in a row, and the handlers must be registered once only.
    // mButtonHandlers records that, so it has to change together with the registrations.
    if (mButtonHandlers)
    {
        return;
    }
    using Self = CollaborationLockComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonPressedMessage>(this, &Self::OnButtonPressed);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    mButtonHandlers = true;
}

// Runs when the lock is hidden or shown unlocked, so taps count only while it is shown locked. A
// call with nothing registered does nothing.
void CollaborationLockComponentLogic::UnregisterButtonHandlers()
{
    if (!mButtonHandlers)
    {
        return;
    }
    using Self = CollaborationLockComponentLogic;
    const Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.UnregisterHandler<Self, Orvask::Messages::ButtonPressedMessage>(own, this, &Self::OnButtonPressed);
    mHandlers.UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(own, this, &Self::OnButtonReleased);
    mButtonHandlers = false;
}

// The render puts its default picture into every frame whenever the lock is shown, so every
// friend is asked for again.
void CollaborationLockComponentLogic::ForgetShownFriends()
{
    for (long long& shown : mShownFriends)
    {
        // SetupUserPortraits skips negative ids before it compares, so -1 can never match a real
        // helper and each filled slot is requested again.
        shown = -1;
    }
}

void CollaborationLockComponentLogic::OnShowLocked(unsigned long, const Lock::ShowLocked&)
{
    RegisterButtonHandlers();
    // This must come before SetupUserPortraits: a helper still recorded as shown would be skipped,
    // and the slot would keep the default picture.
    ForgetShownFriends();
    SetupUserPortraits();
    mShownLocked = true;
}

void CollaborationLockComponentLogic::OnShowUnlocked(unsigned long, const Lock::ShowUnlocked&)
{
    // An open lock no longer takes taps, but its helpers' portraits are still loaded.
    UnregisterButtonHandlers();
    ForgetShownFriends();
    SetupUserPortraits();
    mShownLocked = false;
}

void CollaborationLockComponentLogic::OnHideAll(unsigned long, const Lock::HideAll&)
{
    UnregisterButtonHandlers();
    mShownLocked = false;
}

void CollaborationLockComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    // WillAppear comes from the application for other scenes too, so the state is checked. The
    // render component then decides whether the particles are due, as it knows the display state.
    if (message.state != SCENE_VOYRA_MAP || !mOwner.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(GetOwnerEntityId(), Lock::RestoreParticles{});
}

void CollaborationLockComponentLogic::OnClientUnlockReceived(
    unsigned long, const Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived& message)
{
    // A new helper matters only while the lock is shown locked and not yet complete. The shown
    // friends are not forgotten here, so slots already filled with a portrait are not requested a
    // second time.
    if (!message.lockComplete && mShownLocked)
    {
        SetupUserPortraits();
    }
}

// A press alone has no effect; the popup is requested on release.
void CollaborationLockComponentLogic::OnButtonPressed(unsigned long, const Orvask::Messages::ButtonPressedMessage&) {}

void CollaborationLockComponentLogic::OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage&)
{
    // Ids below 1 mean that no lock is current. The test uses the service's current lock and not
    // mLockId.
    if (mCollaboration == nullptr || mCollaboration->GetCurrentCollaborationLockId() < 1)
    {
        return;
    }
    Game::Messages::VoyraMap::RequestPopup request;
    request.request = kCollaborationPopupRequest;
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), request);
}

// Sends one message for each filled slot whose helper is not shown yet. A lock id below 1, no
// collaboration service or a dead owner means that no portrait is requested.
void CollaborationLockComponentLogic::SetupUserPortraits()
{
    if (mLockId < 1 || mCollaboration == nullptr || !mOwner.IsAlive())
    {
        return;
    }
    const Orvask::Backend::SCollaborationLock lock = mCollaboration->GetCollaborationLockById(mLockId);
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const long long helper = lock.friendIds[slot];
        // With filled true, true, false, friend ids 12, 7, 0 and shown friends 12, -1, -1, slot 0
        // is skipped as already shown, slot 1 is requested for friend 7, and slot 2 is skipped as
        // empty.
        if (!lock.filled[slot] || helper < 0 || helper == mShownFriends[slot])
        {
            continue;
        }
        const BrantisBackend::Model::SocialUser* user = mSocial != nullptr ? mSocial->GetFriendById(helper) : nullptr;
        if (user != nullptr)
        {
            own.EmitMessage(GetOwnerEntityId(), Lock::SetAvatarImage{slot, user->mUserId, lock.filled[slot]});
            // Only a friend who was found is recorded. One unknown to the social service gets the
            // default picture below and is looked up again on the next call.
            mShownFriends[slot] = helper;
        }
        else
        {
            own.EmitMessage(GetOwnerEntityId(), Lock::SetAvatarImageDefault{slot, lock.filled[slot]});
        }
    }
}
