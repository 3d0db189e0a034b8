#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// The motion of one cell item: the fall along a path of cell steps with a growing acceleration and
// an optional bounce, the report of every cell it enters and of every step it walked, the totem's
// landing, the flights out of and into a room along cubic Bezier curves, the shuffle's spiral and
// the half-cell shift of a big diamond. It sets only its entity's position and visibility; the
// render component draws the item.
class CellItemComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EMotionState : int
    {
        Resting = 0,
        Dropping = 1,
        Bouncing = 2,
        ExitWait = 3,
        ExitFlight = 4,
        ExitSlide = 5,
        EntryStart = 6,
        EntryFlight = 7,
        EntryJump = 8,
        ShuffleIn = 9,
        ShuffleOut = 10,
        ShuffleHeld = 11,
    };

    // The delay that destroyed blockers ask the next falls to wait, shared by every item.
    static float mExtraDelayRequestedByBlockers;

    // Enters "RepositionBigDiamond" in the entity's table of animation-event messages, so that a clip's
    // entity message of that name raises GameBoard::RepositionBigDiamond on the entity's own manager.
    // Entering it again changes nothing.
    static void AddRepositionBigDiamondMessage(const Engine::Framework::IEntity& entity);

    // Turns of a shuffle spiral for a spiral number: 3 for 0, 2 for 1 to 40, 1 for 41 to 80.
    static int ShuffleTurns(int spiralNumber);

    explicit CellItemComponentLogic(unsigned long scopeId);
    ~CellItemComponentLogic() override;

    // What the tests read.
    EMotionState GetMotionState() const { return mState; }
    const std::vector<Pair>& GetPath() const { return mPath; }
    const Pair& GetCurrentCell() const { return mCurrentCell; }
    const Pair& GetDestinationCell() const { return mDestinationCell; }
    const Pair& GetLastReportedCell() const { return mLastReportedCell; }
    float GetTimer() const { return mTimer; }
    float GetMass() const { return mMass; }
    bool UsesBounce() const { return mUseBounce; }
    int GetRandomDeviationX() const { return mRandomX; }
    int GetRandomDeviationY() const { return mRandomY; }
    const Math::CVector3f& GetControlPoint(int index) const { return mControl[index]; }
    const Math::CVector3f& GetTarget() const { return mTarget; }
    const Math::CVector3f& GetEndPoint() const { return mEndPoint; }
    const Math::CVector3f& GetHome() const { return mHome; }
    float GetSpiralRate() const { return mSpiralRate; }
    float GetTotalAngle() const { return mTotalAngle; }
    float GetAngle() const { return mAngle; }
    bool IsPendingReposition() const { return mPendingReposition; }
    int GetColour() const { return mColour; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoEnable() override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    template <typename M> void OnOwner(void (CellItemComponentLogic::*handler)(unsigned long, const M&));
    template <typename M>
    void OnApplication(void (CellItemComponentLogic::*handler)(unsigned long, const M&));
    // On the application's manager, with the entity's id as sender.
    template <typename M> void Emit(const M& message) const;
    // On the entity's own manager, with the entity's id as sender.
    template <typename M> void EmitOwn(const M& message) const;

    void InitParams();
    bool IsTotem() const;

    void OnCellItemUpdateData(unsigned long, const Game::Messages::CellItem::CellItemUpdateData& message);
    void OnSetupCellItem(unsigned long, const Game::Messages::CellItem::SetupCellItem& message);
    void OnEndLevelMovement(unsigned long, const Game::Messages::GameBoard::EndLevelMovement& message);
    void OnStartLevelMovement(unsigned long, const Game::Messages::GameBoard::StartLevelMovement& message);
    void OnPrepareStartLevelMovement(unsigned long,
                                     const Game::Messages::GameBoard::PrepareStartLevelMovement& message);
    void OnRefreshPosition(unsigned long sender, const Game::Messages::GameBoard::RefreshPosition& message);
    void OnStartShuffle(unsigned long, const Game::Messages::GameBoard::StartShuffle& message);
    void OnEndShuffle(unsigned long, const Game::Messages::GameBoard::EndShuffle& message);
    void OnRepositionBigDiamond(unsigned long,
                                const Game::Messages::GameBoard::RepositionBigDiamond& message);
    void OnTotemAbsorved(unsigned long, const Game::Messages::CellItem::TotemAbsorved& message);
    void OnChangeCellItemType(unsigned long, const Game::Messages::CellItem::ChangeCellItemType& message);
    void OnBoardOffsetChange(unsigned long, const Game::Messages::GameBoard::BoardOffsetChange& message);
    void OnAddDelayToFall(unsigned long, const Game::Messages::CellItem::AddDelayToFall& message);

    void UpdateResting();
    void UpdateDropping(float dt);
    void UpdateBouncing(float dt);
    void UpdateExitWait(float dt);
    void UpdateExitFlight(float dt);
    void UpdateExitSlide(float dt);
    void UpdateEntryStart();
    void UpdateEntryFlight(float dt);
    void UpdateEntryJump();
    void UpdateShuffleIn(float dt);
    void UpdateShuffleOut(float dt);

    // Starts the front step of the path from the present position.
    void StartFrontStep(const Math::CVector3f& from);
    void EndFall();
    void Land();
    void ReportCellCrossing(const Math::CVector3f& position);
    void RepositionBigDiamond();
    void SetPosition(const Math::CVector3f& position);
    Math::CVector3f GetPosition() const;

    std::vector<Pair> mPath;
    Math::CVector2f mDirection{0.0f, 0.0f};
    float mTimer = 0.0f;
    Math::CVector2f mCellSize{0.0f, 0.0f};
    EMotionState mState = Resting;
    float mBouncePhase = 0.0f;
    float mBounceAmplitude = 0.0f;
    float mInitialBounceAmplitude = 0.0f;
    float mMass = 0.0f;
    float mAcceleration = 0.0f;
    Pair mCurrentCell;
    Pair mDestinationCell;
    Math::CVector3f mBounceRest{0.0f, 0.0f, 0.0f};

    float mBounceSpeed = 0.0f;
    float mMinMass = 0.0f;
    float mMaxMass = 0.0f;
    float mInitialVelocity = 0.0f;
    float mMaxBounceAmplitude = 0.0f;
    float mMinBounceAmplitude = 0.0f;
    bool mUseBounce = false;
    float mDeviationX1 = 0.0f;
    float mDeviationY1 = 0.0f;
    float mDeviationX2 = 0.0f;
    float mDeviationY2 = 0.0f;
    int mRandomX = 1;
    int mRandomY = 1;
    float mFallDelayPerRow = 0.0f;

    bool mHiddenUntilOnBoard = false;
    unsigned int mStepsWalked = 0;
    Math::CVector3f mTarget{0.0f, 0.0f, 0.0f};
    Math::CVector3f mEndPoint{0.0f, 0.0f, 0.0f};
    Math::CVector3f mHome{0.0f, 0.0f, 0.0f};
    Math::CVector3f mCurvePoint{0.0f, 0.0f, 0.0f};
    Math::CVector3f mDelta{0.0f, 0.0f, 0.0f};
    float mElapsed = 0.0f;
    Math::CVector3f mControl[4];
    bool mRotationStopSent = false;
    bool mRotationStartSent = false;
    int mShuffleIndex = 0;
    float mSpiralRate = 0.0f;
    float mTotalAngle = 0.0f;
    float mAngle = 0.0f;
    float mAngularSpeed = 0.0f;
    Math::CVector2f mBoardOrigin{0.0f, 0.0f};
    Pair mLastReportedCell;
    float mLastStepLength = 0.0f;
    bool mTotem = false;
    bool mPendingReposition = false;
    int mColour = Game::kNone;
};
