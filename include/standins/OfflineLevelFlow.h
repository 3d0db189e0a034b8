#pragma once

#include "Common/GenericParameter.h"
#include "Framework/ApplicationSystems.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"
#include "scenes/SceneStates.h"

#include <span>

// The win and lose popups while they are not built: invisible scenes that take the path a player
// takes who accepts no offer, so the game goes from level to level offline.
// - "WinPopupScene": closes, asks the map for the next level and lets the map advance.
// - "LoosePopupScene": retries when a life is left.
namespace Standins::OfflineLevelFlow
{
struct SSceneRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create;
};

// How long the lose popup's stand-in stays up before it closes.
inline constexpr float kLoseSeconds = 0.5f;

// The scene-registry rows these stand-ins fill, by registered name.
std::span<const SSceneRow> Scenes();

// The logic of the win and lose popups' stand-ins: each acts once, on its first update or after its delay.
class PopupLogic : public Engine::Framework::ComponentLogic
{
public:
    PopupLogic(unsigned long scopeId, ESceneState state, Engine::Common::GenericParameters parameters, float delay)
        : ComponentLogic(scopeId, false), mState(state), mParameters(std::move(parameters)), mDelay(delay)
    {
    }

protected:
    void DoUpdate(float dt) override;

private:
    void Finish();

    ESceneState mState;
    Engine::Common::GenericParameters mParameters;
    float mDelay;
    float mElapsed = 0.0f;
    bool mDone = false;
};

} // namespace Standins::OfflineLevelFlow
