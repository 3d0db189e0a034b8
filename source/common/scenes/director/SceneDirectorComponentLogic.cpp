/*
 * Runs the game's scene flow as a state machine and keeps the stack of open popups. DoChangeScene
 * does the work of one state and often leaves the next in mPendingState, which DoUpdate enters on
 * a later update, so loading is spread over several frames. OpenPopup, DoAddPopup and AddScene
 * queue a popup and record it in mPopupStack and mPendingPopups; OnSceneLoaded collects the ids
 * that arrive, and DoUpdate matches them and announces the popup. PopLastPopup takes the records
 * out again. Low-memory devices go through extra states that swap texture groups behind a loading
 * screen.
 */
#include "scenes/director/SceneDirectorComponentLogic.h"

#include "Common/Singleton.h"
#include "Common/UniqueId.h"
#include "Framework/Application.h"
#include "Framework/Platform/ISystem.h"
#include "Orvask/SocialPopupType.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "core/CTextureManager.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "morvane/GuiTracking.h"
#include "scenes/SceneParameters.h"
#include "scenes/director/ITutorialGate.h"
#include "scenes/director/SceneRegistry.h"
#include "utils/GameUtils.h"

using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Engine::Common::StringId;
namespace SceneDirector = Game::Messages::SceneDirector;
namespace CrossPromo = Game::Messages::CrossPromo;

namespace
{
constexpr const char* kChannel = "SceneDirector";
// Popups take the input for themselves; DoAddPopup makes one exception, the tutorial, which is
// queued with the full-scene value.
constexpr unsigned int kPopupBehaviour = Engine::Framework::ESceneBehaviour_InputExclusive;
constexpr unsigned int kFullSceneBehaviour = 0;
constexpr int kVoyraMapRequestCrossPromo = 15;

// The values go out unchanged in the tracking message, so renumbering an entry changes what is
// reported.
enum EFunnel : int
{
    FTUX_BOARD_ASSETS_COMPLETED = 3,
    FTUX_LOADER_COMPLETED = 5,
    FTUX_BOARD_PRELOADER_STARTED = 6,
    FTUX_BOARD_PRELOADER_COMPLETED = 7,
    FTUX_VOYRAMAP_SHOWN = 8,
    FTUX_LEVEL_END = 10,
    FTUX_LOADING_VOYRA_COMPLETED = 13,
    FTUX_LOADING_VOYRA_HUD_COMPLETED = 14,
    FTUX_LOADING_GAMEBOARD_HUD_COMPLETED = 15,
    FTUX_LOADING_GAMEBOARD_COMPLETED = 16,
    FTUX_LOADING_BOOSTER_APPLY_POPUP_COMPLETED = 17,
};

// The breadcrumbs of the scene flow, one log line each.
void Breadcrumb(const char* what, ESceneState state)
{
    ZV_LOG_DEBUG(kChannel, "%s [%s]", what, SceneRegistry::GetStateName(static_cast<int>(state)));
}

const Game::ITutorialGate* TutorialGate()
{
    return Engine::Common::Singleton<Game::ITutorialGate*>::Get();
}

// The end-of-game record a popup carries as parameter 1, whichever constness its sender gave it.
const Game::Messages::CheckTargetEndOfGame* EndOfGameRecord(const GenericParameters& parameters)
{
    using Record = Game::Messages::CheckTargetEndOfGame;
    // The result points into the caller's parameter list and nothing is copied, so it may be used
    // only while that parameter lives.
    if (const auto* record = Engine::Common::GetParameter<const Record>(parameters, 1))
    {
        return &record->mValue;
    }
    if (const auto* record = Engine::Common::GetParameter<Record>(parameters, 1))
    {
        return &record->mValue;
    }
    return nullptr;
}

// Builds a new list with first at index 0, which moves the caller's parameters up by one: what was
// parameter 1 is parameter 2 for the scene that receives the list.
GenericParameters Prepend(Engine::Common::SharedPtr<Engine::Common::IGenericParameter> first,
                          const GenericParameters& rest)
{
    GenericParameters parameters;
    parameters.push_back(std::move(first));
    for (const auto& parameter : rest)
    {
        parameters.push_back(parameter);
    }
    return parameters;
}

GenericParameters Single(Engine::Common::SharedPtr<Engine::Common::IGenericParameter> only)
{
    GenericParameters parameters;
    parameters.push_back(std::move(only));
    return parameters;
}
} // namespace

SceneDirectorComponentLogic::SceneDirectorComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

template <typename M> void SceneDirectorComponentLogic::Emit(const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), message);
}

template <typename M>
void SceneDirectorComponentLogic::Register(void (SceneDirectorComponentLogic::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<SceneDirectorComponentLogic, M>(manager, this, handler);
}

void SceneDirectorComponentLogic::DoRegisterMessageHandlers()
{
    using Self = SceneDirectorComponentLogic;
    Register(&Self::OnOpenPopup);
    Register(&Self::OnClosePopup);
    Register(&Self::OnHideMessageCenterPopup);
    Register(&Self::OnChangeScene);
    Register(&Self::OnSceneLoaded);
    Register(&Self::OnSceneUnloaded);
    Register(&Self::OnCrossPromoFound);
    Register(&Self::OnCrossPromoReleased);
    Register(&Self::OnShowCrossPromoPopup);
}

void SceneDirectorComponentLogic::DoInitialise()
{
    // Read before RegisterScenes, which uses it to decide on the last registry row.
    mLowMemory = Engine::Framework::Application::IsLowPhysicalMemoryDevice();
    mSceneManager = Engine::Framework::ApplicationSceneManager::Get();
    if (mSceneManager.IsAlive())
    {
        RegisterScenes();
        // Cleared before the call, because DoChangeScene stores SCENE_LOADING_SCREEN here as the
        // next step, and clearing it afterwards would stop the start-up chain.
        mPendingState = SCENE_NONE;
        DoChangeScene(SCENE_LOAD_DEFAULT, GenericParameters());
    }
}

void SceneDirectorComponentLogic::DoDestroy()
{
    mIsPopup.clear();
    mPopupStack.clear();
    mPendingPopups.clear();
    mLoadedSceneIds.clear();
}

void SceneDirectorComponentLogic::RegisterScenes()
{
    if (!mSceneManager.IsAlive())
    {
        return;
    }
    const std::size_t count = SceneRegistry::GetRowCount();
    for (std::size_t index = 0; index < count; ++index)
    {
        const SceneRegistry::SRow& row = SceneRegistry::GetRow(index);
        // The section loading screen exists on low-memory devices only.
        if (index + 1 == count && !mLowMemory)
        {
            // This relies on that screen being the last row of the registry: with 10 rows, index 9
            // is left out on other devices. A row appended after it would be left out in its
            // place.
            break;
        }
        const StringId name(row.name);
        // A row without a creation function gets a placeholder, so its name is still registered,
        // though AddScene turns such rows away before queueing.
        mSceneManager.RegisterSceneCreationFunctor(
            name, row.create != nullptr ? row.create : SceneRegistry::GetPlaceholder(index));
        mIsPopup[name.GetId()] = row.isPopup;
    }
}

void SceneDirectorComponentLogic::DoUpdate(float)
{
    if (mPendingState != SCENE_NONE && mPendingState != mCurrentState)
    {
        // Copied and cleared first, since DoChangeScene may write the following step into
        // mPendingState. A state entered this way gets an empty parameter list.
        const ESceneState pending = mPendingState;
        mPendingState = SCENE_NONE;
        DoChangeScene(pending, GenericParameters());
    }
    if (mLoadedSceneIds.empty() || mPendingPopups.empty())
    {
        return;
    }
    // Popups whose scene has not arrived go into waiting and are tried again on later updates. All
    // collected ids are dropped at the end, including those of full scenes, which match no popup.
    std::vector<SPopupData> waiting;
    for (const SPopupData& popup : mPendingPopups)
    {
        if (std::find(mLoadedSceneIds.begin(), mLoadedSceneIds.end(), popup.sceneId) == mLoadedSceneIds.end())
        {
            waiting.push_back(popup);
            continue;
        }
        Emit(SceneDirector::SceneLoaded{popup.state});
        Emit(SceneDirector::WillAppear{popup.state});
        // The sound depends on the order of the enum: states from SCENE_LAUNCH_POPUP_WIN to
        // SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE play PopupOpen, the rest SwipeIn. A new
        // state placed between those two joins the first group.
        const bool plainPopup = popup.state >= SCENE_LAUNCH_POPUP_WIN &&
                                popup.state <= SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE;
        GameUtils::PlaySound(plainPopup ? "PopupOpen" : "SwipeIn", 1);
    }
    mPendingPopups.swap(waiting);
    mLoadedSceneIds.clear();
}

void SceneDirectorComponentLogic::Funnel(int event)
{
    Emit(Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{event, -1});
}

void SceneDirectorComponentLogic::CheckCrossPromo(int placement)
{
    CrossPromo::CheckCrossPromo check;
    check.placement = static_cast<BrantisBackend::Model::ECrossPromotionPlacement>(placement);
    Emit(check);
}

void SceneDirectorComponentLogic::ReleaseAndCheckCrossPromo(int placement)
{
    // A CrossPromoReleased message resets mOffer in OnCrossPromoReleased, so the release goes out
    // ahead of the check that may bring a new offer.
    Emit(CrossPromo::ReleaseCrossPromo());
    CheckCrossPromo(placement);
}

// Sends one message per state in the order given. No scene is loaded here; showing it is up to
// whoever handles WillAppear.
void SceneDirectorComponentLogic::Appear(std::initializer_list<ESceneState> states)
{
    for (ESceneState state : states)
    {
        Emit(SceneDirector::WillAppear{state});
    }
}

void SceneDirectorComponentLogic::Disappear(std::initializer_list<ESceneState> states)
{
    for (ESceneState state : states)
    {
        Emit(SceneDirector::WillDisappear{state});
    }
}

// SCENE_NONE is enough here because AddScene uses the state just for names registered as popups.
// The returned id is dropped, since scenes queued this way are not entered in mPendingPopups.
void SceneDirectorComponentLogic::QueueFullScene(const char* sceneName, const GenericParameters& parameters)
{
    AddScene(SCENE_NONE, sceneName, parameters, kFullSceneBehaviour, false);
}

// Unloads come before the reload, so the groups that go are given up before the new one is brought
// in. A null reload means unloading alone; without an application or a texture manager just the
// log lines are written.
void SceneDirectorComponentLogic::SwapTextureGroups(std::initializer_list<const char*> unload, const char* reload)
{
    CTextureManager* textures = Engine::Framework::Application::ms_pInstance != nullptr
                                    ? Engine::Framework::Application::ms_pInstance->GetTextureManager()
                                    : nullptr;
    for (const char* group : unload)
    {
        ZV_LOG_DEBUG(kChannel, "Texture group \"%s\" unloaded", group);
        if (textures != nullptr)
        {
            textures->UnloadTextureGroup(CStringId(group));
        }
    }
    if (reload != nullptr)
    {
        ZV_LOG_DEBUG(kChannel, "Texture group \"%s\" reloaded", reload);
        if (textures != nullptr)
        {
            textures->ReloadTextureGroup(CStringId(reload));
        }
    }
}

// Enters a state: does its work, often names the next one in mPendingState, then records it as
// current. Asking for the current state does nothing. When a case begins, mCurrentState still
// holds the state being left, and several cases rely on that to tell where the player came from.
void SceneDirectorComponentLogic::DoChangeScene(ESceneState state, const GenericParameters& parameters)
{
    if (state == mCurrentState)
    {
        return;
    }
    Breadcrumb("DoChangeScene", state);
    switch (state)
    {
    // Start of the loading chain. Each step hands over to the next through mPendingState, so the
    // following updates go through the loading screen, map HUD, game HUD, board, booster and main
    // screen steps in turn.
    case SCENE_LOAD_DEFAULT:
        Emit(LoadCacheMessage());
        mPendingState = SCENE_LOADING_SCREEN;
        GameUtils::TrackSceneLoad(SCENE_LOAD_DEFAULT);
        break;
    case SCENE_LOADING_SCREEN:
        // The platform proxy of this platform has nothing to do at this point.
        QueueFullScene("GameMenu", parameters);
        QueueFullScene("VoyraMapScene", parameters);
        Funnel(FTUX_LOADING_VOYRA_COMPLETED);
        mPendingState = SCENE_PRELOAD_VOYRA_MAP_HUD;
        break;
    case SCENE_PRELOAD_VOYRA_MAP_HUD:
        QueueFullScene("VoyraMapHUDScene", parameters);
        mPendingState = SCENE_PRELOAD_GAME_HUD;
        Funnel(FTUX_LOADING_VOYRA_HUD_COMPLETED);
        break;
    case SCENE_PRELOAD_GAME_HUD:
        if (mLowMemory)
        {
            SwapTextureGroups({"voyramap"}, nullptr);
        }
        QueueFullScene("GameBoardHudScene", parameters);
        mPendingState = SCENE_PRELOAD_GAMEBOARD;
        Funnel(FTUX_LOADING_GAMEBOARD_HUD_COMPLETED);
        break;
    case SCENE_PRELOAD_GAMEBOARD:
        QueueFullScene("GameBoardScene", parameters);
        mPendingState = SCENE_PRELOAD_BOOSTER_APPLY;
        Funnel(FTUX_LOADING_GAMEBOARD_COMPLETED);
        break;
    case SCENE_PRELOAD_BOOSTER_APPLY:
        QueueFullScene("BoosterApplyPopup", parameters);
        mPendingState = SCENE_PRELOAD_MAIN_SCREEN;
        Funnel(FTUX_LOADING_BOOSTER_APPLY_POPUP_COMPLETED);
        break;
    case SCENE_PRELOAD_MAIN_SCREEN:
        QueueFullScene("MainScreenScene", parameters);
        if (mLowMemory)
        {
            SwapTextureGroups({"gameboard"}, nullptr);
            // This scene is registered on low-memory devices only, so it is queued only there. It
            // is told to disappear straight away and waits until a change of section calls it up.
            QueueFullScene("LoadingSectionScene", Single(MakeGenericParameter<bool>(false)));
            Disappear({SCENE_LOAD_SECTION_SCREEN});
        }
        mPendingState = SCENE_LOAD_MAIN_SCREEN_PART_1;
        break;
    case SCENE_LOAD_MAIN_SCREEN_PART_1:
        // Low-memory devices come back through this state when the player leaves the map for the
        // main screen, so the check keeps a second manager from being created. If the factory was
        // absent, the next visit tries again.
        if (!mCrossPromoManager.IsAlive())
        {
            if (EntitiesFactory* factory = Engine::Common::Singleton<EntitiesFactory*>::Get())
            {
                mCrossPromoManager =
                    factory->CreateGameEntity(GetScopeId(), Game::Entities::CrossPromoManager, mOwner);
            }
        }
        GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Pre);
        if (mLowMemory)
        {
            mPendingState = SCENE_LOAD_MAIN_SCREEN_PART_2;
        }
        else
        {
            Funnel(FTUX_LOADER_COMPLETED);
            mPendingState = SCENE_MAIN_SCREEN;
        }
        break;
    case SCENE_LOAD_MAIN_SCREEN_PART_2:
        SwapTextureGroups({"voyramap", "gameboard"}, "mainscreen");
        Funnel(FTUX_LOADER_COMPLETED);
        mPendingState = SCENE_MAIN_SCREEN;
        break;
    case SCENE_MAIN_SCREEN:
        GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Pre);
        ReleaseAndCheckCrossPromo(BrantisBackend::Model::CrossPromotionPlacement_MainMenu);
        Appear({SCENE_MAIN_SCREEN, SCENE_GAME_MENU});
        Disappear({SCENE_VOYRA_MAP, SCENE_GAME_HUD, SCENE_GAMEBOARD, SCENE_BOOSTER_APPLY, SCENE_LOADING_SCREEN,
                   SCENE_LOAD_SECTION_SCREEN});
        // Coming straight from SCENE_GO_BACK counts as a return and is not tracked as a new load
        // of the screen.
        if (mCurrentState != SCENE_GO_BACK)
        {
            GameUtils::TrackGuiLoad(static_cast<Morvane::EGui>(3));
        }
        break;
    case SCENE_GO_BACK:
        LeaveScene();
        break;
    case SCENE_BACK_KEY:
    {
        const Game::ITutorialGate* tutorial = TutorialGate();
        if (tutorial != nullptr &&
            (tutorial->IsInputBlockedByTutorial() || tutorial->IsTutorialForScene(SCENE_GAMEBOARD)))
        {
            return;
        }
        // ProcesGoBack may make SCENE_GO_BACK the current state through a nested DoChangeScene.
        // Leaving by return keeps that; running on to the end of this method would overwrite it
        // with the back key.
        ProcesGoBack();
        return; // the back key never becomes the current state
    }
    case SCENE_VOYRA_MAP:
        GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Map);
        CheckCrossPromo(BrantisBackend::Model::CrossPromotionPlacement_MainMenu);
        GameUtils::SendNetworkStatsTracking();
        Appear({SCENE_VOYRA_MAP});
        // On low-memory devices the other scenes were sent away in SCENE_LOADING_VOYRA_MAP_PART_1.
        // What remains is to undo SCENE_LOAD_VOYRA_MAP, which put up the loading screen and hid
        // the menu.
        if (mLowMemory)
        {
            Disappear({SCENE_LOAD_SECTION_SCREEN});
            Appear({SCENE_GAME_MENU});
        }
        else
        {
            Disappear({SCENE_GAME_HUD, SCENE_MAIN_SCREEN, SCENE_GAMEBOARD, SCENE_BOOSTER_APPLY});
        }
        Funnel(FTUX_VOYRAMAP_SHOWN);
        break;
    case SCENE_LOAD_VOYRA_MAP:
        if (mCurrentState == SCENE_GAMEBOARD)
        {
            Funnel(FTUX_LEVEL_END);
        }
        if (mCurrentState == SCENE_MAIN_SCREEN)
        {
            ReleaseAndCheckCrossPromo(BrantisBackend::Model::CrossPromotionPlacement_MainMenu);
        }
        // Low-memory devices need three more updates, for PART_1, PART_2 and then SCENE_VOYRA_MAP,
        // with the loading screen up; others enter the map on the next one.
        if (mLowMemory)
        {
            Appear({SCENE_LOAD_SECTION_SCREEN});
            Disappear({SCENE_GAME_MENU});
            mPendingState = SCENE_LOADING_VOYRA_MAP_PART_1;
        }
        else
        {
            mPendingState = SCENE_VOYRA_MAP;
        }
        break;
    case SCENE_LOADING_VOYRA_MAP_PART_1:
        // The scenes are told to disappear one update before PART_2 unloads the mainscreen and
        // gameboard groups; the board's own PART_1 and PART_2 keep the same order.
        Disappear({SCENE_GAME_HUD, SCENE_MAIN_SCREEN, SCENE_GAMEBOARD, SCENE_BOOSTER_APPLY});
        mPendingState = SCENE_LOADING_VOYRA_MAP_PART_2;
        break;
    case SCENE_LOADING_VOYRA_MAP_PART_2:
        SwapTextureGroups({"mainscreen", "gameboard"}, "voyramap");
        mPendingState = SCENE_VOYRA_MAP;
        break;
    case SCENE_GAMEBOARD:
        GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::In);
        ReleaseAndCheckCrossPromo(BrantisBackend::Model::CrossPromotionPlacement_BackToMap);
        Appear({SCENE_GAMEBOARD, SCENE_GAME_HUD});
        if (mLowMemory)
        {
            Disappear({SCENE_LOAD_SECTION_SCREEN});
        }
        else
        {
            Disappear({SCENE_MAIN_SCREEN, SCENE_BOOSTER_APPLY, SCENE_VOYRA_MAP});
        }
        break;
    case SCENE_LOAD_GAMEBOARD:
        if (mLowMemory)
        {
            Appear({SCENE_LOAD_SECTION_SCREEN});
            Disappear({SCENE_GAME_MENU});
            mPendingState = SCENE_LOADING_GAMEBOARD_PART_1;
        }
        else
        {
            mPendingState = SCENE_GAMEBOARD;
            // No textures have to be swapped on this path, so the assets count as complete at
            // once; on low-memory devices PART_2 reports this after the reload.
            Funnel(FTUX_BOARD_ASSETS_COMPLETED);
        }
        break;
    case SCENE_LOADING_GAMEBOARD_PART_1:
        Disappear({SCENE_GAME_HUD, SCENE_MAIN_SCREEN, SCENE_BOOSTER_APPLY, SCENE_VOYRA_MAP});
        mPendingState = SCENE_LOADING_GAMEBOARD_PART_2;
        break;
    case SCENE_LOADING_GAMEBOARD_PART_2:
        Funnel(FTUX_BOARD_PRELOADER_STARTED);
        SwapTextureGroups({"mainscreen", "voyramap"}, "gameboard");
        mPendingState = SCENE_GAMEBOARD;
        Funnel(FTUX_BOARD_PRELOADER_COMPLETED);
        Funnel(FTUX_BOARD_ASSETS_COMPLETED);
        break;
    default:
        break; // 7 and 21 and above only become the current state
    }
    mPreviousState = mCurrentState;
    mCurrentState = state;
}

// Decides where SCENE_GO_BACK leads: from the board to the map with a lost level, from the map to
// the main screen. In any other state no target is set, and SCENE_GO_BACK simply becomes current.
void SceneDirectorComponentLogic::LeaveScene()
{
    if (mCurrentState == SCENE_GAMEBOARD)
    {
        // The level ends as lost; the map comes back with the lose popup. The scene change goes
        // first, so that the popup request finds the director on its way to the map.
        Emit(Game::Messages::EndGameBecauseOfLeaveSettingsButton());
        Emit(SceneDirector::ChangeScene{SCENE_LOAD_VOYRA_MAP, GenericParameters()});
        GenericParameters parameters;
        parameters.push_back(MakeGenericParameter<bool>(true));
        parameters.push_back(MakeGenericParameter<bool>(false));
        Emit(SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_LOSE, parameters, false});
    }
    else if (mCurrentState == SCENE_VOYRA_MAP)
    {
        if (mPendingPopups.empty())
        {
            if (mLowMemory)
            {
                Appear({SCENE_LOAD_SECTION_SCREEN});
                Disappear({SCENE_GAME_MENU});
                mPendingState = SCENE_LOAD_MAIN_SCREEN_PART_1;
            }
            else
            {
                mPendingState = SCENE_MAIN_SCREEN;
            }
        }
        else
        {
            // A popup still loading keeps the player on the map. Entering the map again works
            // although it was the current state, because DoChangeScene has recorded SCENE_GO_BACK
            // as current by the time DoUpdate compares the two.
            mPendingState = mLowMemory ? SCENE_LOAD_VOYRA_MAP : SCENE_VOYRA_MAP;
        }
    }
}

void SceneDirectorComponentLogic::ProcesGoBack()
{
    // Parameters 0, 1 and 2 of the yes-no popup are the answer name, the header and the text.
    // Pressing back again while it is in front opens no second one, since OpenPopup refuses the
    // state already at the front.
    const auto askToQuit = [this](const char* answer, const char* header, const char* text)
    {
        GenericParameters parameters;
        parameters.push_back(MakeGenericParameter<Engine::Common::String>(Engine::Common::String(answer)));
        parameters.push_back(MakeGenericParameter<Engine::Common::String>(Engine::Common::String(header)));
        parameters.push_back(MakeGenericParameter<Engine::Common::String>(Engine::Common::String(text)));
        OpenPopup(SCENE_LAUNCH_POPUP_YES_NO, parameters, false);
    };
    switch (mCurrentState)
    {
    case SCENE_MAIN_SCREEN:
        askToQuit("QuittingFromMainMenu", "quit_game_header", "quitting_from_mainmenu_m");
        break;
    case SCENE_GAMEBOARD:
        askToQuit("QuittingFromBoard", "quit_header", "quitting_from_gameboard_m");
        break;
    case SCENE_VOYRA_MAP:
        mPendingState = SCENE_NONE;
        DoChangeScene(SCENE_GO_BACK, GenericParameters());
        break;
    default:
        break;
    }
}

// Queues a scene and, when its name is registered as a popup, puts it at the front of mPopupStack
// and sends PopupOpened. Returns kNoScene for a null name, a manager that is not alive, a registry
// row without a creation function or a refused request; in those cases the stack is untouched.
unsigned int SceneDirectorComponentLogic::AddScene(ESceneState state, const char* sceneName,
                                                   const GenericParameters& parameters, unsigned int behaviour,
                                                   bool hideCurrent)
{
    if (sceneName == nullptr || !mSceneManager.IsAlive())
    {
        return kNoScene;
    }
    if (const SceneRegistry::SRow* row = SceneRegistry::FindRow(sceneName); row != nullptr && row->create == nullptr)
    {
        SceneRegistry::ReportNotBuilt(*row);
        return kNoScene;
    }
    const StringId name(sceneName);
    const unsigned long sceneId =
        mSceneManager.AddSceneToLoadingQueue(Engine::Common::CreateUniqueId(), name, &parameters, behaviour);
    if (sceneId == 0)
    {
        ZV_LOG_WARNING(kChannel, "Scene \"%s\" could not be queued", sceneName);
        return kNoScene;
    }
    const auto popup = mIsPopup.find(name.GetId());
    if (popup != mIsPopup.end() && popup->second)
    {
        if (hideCurrent && !mPopupStack.empty())
        {
            // The flag goes on the old front before the new entry is pushed; PopLastPopup reads it
            // later to bring that popup back.
            mPopupStack.front().hidden = true;
        }
        mPopupStack.push_front(SPopupEntry{state, static_cast<unsigned int>(sceneId), false});
        Emit(SceneDirector::PopupOpened{state});
    }
    return static_cast<unsigned int>(sceneId);
}

// Filters requests before DoAddPopup. While a popup is open, requests for the state already in
// front, for the message center and for the interstitial are ignored. With hideCurrent the front
// popup is told to go first; its entry stays on the stack, so it can return when the new one
// closes.
void SceneDirectorComponentLogic::OpenPopup(ESceneState state, const GenericParameters& parameters, bool hideCurrent)
{
    if (!mPopupStack.empty())
    {
        if (state == mPopupStack.front().state || state == SCENE_LAUNCH_POPUP_MESSAGE_CENTER ||
            state == SCENE_LAUNCH_POPUP_INTERSTICIAL)
        {
            return;
        }
        if (hideCurrent)
        {
            Emit(SceneDirector::WillFastDisappear{mPopupStack.front().state});
        }
    }
    DoAddPopup(state, parameters, hideCurrent);
}

void SceneDirectorComponentLogic::DoAddPopup(ESceneState state, const GenericParameters& parameters, bool hideCurrent)
{
    using Placement = PurchasePlacementProvider;
    // While SCENE_GO_BACK is current no popup is accepted, which is why LeaveScene has to ask for
    // the map before it asks for the lose popup.
    if (mCurrentState == SCENE_GO_BACK)
    {
        return;
    }
    Breadcrumb("DoAddPopup", state);
    const char* scene = nullptr;
    // The cases below may change this copy for the scene; parameters stays as it came, because the
    // end-of-level tracking reads the record from it at index 1.
    GenericParameters given = parameters;
    unsigned int behaviour = kPopupBehaviour;
    bool track = false;
    // Five states share one popup scene and differ in the page type they pass. That type replaces
    // the caller's parameters, which do not reach the scene.
    const auto socialPage = [&](Placement::EPlacement placement, Orvask::ESocialPopupType page)
    {
        GameUtils::NotifyPlacementChanged(placement);
        given = Single(MakeGenericParameter<Orvask::ESocialPopupType>(page));
        scene = "QXMessageCenterPopup";
    };
    switch (state)
    {
    case SCENE_LAUNCH_POPUP_WIN: scene = "WinPopupScene"; break;
    case SCENE_LAUNCH_POPUP_LOSE: scene = "LoosePopupScene"; break;
    case SCENE_LAUNCH_POPUP_START_LEVEL:
        if (!mPopupStack.empty())
        {
            return;
        }
        GameUtils::NotifyPlacementChanged(Placement::Pre);
        scene = "StartLevelPopup";
        break;
    case SCENE_LAUNCH_POPUP_MESSAGE_CENTER: socialPage(Placement::Msg, Orvask::SocialPopup_MessageCenter); break;
    case SCENE_LAUNCH_POPUP_INTERSTICIAL: socialPage(Placement::Msg, Orvask::SocialMessagesPopup::GetRandomInterstitialType()); break;
    case SCENE_LAUNCH_POPUP_INVITE_FRIENDS: socialPage(Placement::Msg, Orvask::SocialPopup_InviteFriends); break;
    case SCENE_LAUNCH_POPUP_ASK_FOR_UNLOCK: socialPage(Placement::CollUnlck, Orvask::SocialPopup_AskForUnlock); break;
    case SCENE_LAUNCH_POPUP_ASK_FOR_LIVES: socialPage(Placement::Msg, Orvask::SocialPopup_AskForLives); break;
    case SCENE_LAUNCH_POPUP_REFILL_LIVES:
        GameUtils::NotifyPlacementChanged(Placement::Map);
        scene = "RefillLifesPopup";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_BUY_BOOSTER: scene = "BuyBoosterPopup"; break;
    case SCENE_LAUNCH_POPUP_GOLD_SHOP:
        scene = "GoldShopPopup";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_WAITIG_STORE: scene = "WaitingStorePopup"; break;
    case SCENE_LAUNCH_POPUP_PUCHASE_FAIL:
    case SCENE_LAUNCH_POPUP_PUCHASE_SUCCES:
        // One scene serves both outcomes: its parameter 0 is true for success and false for
        // failure, followed by the caller's parameters.
        given = Prepend(MakeGenericParameter<bool>(state == SCENE_LAUNCH_POPUP_PUCHASE_SUCCES), parameters);
        scene = "PuchaseFailSuccessPopup";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_END_LEVEL:
        // Checked before anything is queued, because the tracking after AddScene dereferences the
        // record without another test.
        if (EndOfGameRecord(parameters) == nullptr)
        {
            ZV_LOG_WARNING(kChannel, "End-level popup without its end-of-game record as parameter 1; not opened");
            return;
        }
        GameUtils::NotifyPlacementChanged(Placement::Post);
        scene = "EndLevelPopup";
        break;
    case SCENE_LAUNCH_POPUP_CONNECTING: scene = "ConnectingFacebookPopup"; break;
    case SCENE_LAUNCH_POPUP_COLLABORATION:
        if (!mPopupStack.empty())
        {
            return;
        }
        GameUtils::NotifyPlacementChanged(Placement::CollUnlck);
        scene = "CollaborationPopupScene";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE: scene = "ConnNotAvailable"; break;
    case SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER: scene = "UnlockedBooster"; break;
    case SCENE_LAUNCH_SWIPE_SUCCESS:
    case SCENE_LAUNCH_SWIPE_START_LEVEL:
        given = Prepend(MakeGenericParameter<Swipe::ESwipeType>(state == SCENE_LAUNCH_SWIPE_SUCCESS
                                                                    ? Swipe::SWIPE_LEVEL_WON
                                                                    : Swipe::SWIPE_START_LEVEL),
                        parameters);
        scene = "Swipe";
        break;
    case SCENE_LAUNCH_POPUP_YES_NO: scene = "YesNoPopup"; break;
    case SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM: scene = "DisconnectConfirmPopup"; break;
    case SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY: scene = "NewVersionAvailabilityPopup"; break;
    case SCENE_LAUNCH_POPUP_RATE_THE_APP:
        scene = "RateTheAppPopup";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_INCENTIVATE_USER: scene = "IncentivateUserPopup"; break;
    case SCENE_LAUNCH_POPUP_COMING_SOON: scene = "ComingSoonPopup"; break;
    case SCENE_LAUNCH_POPUP_CROSS_PROMO: scene = "CrossPromoPopup"; break;
    case SCENE_LAUNCH_POPUP_SALES_CAMPAIGN: scene = "SalesCampaignPopup"; break;
    case SCENE_LAUNCH_TUTORIAL:
        scene = "TutorialScene";
        behaviour = kFullSceneBehaviour;
        break;
    case SCENE_LAUNCH_BONUS_MODE: scene = "BonusModeScene"; break;
    case SCENE_LAUNCH_POPUP_DAILY_BONUS:
        scene = "DailyBonusPopup";
        track = true;
        break;
    case SCENE_LAUNCH_POPUP_OSTRELVIEWS: scene = "OstrelViewsPopup"; break;
    case SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME: scene = "OstrelViewsChangeUsernamePopup"; break;
    default:
        return; // not a popup
    }
    const unsigned int sceneId = AddScene(state, scene, given, behaviour, hideCurrent);
    if (track)
    {
        GameUtils::TrackSceneLoad(state);
    }
    if (state == SCENE_LAUNCH_POPUP_END_LEVEL)
    {
        const Game::Messages::CheckTargetEndOfGame& record = *EndOfGameRecord(parameters);
        int gui = 24;
        if (record.result == 3)
        {
            gui = static_cast<int>(record.gameMode) == 1 ? 10000 : 10001;
        }
        else if (record.result == 2)
        {
            gui = 25;
        }
        GameUtils::TrackGuiLoad(static_cast<Morvane::EGui>(gui));
    }
    // A failed request must not be listed: no scene would arrive for it, and LeaveScene would take
    // the entry for a popup still loading and stay on the map.
    if (sceneId != kNoScene)
    {
        mPendingPopups.push_back(SPopupData{state, sceneId});
    }
}

// Closes up to count popups, newest first. A filter skips other states without counting them: with
// A, B and C from the front, filter B and count 1 close B and leave A in front. unload is false
// when the scene itself is already gone.
void SceneDirectorComponentLogic::PopLastPopup(bool noReshow, unsigned int count, ESceneState filter, bool unload)
{
    if (!mSceneManager.IsAlive() || mPopupStack.empty())
    {
        return;
    }
    unsigned int taken = 0;
    for (auto entry = mPopupStack.begin(); entry != mPopupStack.end() && taken < count;)
    {
        if (filter != SCENE_NONE && entry->state != filter)
        {
            ++entry;
            continue;
        }
        const SPopupEntry closing = *entry;
        Emit(SceneDirector::WillDisappear{closing.state});
        Emit(SceneDirector::PopupClosed{closing.state});
        if (closing.state == SCENE_LAUNCH_POPUP_INTERSTICIAL)
        {
            GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Map);
        }
        if (unload)
        {
            mSceneManager.AddSceneToUnloadingQueue(closing.sceneId);
        }
        // A popup closed before it was announced has to leave both lists, or DoUpdate would still
        // send WillAppear for it and play its sound.
        std::erase_if(mPendingPopups, [&](const SPopupData& popup) { return popup.sceneId == closing.sceneId; });
        std::erase(mLoadedSceneIds, closing.sceneId);
        entry = mPopupStack.erase(entry);
        ++taken;
    }
    if (!noReshow && !mPopupStack.empty() && mPopupStack.front().hidden)
    {
        // The popup now in front had been hidden by a newer one, so it is called back; noReshow
        // leaves it hidden.
        Emit(SceneDirector::WillFastAppear{mPopupStack.front().state});
    }
}

void SceneDirectorComponentLogic::OnOpenPopup(unsigned long, const SceneDirector::OpenPopup& message)
{
    OpenPopup(message.popup, message.parameters, message.hideCurrent);
}

void SceneDirectorComponentLogic::OnClosePopup(unsigned long, const SceneDirector::ClosePopup& message)
{
    PopLastPopup(message.noReshow, message.count, message.filter, true);
}

void SceneDirectorComponentLogic::OnHideMessageCenterPopup(unsigned long, const Orvask::Messages::HideMessageCenterPopup&)
{
    if (!mPopupStack.empty() && (mPopupStack.front().state == SCENE_LAUNCH_POPUP_MESSAGE_CENTER ||
                                 mPopupStack.front().state == SCENE_LAUNCH_POPUP_INTERSTICIAL))
    {
        PopLastPopup(false, 1, SCENE_NONE, true);
    }
}

void SceneDirectorComponentLogic::OnChangeScene(unsigned long, const SceneDirector::ChangeScene& message)
{
    // A direct request takes priority over a step that was waiting. Clearing comes first, so that
    // the step chosen by the new state is kept.
    mPendingState = SCENE_NONE;
    DoChangeScene(message.state, message.parameters);
}

void SceneDirectorComponentLogic::OnSceneLoaded(unsigned long, const Engine::Framework::Messages::SceneLoaded& message)
{
    mLoadedSceneIds.push_back(message.sceneId);
}

void SceneDirectorComponentLogic::OnSceneUnloaded(unsigned long,
                                                  const Engine::Framework::Messages::SceneUnloaded& message)
{
    if (message.sceneName == StringId("OstrelViewsPopup"))
    {
        // The scene is already unloaded, so only its stack entry has to go and unload is false. If
        // the entry was removed earlier, the filter finds none to close.
        PopLastPopup(false, 1, SCENE_LAUNCH_POPUP_OSTRELVIEWS, false);
    }
}

void SceneDirectorComponentLogic::OnCrossPromoFound(unsigned long, const CrossPromo::CrossPromoFound& message)
{
    mOffer = message.promotion;
}

void SceneDirectorComponentLogic::OnCrossPromoReleased(unsigned long, const CrossPromo::CrossPromoReleased&)
{
    // Mode 0xFFFFFF matches neither 1 nor 2 in OnShowCrossPromoPopup, so the released offer can no
    // longer be shown even if its image path is still set. A new offer is requested at once,
    // except on the board.
    mOffer.mPlacement = BrantisBackend::Model::CrossPromotionPlacement_None;
    mOffer.mMode = 0xFFFFFF;
    if (mCurrentState != SCENE_GAMEBOARD)
    {
        CheckCrossPromo(BrantisBackend::Model::CrossPromotionPlacement_MainMenu);
    }
}

void SceneDirectorComponentLogic::OnShowCrossPromoPopup(unsigned long, const CrossPromo::ShowCrossPromoPopup& message)
{
    if (mOffer.mBackgroundImagePath.GetSize() == 0)
    {
        return;
    }
    // Mode 1 is shown on the map when the request does not come from the dog ear, mode 2 on a
    // dog-ear request from the main screen or the map. A dog-ear request in mode 1 therefore opens
    // nothing.
    const bool takeover = !message.fromDogEar && mOffer.mMode == 1 && mCurrentState == SCENE_VOYRA_MAP;
    const bool dogEar = message.fromDogEar && mOffer.mMode == 2 &&
                        (mCurrentState == SCENE_MAIN_SCREEN || mCurrentState == SCENE_VOYRA_MAP);
    if (!takeover && !dogEar)
    {
        return;
    }
    GenericParameters parameters = Single(MakeGenericParameter<BrantisBackend::Model::CrossPromotion>(mOffer));
    if (mCurrentState == SCENE_VOYRA_MAP)
    {
        // On the map the popup is requested through the map's own message instead of being opened
        // here; the branch below is left for the main screen.
        Emit(Game::Messages::VoyraMap::RequestPopup{kVoyraMapRequestCrossPromo, parameters});
    }
    else
    {
        OpenPopup(SCENE_LAUNCH_POPUP_CROSS_PROMO, parameters, false);
    }
}
