/*
 * Flies a firework along a computed path, announces its explosion and removes the entity after the
 * animation has ended. SetupFirework supplies the launch values that DoUpdate reads on the
 * following frames. The firework passes from flying to exploded to finished, and the last step
 * waits for a message from the render component.
 */
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Entity.h"

#include <cmath>

using namespace Game::Messages;

BonusModeFireworkComponentLogic::BonusModeFireworkComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

// Computes the position from the total elapsed time instead of adding steps, so the path does not
// depend on frame length. With speed 100, dampening -20 and t 2, the distance along a unit
// direction is 200 - 80 = 120.
Math::CVector3f BonusModeFireworkComponentLogic::PathPoint(const Math::CVector3f& launch,
                                                           const Math::CVector2f& direction, float speed,
                                                           float dampening, float t)
{
    return Math::CVector3f(launch.x + t * direction.x * speed + t * t * direction.x * dampening,
                           launch.y + t * direction.y * speed + t * t * direction.y * dampening, 0.0f);
}

// The added quarter turn makes (0, -1) the unrotated heading: -90 + 90 = 0 degrees. For (1, 0) the
// angle is 90 degrees, so the half-angle cosine and sine are both about 0.707.
Math::CQuaternion BonusModeFireworkComponentLogic::Heading(const Math::CVector2f& direction)
{
    const double angle = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) +
                         3.14159265358979323846 / 2.0;
    return Math::CQuaternion(static_cast<float>(std::cos(angle / 2.0)), 0.0f, 0.0f,
                             static_cast<float>(std::sin(angle / 2.0)));
}

void BonusModeFireworkComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BonusModeFireworkComponentLogic;
    RegisterOwnerHandler<Self, BonusMode::SetupFirework>(this, &Self::OnSetupFirework);
    RegisterOwnerHandler<Self, BonusMode::BonusModeFireworkFinishedAnim>(this, &Self::OnFinishedAnim);
}

void BonusModeFireworkComponentLogic::OnSetupFirework(unsigned long, const BonusMode::SetupFirework& message)
{
    mLaunch = Math::CVector3f(message.startPosition.x, message.startPosition.y, 0.0f);
    mOwner.SetPosition(mLaunch);
    mDirection = message.direction;
    mDirection.NormalizeSafe();
    mSpeed = message.speed;
    mFlightTime = message.flightTime;
    mDampening = message.dampening;
    mTimer = 0.0f;
    mExploded = false;
    mOwner.SetScale(Math::CVector3f(message.scale, message.scale, 1.0f));
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(mOwner.GetId(), BonusMode::BonusModeFireworkDepth{message.scale});
    mOwner.SetRotation(Heading(mDirection));
}

void BonusModeFireworkComponentLogic::OnFinishedAnim(unsigned long, const BonusMode::BonusModeFireworkFinishedAnim&)
{
    // Only marks the end; the entity is destroyed in the next DoUpdate, because the sender still
    // uses its own objects after emitting this message.
    mFinished = true;
}

void BonusModeFireworkComponentLogic::DoUpdate(float dt)
{
    if (mFinished)
    {
        Engine::Framework::IEntity self = mOwner;
        Engine::Framework::IEntity parent = self.GetParent();
        if (parent.IsAlive())
        {
            parent.DestroyChild(self);
        }
        else
        {
            self.Destroy();
        }
        return;
    }
    if (mExploded)
    {
        return;
    }
    mTimer += dt;
    // No move happens on this frame, so the explosion stays at the last position set. With a
    // flight time of 1.0 and steps of 0.4, it happens at 1.2, at the point reached at 0.8.
    if (mTimer > mFlightTime)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(mOwner.GetId(), BonusMode::BonusModeFireworkExploded{});
        mExploded = true;
        return;
    }
    mOwner.SetPosition(PathPoint(mLaunch, mDirection, mSpeed, mDampening, mTimer));
}
