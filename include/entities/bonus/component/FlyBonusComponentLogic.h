#pragma once

#include "Common/String.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// Flies the toy bubble along the shared curved path from its source cell to its destination cell in
// 0.8 to 1.5 s, reports FlyBonusFinished on arrival, plays "Destroy" and then gives its entity back
// to the pool. Its sound plays once after the set-up's delay.
class FlyBonusComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kDepth = 10.0f;

    explicit FlyBonusComponentLogic(unsigned long scopeId);
    ~FlyBonusComponentLogic() override;

    // The sideways offset of a flight from start along delta with factor f.
    static Math::CVector3f Swing(const Math::CVector3f& start, const Math::CVector3f& delta, float f,
                                 const Math::CVector2i& screen);

    int GetState() const { return mState; }
    float GetDuration() const { return mDuration; }
    float GetTimer() const { return mTimer; }
    const Math::CVector3f& GetStart() const { return mStart; }
    const Math::CVector3f& GetEnd() const { return mEnd; }
    const Math::CVector3f& GetSwingOffset() const { return mSwing; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupFlyBonus(unsigned long, const Game::Messages::GameBoard::SetupFlyBonus& message);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void PlaceEnds();
    void InitializeTrajectory(const Math::CVector3f& start, const Math::CVector3f& end);

    Pair mSource{0, 0};
    Pair mDestination{0, 0};
    float mTimer = 0.0f;
    float mDuration = 3.0f;
    Math::CVector3f mStart{0.0f, 0.0f, 0.0f};
    Math::CVector3f mEnd{0.0f, 0.0f, 0.0f};
    Math::CVector3f mCurrent{0.0f, 0.0f, 0.0f};
    Math::CVector3f mDelta{0.0f, 0.0f, 0.0f};
    Math::CVector3f mSwing{0.0f, 0.0f, 0.0f};
    int mState = 0;
    Engine::Common::String mSound;
    float mSoundDelay = 0.0f;
};
