/*
 * Builds one row of the start-level popup's friend list and runs its give-life button. The factory
 * calls Create, which gives the entity a logic and a render component, and the popup then fills
 * the row through SetupTopListUser. A tap only marks the row as tapped, and DoUpdate does the
 * sending later, once the shared life proxy has no flow in progress. LifeRequestFlowFinished
 * settles the result. The state changes are mostly reported back with the user id, so that a row
 * built again can pick up where the old one stopped.
 */
#include "scenes/popups/startlevel/toplist/TopListUserEntity.h"

#include "Framework/Application.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

#include <memory>
#include <new>

namespace
{
constexpr const char* kChannel = "TopListUser";
namespace M = Game::Messages;
using Engine::Framework::ApplicationUtils::EmitMessage;
} // namespace

namespace TopListUserEntity
{
Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                  const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    // The factory's two-text form hands the file over as a C string.
    const char* scene = nullptr;
    // The scene file may arrive as a C string or as an engine String, and the first form is tried
    // first. Both leave a borrowed pointer, which is used only within this call.
    if (const auto* text = Engine::Common::GetParameter<const char*>(parameters, 0))
    {
        scene = text->mValue;
    }
    else if (const auto* string = Engine::Common::GetParameter<Engine::Common::String>(parameters, 0))
    {
        scene = string->mValue.GetText();
    }
    // Without a file name the caller still gets a live entity, but with neither logic nor render,
    // so it answers no messages.
    if (scene == nullptr || *scene == 0)
    {
        ZV_LOG_ERROR(kChannel, "a row without its scene file: it shows nothing");
        return entity;
    }
    Engine::Framework::IComponentLogic logic = Engine::Framework::IComponentLogic::Create<TopListUserComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent added = logic;
        entity.AddComponent(added);
    }
    // The nothrow form yields null instead of an exception when memory runs out. The view port is
    // set only on a render that turned out alive.
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(new (std::nothrow)
                                                                TopListUserComponentRender(scopeId, scene)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent added = render;
        entity.AddComponent(added);
        render.SetViewPort(Game::ViewPorts::kPopupScrollViewPort);
    }
    return entity;
}

void RegisterEntities(EntitiesFactory& factory)
{
    factory.RegisterEntity(Game::Entities::TopListUser, &TopListUserEntity::Create, false, 0);
}
} // namespace TopListUserEntity

TopListUserComponentRender::TopListUserComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    // A failed load leaves the component without a renderable. The entity and its logic go on
    // working, just with nothing to draw.
    if (!mRenderable.IsAlive())
    {
        ZV_LOG_ERROR(kChannel, "the row's scene \"%s\" did not load", sceneFile);
        return;
    }
    mRenderable.SetVisible(true);
    AddRenderable(mRenderable);
}

TopListUserComponentLogic::TopListUserComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void TopListUserComponentLogic::DoInitialise()
{
    // Without a backend neither pointer is set here, which is why the methods below test them for
    // null before use.
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mLives = backend->GetLifeServiceProxy();
        mSocial = backend->GetSocialService();
    }
}

void TopListUserComponentLogic::DoRegisterMessageHandlers()
{
    using Self = TopListUserComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    RegisterOwnerHandler<Self, M::StartLevelPopup::SetupTopListUser>(this, &Self::OnSetup);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::LifeRequestFlowFinished>(this, &Self::OnFlowFinished);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::LifeRequestFlowStarted>(this, &Self::OnFlowStarted);
    RegisterOwnerHandler<Self, M::StartLevelPopup::ForceGiveLife>(this, &Self::OnForceGiveLife);
}

// Sets the row up from the popup's data and from the state the row had before. The proxy's record
// of a recent life wins over the previous state, and the user's own row never resumes a send.
// Example: previous state GIVE_LIFE_SENDING with a life already on record ends in GIVE_LIFE_SENT
// with the check mark, not in the spinner.
void TopListUserComponentLogic::OnSetup(unsigned long, const M::StartLevelPopup::SetupTopListUser& message)
{
    mUserId = message.userId;
    mPictureUrl = message.pictureUrl;
    mIsMe = message.isMe;
    const bool sent = mLives != nullptr && mLives->HasUserBeenSentALifeRecently(mUserId);
    if (!sent && !mIsMe && message.previousState == GIVE_LIFE_TAPPED)
    {
        // Tapped before the device turned: it still waits for the proxy.
        mState = GIVE_LIFE_TAPPED;
        Report(mState);
        ShowLifeSent();
        return;
    }
    // The send was started before this row existed, so the row only waits for its end. mBusy keeps
    // DoUpdate from sending a second life, mForced keeps OnFlowFinished from publishing, and
    // mRestoredSending turns on the time limit in DoUpdate in case the end is never heard.
    if (!sent && !mIsMe && message.previousState == GIVE_LIFE_SENDING)
    {
        mState = GIVE_LIFE_SENDING;
        mBusy = true;
        mForced = true;
        mRestoredSending = true;
        mUnheard = 0.0f;
        ShowLifeSent();
        return;
    }
    mState = sent ? GIVE_LIFE_SENT : GIVE_LIFE_CAN_SEND;
    Report(mState);
    // The user's own row gets no check mark, even when the proxy has a recent life on record for
    // that id.
    if (sent && !mIsMe)
    {
        ShowLifeReceived(false);
    }
}

void TopListUserComponentLogic::OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage&)
{
    if (mLives == nullptr || mSocial == nullptr)
    {
        // Nothing could send the life: the row stays as it is.
        return;
    }
    // Checked before the row's state, so a tap without a connection opens the popup even on a row
    // that could not send anyway.
    if (!Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        EmitMessage(GetId(), M::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE,
                                                         Engine::Common::GenericParameters(), false});
        return;
    }
    if (mState != GIVE_LIFE_CAN_SEND || mIsMe)
    {
        return;
    }
    // Nothing is sent here, because another row's flow may still be running. The tapped state is
    // the row's place in the queue, and DoUpdate picks it up when the proxy is free. A second tap
    // meanwhile fails the state check above.
    Report(GIVE_LIFE_TAPPED);
    mState = GIVE_LIFE_TAPPED;
    ShowLifeSent();
}

// Does two jobs on each tick: it gives up on a restored send that nobody finishes, and it starts
// the send of a tapped row. Since each row checks IsFlowInProgress for itself, several tapped rows
// go out one after another, in no promised order.
void TopListUserComponentLogic::DoUpdate(float delta)
{
    // Time counts only while the proxy is idle. A running flow pauses the count without clearing
    // it, as it may be the very one this row waits for.
    if (mRestoredSending && mBusy && mLives != nullptr && !mLives->IsFlowInProgress())
    {
        mUnheard += delta;
        if (mUnheard >= kUnheardSeconds)
        {
            mRestoredSending = false;
            mBusy = false;
            mForced = false;
            // The proxy's record decides the outcome: a life on record shows the check mark,
            // otherwise the button returns and the user can try again.
            mState = mLives->HasUserBeenSentALifeRecently(mUserId) ? GIVE_LIFE_SENT : GIVE_LIFE_CAN_SEND;
            ShowLifeReceived(mState != GIVE_LIFE_SENT);
            Report(mState);
        }
        return;
    }
    if (mBusy || mState != GIVE_LIFE_TAPPED || mLives == nullptr || mSocial == nullptr || mLives->IsFlowInProgress())
    {
        return;
    }
    // Flags and state are set before SendGiveLife, so that a finish arriving during the call
    // already finds the row busy and sending. mForced is cleared because this life is the row's
    // own and may be published.
    mBusy = true;
    mForced = false;
    mState = GIVE_LIFE_SENDING;
    Report(mState);
    const CString title = GameUtils::GetLocalizedText("send_life_title");
    const CString text = GameUtils::GetLocalizedText("send_life_message");
    if (const BrantisBackend::Model::SocialUser* user = mSocial->GetFriendById(mUserId))
    {
        // The friend's backend id goes to the proxy, not mUserId, which serves only to look the
        // friend up.
        mLives->SendGiveLife(user->mAppUserId, title.GetText(), text.GetText(), mPictureUrl.GetText(),
                             mOwner.GetId());
        return;
    }
    // Nobody to send it to: the button comes back, and nothing is published for a stranger.
    ZV_LOG_WARNING(kChannel, "friend %lld is not known: no life sent", mUserId);
    mState = GIVE_LIFE_CAN_SEND;
    ShowLifeReceived(true);
    Report(mState);
    mBusy = false;
}

void TopListUserComponentLogic::OnFlowFinished(unsigned long,
                                               const Orvask::Backend::Messages::LifeRequestFlowFinished& message)
{
    // A row that is not waiting for a send ignores the message. Otherwise an unrelated flow could
    // change its button.
    if (!mBusy)
    {
        return;
    }
    // A busy row in another state keeps that state, and only the flags below are cleared.
    if (mState == GIVE_LIFE_SENDING)
    {
        mState = message.failed ? GIVE_LIFE_CAN_SEND : GIVE_LIFE_SENT;
        ShowLifeReceived(message.failed);
        Report(mState);
        // The popup publishes for its own send to all; a row only for the life its flow sent.
        if (!message.failed && !mForced)
        {
            EmitMessage(GetId(), M::Backend::OGPublishLifeGiven{mUserId});
        }
    }
    mBusy = false;
    mForced = false;
    mRestoredSending = false;
}

// Makes the row look and behave as sending while the popup does the sending. The row calls no
// proxy here and reports no state; OnFlowFinished later settles it. A tapped row is skipped and
// still sends by itself.
void TopListUserComponentLogic::OnForceGiveLife(unsigned long, const M::StartLevelPopup::ForceGiveLife&)
{
    if (mState != GIVE_LIFE_CAN_SEND)
    {
        return;
    }
    mBusy = true;
    mForced = true;
    mState = GIVE_LIFE_SENDING;
    ShowLifeSent();
}

// Swaps the button for the turning spinner. It is shown from the tap on, so it covers the wait for
// the proxy as well as the send.
void TopListUserComponentLogic::ShowLifeSent()
{
    GameUtils::SetObjectVisible1(mOwner, "send_lives_btn", false);
    GameUtils::SetObjectVisible1(mOwner, "spinner", true);
    GameUtils::PlayAnimationForChildren1(mOwner, "Rotate", "spinner");
}

// Ends the spinner and shows either the button or the check mark, never both. True means the life
// can still be given, as after a failed send; false means it has been given.
void TopListUserComponentLogic::ShowLifeReceived(bool showButton)
{
    GameUtils::SetObjectVisible1(mOwner, "send_lives_btn", showButton);
    GameUtils::SetObjectVisible1(mOwner, "checked", !showButton);
    GameUtils::SetObjectVisible1(mOwner, "spinner", false);
}

// The state is passed in rather than read from mState, since the tap handler reports the new state
// before storing it.
void TopListUserComponentLogic::Report(int state)
{
    EmitMessage(GetId(), M::StartLevelPopup::UserLifeButtonState{mUserId, state});
}
