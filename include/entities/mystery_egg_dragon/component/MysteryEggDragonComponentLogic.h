#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CVector3f.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The little dragon that carries a mystery egg's prize from the egg's cell to a board cell or to a
// HUD anchor: it shows the prize, flies a curved, accelerating path, shrinks near the end, bursts
// into an explosion there and, on the next frame, reports MysteryEggDragonArrivedDestination once.
class MysteryEggDragonComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum class EState
    {
        Inactive,
        WaitingForPosition,
        Flying,
        Arrived,
        Done,
    };

    static constexpr int kNoHudAnchor = 0xFFFFFF;
    static constexpr float kDepth = 122.0f;

    explicit MysteryEggDragonComponentLogic(unsigned long scopeId);
    ~MysteryEggDragonComponentLogic() override;

    EState GetState() const { return mState; }
    float GetDuration() const { return mDuration; }
    float GetFacing() const { return mFacing; }
    const Math::CVector3f& GetStart() const { return mStart; }
    const Math::CVector3f& GetEnd() const { return mEnd; }
    const Math::CVector3f& GetSwing() const { return mSwing; }
    Engine::Common::StringId GetViewport() const { return mViewport; }
    // The render object that shows the prize, null for none; whether it takes the item's colour.
    static const char* PrizeObject(int prize, bool& tinted);

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupMysteryEggDragon(unsigned long, const Game::Messages::GameBoard::SetupMysteryEggDragon& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void OnBonusPositionMessage(unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void CalculateWorldPosition(bool position);
    void InitializeTrajectory(const Math::CVector3f& start, const Math::CVector3f& end);
    void UpdateFlying(float delta);
    void CreateExplosionEffect();
    void SetupPrizeTexture(int prize, int colour);
    void RequestHudPosition();

    Pair mEggCell{0, 0};
    Pair mDestinationCell{0, 0};
    float mElapsed = 0.0f;
    float mDuration = 3.0f;
    Math::CVector3f mStart{0.0f, 0.0f, 0.0f};
    Math::CVector3f mEnd{0.0f, 0.0f, 0.0f};
    Math::CVector3f mCurrent{0.0f, 0.0f, 0.0f};
    Math::CVector3f mDelta{0.0f, 0.0f, 0.0f};
    Math::CVector3f mSwing{0.0f, 0.0f, 0.0f};
    int mPrize = Game::DataModel::PRISE_NONE;
    EState mState = EState::Inactive;
    int mHudAnchor = kNoHudAnchor;
    bool mAwaitingStart = false;
    Engine::Common::StringId mViewport;
    float mFacing = 1.0f;
};
