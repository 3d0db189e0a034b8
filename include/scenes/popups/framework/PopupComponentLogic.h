#pragma once

#include "Common/String.h"
#include "core/CVector2i.h"
#include "Framework/IEntity.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"

#include <vector>

namespace Popups
{
// What a popup plays when it comes and goes, and which director messages it answers.
struct SPopupLook
{
    const char* root = "LandscapeScene"; // the object the appear and disappear clips play on
    // The root of the other layout variant, when the popup keeps a landscape and a portrait one in
    // its scene (the start-level family): its clips play on both roots.
    const char* otherRoot = nullptr;
    const char* appear = "OnAppear";     // null: the popup plays its own appear clips
    const char* disappear = "OnDisappear";
    bool curtain = true; // "black_curtain" fades in with the popup and out with it
    bool fast = false;   // covered and uncovered: "OnFastDisappear" and "OnFastAppear"
    // The disappear clip and the fast pair play on every object of the popup, not on its roots and
    // the curtain alone.
    bool allObjects = false;
    // The states whose appearance closes this popup at once (no action is taken then).
    std::vector<ESceneState> closesOn;
};

// The one lifecycle of the game's popups. The logic hides its entity until the scene director's
// WillAppear for its own state, then shows it with its appear clips; a close button or the back key
// starts the disappear clips, and only when "OnDisappear" (the look's disappear clip) has ended
// does the popup act and ask the director to close it: once per closing, whatever else arrives.
// A disappear clip that never reports is ended after kDisappearTimeoutSeconds, with a log line.
// WillDisappear for its state (the director closed it, by whoever's request) ends the popup: no
// action follows. Every director message is filtered on the popup's own state.
class PopupComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kDisappearTimeoutSeconds = 2.0f;
    static constexpr const char* kCurtain = "black_curtain";

    PopupComponentLogic(unsigned long scopeId, ESceneState state, SPopupLook look);

    ESceneState GetState() const { return mState; }
    bool IsShown() const { return mShown; }
    bool IsClosing() const { return mClosing; }
    // The close was asked for, or the director closed the popup.
    bool IsClosed() const { return mClosed; }
    const std::vector<Engine::Framework::IEntity>& GetButtons() const { return mButtons; }
    // The layout variant the game's size asks for: landscape when its height is below its width.
    static bool IsLandscapeGame();
    static bool IsLandscape(const Math::CVector2i& gameSize) { return gameSize.y < gameSize.x; }

protected:
    // The popup's own parts of the lifecycle.
    virtual bool IsOwnState(ESceneState state) const { return state == mState; }
    virtual void OnInitialise() {}
    // The popup's service messages, registered after the director's.
    virtual void RegisterServiceHandlers() {}
    // On WillAppear for its state, once the entity is shown and before the look's clips start.
    virtual void OnAppear() {}
    virtual void OnButtonReleased(unsigned long buttonId) { (void)buttonId; }
    virtual void OnBackButton() {}
    // The disappear clip ended (or timed out): the popup acts and asks to be closed.
    virtual void OnDisappeared() {}
    virtual void OnUpdate(float delta) { (void)delta; }
    // After the standard handling of every WillAppear and WillDisappear, whatever its state, and of
    // every end of a clip on the popup's entity.
    virtual void OnAnyWillAppear(ESceneState state) { (void)state; }
    virtual void OnAnyWillDisappear(ESceneState state) { (void)state; }
    // Every clip end the popup's entity hears, after the frame's own use of it.
    virtual void OnClipEnded(const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
    {
        (void)message;
    }
    // After Uncover(): the popup over this one closed (WillFastAppear for its state).
    virtual void OnUncovered() {}

    // Plays the disappear clips once; nothing while closing already or once closed. On the roots
    // only: the disappear clip plays on the look's roots, not on every object.
    void StartClosing(bool onRootsOnly = false);
    // The close requests; after either the popup acts no more.
    void CloseOwnPopup();
    void CloseNewestPopups(unsigned int count, unsigned int times = 1);

    // A button of the popup on a render object of its scene, in the popup's viewport or a named one;
    // the handle is also kept in GetButtons().
    Engine::Framework::IEntity MakeButton(const char* object, float margin);
    // The same on a child of a named object (one of the layout variants' roots), with the touch
    // options spelled out.
    Engine::Framework::IEntity MakeButtonUnder(const char* root, const char* object, float margin, bool propagate,
                                               bool lock);
    Engine::Framework::IEntity MakeButtonOn(const char* object, const Engine::Common::StringId& viewport,
                                            float margin);
    static bool Is(const Engine::Framework::IEntity& button, unsigned long id)
    {
        return button.IsAlive() && button.GetId() == id;
    }

    // Covered by a popup opened over it (WillFastDisappear): "OnFastDisappear" plays on the root and
    // the curtain, and once the root's clip has ended the popup is no longer drawn. The clip's fade
    // is keyed on the root, which draws nothing itself, so it does not reach the parts below it; an
    // uncovered popup that stayed drawn would show its buttons through the one over it.
    void Cover();
    // Uncovered again (WillFastAppear): drawn again, "OnFastAppear" plays on the root and the curtain.
    void Uncover();
    bool IsCovered() const { return mCovered; }

    // Render requests to the popup's own entity.
    void Play(const char* animation, const char* object);
    // On the look's root, and on the other root when there is one.
    void PlayOnRoots(const char* animation);
    // On every render object of the popup.
    void PlayOnAll(const char* animation);
    void Localize(const char* object, const char* key);
    void ShowObject(const char* object, bool visible);

    template <typename M> void EmitApp(const M& message);
    template <typename M, typename C> void RegisterApp(C* receiver, void (C::*handler)(unsigned long, const M&));

    void DoInitialise() final;
    void DoRegisterMessageHandlers() final;
    void DoUpdate(float delta) final;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnWillFastAppear(unsigned long, const Game::Messages::SceneDirector::WillFastAppear& message);
    void OnWillFastDisappear(unsigned long, const Game::Messages::SceneDirector::WillFastDisappear& message);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnButtonPressedMessage(unsigned long, const Orvask::Messages::ButtonPressedMessage&) {}
    void OnButtonReleasedMessage(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message);
    void OnBackButtonReleased(unsigned long, const Engine::Framework::Messages::BackButtonReleased&);
    void Disappeared();

    ESceneState mState;
    SPopupLook mLook;
    std::vector<Engine::Framework::IEntity> mButtons;
    bool mShown = false;
    bool mClosing = false;
    bool mDisappeared = false;
    bool mClosed = false;
    bool mCovered = false;
    float mClosingTime = 0.0f;
};
} // namespace Popups

#include "Framework/Application.h"

namespace Popups
{
template <typename M> void PopupComponentLogic::EmitApp(const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

template <typename M, typename C>
void PopupComponentLogic::RegisterApp(C* receiver, void (C::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().template RegisterHandler<C, M>(manager, receiver, handler);
}
} // namespace Popups
