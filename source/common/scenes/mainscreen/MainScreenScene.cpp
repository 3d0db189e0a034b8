/*
 * Runs the main screen: its play, connect and help buttons, its music and its prompts to connect.
 * The connection state arrives by message, is stored, and decides whether the connect and help
 * controls are shown, while a visit counter kept in a cached file decides when the incentive popup
 * opens by itself. A press on play passes through three handlers: the release marks it, the end of
 * the button's animation starts level 1 or changes to the map, and for level 1 the board's
 * initialisation then changes to the game board. Everything done to a named object or a press area
 * is done for both the landscape and the portrait layout.
 */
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
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"
#include "scenes/common/HudSceneContents.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::RenderObjectFinder;
using Engine::Framework::ApplicationUtils::EmitMessage;

// DoInitialise indexes this array by layout, so it needs one entry for each value below
// LAYOUT_COUNT, in the same order as the layout constants.
constexpr const char* kRoots[] = {"LandscapeScene", "PortraitScene"};
// Objects that sit inside another object of the trees, with that parent.
constexpr struct
{
    const char* name;
    const char* parent;
} kNested[] = {{"button_art", "btn_facebook_layout"},
               {"btn_connect1", "btn_facebook_layout"},
               {"text_connect1", "btn_facebook_layout"}};

// Follows the chain from application to system to locale to language, and a null at any link gives
// false, so the caller falls back to the non-Japanese text. The language must equal "ja" exactly.
bool DeviceLanguageIsJapanese()
{
    Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance;
    ISystem* system = application != nullptr ? application->GetSystem() : nullptr;
    IDeviceLocale* locale = system != nullptr ? system->GetDeviceLocale() : nullptr;
    const char* language = locale != nullptr ? locale->GetLanguage() : nullptr;
    return language != nullptr && std::strcmp(language, "ja") == 0;
}

} // namespace

Engine::Framework::IScene MainScreenScene::Create(unsigned long scopeId, unsigned long sceneId,
                                                  unsigned int behaviour,
                                                  const Engine::Common::GenericParameters&)
{
    return HudScene::Create<MainScreenScene>(scopeId, sceneId, behaviour);
}

void MainScreenScene::LoadContents()
{
    HudScene::LoadContents<MainScreenSceneComponentLogic>(*this, kSceneFile, kLayoutFile, mRender, mLogic);
}

MainScreenSceneComponentLogic::MainScreenSceneComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

void MainScreenSceneComponentLogic::DoInitialise()
{
    const unsigned long scope = GetScopeId();
    // A press area finds its object by name, and both trees hold every name: each press area looks
    // only in its own tree, and the hidden tree's areas take no touch.
    for (int layout = 0; layout < LAYOUT_COUNT; ++layout)
    {
        const StringId root(kRoots[layout]);
        mPlayButton[layout] = GameUtils::CreateButtonInSameViewPort(
            mOwner, scope, root, StringId("btn_play1_layout"), 0.0f, false, true);
        mConnectButton[layout] = GameUtils::CreateButtonInSameViewPort(
            mOwner, scope, root, StringId("button_art"), 0.0f, false, true);
        mHelpButton[layout] = GameUtils::CreateButtonInSameViewPort(
            mOwner, scope, root, StringId("btn_interrogation"), 20.0f, false, true);
    }
    // The screen stays hidden until WillAppear names it, so nothing shows while it is only loaded.
    Show(false);
    if (auto* persistence = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Get())
    {
        const CString text = persistence->LoadCachedFile(kCounterFile);
        // An empty result counts as 0 visits, and atoi also gives 0 for text that does not begin
        // with a number, so an unreadable counter starts afresh.
        mVisitCounter = text.GetSize() > 0 ? std::atoi(text.GetText()) : 0;
    }
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        mDogEar = factory->CreateGameEntity(scope, Game::Entities::DogEarButton, mOwner);
    }
}

void MainScreenSceneComponentLogic::DoRegisterMessageHandlers()
{
    using namespace Game::Messages;
    using Self = MainScreenSceneComponentLogic;
    // These messages come through the application's manager and are skipped when there is no
    // application. The three registered on the owner further down do not depend on it.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, SceneDirector::WillAppear>(manager, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, SceneDirector::WillDisappear>(manager, this,
                                                                          &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
            manager, this, &Self::OnResolutionChanged);
        GetHandlers().RegisterHandler<Self, AcceptPressedYesNoPopup>(manager, this,
                                                                     &Self::OnAcceptPressedYesNoPopup);
        GetHandlers().RegisterHandler<Self, Backend::SocialConnectionStateChanged>(
            manager, this, &Self::OnSocialConnectionStateChanged);
        GetHandlers().RegisterHandler<Self, GameBoard::BoardInitialized>(manager, this,
                                                                         &Self::OnBoardInitialized);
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

// Sends one visibility message for each layout tree, so the outcome does not depend on which
// orientation is showing. A name listed in kNested is addressed through its parent and the others
// directly under the root. For example, "text_connect1" becomes LandscapeScene,
// btn_facebook_layout, text_connect1 and then the same path under PortraitScene, while
// "btn_interrogation" is looked up as LandscapeScene, btn_interrogation. An object that moves into
// another one in the trees needs an entry in kNested.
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
            parent != nullptr ? RenderObjectFinder::CreateRenderableAgnostic(StringId(root), StringId(parent),
                                                                             StringId(name))
                              : RenderObjectFinder::CreateRenderableAgnostic(StringId(root), StringId(name));
        manager.EmitMessage(GetId(), Engine::Framework::Messages::SetRenderObjectVisibility(finder, visible));
    }
}

// The number is cast to ESceneState without a check, so callers must pass one of that enum's
// values.
void MainScreenSceneComponentLogic::OpenPopup(int state)
{
    Game::Messages::SceneDirector::OpenPopup popup;
    popup.popup = static_cast<ESceneState>(state);
    EmitMessage(GetOwnerEntityId(), popup);
}

void MainScreenSceneComponentLogic::OnWillAppear(unsigned long,
                                                 const Game::Messages::SceneDirector::WillAppear& message)
{
    // Appearances of other scenes arrive here too and must not show this screen or start its
    // music.
    if (message.state != SCENE_MAIN_SCREEN)
    {
        return;
    }
    Show(true);
    SetElementVisibility("btn_disconnect", false);
    SetElementVisibility("btn_toggle_vars_tweaker", false);
    const bool japanese = DeviceLanguageIsJapanese();
    // Both texts exist in the trees, so one is shown and the other explicitly hidden. Setting only
    // one could leave the two on top of each other.
    SetElementVisibility(japanese ? "voyra_text_japan" : "voyra_text", true);
    SetElementVisibility(japanese ? "voyra_text" : "voyra_text_japan", false);
    GameUtils::PlayAnimationForChildren(mOwner, "Idle");
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlayMusic(StringId("VoyraMapMusic"), true, true, 0);
    }
    // The answer comes back to OnGetCurrentSocialConnectionStateResponse, which also moves the
    // visit counter. This request is therefore what makes an appearance of the screen count as a
    // visit.
    EmitMessage(GetOwnerEntityId(), Game::Messages::Backend::GetCurrentSocialConnectionStateRequest());
    if (mDogEar.IsAlive())
    {
        // Sent through the dog-ear entity's own message manager. The entity is not alive when
        // there was no factory to create it, hence the check.
        mDogEar.GetMessageManager().EmitMessage(GetOwnerEntityId(), Game::Messages::CrossPromo::ShowDogEar());
    }
}

void MainScreenSceneComponentLogic::OnWillDisappear(
    unsigned long, const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_MAIN_SCREEN)
    {
        Show(false);
    }
}

void MainScreenSceneComponentLogic::OnResolutionChanged(
    unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // Applies the stored connection state again without asking for it, so a change of screen size
    // does not count as a visit. The two objects hidden in OnWillAppear are then hidden once more.
    HandleConnectionState();
    SetElementVisibility("btn_disconnect", false);
    SetElementVisibility("btn_toggle_vars_tweaker", false);
}

void MainScreenSceneComponentLogic::HandleConnectionState()
{
    // The landscape pair stands for the whole set here: if either is not alive, neither the
    // objects nor the press areas are touched.
    if (!mConnectButton[LAYOUT_LANDSCAPE].IsAlive() || !mHelpButton[LAYOUT_LANDSCAPE].IsAlive())
    {
        return;
    }
    // State 2 shows the controls whether or not there is a connection, state 1 only while the
    // device is offline, and other values hide them. So state 1 with internet gives false, and
    // state 1 without it gives true. The connection is queried only in state 1, because the test
    // for 2 comes first.
    const bool shown =
        mSocialConnectionState == 2 || (mSocialConnectionState == 1 && !GameUtils::HasInternetConection());
    for (const char* name : {"btn_facebook_layout", "btn_connect1", "text_connect1", "btn_interrogation"})
    {
        SetElementVisibility(name, shown);
    }
    // The press areas are entities of their own, so they are enabled or disabled in step with the
    // objects they belong to. Each is checked separately, as a portrait area may be missing even
    // when the landscape one exists.
    for (Engine::Framework::IEntity(*button)[LAYOUT_COUNT] : {&mConnectButton, &mHelpButton})
    {
        for (Engine::Framework::IEntity& area : *button)
        {
            if (!area.IsAlive())
            {
                continue;
            }
            if (shown)
            {
                area.Enable();
            }
            else
            {
                area.Disable();
            }
        }
    }
}

void MainScreenSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged& message)
{
    // The state is stored before the refresh because HandleConnectionState reads the member.
    // Unlike the response handler below, this one leaves the visit counter alone.
    mSocialConnectionState = message.state;
    HandleConnectionState();
}

void MainScreenSceneComponentLogic::OnGetCurrentSocialConnectionStateResponse(
    unsigned long, const Game::Messages::Backend::GetCurrentSocialConnectionStateResponse& message)
{
    mSocialConnectionState = message.state;
    HandleConnectionState();
    // States 1 and 2 both write the counter, but only state 2 lets it grow from visit to visit.
    // Any other state leaves the counter and its file as they are.
    if (message.state == 1)
    {
        // The update adds one before it saves, so starting from -1 stores 0 and the count begins
        // again.
        mVisitCounter = -1;
        UpdateIncentivateUserCountDown();
    }
    else if (message.state == 2)
    {
        UpdateIncentivateUserCountDown();
    }
}

// Counts one visit, opens the incentive popup when the limit has been reached, and saves the
// result. The test uses the value from before the increment: with a limit of N, a counter at N - 1
// only moves to N, and the next call finds N, opens the popup and goes back to 0. Counting from 0,
// the popup therefore comes on call N + 1.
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
        // Sixteen characters are enough for a 32-bit int: the longest, -2147483648, takes eleven
        // and the terminator one more.
        std::snprintf(text, sizeof(text), "%d", mVisitCounter);
        // Saved on every call, so that the next DoInitialise carries on from this value. Without a
        // persistence manager the count lives only in this component.
        persistence->SaveCachedFile(kCounterFile, text);
    }
}

// One logical button is a pair of press areas, one for each layout, so a release from either
// counts. An area that is not alive is passed over before its id is read.
bool MainScreenSceneComponentLogic::IsFrom(unsigned long sender,
                                           const Engine::Framework::IEntity (&button)[LAYOUT_COUNT])
{
    for (const Engine::Framework::IEntity& area : button)
    {
        if (area.IsAlive() && sender == area.GetId())
        {
            return true;
        }
    }
    return false;
}

void MainScreenSceneComponentLogic::OnButtonReleased(unsigned long sender,
                                                     const Orvask::Messages::ButtonReleasedMessage&)
{
    if (IsFrom(sender, mPlayButton))
    {
        // Nothing starts yet: the press is only remembered until the release animation has
        // finished, and the settings exit is locked for that time.
        // OnRenderAnimationFinishedMessage unlocks it again.
        mPlayPressed = true;
        EmitMessage(GetOwnerEntityId(), Game::Messages::LockSettingsExit{true});
    }
    else if (IsFrom(sender, mConnectButton))
    {
        // Connecting needs the network, so without it the player gets a popup and no connection
        // request is sent.
        if (GameUtils::HasInternetConection())
        {
            EmitMessage(GetOwnerEntityId(), Game::Messages::Backend::ConnectToSocialNetwork());
        }
        else
        {
            OpenPopup(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
        }
    }
    else if (IsFrom(sender, mHelpButton))
    {
        OpenPopup(SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
        // The player has just been shown the popup by request, so the count towards the automatic
        // one starts over at 0.
        mVisitCounter = -1;
        UpdateIncentivateUserCountDown();
    }
}

void MainScreenSceneComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Other animations also end on this owner, and the name alone does not tell which button was
    // released. The flag set by the play button does, and clearing it below makes one press lead
    // to one start.
    if (!mPlayPressed || message.animation != StringId("ButtonOnRelease"))
    {
        return;
    }
    mPlayPressed = false;
    mWaitingForBoard = false;
    EmitMessage(GetOwnerEntityId(), Game::Messages::LockSettingsExit{false});
    auto* progression = Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get();
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    // The order of the tests matters: both pointers are checked before use, and level 1 is loaded
    // only for a player whose current level is 1. The level definition is read only once that load
    // has succeeded. If any test fails, a failed load included, the player goes to the map.
    if (progression != nullptr && model != nullptr && progression->GetCurrentLevel() == 1 &&
        model->LoadLevelData(1))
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

void MainScreenSceneComponentLogic::OnBoardInitialized(unsigned long,
                                                       const Game::Messages::GameBoard::BoardInitialized&)
{
    // A board can be initialised without this screen having started it, and such a message must
    // not change the scene. Clearing the flag keeps a later board from triggering the change
    // again.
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

void MainScreenSceneComponentLogic::OnAcceptPressedYesNoPopup(
    unsigned long, const Game::Messages::AcceptPressedYesNoPopup& message)
{
    // The accept message carries the id of the question that was answered, so accepting a
    // different question does not quit the application.
    if (message.questionId == StringId("QuittingFromMainMenu") &&
        Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(
            GetOwnerEntityId(), Engine::Framework::Messages::SystemExit());
    }
}
