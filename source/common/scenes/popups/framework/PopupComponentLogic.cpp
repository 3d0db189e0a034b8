/*
 * Drives a popup from the scene director's messages: it stays hidden until WillAppear, plays its
 * clips and asks to be closed. Closing has two steps. StartClosing plays the disappear clip, and
 * Disappeared runs when that clip ends or takes too long, which gives a derived class the moment
 * to call CloseOwnPopup. The flags mClosing, mDisappeared and mClosed keep each step from running
 * twice. Being covered by another popup is a separate state, mCovered, with its own fast clips.
 */
#include "scenes/popups/framework/PopupComponentLogic.h"

#include "core/Log.h"
#include "scenes/director/SceneRegistry.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <utility>

namespace Popups
{
namespace
{
constexpr const char* kChannel = "Popup";
namespace Director = Game::Messages::SceneDirector;
} // namespace

PopupComponentLogic::PopupComponentLogic(unsigned long scopeId, ESceneState state, SPopupLook look)
    : ComponentLogic(scopeId, false), mState(state), mLook(std::move(look))
{
}

void PopupComponentLogic::DoInitialise()
{
    // The hook runs before the owner is hidden, so buttons and texts can be prepared here without
    // the popup showing.
    OnInitialise();
    // Nothing of the popup shows before the director says it may.
    mOwner.SetVisible(false);
}

void PopupComponentLogic::DoRegisterMessageHandlers()
{
    using Self = PopupComponentLogic;
    RegisterApp<Director::WillAppear>(this, &Self::OnWillAppear);
    RegisterApp<Director::WillDisappear>(this, &Self::OnWillDisappear);
    // A look without the fast flag never hears these two messages, so such a popup is neither
    // covered nor uncovered.
    if (mLook.fast)
    {
        RegisterApp<Director::WillFastAppear>(this, &Self::OnWillFastAppear);
        RegisterApp<Director::WillFastDisappear>(this, &Self::OnWillFastDisappear);
    }
    RegisterServiceHandlers();
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationFinished);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonPressedMessage>(this, &Self::OnButtonPressedMessage);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleasedMessage);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::BackButtonReleased>(this, &Self::OnBackButtonReleased);
}

void PopupComponentLogic::DoUpdate(float delta)
{
    // Time counts only while the end of the disappear clip is awaited. If its finish message never
    // came, the popup would otherwise stay in the closing state, since StartClosing ignores
    // further calls.
    if (mClosing && !mDisappeared && !mClosed)
    {
        mClosingTime += delta;
        if (mClosingTime >= kDisappearTimeoutSeconds)
        {
            ZV_LOG_WARNING(kChannel, "%s: \"%s\" did not end within %.1f s; closing as if it had",
                           SceneRegistry::GetStateName(mState), mLook.disappear != nullptr ? mLook.disappear : "",
                           static_cast<double>(kDisappearTimeoutSeconds));
            Disappeared();
        }
    }
    // The hook also runs while closing and after it, so derived updates must cope with both.
    OnUpdate(delta);
}

void PopupComponentLogic::OnWillAppear(unsigned long, const Director::WillAppear& message)
{
    if (IsOwnState(message.state))
    {
        mShown = true;
        // The owner becomes visible before the hook and the clips, as DoInitialise hid it.
        mOwner.SetVisible(true);
        OnAppear();
        if (mLook.curtain)
        {
            Play("OnFadeIn", kCurtain);
        }
        if (mLook.appear != nullptr)
        {
            PlayOnRoots(mLook.appear);
        }
    }
    // Other scenes appearing can push this popup out. The mClosed test avoids logging and closing
    // again when a second state from the list appears.
    if (!mClosed && std::find(mLook.closesOn.begin(), mLook.closesOn.end(), message.state) != mLook.closesOn.end())
    {
        ZV_LOG_INFO(kChannel, "%s closes as %s appears", SceneRegistry::GetStateName(mState),
                    SceneRegistry::GetStateName(message.state));
        CloseOwnPopup();
    }
    // Derived classes hear about every state here, their own included, even after the popup has
    // closed.
    OnAnyWillAppear(message.state);
}

void PopupComponentLogic::OnWillDisappear(unsigned long, const Director::WillDisappear& message)
{
    if (IsOwnState(message.state))
    {
        mShown = false;
        // Marking it closed here covers a popup taken away by the director: later button messages
        // are dropped and CloseOwnPopup sends no second request.
        mClosed = true;
        mOwner.SetVisible(false);
    }
    OnAnyWillDisappear(message.state);
}

void PopupComponentLogic::OnWillFastAppear(unsigned long, const Director::WillFastAppear& message)
{
    if (IsOwnState(message.state))
    {
        Uncover();
        OnUncovered();
    }
}

void PopupComponentLogic::OnWillFastDisappear(unsigned long, const Director::WillFastDisappear& message)
{
    if (IsOwnState(message.state))
    {
        Cover();
    }
}

void PopupComponentLogic::Cover()
{
    // The owner stays visible while the fast clip plays. OnAnimationFinished hides it at the end,
    // provided the popup is still covered by then.
    mCovered = true;
    if (mLook.allObjects)
    {
        PlayOnAll("OnFastDisappear");
        return;
    }
    PlayOnRoots("OnFastDisappear");
    Play("OnFastDisappear", kCurtain);
}

void PopupComponentLogic::Uncover()
{
    // Cleared first, so that a late end of OnFastDisappear no longer hides a popup that has come
    // back.
    mCovered = false;
    // A closed popup must not be made visible again, although its clips are still requested below.
    if (!mClosed)
    {
        mOwner.SetVisible(true);
    }
    if (mLook.allObjects)
    {
        PlayOnAll("OnFastAppear");
        return;
    }
    PlayOnRoots("OnFastAppear");
    Play("OnFastAppear", kCurtain);
}

void PopupComponentLogic::OnAnimationFinished(unsigned long,
                                              const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (mCovered && message.animation == Engine::Common::StringId("OnFastDisappear"))
    {
        mOwner.SetVisible(false);
    }
    // If several objects report the end of the same clip, the first report counts, because
    // Disappeared sets mDisappeared and the test then fails.
    if (mClosing && !mDisappeared && !mClosed && mLook.disappear != nullptr &&
        message.animation == Engine::Common::StringId(mLook.disappear))
    {
        Disappeared();
    }
    OnClipEnded(message);
}

void PopupComponentLogic::OnButtonReleasedMessage(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message)
{
    if (!mClosed)
    {
        OnButtonReleased(message.buttonId);
    }
}

void PopupComponentLogic::OnBackButtonReleased(unsigned long, const Engine::Framework::Messages::BackButtonReleased&)
{
    if (!mClosed)
    {
        OnBackButton();
    }
}

void PopupComponentLogic::Disappeared()
{
    // Set before the hook, so a finish message or update reached from inside the hook cannot run
    // it a second time.
    mDisappeared = true;
    OnDisappeared();
}

// Starts the disappear clip on all objects if the look asks for it, unless onRootsOnly narrows it
// to the roots. A call while closing or closed does nothing, so repeated button presses do not
// restart the clip.
void PopupComponentLogic::StartClosing(bool onRootsOnly)
{
    if (mClosing || mClosed)
    {
        return;
    }
    mClosing = true;
    mDisappeared = false;
    // The timeout is measured from this call.
    mClosingTime = 0.0f;
    if (mLook.disappear != nullptr && mLook.allObjects && !onRootsOnly)
    {
        PlayOnAll(mLook.disappear);
    }
    else if (mLook.disappear != nullptr)
    {
        PlayOnRoots(mLook.disappear);
    }
    if (mLook.curtain)
    {
        Play("OnFadeOut", kCurtain);
    }
    // Without a clip there is no finish message to wait for, so the hook runs inside this call and
    // the popup may already be closed when it returns.
    if (mLook.disappear == nullptr)
    {
        Disappeared();
    }
}

void PopupComponentLogic::CloseOwnPopup()
{
    if (mClosed)
    {
        return;
    }
    // Set before the request, so a message handled during the closing already finds the popup
    // closed.
    mClosed = true;
    GameUtils::CloseSpecificPopup(mOwner, mState);
}

// Repeats the same request: count 1 and times 2 call ClosePopup with 1 twice. With times 0 nothing
// is requested, yet the popup still counts as closed.
void PopupComponentLogic::CloseNewestPopups(unsigned int count, unsigned int times)
{
    if (mClosed)
    {
        return;
    }
    mClosed = true;
    for (unsigned int i = 0; i < times; ++i)
    {
        GameUtils::ClosePopup(mOwner, count);
    }
}

Engine::Framework::IEntity PopupComponentLogic::MakeButton(const char* object, float margin)
{
    // A dead owner has no scope to ask for, so the component's own scope is used instead.
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IEntity button = GameUtils::CreateButtonInSameViewPort(
        mOwner, scope, Engine::Common::StringId(object), margin, false, true);
    if (!button.IsAlive())
    {
        ZV_LOG_ERROR(kChannel, "%s: no button on \"%s\"", SceneRegistry::GetStateName(mState), object);
    }
    // The button is kept and returned even when creation failed, so callers may hold an entity
    // that is not alive.
    mButtons.push_back(button);
    return button;
}

// Works as MakeButton does, except that the caller names the viewport instead of taking the one
// the object is in.
Engine::Framework::IEntity PopupComponentLogic::MakeButtonOn(const char* object,
                                                             const Engine::Common::StringId& viewport, float margin)
{
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IEntity button =
        GameUtils::CreateButton(mOwner, scope, Engine::Common::StringId(object), viewport, margin, false, true);
    if (!button.IsAlive())
    {
        ZV_LOG_ERROR(kChannel, "%s: no button on \"%s\"", SceneRegistry::GetStateName(mState), object);
    }
    mButtons.push_back(button);
    return button;
}

void PopupComponentLogic::Play(const char* animation, const char* object)
{
    GameUtils::PlayAnimationForChildren1(mOwner, animation, object);
}

void PopupComponentLogic::PlayOnRoots(const char* animation)
{
    // The main root gets the clip first, then the second root if the look has one.
    Play(animation, mLook.root);
    if (mLook.otherRoot != nullptr)
    {
        Play(animation, mLook.otherRoot);
    }
}

void PopupComponentLogic::PlayOnAll(const char* animation)
{
    GameUtils::PlayAnimationForChildren(mOwner, animation);
}

bool PopupComponentLogic::IsLandscapeGame()
{
    const Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance;
    // Without a running application the answer is false, the same as for a game that is not
    // landscape.
    return app != nullptr && IsLandscape(app->GetGameSize());
}

// Looks for the object below a named root, which tells apart buttons of the same name, such as
// "buy_button" in "box1" and in "box2". The caller chooses propagate and lock, which MakeButton
// fixes at false and true.
Engine::Framework::IEntity PopupComponentLogic::MakeButtonUnder(const char* root, const char* object, float margin,
                                                                bool propagate, bool lock)
{
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IEntity button = GameUtils::CreateButtonInSameViewPort(
        mOwner, scope, Engine::Common::StringId(root), Engine::Common::StringId(object), margin, propagate, lock);
    if (!button.IsAlive())
    {
        ZV_LOG_ERROR(kChannel, "%s: no button on \"%s/%s\"", SceneRegistry::GetStateName(mState), root, object);
    }
    mButtons.push_back(button);
    return button;
}

void PopupComponentLogic::Localize(const char* object, const char* key)
{
    GameUtils::LocalizeText(mOwner, object, key);
}

void PopupComponentLogic::ShowObject(const char* object, bool visible)
{
    GameUtils::SetObjectVisible1(mOwner, object, visible);
}
} // namespace Popups
