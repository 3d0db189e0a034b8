#include "scenes/mainscreen/MainScreenScene.h"

#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/PersistanceManager.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/ISystem.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::ApplicationUtils::EmitMessage;
using Engine::Framework::RenderObjectFinder;

constexpr const char* kRoots[] = {"LandscapeScene", "PortraitScene"};
// Objects that sit inside another object of the trees, with that parent.
constexpr struct
{
    const char* name;
    const char* parent;
} kNested[] = {{"button_art", "btn_facebook_layout"},
               {"btn_connect1", "btn_facebook_layout"},
               {"text_connect1", "btn_facebook_layout"}};

bool DeviceLanguageIsJapanese()
{
    Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance;
    ISystem* system = application != nullptr ? application->GetSystem() : nullptr;
    IDeviceLocale* locale = system != nullptr ? system->GetDeviceLocale() : nullptr;
    const char* language = locale != nullptr ? locale->GetLanguage() : nullptr;
    return language != nullptr && std::strcmp(language, "ja") == 0;
}

// The title screen's buttons are child entities of the scene; the game's button handlers report
// their releases with the button entity as sender.
Engine::Framework::IEntity CreateButton(Engine::Framework::IEntity parent, unsigned long scopeId)
{
    return Engine::Framework::IEntity::Create(scopeId, parent);
}
} // namespace

Engine::Framework::IScene MainScreenScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                  const Engine::Common::GenericParameters&)
{
    auto* scene = new (std::nothrow) MainScreenScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

MainScreenScene::MainScreenScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

void MainScreenScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetScopeId(), kSceneFile, kLayoutFile);
    if (mRender.IsAlive())
    {
        Engine::Framework::IComponent render = mRender;
        self.AddComponent(render);
        mRender.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    mLogic = Engine::Framework::IComponentLogic::Create<MainScreenSceneComponentLogic>(GetScopeId());
    if (mLogic.IsAlive())
    {
        Engine::Framework::IComponent logic = mLogic;
        self.AddComponent(logic);
    }
}

MainScreenSceneComponentLogic::MainScreenSceneComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

void MainScreenSceneComponentLogic::DoInitialise()
{
    mPlayButton = CreateButton(mOwner, GetScopeId());
    mConnectButton = CreateButton(mOwner, GetScopeId());
    mHelpButton = CreateButton(mOwner, GetScopeId());
    Show(false);
    if (auto* persistence = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Get())
    {
        const CString text = persistence->LoadCachedFile(kCounterFile);
        mVisitCounter = text.GetSize() > 0 ? std::atoi(text.GetText()) : 0;
    }
}

void MainScreenSceneComponentLogic::DoRegisterMessageHandlers()
{
    using namespace Game::Messages;
    using Self = MainScreenSceneComponentLogic;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, SceneDirector::WillAppear>(manager, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, SceneDirector::WillDisappear>(manager, this, &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
            manager, this, &Self::OnResolutionChanged);
        GetHandlers().RegisterHandler<Self, AcceptPressedYesNoPopup>(manager, this, &Self::OnAcceptPressedYesNoPopup);
        GetHandlers().RegisterHandler<Self, Backend::SocialConnectionStateChanged>(
            manager, this, &Self::OnSocialConnectionStateChanged);
        GetHandlers().RegisterHandler<Self, GameBoard::BoardInitialized>(manager, this, &Self::OnBoardInitialized);
    }
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
    RegisterOwnerHandler<Self, Backend::GetCurrentSocialConnectionStateResponse>(
        this, &Self::OnGetCurrentSocialConnectionStateResponse);
}

void MainScreenSceneComponentLogic::Show(bool visible)
{
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(visible);
    }
}

void MainScreenSceneComponentLogic::SetElementVisibility(const char* name, bool visible)
{
    if (!mOwner.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    if (!manager.IsAlive())
    {
        return;
    }
    const char* parent = nullptr;
    for (const auto& nested : kNested)
    {
        if (std::strcmp(nested.name, name) == 0)
        {
            parent = nested.parent;
        }
    }
    for (const char* root : kRoots)
    {
        const RenderObjectFinder finder =
            parent != nullptr ? RenderObjectFinder::CreateRenderableAgnostic(StringId(root), StringId(parent), StringId(name))
                              : RenderObjectFinder::CreateRenderableAgnostic(StringId(root), StringId(name));
        manager.EmitMessage(GetId(), Engine::Framework::Messages::SetRenderObjectVisibility(finder, visible));
    }
}

void MainScreenSceneComponentLogic::OpenPopup(int state)
{
    Game::Messages::SceneDirector::OpenPopup popup;
    popup.popup = static_cast<ESceneState>(state);
    EmitMessage(GetOwnerEntityId(), popup);
}

void MainScreenSceneComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_MAIN_SCREEN)
    {
        return;
    }
    Show(true);
    SetElementVisibility("btn_disconnect", false);
    SetElementVisibility("btn_toggle_vars_tweaker", false);
    const bool japanese = DeviceLanguageIsJapanese();
    SetElementVisibility(japanese ? "voyra_text_japan" : "voyra_text", true);
    SetElementVisibility(japanese ? "voyra_text" : "voyra_text_japan", false);
    GameUtils::PlayAnimationForChildren(mOwner, "Idle");
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlayMusic(StringId("VoyraMapMusic"), true, true, 0);
    }
    EmitMessage(GetOwnerEntityId(), Game::Messages::Backend::GetCurrentSocialConnectionStateRequest());
    if (mDogEar.IsAlive())
    {
        mDogEar.GetMessageManager().EmitMessage(GetOwnerEntityId(), Game::Messages::CrossPromo::ShowDogEar());
    }
}

void MainScreenSceneComponentLogic::OnWillDisappear(unsigned long,
                                                    const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_MAIN_SCREEN)
    {
        Show(false);
    }
}

void MainScreenSceneComponentLogic::OnResolutionChanged(unsigned long,
                                                        const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    HandleConnectionState();
    SetElementVisibility("btn_disconnect", false);
    SetElementVisibility("btn_toggle_vars_tweaker", false);
}

void MainScreenSceneComponentLogic::HandleConnectionState()
{
    if (!mConnectButton.IsAlive() || !mHelpButton.IsAlive())
    {
        return;
    }
    const bool shown = mSocialConnectionState == 2 || (mSocialConnectionState == 1 && !GameUtils::HasInternetConection());
    for (const char* name : {"btn_facebook_layout", "btn_connect1", "text_connect1", "btn_interrogation"})
    {
        SetElementVisibility(name, shown);
    }
    for (Engine::Framework::IEntity* button : {&mConnectButton, &mHelpButton})
    {
        if (shown)
        {
            button->Enable();
        }
        else
        {
            button->Disable();
        }
    }
}

void MainScreenSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged& message)
{
    mSocialConnectionState = message.state;
    HandleConnectionState();
}

void MainScreenSceneComponentLogic::OnGetCurrentSocialConnectionStateResponse(
    unsigned long, const Game::Messages::Backend::GetCurrentSocialConnectionStateResponse& message)
{
    mSocialConnectionState = message.state;
    HandleConnectionState();
    if (message.state == 1)
    {
        mVisitCounter = -1;
        UpdateIncentivateUserCountDown();
    }
    else if (message.state == 2)
    {
        UpdateIncentivateUserCountDown();
    }
}

void MainScreenSceneComponentLogic::UpdateIncentivateUserCountDown()
{
    const int before = mVisitCounter;
    ++mVisitCounter;
    if (before >= kShowingsBeforeIncentive)
    {
        OpenPopup(SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
        mVisitCounter = 0;
    }
    if (auto* persistence = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Get())
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", mVisitCounter);
        persistence->SaveCachedFile(kCounterFile, text);
    }
}

void MainScreenSceneComponentLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    if (mPlayButton.IsAlive() && sender == mPlayButton.GetId())
    {
        mPlayPressed = true;
        EmitMessage(GetOwnerEntityId(), Game::Messages::LockSettingsExit{true});
    }
    else if (mConnectButton.IsAlive() && sender == mConnectButton.GetId())
    {
        if (GameUtils::HasInternetConection())
        {
            EmitMessage(GetOwnerEntityId(), Game::Messages::Backend::ConnectToSocialNetwork());
        }
        else
        {
            OpenPopup(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
        }
    }
    else if (mHelpButton.IsAlive() && sender == mHelpButton.GetId())
    {
        OpenPopup(SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
        mVisitCounter = -1;
        UpdateIncentivateUserCountDown();
    }
}

void MainScreenSceneComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (!mPlayPressed || message.animation != StringId("ButtonOnRelease"))
    {
        return;
    }
    mPlayPressed = false;
    mWaitingForBoard = false;
    EmitMessage(GetOwnerEntityId(), Game::Messages::LockSettingsExit{false});
    auto* progression = Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get();
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (progression != nullptr && model != nullptr && progression->GetCurrentLevel() == 1 && model->LoadLevelData(1))
    {
        const auto& level = model->GetLevelDefinition().mStarLevelDefinition;
        const int targets[3] = {level.mOneStarScore, level.mTwoStarScore, level.mThreeStarScore};
        EmitMessage(GetOwnerEntityId(), Game::Messages::LevelManager::StartLevel(1, targets, true, {}));
        mWaitingForBoard = true;
        return;
    }
    Game::Messages::SceneDirector::ChangeScene change;
    change.state = SCENE_LOAD_VOYRA_MAP;
    EmitMessage(GetOwnerEntityId(), change);
}

void MainScreenSceneComponentLogic::OnBoardInitialized(unsigned long, const Game::Messages::GameBoard::BoardInitialized&)
{
    if (!mWaitingForBoard)
    {
        return;
    }
    mWaitingForBoard = false;
    Game::Messages::SceneDirector::ChangeScene change;
    change.state = SCENE_LOAD_GAMEBOARD;
    EmitMessage(GetOwnerEntityId(), change);
    EmitMessage(GetOwnerEntityId(), Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{9, 1});
}

void MainScreenSceneComponentLogic::OnAcceptPressedYesNoPopup(unsigned long,
                                                              const Game::Messages::AcceptPressedYesNoPopup& message)
{
    if (message.questionId == StringId("QuittingFromMainMenu") && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(
            GetOwnerEntityId(), Engine::Framework::Messages::SystemExit());
    }
}
