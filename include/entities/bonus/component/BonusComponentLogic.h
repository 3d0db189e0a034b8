#pragma once

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The logic of one bonus overlay: on a bonus message it picks the overlay, asks the HUD for the
// anchor of its kind, plays the overlay's intro, flies a curved path to the anchor while its size
// follows the overlay's curve, and reports BonusStateFinished and BonusCollectedAnimationComplete
// before it hands itself back to the pool by disabling its entity.
class BonusComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr int BONUS_NAMES_SIZE = 19;
    static const char* const BONUS_NAMES[BONUS_NAMES_SIZE];
    static constexpr int kIdle = Game::kNone;

    explicit BonusComponentLogic(unsigned long scopeId);
    ~BonusComponentLogic() override;

    // The overlay a treasure, rescue or door-activator sub-kind shows; kNone for none.
    static int OverlayForSubKind(int subKind);
    // The overlay's name in the scene, null for none.
    static const char* OverlayName(int overlay);
    // The size of a flying overlay after timer seconds at path fraction t.
    static float FlightSize(int overlay, float timer, float t);
    // The sideways offset of a flight from start along delta, with the swing factor f.
    static Math::CVector3f Swing(const Math::CVector3f& start, const Math::CVector3f& delta, float f,
                                 const Math::CVector2i& screen);

    int GetState() const { return mState; }
    int GetOverlay() const { return mOverlay; }
    int GetKind() const { return mKind; }
    float GetTimer() const { return mTimer; }
    float GetDuration() const { return mDuration; }
    const Math::CVector3f& GetStart() const { return mStart; }
    const Math::CVector3f& GetTarget() const { return mTarget; }
    const Math::CVector3f& GetSwingOffset() const { return mSwing; }
    const Math::CVector3f& GetScale() const { return mScale; }
    const Pair& GetCell() const { return mCell; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnBonusMessage(unsigned long, const Game::Messages::GameBoard::BonusMessage& message);
    void OnBonusPositionMessage(unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void OnBoardOffsetChange(unsigned long, const Game::Messages::GameBoard::BoardOffsetChange& message);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void SetupBonusAnimation(float scaleFactor, float duration, float swingFactor, const char* animation,
                             const Math::CVector2i& screen);
    void RequestHudPosition();
    void UpdateFlight(float delta);
    void PlayOnOverlay(const char* animation);
    static Math::CVector2i ScreenSize();

    float mTimer = 0.0f;
    Math::CVector3f mStart{0.0f, 0.0f, 0.0f};
    Math::CVector3f mCurrent{0.0f, 0.0f, 0.0f};
    Math::CVector3f mTarget{0.0f, 0.0f, 0.0f};
    Math::CVector3f mDelta{0.0f, 0.0f, 0.0f};
    Math::CVector3f mSwing{0.0f, 0.0f, 0.0f};
    int mOverlay = Game::kNone;
    int mKind = Game::kNone;
    int mState = kIdle;
    float mDuration = 1.0f;
    Math::CVector3f mScale{0.0f, 0.0f, 0.0f};
    Math::CVector3f mBaseScale{0.0f, 0.0f, 0.0f};
    Pair mCell{0, 0};
    float mOrigin[2] = {0.0f, 0.0f};
    float mCellSize[2] = {0.0f, 0.0f};
    bool mRequery = false;
};
