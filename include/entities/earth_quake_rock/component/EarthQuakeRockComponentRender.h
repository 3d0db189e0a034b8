#pragma once

#include "Render/ComponentRender.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// One falling rock: from its set-up it moves in a straight line from its start to its cell at a
// constant speed, and one frame after reaching the cell it hides, reports EarthQuakeRockHit and
// destroys its entity.
class EarthQuakeRockComponentRender : public Engine::Framework::ComponentRender
{
public:
    enum class EState
    {
        Inactive,
        Moving,
        Finishing,
    };

    EarthQuakeRockComponentRender(unsigned long scopeId, const char* sceneFile);
    ~EarthQuakeRockComponentRender() override;

    EState GetState() const { return mState; }
    float GetDuration() const { return mDuration; }

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupEarthQuakeRock(unsigned long, const Game::Messages::GameBoard::SetupEarthQuakeRock& message);
    void UpdateMoving(float delta);
    void UpdateFinishing();

    EState mState = EState::Inactive;
    Math::CVector3f mStart{0.0f, 0.0f, 0.0f};
    Math::CVector3f mEnd{0.0f, 0.0f, 0.0f};
    Pair mCell;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    float mSpeed = 2000.0f;
};
