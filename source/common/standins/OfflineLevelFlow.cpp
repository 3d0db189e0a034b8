/*
 * Replaces the win and lose popups with scenes that draw nothing and move on to the map's next
 * step. A row of the scene table creates a CScene, whose LoadContents attaches a PopupLogic with
 * the popup's state and delay. Its updates add up time until the delay has passed, and then Finish
 * runs once: it closes the popup and sends the map its requests, depending on the progress or the
 * lives left.
 */
#include "standins/OfflineLevelFlow.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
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
    // The scene keeps its own parameters, because LoadContents needs them later than Create does.
    CScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, GenericParameters parameters)
        : Scene(scopeId, sceneId, behaviour), mParameters(std::move(parameters))
    {
    }

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const GenericParameters& parameters)
    {
        // A failed nothrow new gives null instead of throwing, and the caller then receives an
        // empty scene handle.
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

template <ESceneState State> struct MakePopup
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        // The lose popup opens with the change to the map: it waits until it is up before it closes,
        // so that the map's retry request finds no popup left over it.
        const float delay = State == SCENE_LAUNCH_POPUP_LOSE ? kLoseSeconds : 0.0f;
        return Engine::Framework::IComponentLogic::Create<PopupLogic>(scope, State, parameters, delay);
    }
};

constexpr SSceneRow kScenes[] = {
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
    // The table has static storage, so the span stays valid after the call.
    return kScenes;
}

void PopupLogic::DoUpdate(float dt)
{
    if (mDone)
    {
        return;
    }
    mElapsed += dt;
    // A delay of 0 is met by the first update, so the win popup finishes at once, while the lose
    // popup first waits kLoseSeconds.
    if (mElapsed >= mDelay)
    {
        // Set before Finish, so an update that comes while the popup is closing cannot send the
        // requests twice.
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
        // In the offline progression the current level is the first one without a score, so it
        // lies past the end once everything is won: with 50 levels, 50 still asks for a start
        // popup and 51 does not.
        if (progression != nullptr && progression->GetCurrentLevel() <= GameUtils::GetNumLevels())
        {
            Request(sender, kRequestStartLevel);
        }
        closeSelf();
        // Sent even when there is no further level to start.
        EmitMessage(sender, M::VoyraMap::AdvanceVoyraLevel{});
        break;
    }
    case SCENE_LAUNCH_POPUP_LOSE:
    {
        closeSelf();
        const auto* lives = Service<Orvask::Backend::ILifeServiceProxy>();
        // With no life left, or no life service, the popup closes and no retry is requested.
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
