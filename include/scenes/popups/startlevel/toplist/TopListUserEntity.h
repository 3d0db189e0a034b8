#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

class EntitiesFactory;

namespace Orvask::Backend
{
class ILifeServiceProxy;
class ISocialService;
} // namespace Orvask::Backend

// One row of the friends' top list in the start-level, win and lose popups: an entity of the kind
// TopListUser, made by the popup's logic as a child of the popup entity. Its render is the row's
// scene (the first creation parameter) on the list's scroll viewport; its logic owns the row's
// send-life button: a tap sends that friend a life through the life-service proxy once no other
// flow runs, a spinner shows while the flow is open and a check mark once a life was sent.
namespace TopListUserEntity
{
Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                  const Engine::Common::GenericParameters& parameters);
// Registers Create for the kind TopListUser.
void RegisterEntities(EntitiesFactory& factory);
} // namespace TopListUserEntity

// The row's look: one renderable of the scene file, without layout, shown from the start.
class TopListUserComponentRender : public Engine::Framework::ComponentRender
{
public:
    TopListUserComponentRender(unsigned long scopeId, const char* sceneFile);
    const Engine::Framework::IRenderable& GetRenderable() const { return mRenderable; }

private:
    Engine::Framework::IRenderable mRenderable;
};

// The row's give-life states.
enum FriendGiveLifeState : int
{
    GIVE_LIFE_CAN_SEND = 0,
    GIVE_LIFE_TAPPED = 1, // tapped: waits until the proxy has no flow running
    GIVE_LIFE_SENDING = 2,
    GIVE_LIFE_SENT = 3,
    GIVE_LIFE_UNSET = 0xFFFFFF,
};

class TopListUserComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kUnheardSeconds = 1.0f;
    explicit TopListUserComponentLogic(unsigned long scopeId);

    int GetState() const { return mState; }
    long long GetUserId() const { return mUserId; }
    bool IsBusy() const { return mBusy; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetup(unsigned long, const Game::Messages::StartLevelPopup::SetupTopListUser& message);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage&);
    void OnFlowStarted(unsigned long, const Orvask::Backend::Messages::LifeRequestFlowStarted&) {}
    void OnFlowFinished(unsigned long, const Orvask::Backend::Messages::LifeRequestFlowFinished& message);
    void OnForceGiveLife(unsigned long, const Game::Messages::StartLevelPopup::ForceGiveLife&);

    // The button gives way to the spinner.
    void ShowLifeSent();
    // The button back (showButton) or the check mark, and no spinner.
    void ShowLifeReceived(bool showButton);
    void Report(int state);

    int mState = GIVE_LIFE_UNSET;
    long long mUserId = 0; // the friend's core user id, whole
    Engine::Common::String mPictureUrl;
    bool mIsMe = false;
    bool mBusy = false;
    // The running flow is the popup's send to all, which publishes for the friends it included.
    bool mForced = false;
    // Made again while a flow for its friend ran: the proxy's answer may have gone to the row before
    // it, so once the proxy is free for kUnheardSeconds the row takes the proxy's word.
    bool mRestoredSending = false;
    float mUnheard = 0.0f;
    Orvask::Backend::ILifeServiceProxy* mLives = nullptr;
    Orvask::Backend::ISocialService* mSocial = nullptr;
};
