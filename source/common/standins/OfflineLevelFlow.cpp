#include "standins/OfflineLevelFlow.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "core/CRand.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/SceneParameters.h"
#include "utils/GameUtils.h"

#include <new>

namespace Standins::OfflineLevelFlow
{
namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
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

struct MakeBonusMode
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        return Engine::Framework::IComponentLogic::Create<BonusModeLogic>(scope, parameters);
    }
};

template <ESceneState State> struct MakePopup
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        // The lose popup opens with the change to the map: it waits until it is up before it closes,
        // so that the map's retry request finds no popup left over it.
        const float delay = State == SCENE_LAUNCH_POPUP_LOSE ? kBannerSeconds : 0.0f;
        return Engine::Framework::IComponentLogic::Create<PopupLogic>(scope, State, parameters, delay);
    }
};

// One scene for both banners: the director puts the banner's kind in front of its parameters.
struct MakeBanner
{
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        const auto* kind = GetParameter<Swipe::ESwipeType>(parameters, 0);
        const ESceneState state = kind != nullptr && kind->mValue == Swipe::SWIPE_LEVEL_WON
                                      ? SCENE_LAUNCH_SWIPE_SUCCESS
                                      : SCENE_LAUNCH_SWIPE_START_LEVEL;
        return Engine::Framework::IComponentLogic::Create<PopupLogic>(scope, state, parameters, kBannerSeconds);
    }
};

constexpr SSceneRow kScenes[] = {
    {"Swipe", &CScene<MakeBanner>::Create},
    {"BonusModeScene", &CScene<MakeBonusMode>::Create},
    {"EndLevelPopup", &CScene<MakePopup<SCENE_LAUNCH_POPUP_END_LEVEL>>::Create},
    {"WinPopupScene", &CScene<MakePopup<SCENE_LAUNCH_POPUP_WIN>>::Create},
    {"LoosePopupScene", &CScene<MakePopup<SCENE_LAUNCH_POPUP_LOSE>>::Create},
};

template <typename T> int IntAt(const GenericParameters& parameters, std::size_t index)
{
    const auto* parameter = GetParameter<T>(parameters, index);
    return parameter != nullptr ? static_cast<int>(parameter->mValue) : 0;
}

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
    case SCENE_LAUNCH_SWIPE_START_LEVEL: closeSelf(); break;
    case SCENE_LAUNCH_SWIPE_SUCCESS:
    {
        closeSelf();
        M::SceneDirector::ChangeScene change;
        change.state = SCENE_LOAD_VOYRA_MAP;
        EmitMessage(sender, change);
        M::SceneDirector::OpenPopup win;
        win.popup = SCENE_LAUNCH_POPUP_WIN;
        EmitMessage(sender, win);
        break;
    }
    case SCENE_LAUNCH_POPUP_END_LEVEL:
    {
        const auto* record = GetParameter<const M::CheckTargetEndOfGame>(mParameters, 1);
        // Closed before the give-up goes out, so the lose popup it opens is not the one closed.
        closeSelf();
        M::LevelManager::PlayerDecidedToLoose giveUp;
        if (record != nullptr)
        {
            giveUp.endReason = record->mValue.result;
        }
        EmitMessage(sender, giveUp);
        break;
    }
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

BonusModeLogic::BonusModeLogic(unsigned long scopeId, const GenericParameters& parameters)
    : ComponentLogic(scopeId, false)
{
    mLevel = IntAt<int>(parameters, 1);
    mMovesLeft = static_cast<unsigned int>(IntAt<unsigned int>(parameters, 3));
    const unsigned int score = static_cast<unsigned int>(IntAt<unsigned int>(parameters, 4));
    const auto firework =
        static_cast<unsigned int>(Game::DebugParameters::ReadInteger(kFireworkScoreKey, kDefaultFireworkScore));
    // Fixed when the bonus mode starts, counting every move left (in wrapping 32-bit arithmetic).
    mFinalScore = static_cast<int>(score + mMovesLeft * firework);
    mInterval = mMovesLeft > 0 ? kFireworksSeconds / static_cast<float>(mMovesLeft) : 0.0f;
    for (std::size_t index = 0; index < 3 && index < parameters.size(); ++index)
    {
        mBanner.push_back(parameters[index]);
    }
}

void BonusModeLogic::DoUpdate(float dt)
{
    if (mDone)
    {
        return;
    }
    mAccumulator += dt;
    // A long frame casts several at once and keeps the rest of the time.
    while (mMovesLeft > 0 && mAccumulator >= mInterval)
    {
        mAccumulator -= mInterval;
        --mMovesLeft;
        CastFirework();
    }
    if (mMovesLeft > 0)
    {
        return;
    }
    mSinceLastCast += dt;
    if (AllFireworksGone() || mSinceLastCast >= kFireworkFlightSeconds + kLastFireworkSeconds)
    {
        mDone = true;
        Finish();
    }
}

void BonusModeLogic::CastFirework()
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    const Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance;
    if (factory == nullptr || app == nullptr)
    {
        return;
    }
    // The whole screen is the curtain the fireworks rise over: from the middle half of its bottom
    // edge, those left of the centre leaning left and the others right, a little steeper on a
    // screen taller than wide.
    const float w = static_cast<float>(app->GetGameSize().x);
    const float h = static_cast<float>(app->GetGameSize().y);
    const float r1 = CRand::RandFloat();
    const float r2 = CRand::RandFloat();
    const float r3 = CRand::RandFloat();
    const float r4 = CRand::RandFloat();
    M::BonusMode::SetupFirework setup;
    setup.startPosition = Math::CVector2f(w * (0.25f + r1 * 0.5f), h);
    float across = -1.0f + 2.0f * r2;
    if ((r1 < 0.5f && across > 0.0f) || (r1 > 0.5f && across < 0.0f))
    {
        across = -across;
    }
    setup.direction = Math::CVector2f(across, h > w ? -2.1f : -1.7f);
    setup.speed = h * (0.9f + 0.3f * r3);
    setup.flightTime = kFireworkFlightSeconds;
    setup.dampening = h * -0.5f;
    setup.scale = 1.0f + r4;
    Engine::Framework::IEntity firework =
        factory->CreateGameEntity(GetScopeId(), Game::Entities::Types::BonusModeFirework, mOwner);
    if (!firework.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager own = firework.GetMessageManager();
    own.EmitMessage(GetOwnerEntityId(), setup);
    mFireworks.push_back(firework);
}

bool BonusModeLogic::AllFireworksGone() const
{
    for (const Engine::Framework::IEntity& firework : mFireworks)
    {
        if (firework.IsAlive())
        {
            return false;
        }
    }
    return true;
}

void BonusModeLogic::Finish()
{
    const unsigned long sender = GetOwnerEntityId();
    GameUtils::CloseSpecificPopup(mOwner, SCENE_LAUNCH_BONUS_MODE);
    EmitMessage(sender, M::VoyraMap::EndOfVoyraLevel{mFinalScore, mLevel});
    M::SceneDirector::OpenPopup banner;
    banner.popup = SCENE_LAUNCH_SWIPE_SUCCESS;
    banner.parameters = mBanner;
    EmitMessage(sender, banner);
}
} // namespace Standins::OfflineLevelFlow
