/*
 * Stretches a lightning model between two board cells for a limited time and then destroys its own
 * entity. The setup message supplies both cells, the colour and the duration; each update counts
 * the time down. The cells are kept, so the ray can be placed anew when the board's cell size
 * changes. Leaving the game board scene ends the effect early.
 */
#include "entities/color_bomb_ray_effect/component/ColorBombRayEffectComponentLogic.h"

#include "Framework/Application.h"
#include "Render/ComponentRender.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float kDepth = 80.0f;
const Engine::Common::StringId kLightningModel("LightningModel");
} // namespace

ColorBombRayEffectComponentLogic::ColorBombRayEffectComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

ColorBombRayEffectComponentLogic::~ColorBombRayEffectComponentLogic() = default;

void ColorBombRayEffectComponentLogic::DoRegisterMessageHandlers()
{
    using Self = ColorBombRayEffectComponentLogic;
    RegisterOwnerHandler<Self, Game::Messages::GameBoard::SetupColorBombRayEffect>(this,
                                                                                 &Self::OnSetupColorBombRayEffect);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                         &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BoardCellSizeChanded>(
            manager, this, &Self::OnBoardCellSizeChanded);
    }
}

void ColorBombRayEffectComponentLogic::OnSetupColorBombRayEffect(
    unsigned long, const Game::Messages::GameBoard::SetupColorBombRayEffect& message)
{
    // The cells are stored and not their positions, because positions become stale when the cell
    // size changes.
    mFrom = message.from;
    mTo = message.to;
    SetRayPosition(mFrom, mTo);
    GameUtils::PlayAnimationForChildren(mOwner, "Idle");
    mRemainingTime = message.duration;
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
        // The colour is applied only if the first renderable contains the lightning model;
        // otherwise the ray keeps the colour of its scene.
        if (!renderables.empty())
        {
            if (auto object = renderables.front().GetRenderObject(kLightningModel).lock())
            {
                object->SetMaterialColor(message.colour);
            }
        }
    }
    // Shown last, when position, animation and colour are already set.
    mOwner.SetVisible(true);
}

// Anchors the entity at the centre of the first cell, turns it towards the second and stretches it
// to reach it. Both centres share kDepth, so the ray stays flat.
void ColorBombRayEffectComponentLogic::SetRayPosition(const Pair& from, const Pair& to)
{
    const Math::CVector3f a = GameBoardComponentLogic::CellCentre(from.x, from.y, kDepth);
    const Math::CVector3f b = GameBoardComponentLogic::CellCentre(to.x, to.y, kDepth);
    const float vx = b.x - a.x;
    const float vy = b.y - a.y;
    mOwner.SetPosition(a);
    // The model lies along the positive y axis at rest, hence the quarter turn taken off. A target
    // straight along positive y gives pi/2 - pi/2 = 0, and one along positive x gives 0 - pi/2, a
    // quarter turn back.
    mOwner.SetRotation(BoardEffects::RotationZ(std::atan2(vy, vx) - std::numbers::pi_v<float> / 2.0f));
    // Only the length is scaled. Offsets of 3 and 4 give a distance of 5, so the y scale is 5 /
    // kModelLength; two equal cells give 0.
    mOwner.SetScale(Math::CVector3f(1.0f, std::sqrt(vx * vx + vy * vy) / kModelLength, 1.0f));
}

void ColorBombRayEffectComponentLogic::DoUpdate(float delta)
{
    // A duration of 0.5 with steps of 0.2 leaves 0.3, then 0.1, then -0.1, and the third update
    // destroys the ray. A duration of zero or less ends at the first update.
    mRemainingTime -= delta;
    if (mRemainingTime <= 0.0f)
    {
        DestroyEffect();
    }
}

void ColorBombRayEffectComponentLogic::DestroyEffect()
{
    BoardEffects::DestroyEntity(mOwner);
}

void ColorBombRayEffectComponentLogic::OnBoardCellSizeChanded(unsigned long,
                                                              const Game::Messages::GameBoard::BoardCellSizeChanded&)
{
    SetRayPosition(mFrom, mTo);
}

void ColorBombRayEffectComponentLogic::OnWillDisappear(unsigned long,
                                                       const Game::Messages::SceneDirector::WillDisappear& message)
{
    // Other scenes disappearing, such as one lying over the board, must not end the ray.
    if (message.state == SCENE_GAMEBOARD)
    {
        DestroyEffect();
    }
}
