/*
 * Builds a fold-out options menu drawn over the other scenes and answers its buttons. The render
 * component loads the scene and reacts to replay, position and lock messages; the logic component
 * tracks which scene is current and whether the fan is open. OpenOrCloseMenu is the single place
 * that flips mOpen: the main button, the menu key, a lock and the tutorial launch call it
 * directly, while most options and the back key set mClosePending and let the next DoUpdate close
 * the fan. Button handlers exist only between the menu's WillAppear and WillDisappear.
 */
#include "scenes/gamemenu/GameMenuScene.h"

#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Common/String.h"
#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "scenes/common/HudSceneContents.h"
#include "tutorial/ITutorialGate.h"
#include "utils/GameUtils.h"

#include <memory>
#include <new>
#include <string>

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Engine::Framework::RenderObjectFinder;
using Engine::Framework::ApplicationUtils::EmitMessage;
using Self = GameMenuSceneComponentLogic;

// Indexed by EButton, so the order must follow the enum. DoInitialise creates buttons only for the
// entries before BUTTON_CURTAIN; the curtain's button lives just while the fan is open.
constexpr const char* kButtonObjects[Self::BUTTON_COUNT] = {
    "MainButton",        "ButtonMusic", "ButtonSound",    "ButtonHelp",
    "ButtonOstrelViews", "ButtonExit",  "ButtonSettings", "black_curtain"};
// The options that work only while the fan is open.
constexpr Self::EButton kOptions[] = {Self::BUTTON_SOUND,        Self::BUTTON_MUSIC, Self::BUTTON_HELP,
                                      Self::BUTTON_OSTREL_VIEWS, Self::BUTTON_EXIT,  Self::BUTTON_SETTINGS};
// Debugging objects of the menu's scene that the game never shows.
constexpr const char* kHiddenObjects[] = {
    "SpendMoves", "AddRescue",  "AddScore", "AddCollectableButton", "win_1",     "win_2", "win_3", "loose",
    "getLife",    "lose_lives", "reset",    "change_language",      "TestLevel1"};
// Values compared with ConnectionState(), which yields the connection service's state as a plain
// int, or 0 without a service. That 0 equals neither constant, so a missing service counts as not
// connected.
constexpr int kConnectedToSocialNetwork = 3;
constexpr int kConnectedToAccountNetwork = 8;

// Looked up anew on each call, so a social service that is registered late or switches its account
// system on or off is noticed the next time the visibility of ButtonOstrelViews is computed.
bool AccountSystemEnabled()
{
    const auto* social = Engine::Common::Singleton<Orvask::Backend::ISocialService*>::Get();
    return social != nullptr && social->IsOstrelEnabled();
}

} // namespace

Engine::Framework::IScene GameMenuScene::Create(unsigned long scopeId, unsigned long sceneId,
                                                unsigned int behaviour,
                                                const Engine::Common::GenericParameters&)
{
    return HudScene::Create<GameMenuScene>(scopeId, sceneId, behaviour);
}

// mRender has to be filled before AddContents, which receives it together with mLogic.
void GameMenuScene::LoadContents()
{
    // The menu's own look in place of a plain render component of the scene file.
    mRender = Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
        new (std::nothrow) GameMenuSceneComponentRender(GetScopeId(), kSceneFile, kLayoutFile)));
    HudScene::AddContents<GameMenuSceneComponentLogic>(*this, mRender, mLogic);
}

GameMenuSceneComponentRender::GameMenuSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable =
        Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    // With no renderable added, Find returns an empty pointer for every name, and the message
    // handlers below then do nothing.
    if (!renderable.IsAlive())
    {
        return;
    }
    AddRenderable(renderable);
    if (const SharedPtr<IRenderObject> menu = Find("InGameMenu"))
    {
        // Only the depth is replaced; x and y stay as the layout placed them.
        const Math::CVector3f place = menu->GetLocalPosition();
        menu->SetLocalPosition(Math::CVector3f(place.x, place.y, kMenuDepth));
    }
}

// Searches the renderables in order and returns the first object with this name, or an empty
// pointer. The lookup gives a weak reference; locking it here keeps the object alive for as long
// as the caller holds the result, so callers must test it before use.
SharedPtr<IRenderObject> GameMenuSceneComponentRender::Find(const char* name) const
{
    for (const Engine::Framework::IRenderable& renderable : mRenderables)
    {
        if (SharedPtr<IRenderObject> found = renderable.GetRenderObject(StringId(name)).lock())
        {
            return found;
        }
    }
    return SharedPtr<IRenderObject>();
}

void GameMenuSceneComponentRender::SetText(const char* objectName, const char* text)
{
    if (const SharedPtr<IRenderObject> object = Find(objectName))
    {
        object->SetText(text);
    }
}

void GameMenuSceneComponentRender::DoRegisterMessageHandlers()
{
    using Render = GameMenuSceneComponentRender;
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Render, Game::Messages::Recorder::RecorderReplay>(manager, this,
                                                                                &Render::OnRecorderReplay);
    mHandlers.RegisterHandler<Render, Game::Messages::Recorder::RecorderStop>(manager, this,
                                                                              &Render::OnRecorderStop);
    mHandlers.RegisterHandler<Render, Game::Messages::GameBoard::UpdateSettingsMenuPosition>(
        manager, this, &Render::OnUpdateSettingsMenuPosition);
    mHandlers.RegisterHandler<Render, Game::Messages::LockSettingsExit>(manager, this,
                                                                        &Render::OnLockSettingsExit);
}

void GameMenuSceneComponentRender::OnRecorderReplay(unsigned long,
                                                    const Game::Messages::Recorder::RecorderReplay&)
{
    SetText("ReplayText", "R");
}

void GameMenuSceneComponentRender::OnRecorderStop(unsigned long,
                                                  const Game::Messages::Recorder::RecorderStop&)
{
    SetText("ReplayText", "");
}

// The message carries a world position, while the object is placed relative to the owner entity.
// Without the conversion the menu would land off target whenever the owner is itself moved or
// scaled, so a dead owner means the menu stays where it is.
void GameMenuSceneComponentRender::OnUpdateSettingsMenuPosition(
    unsigned long, const Game::Messages::GameBoard::UpdateSettingsMenuPosition& message)
{
    const SharedPtr<IRenderObject> menu = Find("InGameMenu");
    if (menu != nullptr && mOwner.IsAlive())
    {
        menu->SetLocalPosition(mOwner.WorldToLocal(message.position));
    }
}

// Only tints the main button: grey at 0.7 while locked, plain white otherwise. Refusing to open is
// done by the logic component, which handles the same message on its own and keeps the state in
// mLocked.
void GameMenuSceneComponentRender::OnLockSettingsExit(unsigned long,
                                                      const Game::Messages::LockSettingsExit& message)
{
    if (const SharedPtr<IRenderObject> button = Find("MainButton"))
    {
        button->SetVertexColors(
            message.locked ? CColorf(0.7f, 0.7f, 0.7f, 1.0f) : CColorf(1.0f, 1.0f, 1.0f, 1.0f), true);
    }
}

GameMenuSceneComponentLogic::GameMenuSceneComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

// Reads back the last visibility requested through SetChildVisibility, not the state of the render
// object. The key must be built just as it is there: "ButtonMusic/OffIcon" for a child, "/Arc" for
// an object without a parent. A name never set gives false, the same as one that was hidden.
bool GameMenuSceneComponentLogic::WasShown(const char* name, const char* parent) const
{
    const std::string key = std::string(parent != nullptr ? parent : "") + "/" + name;
    for (const auto& entry : mShown)
    {
        if (entry.first == key)
        {
            return entry.second;
        }
    }
    return false;
}

int GameMenuSceneComponentLogic::ConnectionState() const
{
    return mConnection != nullptr ? static_cast<int>(mConnection->GetConnectionState()) : 0;
}

const Game::ITutorialGate* GameMenuSceneComponentLogic::TutorialGate()
{
    return Engine::Common::Singleton<Game::ITutorialGate*>::Get();
}

// True only on the game board while the tutorial gate reports a tutorial for it. It stops the menu
// from being opened and the back key from leaving, but an open fan can still be closed.
bool GameMenuSceneComponentLogic::BoardTutorialRuns() const
{
    const Game::ITutorialGate* gate = TutorialGate();
    return mOnBoard && gate != nullptr && gate->IsTutorialForScene(SCENE_GAMEBOARD);
}

// Fetches the connection service first because the icon and button visibility further down depend
// on ConnectionState(). The owner starts hidden and is shown when WillAppear arrives for
// SCENE_GAME_MENU.
void GameMenuSceneComponentLogic::DoInitialise()
{
    mConnection = Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get();
    for (int button = 0; button < BUTTON_CURTAIN; ++button)
    {
        // The main button passes touches on to what lies behind it.
        mButtons[button] = GameUtils::CreateButtonInSameViewPort(
            mOwner, GetScopeId(), StringId(kButtonObjects[button]), 0.0f, button == BUTTON_MAIN, true);
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    // OffIcon marks a disabled channel: with music off, IsMusicEnabled() is false and the icon
    // shows. Without an audio system both icons stay hidden.
    SetChildVisibility("ButtonMusic", "OffIcon", audio.IsAlive() && !audio.IsMusicEnabled());
    SetChildVisibility("ButtonSound", "OffIcon", audio.IsAlive() && !audio.IsSoundEnabled());
    UpdateHelpOffIcon();
    SetElementVisibility("ButtonOstrelViews", ConnectionState() == kConnectedToAccountNetwork &&
                                                  mOnTitleScreen && AccountSystemEnabled());
}

// Scene, settings and connection messages come through the application's manager; the end of an
// animation is heard on the owner entity and is registered even without an application. Button
// presses and releases are left out here, since OnWillAppear and OnWillDisappear add and remove
// them.
void GameMenuSceneComponentLogic::DoRegisterMessageHandlers()
{
    using namespace Game::Messages;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
            manager, this, &Self::OnResolutionChanged);
        GetHandlers().RegisterHandler<Self, SceneDirector::WillAppear>(manager, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, SceneDirector::WillDisappear>(manager, this,
                                                                          &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, Settings::GoBackButton>(manager, this, &Self::OnGoBackButton);
        GetHandlers().RegisterHandler<Self, Settings::MenuButton>(manager, this, &Self::OnMenuButton);
        GetHandlers().RegisterHandler<Self, Backend::SocialConnectionStateChanged>(
            manager, this, &Self::OnSocialConnectionStateChanged);
        GetHandlers().RegisterHandler<Self, LockSettingsExit>(manager, this, &Self::OnLockSettingsExit);
        GetHandlers().RegisterHandler<Self, AcceptPressedYesNoPopup>(manager, this,
                                                                     &Self::OnAcceptPressedYesNoPopup);
        GetHandlers().RegisterHandler<Self, CancelPressedYesNoPopup>(manager, this,
                                                                     &Self::OnCancelPressedYesNoPopup);
    }
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
}

void GameMenuSceneComponentLogic::DoUpdate(float)
{
    // Carries out a close requested by an earlier message. Closing destroys the curtain's button
    // entity, so waiting for the update keeps that from happening inside the curtain's own release
    // handler. mOpen is tested again because something else, such as a lock, may have closed the
    // fan meanwhile, and OpenOrCloseMenu would then open it again. The request is dropped either
    // way.
    if (mClosePending)
    {
        if (mOpen)
        {
            OpenOrCloseMenu();
        }
        mClosePending = false;
    }
}

void GameMenuSceneComponentLogic::SetElementVisibility(const char* name, bool visible)
{
    SetChildVisibility(nullptr, name, visible);
}

// Records the wanted state first and then asks the renderer to apply it. The record is updated
// even when the owner or its message manager is gone, so WasShown still answers with the latest
// request. Each key is stored once: a repeated call overwrites its entry instead of adding
// another. A null parent addresses the object by its own name.
void GameMenuSceneComponentLogic::SetChildVisibility(const char* parent, const char* name, bool visible)
{
    const std::string key = std::string(parent != nullptr ? parent : "") + "/" + name;
    bool found = false;
    for (auto& entry : mShown)
    {
        if (entry.first == key)
        {
            entry.second = visible;
            found = true;
        }
    }
    if (!found)
    {
        mShown.emplace_back(key, visible);
    }
    if (!mOwner.IsAlive() || !mOwner.GetMessageManager().IsAlive())
    {
        return;
    }
    const RenderObjectFinder finder =
        parent != nullptr ? RenderObjectFinder::CreateRenderableAgnostic(StringId(parent), StringId(name))
                          : RenderObjectFinder::CreateRenderableAgnostic(StringId(name));
    mOwner.GetMessageManager().EmitMessage(
        GetId(), Engine::Framework::Messages::SetRenderObjectVisibility(finder, visible));
}

void GameMenuSceneComponentLogic::UpdateHelpOffIcon()
{
    SetChildVisibility("ButtonHelp", "OffIcon",
                       ConnectionState() == kConnectedToSocialNetwork && mOnTitleScreen);
}

// Despite its name this touches only the curtain image and the arc, not the option buttons. The
// image is separate from the curtain's button entity, which OpenOrCloseMenu creates and destroys.
void GameMenuSceneComponentLogic::ShowMenuButtons(bool visible)
{
    SetElementVisibility("black_curtain", visible);
    SetElementVisibility("Arc", visible);
}

// Leaves out the main button, which must work in both states, and the curtain, whose entity exists
// only while the fan is open. Buttons that could not be created are skipped.
void GameMenuSceneComponentLogic::EnableOptions(bool enabled)
{
    for (EButton button : kOptions)
    {
        if (!mButtons[button].IsAlive())
        {
            continue;
        }
        if (enabled)
        {
            mButtons[button].Enable();
        }
        else
        {
            mButtons[button].Disable();
        }
    }
}

void GameMenuSceneComponentLogic::ChangeScene(ESceneState state)
{
    Game::Messages::SceneDirector::ChangeScene change;
    change.state = state;
    EmitMessage(GetId(), change);
}

// Flips the fan without checking mLocked or a running tutorial, so callers that may open it must
// test those first. Both directions refresh which options fit the current scene. On the title
// screen help and settings show and exit is hidden; on the board exit shows while help and
// ButtonOstrelViews are hidden; on the map exit shows, and help only while the social network is
// not connected.
void GameMenuSceneComponentLogic::OpenOrCloseMenu()
{
    const bool connected = ConnectionState() == kConnectedToSocialNetwork;
    SetElementVisibility("ButtonHelp", mOnTitleScreen || (!mOnBoard && !connected));
    UpdateHelpOffIcon();
    SetElementVisibility("ButtonOstrelViews", !mOnBoard && !connected && AccountSystemEnabled());
    SetElementVisibility("ButtonExit", !mOnTitleScreen);
    SetElementVisibility("ButtonSettings", mOnTitleScreen);
    if (mOpen)
    {
        // The entity is destroyed and the handle reset, so the release handler no longer matches
        // it and the next opening creates a new one.
        if (mButtons[BUTTON_CURTAIN].IsAlive())
        {
            EntityDestroyChild(mButtons[BUTTON_CURTAIN]);
            mButtons[BUTTON_CURTAIN] = Engine::Framework::IEntity();
        }
        // The curtain and arc stay visible during this animation; OnRenderAnimationFinishedMessage
        // hides them once it ends.
        GameUtils::PlayAnimationForChildren(mOwner, "OnClose");
        EmitMessage(GetOwnerEntityId(), Game::Messages::SettingsOpened{false});
        mOpen = false;
        EnableOptions(false);
    }
    else
    {
        EnableOptions(true);
        mOpen = true;
        mButtons[BUTTON_CURTAIN] = GameUtils::CreateButtonInSameViewPort(
            mOwner, GetScopeId(), StringId("black_curtain"), 0.0f, false, true);
        // Shown before the animation starts, because the previous close left the curtain and arc
        // hidden.
        ShowMenuButtons(true);
        GameUtils::PlayAnimationForChildren(mOwner, "OnOpen");
        EmitMessage(GetOwnerEntityId(), Game::Messages::SettingsOpened{true});
    }
}

void GameMenuSceneComponentLogic::OnResolutionChanged(
    unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // An open fan keeps its curtain and arc through a resize; only a closed one has them hidden
    // again.
    if (!mOpen)
    {
        ShowMenuButtons(false);
    }
}

// Follows two things at once: the menu's own appearance and that of the scenes beneath it. The
// menu's state does not touch mCurrentScene, so it goes on naming the title, map or board scene
// that last appeared. States not listed leave the fields unchanged.
void GameMenuSceneComponentLogic::OnWillAppear(unsigned long,
                                               const Game::Messages::SceneDirector::WillAppear& message)
{
    switch (message.state)
    {
    case SCENE_GAME_MENU:
        if (mOwner.IsAlive())
        {
            mOwner.SetVisible(true);
        }
        for (const char* name : kHiddenObjects)
        {
            SetElementVisibility(name, false);
        }
        // Guards against registering twice if the menu appears again without a WillDisappear in
        // between; a second handler would run each release twice and toggle the fan straight back.
        if (!mButtonHandlers)
        {
            RegisterOwnerHandler<Self, Orvask::Messages::ButtonPressedMessage>(this, &Self::OnButtonPressed);
            RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this,
                                                                                &Self::OnButtonReleased);
            mButtonHandlers = true;
        }
        ShowMenuButtons(false);
        GameUtils::PlayAnimationForChildren(mOwner, "OnAppear");
        break;
    case SCENE_MAIN_SCREEN:
    case SCENE_VOYRA_MAP:
    case SCENE_GAMEBOARD:
        mCurrentScene = message.state;
        mOnTitleScreen = message.state == SCENE_MAIN_SCREEN;
        mOnBoard = message.state == SCENE_GAMEBOARD;
        break;
    case SCENE_LAUNCH_TUTORIAL:
        if (mOpen)
        {
            OpenOrCloseMenu();
        }
        break;
    default:
        break;
    }
}

// Reacts only to the menu's own disappearance; other scenes leaving do not alter the scene flags.
// The flag is cleared together with the handlers, so the next WillAppear registers them again.
void GameMenuSceneComponentLogic::OnWillDisappear(unsigned long,
                                                  const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state != SCENE_GAME_MENU)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    if (mButtonHandlers && mOwner.IsAlive())
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.UnregisterHandler<Self, Orvask::Messages::ButtonPressedMessage>(this, &Self::OnButtonPressed);
        manager.UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this,
                                                                                 &Self::OnButtonReleased);
        mButtonHandlers = false;
    }
}

void GameMenuSceneComponentLogic::OnButtonReleased(unsigned long sender,
                                                   const Orvask::Messages::ButtonReleasedMessage&)
{
    // BUTTON_COUNT stands for "no match", as when the message comes from an entity that is not one
    // of the menu's buttons.
    int button = BUTTON_COUNT;
    for (int candidate = 0; candidate < BUTTON_COUNT; ++candidate)
    {
        if (mButtons[candidate].IsAlive() && mButtons[candidate].GetId() == sender)
        {
            button = candidate;
        }
    }
    if (button == BUTTON_MAIN)
    {
        // Closing is always allowed; opening needs no lock and no board tutorial. With mLocked
        // true and the fan open, the condition still holds and the fan closes.
        if (!(mLocked || BoardTutorialRuns()) || mOpen)
        {
            OpenOrCloseMenu();
        }
        // The main button lets touches through, so one tap can also release the curtain. If the
        // curtain came first it left a close pending, which is cancelled here because this release
        // has already toggled the fan.
        mClosePending = false;
        return;
    }
    // Options count only while the fan is open, so a release arriving after it has closed is
    // ignored.
    if (button == BUTTON_COUNT || !mOpen)
    {
        return;
    }
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    switch (button)
    {
    case BUTTON_CURTAIN:
        mClosePending = true;
        break;
    case BUTTON_SOUND:
        if (audio.IsAlive())
        {
            audio.EnableSound(!audio.IsSoundEnabled());
            // The state is read back after the switch, so the icon follows what the audio system
            // reports. With sound on, the call turns it off and the icon appears.
            SetChildVisibility("ButtonSound", "OffIcon", !audio.IsSoundEnabled());
        }
        // Keeps the fan open, also when the curtain's release for the same tap was handled first
        // and had asked for a close.
        mClosePending = false;
        break;
    case BUTTON_MUSIC:
        if (audio.IsAlive())
        {
            audio.EnableMusic(!audio.IsMusicEnabled());
            SetChildVisibility("ButtonMusic", "OffIcon", !audio.IsMusicEnabled());
        }
        mClosePending = false;
        break;
    case BUTTON_HELP:
        // The same button connects or disconnects: state 3 opens a confirmation popup, any other
        // state starts connecting.
        if (ConnectionState() == kConnectedToSocialNetwork)
        {
            Game::Messages::SceneDirector::OpenPopup popup;
            popup.popup = SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM;
            EmitMessage(GetId(), popup);
        }
        else
        {
            EmitMessage(GetId(), Game::Messages::Backend::ConnectToSocialNetwork());
        }
        UpdateHelpOffIcon();
        mClosePending = true;
        break;
    case BUTTON_OSTREL_VIEWS:
        // Without a connection the player hears why; with one the account screens open over the
        // game (nothing opens while the account system is off).
        if (!GameUtils::HasInternetConection())
        {
            Game::Messages::SceneDirector::OpenPopup popup;
            popup.popup = SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE;
            EmitMessage(GetId(), popup);
        }
        else
        {
            GameUtils::OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu, false);
        }
        mClosePending = true;
        break;
    case BUTTON_EXIT:
        // Leaving the board needs a confirmation; from other scenes the way back is taken at once.
        if (mOnBoard)
        {
            Game::Messages::SceneDirector::OpenPopup popup;
            popup.popup = SCENE_LAUNCH_POPUP_YES_NO;
            // The order of these texts matters, as they are passed by position. The first is the
            // id that OnAcceptPressedYesNoPopup compares with questionId, so the two must be
            // changed together.
            for (const char* text : {"QuittingFromBoard", "quit_header", "quitting_from_gameboard_m"})
            {
                popup.parameters.push_back(Engine::Common::MakeGenericParameter<Engine::Common::String>(Engine::Common::String(text)));
            }
            EmitMessage(GetId(), popup);
        }
        else
        {
            ChangeScene(SCENE_GO_BACK);
        }
        mClosePending = true;
        break;
    case BUTTON_SETTINGS:
        // Only withdraws a pending close, so the fan stays open.
        mClosePending = false;
        break;
    default:
        break;
    }
}

// Yes/no popups are answered through a shared message, so the id is checked before leaving;
// accepting some other question must not take the player off the board.
void GameMenuSceneComponentLogic::OnAcceptPressedYesNoPopup(
    unsigned long, const Game::Messages::AcceptPressedYesNoPopup& message)
{
    if (message.questionId == StringId("QuittingFromBoard"))
    {
        ChangeScene(SCENE_GO_BACK);
    }
}

// The back key closes an open fan first and leaves the scene only on a later press. With the fan
// closed it does nothing while a tutorial blocks input or runs on the board, before a scene is
// known, or while locked.
void GameMenuSceneComponentLogic::OnGoBackButton(unsigned long, const Game::Messages::Settings::GoBackButton&)
{
    if (mOpen)
    {
        mClosePending = true;
        return;
    }
    const Game::ITutorialGate* gate = TutorialGate();
    if ((gate != nullptr && gate->IsInputBlockedByTutorial()) || BoardTutorialRuns() ||
        mCurrentScene == SCENE_NONE || mLocked)
    {
        return;
    }
    ChangeScene(SCENE_BACK_KEY);
}

void GameMenuSceneComponentLogic::OnMenuButton(unsigned long, const Game::Messages::Settings::MenuButton&)
{
    // The same rule as for the main button: a lock or board tutorial prevents opening but never
    // closing.
    if (!mOpen && (mLocked || BoardTutorialRuns()))
    {
        return;
    }
    OpenOrCloseMenu();
    // The toggle has already happened, so a close still pending from the same frame must not undo
    // an opening at the next update.
    mClosePending = false;
}

void GameMenuSceneComponentLogic::OnLockSettingsExit(unsigned long,
                                                     const Game::Messages::LockSettingsExit& message)
{
    // Stored before the fan is closed, so later attempts to open it are refused until a message
    // with locked set to false arrives. Unlocking does not reopen the fan.
    mLocked = message.locked;
    if (mLocked && mOpen)
    {
        OpenOrCloseMenu();
    }
}

void GameMenuSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged& message)
{
    SetChildVisibility("ButtonHelp", "OffIcon", message.state == 1 && mOnTitleScreen);
    SetElementVisibility("ButtonOstrelViews", message.state == 1 && mOnTitleScreen && AccountSystemEnabled());
}

void GameMenuSceneComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Hides the curtain and arc only after the closing or fast fade-out animation has finished;
    // doing it when the close starts would cut the animation short. Other animations, such as
    // OnOpen, are ignored.
    if (message.animation == StringId("OnClose") || message.animation == StringId("OnFadeOutFast"))
    {
        ShowMenuButtons(false);
    }
}
