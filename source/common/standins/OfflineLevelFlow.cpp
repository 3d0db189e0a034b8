#include "standins/OfflineLevelFlow.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <new>

namespace Standins::OfflineLevelFlow
{
namespace
{
using Engine::Common::GenericParameters;
using Engine::Framework::ApplicationUtils::EmitMessage;
namespace M = Game::Messages;

constexpr const char* kChannel = "OfflineLevelFlow";
// The map's popup requests: the top level's start popup, and the last selected level's.
constexpr int kRequestStartLevel = 6;
constexpr int kRequestRetryLevel = 7;

template <typename T> T* Service()
{
    return Engine::Common::Singleton<T*>::Get();
}

// An invisible scene with one logic component built from the scene's parameters.
template <typename MakeLogic> class CScene : public Engine::Framework::Scene
{
public:
    CScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, GenericParameters parameters)
        : Scene(scopeId, sceneId, behaviour), mParameters(std::move(parameters))
    {
    }

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const GenericParameters& parameters)
    {
        auto* scene = new (std::nothrow) CScene(scopeId, sceneId, behaviour, parameters);
        return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
    }

    void LoadContents() override
    {
        Engine::Framework::IComponentLogic logic = MakeLogic{}(GetScopeId(), mParameters);
        if (logic.IsAlive())
        {
            Engine::Framework::IEntity self(this);
            Engine::Framework::IComponent component = logic;
            self.AddComponent(component);
            mLogic = logic;
        }
    }

private:
    GenericParameters mParameters;
    Engine::Framework::IComponentLogic mLogic;
};

struct MakeMap
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        return Engine::Framework::IComponentLogic::Create<MapLogic>(scope, parameters);
    }
};

template <ESceneState State> struct MakePopup
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        return Engine::Framework::IComponentLogic::Create<PopupLogic>(scope, State, parameters, 0.0f);
    }
};

constexpr SSceneRow kScenes[] = {
    {"VoyraMapScene", &CScene<MakeMap>::Create},
    {"WinPopupScene", &CScene<MakePopup<SCENE_LAUNCH_POPUP_WIN>>::Create},
    {"LoosePopupScene", &CScene<MakePopup<SCENE_LAUNCH_POPUP_LOSE>>::Create},
};

void Request(unsigned long sender, int request)
{
    M::VoyraMap::RequestPopup message;
    message.request = request;
    EmitMessage(sender, message);
}
} // namespace

std::span<const SSceneRow> Scenes()
{
    return kScenes;
}

void MapLogic::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<MapLogic, M::SceneDirector::WillAppear>(app, this, &MapLogic::OnWillAppear);
    GetHandlers().RegisterHandler<MapLogic, M::SceneDirector::WillDisappear>(app, this, &MapLogic::OnWillDisappear);
    GetHandlers().RegisterHandler<MapLogic, M::SceneDirector::PopupOpened>(app, this, &MapLogic::OnPopupOpened);
    GetHandlers().RegisterHandler<MapLogic, M::SceneDirector::PopupClosed>(app, this, &MapLogic::OnPopupClosed);
    GetHandlers().RegisterHandler<MapLogic, M::VoyraMap::RequestPopup>(app, this, &MapLogic::OnRequestPopup);
    GetHandlers().RegisterHandler<MapLogic, M::VoyraMap::EndOfVoyraLevel>(app, this, &MapLogic::OnEndOfVoyraLevel);
    GetHandlers().RegisterHandler<MapLogic, M::VoyraMap::AdvanceVoyraLevel>(app, this,
                                                                             &MapLogic::OnAdvanceVoyraLevel);
    GetHandlers().RegisterHandler<MapLogic, M::GameBoard::BoardInitialized>(app, this,
                                                                             &MapLogic::OnBoardInitialized);
}

void MapLogic::OnWillAppear(unsigned long, const M::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_VOYRA_MAP)
    {
        return;
    }
    mShown = true;
    // Shown with no popup over it and nothing asked for yet, the player taps the current level at
    // once; a win or lose popup over the map asks for its level itself when it closes (which may be
    // before the map appears).
    if (mOpenPopups == 0 && mLevelToStart == 0)
    {
        auto* progression = Service<Orvask::Backend::IProgressionService>();
        mLevelToStart = progression != nullptr ? progression->GetCurrentLevel() : 0;
    }
}

void MapLogic::OnWillDisappear(unsigned long, const M::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_VOYRA_MAP)
    {
        mShown = false;
        mLevelToStart = 0;
    }
}

void MapLogic::OnPopupOpened(unsigned long, const M::SceneDirector::PopupOpened&)
{
    ++mOpenPopups;
}

void MapLogic::OnPopupClosed(unsigned long, const M::SceneDirector::PopupClosed&)
{
    mOpenPopups = mOpenPopups > 0 ? mOpenPopups - 1 : 0;
}

void MapLogic::OnRequestPopup(unsigned long, const M::VoyraMap::RequestPopup& message)
{
    if (message.request == kRequestStartLevel)
    {
        auto* progression = Service<Orvask::Backend::IProgressionService>();
        mLevelToStart = progression != nullptr ? progression->GetCurrentLevel() : 0;
    }
    else if (message.request == kRequestRetryLevel)
    {
        mLevelToStart = mLastStarted;
    }
}

void MapLogic::OnEndOfVoyraLevel(unsigned long, const M::VoyraMap::EndOfVoyraLevel& message)
{
    auto* progression = Service<Orvask::Backend::IProgressionService>();
    if (progression == nullptr || message.level < 1 || message.level > progression->GetCurrentLevel())
    {
        ZV_LOG_WARNING(kChannel, "Level %d ended with %d, not recorded", message.level, message.score);
        return;
    }
    progression->UpdateLevel(message.level, message.score);
    ZV_LOG_DEBUG(kChannel, "Level %d won with %d", message.level, message.score);
}

void MapLogic::OnAdvanceVoyraLevel(unsigned long, const M::VoyraMap::AdvanceVoyraLevel&)
{
    auto* progression = Service<Orvask::Backend::IProgressionService>();
    if (progression != nullptr && progression->GetCurrentLevel() > GameUtils::GetNumLevels())
    {
        ZV_LOG_DEBUG(kChannel, "No level after %d: staying on the map", GameUtils::GetNumLevels());
    }
}

void MapLogic::OnBoardInitialized(unsigned long, const M::GameBoard::BoardInitialized&)
{
    if (!mWaitingForBoard)
    {
        return;
    }
    mWaitingForBoard = false;
    M::SceneDirector::ChangeScene change;
    change.state = SCENE_LOAD_GAMEBOARD;
    EmitMessage(GetOwnerEntityId(), change);
}

void MapLogic::DoUpdate(float)
{
    if (mShown && mLevelToStart > 0 && mOpenPopups == 0 && !mWaitingForBoard)
    {
        const int level = mLevelToStart;
        mLevelToStart = 0;
        StartLevel(level);
    }
}

void MapLogic::StartLevel(int level)
{
    if (level > GameUtils::GetNumLevels())
    {
        ZV_LOG_DEBUG(kChannel, "No level after %d: staying on the map", GameUtils::GetNumLevels());
        return;
    }
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr || !model->LoadLevelData(level))
    {
        // The map shows nothing a player could tap: staying on it would leave an empty screen.
        // The title screen is a place to go on from (play asks for the level again, so a level
        // file that is mended in the meantime is read afresh); the progress stays as it is.
        ZV_LOG_ERROR(kChannel, "Level %d could not be loaded: back to the title screen", level);
        M::SceneDirector::ChangeScene change;
        change.state = SCENE_MAIN_SCREEN;
        EmitMessage(GetOwnerEntityId(), change);
        return;
    }
    const auto& stars = model->GetLevelDefinition().mStarLevelDefinition;
    const int targets[3] = {stars.mOneStarScore, stars.mTwoStarScore, stars.mThreeStarScore};
    mLastStarted = level;
    mWaitingForBoard = true;
    ZV_LOG_DEBUG(kChannel, "Starting level %d", level);
    EmitMessage(GetOwnerEntityId(), M::LevelManager::StartLevel(level, targets, true, {}));
}

void PopupLogic::DoUpdate(float dt)
{
    if (mDone)
    {
        return;
    }
    mElapsed += dt;
    if (mElapsed >= mDelay)
    {
        mDone = true;
        Finish();
    }
}

void PopupLogic::Finish()
{
    const unsigned long sender = GetOwnerEntityId();
    // Each closes its own popup, whatever has opened over it since.
    const auto closeSelf = [this] { GameUtils::CloseSpecificPopup(mOwner, mState); };
    switch (mState)
    {
    case SCENE_LAUNCH_POPUP_WIN:
    {
        auto* progression = Service<Orvask::Backend::IProgressionService>();
        if (progression != nullptr && progression->GetCurrentLevel() <= GameUtils::GetNumLevels())
        {
            Request(sender, kRequestStartLevel);
        }
        closeSelf();
        EmitMessage(sender, M::VoyraMap::AdvanceVoyraLevel{});
        break;
    }
    case SCENE_LAUNCH_POPUP_LOSE:
    {
        closeSelf();
        const auto* lives = Service<Orvask::Backend::ILifeServiceProxy>();
        if (lives != nullptr && lives->GetLives() >= 1)
        {
            Request(sender, kRequestRetryLevel);
        }
        break;
    }
    default: closeSelf(); break;
    }
}

} // namespace Standins::OfflineLevelFlow
