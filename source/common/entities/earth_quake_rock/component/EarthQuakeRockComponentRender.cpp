/*
 * Moves a rock in a straight line from a start point to its target cell, reports the hit and
 * destroys the entity. The component is Inactive and invisible until SetupEarthQuakeRock arrives
 * with both points, then goes through Moving and Finishing, driven by DoUpdate. Each setup leads
 * to one hit message, which the earthquake logic counts.
 */
#include "entities/earth_quake_rock/component/EarthQuakeRockComponentRender.h"

#include "Framework/Application.h"
#include "debug/DebugParameters.h"
#include "entities/board_effects/BoardEffects.h"

EarthQuakeRockComponentRender::EarthQuakeRockComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable rock = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(rock);
    // Hidden until the setup message has placed it; otherwise the rock could show at the position
    // it was created with.
    rock.SetVisible(false);
    // Distance covered per second, in the same units as the start and target positions.
    mSpeed = Game::DebugParameters::ReadFloat("earth_quake_rock_movement_speed", 2000.0f);
}

EarthQuakeRockComponentRender::~EarthQuakeRockComponentRender() = default;

void EarthQuakeRockComponentRender::DoRegisterMessageHandlers()
{
    using Self = EarthQuakeRockComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::GameBoard::SetupEarthQuakeRock>(own, this,
                                                                                   &Self::OnSetupEarthQuakeRock);
}

void EarthQuakeRockComponentRender::OnSetupEarthQuakeRock(unsigned long,
                                                          const Game::Messages::GameBoard::SetupEarthQuakeRock& message)
{
    // Travel time follows from the vertical distance alone, which fits a rock falling straight
    // down. From y = 20 to y = 230 at a speed of 2000 it takes 210 / 2000 = 0.105 seconds.
    mStart = message.start;
    mEnd = message.target;
    mCell = Pair{message.column, message.row};
    // A speed of zero or below (a tuning value) lands the rock at once instead of dividing by it.
    mDuration = mSpeed > 0.0f ? (mEnd.y - mStart.y) / mSpeed : 0.0f;
    mElapsed = 0.0f;
    // The rock is moved to its start before it is made visible, so it does not appear elsewhere
    // first.
    mOwner.SetWorldPosition(mStart);
    for (Engine::Framework::IRenderable& renderable : mRenderables)
    {
        renderable.SetVisible(true);
    }
    mState = EState::Moving;
}

void EarthQuakeRockComponentRender::DoUpdate(float delta)
{
    switch (mState)
    {
    case EState::Moving:
        UpdateMoving(delta);
        break;
    case EState::Finishing:
        UpdateFinishing();
        break;
    case EState::Inactive:
        break;
    }
}

void EarthQuakeRockComponentRender::UpdateMoving(float delta)
{
    mElapsed += delta;
    // Share of the way already covered. A duration of zero or less is replaced by 2, which is past
    // the end, so the division is avoided and the rock goes straight to its target.
    const float t = mDuration > 0.0f ? mElapsed / mDuration : 2.0f;
    if (t <= 1.0f)
    {
        mOwner.SetWorldPosition(mStart + (mEnd - mStart) * t);
        return;
    }
    // The step that passes the end would overshoot, so the exact target is set. Finishing waits
    // for the next update, which leaves the rock visible at its target until then.
    mOwner.SetWorldPosition(mEnd);
    mState = EState::Finishing;
}

void EarthQuakeRockComponentRender::UpdateFinishing()
{
    for (Engine::Framework::IRenderable& renderable : mRenderables)
    {
        renderable.SetVisible(false);
    }
    // The hit is sent while the entity still exists, and the destruction comes last because it
    // takes away the owner of this component. Inactive makes a further update do nothing.
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::GameBoard::EarthQuakeRockHit{mCell});
    mState = EState::Inactive;
    BoardEffects::DestroyEntity(mOwner);
}
