#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CQuaternion.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The flight of a bonus-mode firework: from its launch point along a straight path that slows with
// the dampening, an explosion report once the flight time is over, and the entity's end once the
// render component says its smoke has gone.
class BonusModeFireworkComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit BonusModeFireworkComponentLogic(unsigned long scopeId);

    // The point of the path after t seconds.
    static Math::CVector3f PathPoint(const Math::CVector3f& launch, const Math::CVector2f& direction, float speed,
                                     float dampening, float t);
    // The turn about z that points the firework's top along the direction.
    static Math::CQuaternion Heading(const Math::CVector2f& direction);

    bool IsExploded() const { return mExploded; }
    bool IsFinished() const { return mFinished; }
    float GetTimer() const { return mTimer; }
    const Math::CVector2f& GetDirection() const { return mDirection; }

protected:
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupFirework(unsigned long, const Game::Messages::BonusMode::SetupFirework& message);
    void OnFinishedAnim(unsigned long, const Game::Messages::BonusMode::BonusModeFireworkFinishedAnim&);

    Math::CVector2f mDirection{0.0f, 0.0f};
    Math::CVector3f mLaunch{0.0f, 0.0f, 0.0f};
    float mFlightTime = 0.0f;
    float mSpeed = 0.0f;
    float mTimer = 0.0f;
    float mDampening = 0.0f;
    bool mExploded = false;
    bool mFinished = false;
};
