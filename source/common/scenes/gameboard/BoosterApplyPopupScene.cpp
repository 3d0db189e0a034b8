/*
 * Asks the player whether to apply a booster, in a portrait or a landscape layout, and announces
 * the answer to the rest of the game. A ShowBoosterConfirmationPopup message leads to Appear,
 * which shows the owner, sets the icon and hooks up the input handlers. A button or the back key
 * leads to TakeChoice, which emits the result at once and starts the closing animation; Close
 * hides the popup when that animation ends. mState guards this path, so a second press during the
 * closing is ignored. The per-layout arrays hold portrait at index 0 and landscape at index 1.
 */
#include "scenes/gameboard/BoosterApplyPopupScene.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/ViewPorts.h"
#include "scenes/SceneStates.h"
#include "scenes/director/ITutorialGate.h"
#include "scenes/director/SceneRegistry.h"
#include "utils/GameUtils.h"

#include <new>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::IEntity;
namespace GB = Game::Messages::GameBoard;

// The singleton holds a pointer that may be null, and with no gate set, input counts as unblocked.
bool TutorialBlocksInput()
{
    const Game::ITutorialGate* gate = Engine::Common::Singleton<Game::ITutorialGate*>::Get();
    return gate != nullptr && gate->IsInputBlockedByTutorial();
}

// Width must exceed height, so a square screen of 1000 by 1000 counts as portrait, and so does a
// run without an application.
bool ScreenIsLandscape()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return false;
    }
    const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetScreenSize();
    return size.x > size.y;
}

Engine::Framework::IMessageManager AppQueue()
{
    return Engine::Framework::Application::ms_pInstance != nullptr
               ? Engine::Framework::Application::ms_pInstance->GetMessageManager()
               : Engine::Framework::IMessageManager();
}
} // namespace

Engine::Framework::IScene BoosterApplyPopupScene::Create(unsigned long scopeId, unsigned long sceneId,
                                                         unsigned int behaviour, const Engine::Common::GenericParameters&)
{
    // The nothrow form yields null when memory runs out, and the caller then receives an empty
    // scene handle instead of an exception.
    auto* scene = new (std::nothrow) BoosterApplyPopupScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

bool BoosterApplyPopupScene::Register()
{
    return SceneRegistry::SetCreationFunction("BoosterApplyPopup", &BoosterApplyPopupScene::Create);
}

BoosterApplyPopupScene::BoosterApplyPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

// The render component is added before the logic one, because DoInitialise of the logic reaches
// the layout roots through the owner's render component. A layout that fails to load is logged,
// and the logic is added all the same.
void BoosterApplyPopupScene::LoadContents()
{
    IEntity self(this);
    mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), kScene, kLayout);
    if (mRender.IsAlive())
    {
        mRender.SetViewPort(Game::ViewPorts::kHUDViewPort);
        Engine::Framework::IComponent render = mRender;
        self.AddComponent(render);
    }
    else
    {
        ZV_LOG_ERROR("BoosterApplyPopup", "%s could not be loaded", kScene);
    }
    mLogic = Engine::Framework::IComponentLogic::Create<BoosterApplyPopupComponentLogic>(GetScopeId());
    if (mLogic.IsAlive())
    {
        Engine::Framework::IComponent logic = mLogic;
        self.AddComponent(logic);
    }
}

BoosterApplyPopupComponentLogic::BoosterApplyPopupComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

template <typename M> void BoosterApplyPopupComponentLogic::EmitApp(unsigned long sender, const M& message)
{
    AppQueue().EmitMessage(sender, message);
}

// Collects the roots, buttons and accept objects for both orientations up front, so a rotation
// later needs no more than a visibility swap.
void BoosterApplyPopupComponentLogic::DoInitialise()
{
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IRenderable renderable;
    Engine::Framework::IComponentRender render(
        static_cast<Engine::Framework::ComponentRender*>(mOwner.GetComponentRender().GetImplementation()));
    if (render.IsAlive() && !render.GetRenderables().empty())
    {
        renderable = render.GetRenderables()[0];
    }
    for (int i = 0; i < 2; ++i)
    {
        GameUtils::GetRenderObject(renderable, kRoots[i], mRoots[i]);
        if (!mRoots[i])
        {
            ZV_LOG_ERROR("BoosterApplyPopup", "the popup has no object \"%s\"", kRoots[i]);
            // A missing root leaves its button handles and accept object empty, which is why the
            // other methods test IsAlive or the pointer before using them.
            continue;
        }
        mYes[i] = GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kRoots[i]), StringId("btn_yes"), 20.0f,
                                                        false, false);
        mNo[i] = GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kRoots[i]), StringId("btn_no"), 20.0f,
                                                       false, false);
        if (auto child = mRoots[i]->GetChildObject(StringId("btn_yes")).lock())
        {
            mAccept[i] = child;
        }
    }
    mLandscape = ScreenIsLandscape();
    if (mOwner.IsAlive())
    {
        // The popup starts hidden and stays so until Appear shows the owner.
        mOwner.SetVisible(false);
    }
    mState = STATE_IDLE;
    mInitialised = true;
}

// These handlers last as long as the component. The ones for buttons and the back key are left to
// RegisterShownHandlers, so that a hidden popup does not react to them.
void BoosterApplyPopupComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BoosterApplyPopupComponentLogic;
    Engine::Framework::IMessageManager app = AppQueue();
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                            &Self::OnScreenSizeChange);
    GetHandlers().RegisterHandler<Self, GB::ShowBoosterConfirmationPopup>(app, this, &Self::OnShowConfirmation);
    GetHandlers().RegisterHandler<Self, Game::Messages::Tutorial::CreateBoxMask>(app, this, &Self::OnCreateBoxMask);
    GetHandlers().RegisterHandler<Self, GB::NeedHudPosition>(app, this, &Self::OnNeedHudPosition);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationFinished);
}

// The flag makes repeated calls harmless: a second Appear before Close does not register the same
// handlers twice.
void BoosterApplyPopupComponentLogic::RegisterShownHandlers()
{
    if (mShownHandlers)
    {
        return;
    }
    using Self = BoosterApplyPopupComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    Engine::Framework::IMessageManager app = AppQueue();
    GetHandlers().RegisterHandler<Self, Game::Messages::Settings::GoBackButton>(app, this, &Self::OnGoBack);
    mShownHandlers = true;
}

// Each call here must mirror its partner in RegisterShownHandlers, with the same message manager
// and method. Close can run twice in a row, and the second run stops at the flag.
void BoosterApplyPopupComponentLogic::UnregisterShownHandlers()
{
    if (!mShownHandlers)
    {
        return;
    }
    using Self = BoosterApplyPopupComponentLogic;
    GetHandlers().UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(mOwner.GetMessageManager(), this,
                                                                                   &Self::OnButtonReleased);
    GetHandlers().UnregisterHandler<Self, Game::Messages::Settings::GoBackButton>(AppQueue(), this, &Self::OnGoBack);
    mShownHandlers = false;
}

// Gives the accept button's position in world space for the current orientation, or the origin if
// the button or the owner is gone. In landscape the point moves by 4 units, so a y of 100 becomes
// 96.
Math::CVector3f BoosterApplyPopupComponentLogic::AcceptPosition() const
{
    const Object& accept = mAccept[mLandscape ? 1 : 0];
    if (!accept || !mOwner.IsAlive())
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    Math::CVector3f position = mOwner.LocalToWorld(accept->GetPosition());
    if (mLandscape)
    {
        position.y -= 4.0f;
    }
    return position;
}

void BoosterApplyPopupComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&) {}

void BoosterApplyPopupComponentLogic::OnWillDisappear(unsigned long,
                                                      const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_BOOSTER_APPLY)
    {
        Close();
    }
}

void BoosterApplyPopupComponentLogic::OnScreenSizeChange(unsigned long,
                                                         const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    // The orientation is stored even when nothing is on screen, so that the next Appear picks the
    // matching root.
    mLandscape = message.screenSize.x > message.screenSize.y;
    if (!mInitialised)
    {
        return;
    }
    const bool shown = (mRoots[0] && mRoots[0]->IsVisible()) || (mRoots[1] && mRoots[1]->IsVisible());
    if (shown)
    {
        ShowCurrentOrientation();
    }
}

// Hides the other root and shows the current one, so the two layouts are not visible together
// after a rotation.
void BoosterApplyPopupComponentLogic::ShowCurrentOrientation()
{
    const int current = mLandscape ? 1 : 0;
    if (mRoots[1 - current])
    {
        mRoots[1 - current]->SetVisible(false);
    }
    if (mRoots[current])
    {
        mRoots[current]->SetVisible(true);
    }
}

void BoosterApplyPopupComponentLogic::OnShowConfirmation(unsigned long, const GB::ShowBoosterConfirmationPopup& message)
{
    Appear(message.booster, message.fromOrb);
    EmitApp(0, Game::Messages::LockSettingsExit{true});
}

void BoosterApplyPopupComponentLogic::Appear(int booster, bool fromOrb)
{
    if (booster == 0xFFFFFF)
    {
        return;
    }
    mBooster = booster;
    mFromOrb = fromOrb;
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(true);
    }
    const char* icon = Game::BoosterConstants::GetBoosterData(booster).orbIcon;
    // Both roots get the icon, not just the visible one, so that it is already in place if the
    // screen turns. A booster without an icon passes an empty name.
    for (int i : {1, 0})
    {
        GameUtils::SetSprite1(mOwner, kRoots[i], "booster_slot", icon != nullptr ? icon : "", Math::CVector2f(1.0f, 1.0f),
                              static_cast<Engine::Framework::IRenderObject::SpriteAnchor>(4));
    }
    RegisterShownHandlers();
    ShowCurrentOrientation();
    // The animations run on both roots too, which keeps the hidden layout in step with the visible
    // one.
    GameUtils::PlayAnimationForChildren1(mOwner, "OnAppear", kRoots[0]);
    GameUtils::PlayAnimationForChildren1(mOwner, "OnAppear", kRoots[1]);
    GameUtils::PlayAnimationForChildren1(mOwner, "Create", kRoots[0]);
    GameUtils::PlayAnimationForChildren1(mOwner, "Create", kRoots[1]);
    mState = STATE_APPEARING;
}

// While the opening animation runs, the accept position is sent out on each update, so listeners
// can follow it as it changes. It stops once OnAnimationFinished sets the idle state.
void BoosterApplyPopupComponentLogic::DoUpdate(float)
{
    if (mState == STATE_APPEARING)
    {
        EmitApp(GetId(), GB::BonusPositionMessage{static_cast<int>(GetId()), kAcceptAnchor, AcceptPosition()});
    }
}

// Both roots play the same animation, so a finish message may come twice. The first one moves the
// state to idle, and the second then matches neither branch. The name is checked along with the
// state because "Create" also plays during the opening.
void BoosterApplyPopupComponentLogic::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (mState == STATE_DISAPPEARING && message.animation == StringId("OnDisappear"))
    {
        mState = STATE_IDLE;
        Close();
    }
    else if (mState == STATE_APPEARING && message.animation == StringId("OnAppear"))
    {
        mState = STATE_IDLE;
    }
}

void BoosterApplyPopupComponentLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message)
{
    if (mState == STATE_DISAPPEARING)
    {
        return;
    }
    bool ours = false;
    // The sender decides whether the message comes from one of the four buttons here, and buttonId
    // then tells yes from no.
    for (const IEntity* button : {&mYes[0], &mYes[1], &mNo[0], &mNo[1]})
    {
        ours = ours || (button->IsAlive() && button->GetId() == sender);
    }
    if (!ours)
    {
        return;
    }
    const bool yes = (mYes[0].IsAlive() && mYes[0].GetId() == message.buttonId) ||
                     (mYes[1].IsAlive() && mYes[1].GetId() == message.buttonId);
    TakeChoice(yes);
}

// The back key counts as a refusal. It is dropped while a tutorial blocks input or when an answer
// has already been given.
void BoosterApplyPopupComponentLogic::OnGoBack(unsigned long, const Game::Messages::Settings::GoBackButton&)
{
    if (mState == STATE_DISAPPEARING || TutorialBlocksInput())
    {
        return;
    }
    TakeChoice(false);
}

// Records the answer and emits it without waiting for the closing animation. The state change is
// what stops a further press from sending a second answer.
void BoosterApplyPopupComponentLogic::TakeChoice(bool accepted)
{
    mAccepted = accepted;
    GameUtils::PlayAnimationForChildren1(mOwner, "OnDisappear", kRoots[0]);
    GameUtils::PlayAnimationForChildren1(mOwner, "OnDisappear", kRoots[1]);
    mState = STATE_DISAPPEARING;
    Game::Messages::ChoiceOnBoosterApplyPopup choice;
    choice.booster = static_cast<Game::BoosterConstants::EBooster>(mBooster);
    choice.accepted = accepted;
    choice.countsAsConfirmation = mFromOrb;
    EmitApp(GetId(), choice);
    if (!accepted)
    {
        // A refusal also reports the booster as not active. An acceptance sends just the choice,
        // so activation is left to whoever receives it.
        EmitApp(GetId(), GB::BoosterActivated{mBooster, false, mFromOrb});
    }
    // Releases the lock that OnShowConfirmation put on leaving through the settings.
    EmitApp(0, Game::Messages::LockSettingsExit{false});
}

// Reached at the end of the closing animation, and also directly from OnWillDisappear when the
// scene goes away before an animation has finished.
void BoosterApplyPopupComponentLogic::Close()
{
    UnregisterShownHandlers();
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
}

// Answers a request for the accept position. The reply carries the asker's receiverId, whereas
// DoUpdate sends the popup's own id.
void BoosterApplyPopupComponentLogic::OnNeedHudPosition(unsigned long, const GB::NeedHudPosition& message)
{
    if (message.kind == kAcceptAnchor)
    {
        EmitApp(GetId(), GB::BonusPositionMessage{message.receiverId, kAcceptAnchor, AcceptPosition()});
    }
}

void BoosterApplyPopupComponentLogic::OnCreateBoxMask(unsigned long, const Game::Messages::Tutorial::CreateBoxMask& message)
{
    const Object& accept = mAccept[mLandscape ? 1 : 0];
    if (message.maskKind != kAcceptMask || !accept)
    {
        return;
    }
    const CAABB3D bounds = accept->GetWorldBoundsRecursive();
    const float w = bounds.max.x - bounds.min.x;
    const float h = bounds.max.y - bounds.min.y;
    Game::Messages::Tutorial::AddBoxMask mask;
    mask.target = mOwner;
    // The mask is narrower than the button's bounds, by factors that swap with the orientation.
    // For bounds of 200 by 100 it is 180 by 70 in portrait and 140 by 90 in landscape.
    mask.width = mLandscape ? w * 0.7f : w * 0.9f;
    mask.height = mLandscape ? h * 0.9f : h * 0.7f;
    mask.offset = AcceptPosition();
    // The offset is flattened to z 0, so the button's depth does not carry over to the mask.
    mask.offset.z = 0.0f;
    mask.sceneFile = CString("scenes/tutorial/tutorialforegroundRoundingScene.xml");
    mask.layoutFile = CString("");
    mask.flag = 1;
    mask.targetName = message.name;
    mask.renderableIndex = -1;
    mask.maskType = kAcceptMask;
    EmitApp(GetId(), mask);
}
