/*
 * Moves one board item through a state machine: falls along a path of cell steps, flights out of
 * and into a room, and the spiral of a shuffle. Message handlers store targets, curves and timers
 * and mostly choose the state; DoUpdate then runs the one update that belongs to it, and that
 * update picks the next state. Resting is the hub where falls begin and finished moves are
 * reported. Fields such as mTimer, mElapsed, mTarget and mHome are shared by several kinds of
 * movement, so each handler has to set up those its states read.
 */
#include "entities/cell_item/component/CellItemComponentLogic.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "debug/DebugParameters.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>

using namespace Game::Messages;
using Math::CVector2f;
using Math::CVector3f;

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kGravity = 9.8f;
// Below this distance from the shuffle's centre an item counts as on it: no direction, no spiral.
constexpr float kCentreEpsilon = 1e-3f;
constexpr int kPink = Game::DataModel::DIAMOND_PINK;
constexpr float kPinkLift = 5.0f;

float RandomUnit()
{
    return CRand::RandFloat();
}

// The polar angle of a unit vector, 0 to 2 pi, y growing downwards as on the board.
float PolarAngle(const CVector2f& unit)
{
    // Rounding can push a unit vector's x just past 1, where acos gives NaN, hence the clamp. acos
    // covers only 0 to pi, so a negative y is mirrored: (0, -1) gives pi/2 first and then 3 pi/2,
    // about 4.71.
    float angle = std::acos(std::clamp(unit.x, -1.0f, 1.0f));
    if (unit.y < 0.0f)
    {
        angle = kTwoPi - angle;
    }
    return angle;
}

// Keeps NaN and infinity out of the angle and the spiral rate, from which they would spread into
// the item's position.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The sending function of the "RepositionBigDiamond" animation event: the message carries the
// render object that raised it.
void SendRepositionBigDiamond(unsigned long sender, Engine::Framework::IMessageManager& manager,
                              const Engine::Framework::AnimationEventData&,
                              Engine::Common::WeakPtr<Engine::Framework::IRenderObject> object)
{
    GameBoard::RepositionBigDiamond message;
    message.renderObject = object;
    manager.EmitMessage(sender, message);
}
} // namespace

// Shared by all items, unlike the other members: one AddDelayToFall message changes the delay that
// every later fall starts with.
float CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;

// Ties the animation event of this name to the sending function above, which turns it into a
// message that OnRepositionBigDiamond receives. A dead entity or one without a creator is left
// alone.
void CellItemComponentLogic::AddRepositionBigDiamondMessage(const Engine::Framework::IEntity& entity)
{
    if (Engine::Framework::DynamicMessageCreator* creator =
            entity.IsAlive() ? entity.GetDynamicMessageCreator() : nullptr)
    {
        creator->AddMessage(Engine::Common::StringId("RepositionBigDiamond"), &SendRepositionBigDiamond);
    }
}

// Items with a low number wind round the centre more often. Number 0 gives floor(2 * 80 / 80 + 1)
// = 3 turns, 1 to 40 give 2, and 41 to 80 give 1. OnRefreshPosition calls this again with the
// stored index, so the result must depend on the number alone.
int CellItemComponentLogic::ShuffleTurns(int spiralNumber)
{
    return static_cast<int>(std::floor(2.0f * static_cast<float>(80 - spiralNumber) / 80.0f + 1.0f));
}

CellItemComponentLogic::CellItemComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
    InitParams();
}

CellItemComponentLogic::~CellItemComponentLogic() = default;

void CellItemComponentLogic::InitParams()
{
    using Game::DebugParameters;
    mBounceSpeed = DebugParameters::ReadFloat("diamond_bounce_speed", 20.0f);
    mMinMass = DebugParameters::ReadFloat("diamond_min_random_mass", 100.0f);
    mMaxMass = DebugParameters::ReadFloat("diamond_max_random_mass", 200.0f);
    mInitialVelocity = DebugParameters::ReadFloat("diamond_initial_velocity", 0.0f);
    mMaxBounceAmplitude = DebugParameters::ReadFloat("diamond_max_bounce_amplitude", 20.0f);
    mMinBounceAmplitude = DebugParameters::ReadFloat("diamond_min_bounce_amplitude", 10.0f);
    // Only a value of exactly 1 turns the bounce on; with the default 0 a fall ends without it.
    mUseBounce = DebugParameters::ReadFloat("diamond_use_bounce", 0.0f) == 1.0f;
    mDeviationX1 = DebugParameters::ReadFloat("diamonds_end_sequence_bezier_deviation_X1", 50.0f);
    mDeviationY1 = DebugParameters::ReadFloat("diamonds_end_sequence_bezier_deviation_Y1", 50.0f);
    mDeviationX2 = DebugParameters::ReadFloat("diamonds_end_sequence_bezier_deviation_X2", 50.0f);
    mDeviationY2 = DebugParameters::ReadFloat("diamonds_end_sequence_bezier_deviation_Y2", 50.0f);
    // The ranges are taken modulo, so a range below 1 would divide by zero.
    mRandomX =
        std::max(1, DebugParameters::ReadInteger("diamonds_end_sequence_bezier_random_deviation_X", 20));
    mRandomY =
        std::max(1, DebugParameters::ReadInteger("diamonds_end_sequence_bezier_random_deviation_X", 20));
    mFallDelayPerRow = DebugParameters::ReadFloat("fall_diamond_multiplier_time", 0.05f);
}

bool CellItemComponentLogic::IsTotem() const
{
    return mTotem || mColour == Game::DataModel::DIAMOND_TOTEM;
}

// The message type is deduced from the handler's signature, so a registration needs no more than
// the method's address.
template <typename M>
void CellItemComponentLogic::OnOwner(void (CellItemComponentLogic::*handler)(unsigned long, const M&))
{
    RegisterOwnerHandler<CellItemComponentLogic, M>(this, handler);
}

template <typename M>
void CellItemComponentLogic::OnApplication(void (CellItemComponentLogic::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<CellItemComponentLogic, M>(manager, this, handler);
}

template <typename M> void CellItemComponentLogic::Emit(const M& message) const
{
    // Sent application-wide with the owner's id as sender; EmitOwn below uses the owner's own
    // message manager instead.
    Engine::Framework::ApplicationUtils::EmitMessage(mOwner.GetId(), message);
}

template <typename M> void CellItemComponentLogic::EmitOwn(const M& message) const
{
    if (mOwner.IsAlive())
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(mOwner.GetId(), message);
    }
}

void CellItemComponentLogic::DoRegisterMessageHandlers()
{
    using Self = CellItemComponentLogic;
    OnOwner(&Self::OnCellItemUpdateData);
    OnOwner(&Self::OnSetupCellItem);
    OnOwner(&Self::OnEndLevelMovement);
    OnOwner(&Self::OnStartLevelMovement);
    OnOwner(&Self::OnPrepareStartLevelMovement);
    OnOwner(&Self::OnRefreshPosition);
    OnOwner(&Self::OnStartShuffle);
    OnOwner(&Self::OnEndShuffle);
    AddRepositionBigDiamondMessage(mOwner);
    OnOwner(&Self::OnRepositionBigDiamond);
    OnOwner(&Self::OnTotemAbsorved);
    OnOwner(&Self::OnChangeCellItemType);
    OnApplication(&Self::OnBoardOffsetChange);
    OnApplication(&Self::OnAddDelayToFall);
}

void CellItemComponentLogic::DoInitialise()
{
    mCurrentCell = Pair{0, 0};
}

void CellItemComponentLogic::DoEnable()
{
    // An enabled item stays hidden until a movement shows it: a fall when it reaches the board, or
    // an entry when it starts.
    mOwner.SetVisible(false);
}

void CellItemComponentLogic::DoDisable()
{
    // Clears what an interrupted movement left behind, so that the item does not resume it when
    // enabled again. With mStepsWalked at 0 and the path empty, the next UpdateResting neither
    // reports an arrival nor starts a step.
    mOwner.SetVisible(false);
    mState = Resting;
    mPath.clear();
    mStepsWalked = 0;
    mTotem = false;
    mPendingReposition = false;
    mColour = Game::kNone;
}

CVector3f CellItemComponentLogic::GetPosition() const
{
    return mOwner.GetPosition();
}

void CellItemComponentLogic::SetPosition(const CVector3f& position)
{
    mOwner.SetPosition(position);
}

// Handlers.

void CellItemComponentLogic::OnSetupCellItem(unsigned long, const CellItem::SetupCellItem& message)
{
    mCurrentCell = message.cell;
    mDestinationCell = message.destinationCell;
    mCellSize = CVector2f(message.cellWidth, message.cellHeight);
    mColour = message.colour;
    // UpdateDropping shows the item once it has passed the top of the board; nothing is hidden
    // here.
    mHiddenUntilOnBoard = true;
}

void CellItemComponentLogic::OnChangeCellItemType(unsigned long, const CellItem::ChangeCellItemType& message)
{
    mColour = message.colour;
}

void CellItemComponentLogic::OnBoardOffsetChange(unsigned long, const GameBoard::BoardOffsetChange& message)
{
    mBoardOrigin = CVector2f(message.x, message.y);
}

void CellItemComponentLogic::OnAddDelayToFall(unsigned long, const CellItem::AddDelayToFall& message)
{
    // The largest delay asked for wins, so a smaller request cannot shorten a longer one: 0.5
    // followed by 0.2 stays 0.5. A non-zero replace overrides that, which is how EndFall brings
    // the delay back to 0.
    if (message.delay > mExtraDelayRequestedByBlockers || message.replace != 0)
    {
        mExtraDelayRequestedByBlockers = message.delay;
    }
}

void CellItemComponentLogic::OnCellItemUpdateData(unsigned long, const CellItem::CellItemUpdateData& message)
{
    if (!mOwner.IsAlive())
    {
        return;
    }
    // A bouncing item is off its cell by the current amplitude. It is put on its rest position
    // first, since the next step measures its target from where the item stands.
    if (mState == Bouncing)
    {
        SetPosition(mBounceRest);
        mState = Resting;
    }
    // During a running fall the last reported cell belongs to ReportCellCrossing and must not be
    // overwritten.
    if (mPath.empty())
    {
        mLastReportedCell = Pair{message.column, message.row};
    }
    const bool isNew = message.leading;
    for (const Pair& step : message.path)
    {
        mDestinationCell.x += step.x;
        mDestinationCell.y += step.y;
        mPath.push_back(step);
        // A leading item is given with its final cell, so its steps are taken back to find where
        // it starts. For column 3, row 2 and three steps of (0, 1), the last reported cell becomes
        // (3, -1) and the destination is set to (3, 2) after the loop. Otherwise the steps simply
        // extend the old destination.
        if (isNew)
        {
            mLastReportedCell.x -= step.x;
            mLastReportedCell.y -= step.y;
            mOwner.SetVisible(false);
        }
    }
    if (isNew)
    {
        mDestinationCell = Pair{message.column, message.row};
    }
    // Rows further down start first, which lets the items above follow them. With the default 0.05
    // and no extra delay, row 9 waits 0 and row 2 waits 0.05 * 7 = 0.35.
    mTimer = mExtraDelayRequestedByBlockers + mFallDelayPerRow * static_cast<float>(9 - mCurrentCell.y);
    // An item already falling keeps its mass and acceleration, so steps added on the way do not
    // make it start again from standstill.
    if (mState == Resting)
    {
        mMass = mMinMass + (mMaxMass - mMinMass) * RandomUnit();
        mAcceleration = 0.0f;
    }
}

void CellItemComponentLogic::OnRepositionBigDiamond(unsigned long, const GameBoard::RepositionBigDiamond&)
{
    // A shift in the middle of a movement would take the item off the line its direction was
    // worked out for, so it waits for UpdateResting. The flag holds one request: several during
    // the same movement lead to a single shift.
    if (mState == Resting)
    {
        RepositionBigDiamond();
    }
    else
    {
        mPendingReposition = true;
    }
}

void CellItemComponentLogic::OnTotemAbsorved(unsigned long, const CellItem::TotemAbsorved&)
{
    // The owner's message is passed on application-wide, with the cell the item now occupies.
    Emit(CellItem::TotemAbsorved{mCurrentCell});
}

void CellItemComponentLogic::RepositionBigDiamond()
{
    CVector3f position = GetPosition();
    // Half a cell right and down: a cell of 76 by 68 moves the item by 38 and 34.
    position.x += 0.5f * mCellSize.x;
    position.y += 0.5f * mCellSize.y;
    SetPosition(position);
}

// Flights between rooms.

void CellItemComponentLogic::OnEndLevelMovement(unsigned long, const GameBoard::EndLevelMovement& message)
{
    const CVector3f start = GetPosition();
    mHome = start;
    mCurvePoint = start;
    mTarget = CVector3f(message.target.x, message.target.y, start.z);
    mEndPoint = CVector3f(message.endPoint.x, message.endPoint.y, start.z);
    mDelta = CVector3f(message.target.x - start.x, message.target.y - start.y, 0.0f);
    mTimer = message.delay;
    mElapsed = 0.0f;
    // The curve runs from control point 0 to 3. Points 1 and 2 are placed below, according to the
    // gate's side.
    mControl[0] = mControl[1] = mControl[2] = start;
    mControl[3] = mTarget;

    const int side = message.side;
    // Relies on the gate values running from GATE_TOP to GATE_LEFT without others between. Any
    // other side leaves the state unchanged, so no flight begins.
    if (side < Game::DataModel::GATE_TOP || side > Game::DataModel::GATE_LEFT)
    {
        return;
    }
    const float s = side == Game::DataModel::GATE_TOP || side == Game::DataModel::GATE_RIGHT ? -1.0f : 1.0f;
    CVector3f away = -mDelta;
    // Each draw is a statement of its own, which fixes the order in which the random numbers are
    // used; among function arguments that order would be unspecified.
    const int rX1 = CRand::Rand() % mRandomX;
    const int rY1 = CRand::Rand() % mRandomY;
    const int rX2 = CRand::Rand() % mRandomX;
    const int rY2 = CRand::Rand() % mRandomY;
    const float x1 = mDeviationX1 + static_cast<float>(rX1);
    const float y1 = mDeviationY1 + static_cast<float>(rY1);
    const float x2 = mDeviationX2 + static_cast<float>(rX2);
    const float y2 = mDeviationY2 + static_cast<float>(rY2);
    if (side == Game::DataModel::GATE_RIGHT || side == Game::DataModel::GATE_LEFT)
    {
        CVector3f axis(s, 0.0f, 0.0f);
        const bool left = GameUtils::IsLeft(axis, away);
        // Both points lie on the same side of the start in x but on opposite sides in y, which
        // bends the path into an S. For the right gate s is -1: from (400, 300) with deviations
        // 60, 55 and 65, 50 and left true, they are (340, 245) and (335, 350).
        mControl[1] = CVector3f(start.x + s * x1, left ? start.y + s * y1 : start.y - s * y1, start.z);
        mControl[2] = CVector3f(start.x + s * x2, left ? start.y - s * y2 : start.y + s * y2, start.z);
    }
    else
    {
        CVector3f axis(0.0f, s, 0.0f);
        const bool left = GameUtils::IsLeft(axis, away);
        if (left)
        {
            mControl[1] =
                CVector3f(start.x - s * x1, start.y - mDeviationY1 - static_cast<float>(rY1), start.z);
            mControl[2] =
                CVector3f(start.x + s * x2, start.y - mDeviationY2 - static_cast<float>(rY2), start.z);
        }
        else
        {
            mControl[1] =
                CVector3f(start.x + s * x1, start.y - mDeviationY1 + static_cast<float>(rY1), start.z);
            mControl[2] =
                CVector3f(start.x - s * x2, start.y - mDeviationY2 + static_cast<float>(rY2), start.z);
        }
    }
    mState = ExitWait;
}

void CellItemComponentLogic::OnPrepareStartLevelMovement(unsigned long,
                                                         const GameBoard::PrepareStartLevelMovement& message)
{
    mDestinationCell = message.destinationCell;
    mPath.clear();
    const CVector3f start = GetPosition();
    mHome = start;
    mTarget = CVector3f(message.entryPoint.x, message.entryPoint.y, start.z);
    mCellSize = CVector2f(message.cellWidth, message.cellHeight);
    mEndPoint = CVector3f(message.target.x, message.target.y, start.z);
    mTotem = message.colour == Game::DataModel::DIAMOND_TOTEM;
    if (mTotem)
    {
        // A totem does not fly in. It is placed at its final point, half a cell lower than the
        // given target, and shown at once; OnStartLevelMovement ignores it later.
        mEndPoint.y += 0.5f * mCellSize.y;
        mHome = mTarget = mEndPoint;
        SetPosition(mEndPoint);
        mOwner.SetVisible(true);
    }
    mCurvePoint = mHome;
    mDelta = mTarget - mHome;
    mTimer = 0.0f;
    mElapsed = 0.0f;
    // Without a gate side these values stay. With the first three points equal the path is a
    // straight line that starts slowly: at t = 0.5 the item has covered 0.125 of the way.
    mControl[0] = mControl[1] = mControl[2] = mHome;
    mControl[3] = mEndPoint;
    mCurrentCell = message.destinationCell;

    CellItem::SetupCellItem setup;
    setup.colour = message.colour;
    setup.powerUp = message.powerUp;
    setup.frozen = message.frozen;
    setup.cell = message.destinationCell;
    setup.destinationCell = message.destinationCell;
    setup.visible = mTotem;
    setup.cellWidth = message.cellWidth;
    setup.cellHeight = message.cellHeight;
    setup.goldTotem = message.goldTotem;
    // mColour is not set in this method. It arrives through OnSetupCellItem, which listens to this
    // same message on the owner.
    EmitOwn(setup);

    const int side = message.side;
    if (side >= Game::DataModel::GATE_TOP && side <= Game::DataModel::GATE_LEFT)
    {
        const float s =
            side == Game::DataModel::GATE_TOP || side == Game::DataModel::GATE_RIGHT ? -1.0f : 1.0f;
        CVector3f entryToTarget =
            CVector3f(message.entryPoint.x - message.target.x, message.entryPoint.y - message.target.y, 0.0f);
        const CVector3f& endPoint = mEndPoint;
        if (side == Game::DataModel::GATE_RIGHT || side == Game::DataModel::GATE_LEFT)
        {
            CVector3f axis(s, 0.0f, 0.0f);
            const bool left = GameUtils::IsLeft(axis, entryToTarget);
            const int rY = CRand::Rand() % mRandomY;
            const int rX = CRand::Rand() % mRandomX;
            const float y = mDeviationY2 + static_cast<float>(rY);
            mControl[1] = CVector3f(start.x + mDeviationX1 + static_cast<float>(rX),
                                    left ? message.target.y - y : message.target.y + y, start.z);
        }
        else
        {
            CVector3f axis(0.0f, s, 0.0f);
            const bool left = GameUtils::IsLeft(axis, entryToTarget);
            const int rX = CRand::Rand() % mRandomX;
            const int rY = CRand::Rand() % mRandomY;
            const float x = s * (mDeviationX1 + static_cast<float>(rX));
            mControl[1] = CVector3f(left ? start.x + x : start.x - x,
                                    start.y - s * (mDeviationY1 + static_cast<float>(rY)), start.z);
        }
        // The last two control points coincide, so the speed along the curve drops to zero at the
        // end and the item settles into its cell.
        mControl[2] = endPoint;
    }
}

void CellItemComponentLogic::OnStartLevelMovement(unsigned long, const GameBoard::StartLevelMovement& message)
{
    // OnPrepareStartLevelMovement has already put the totem in place.
    if (IsTotem())
    {
        return;
    }
    mState = message.flag ? EntryJump : EntryStart;
}

// Shuffle.

void CellItemComponentLogic::OnStartShuffle(unsigned long, const GameBoard::StartShuffle& message)
{
    mTarget = message.position;
    mHome = GetPosition();
    mShuffleIndex = message.cellIndex;
    // The radius is kept proportional to the angle, so winding the angle down to 0 brings the item
    // to the centre. At distance 200, angle pi/2 and 2 turns, the angle starts at about 14.14 and
    // the rate is 200 / 14.14, about 14.15.
    const float turns = static_cast<float>(ShuffleTurns(message.cellIndex));
    // An item on the centre has no direction: it comes with no distance and angle 0, and stays.
    const float distance = FiniteOrZero(message.distance);
    mAngle = mTotalAngle = FiniteOrZero(message.angle) + turns * kTwoPi;
    mSpiralRate = distance >= kCentreEpsilon ? FiniteOrZero(distance / mAngle) : 0.0f;
    // Used as a countdown here: a random wait of 0 to 1.1 keeps the items from all setting off
    // together.
    mElapsed = static_cast<float>(CRand::Rand() % 12) * 0.1f;
    mAngularSpeed = 0.0f;
    mRotationStartSent = false;
    if (mSpiralRate != 0.0f)
    {
        mState = ShuffleIn;
    }
}

void CellItemComponentLogic::OnEndShuffle(unsigned long, const GameBoard::EndShuffle&)
{
    // mSpiralRate, mTotalAngle and mAngularSpeed are kept on purpose: the way out unwinds the same
    // spiral from angle 0 and begins with the speed reached on the way in.
    mElapsed = 0.0f;
    mAngle = 0.0f;
    mRotationStartSent = false;
    mState = ShuffleOut;
}

void CellItemComponentLogic::OnRefreshPosition(unsigned long sender,
                                               const GameBoard::RefreshPosition& message)
{
    if (sender == mOwner.GetId())
    {
        return;
    }
    const CVector2f& newSize = message.newCellSize;
    const CVector2f& oldSize = message.oldCellSize;
    if (IsTotem())
    {
        mOwner.SetScale(CVector3f(newSize.x / 76.0f, newSize.y / 68.0f, 1.0f));
    }
    else
    {
        // One factor for both axes keeps the item's proportions, and the shorter side of the cell
        // decides it. A cell of 90 by 60 gives 60 / 68, about 0.88, times the Y multiplier. A
        // totem is stretched on each axis separately instead.
        const float scale = newSize.x > newSize.y ? newSize.y / 68.0f * message.itemScaleYMultiplier
                                                  : newSize.x / 76.0f * message.itemScaleXMultiplier;
        mOwner.SetScale(CVector3f(scale, scale, 1.0f));
    }
    mCellSize = newSize;
    // A board of no size maps every point onto its origin instead of dividing by zero.
    const float kx = oldSize.x != 0.0f ? newSize.x / oldSize.x : 0.0f;
    const float ky = oldSize.y != 0.0f ? newSize.y / oldSize.y : 0.0f;
    // Keeps a point at the same place relative to the cells. With the old origin at 100 and width
    // 60, x = 160 lies one cell in; with the new origin at 50 and width 30 it becomes 50 + 0.5 *
    // 60 = 80.
    const auto map = [&](const CVector3f& p)
    {
        return CVector3f(message.newOrigin.x + kx * (p.x - message.oldOrigin.x),
                         message.newOrigin.y + ky * (p.y - message.oldOrigin.y), p.z);
    };
    SetPosition(map(GetPosition()));
    mTarget = map(mTarget);
    mBounceRest = mTarget;
    for (CVector3f& point : mControl)
    {
        point = map(point);
    }
    mEndPoint = map(mEndPoint);
    mCurvePoint = map(mCurvePoint);
    // A changed cell shape alters the direction of a diagonal step. StartFrontStep cannot be
    // reused for this, because it would advance mCurrentCell a second time.
    if (!mPath.empty())
    {
        mDirection = CVector2f(mCellSize.x * static_cast<float>(mPath.front().x),
                               mCellSize.y * static_cast<float>(mPath.front().y));
        mDirection.NormalizeSafe();
    }
    // The centre is set anew, 4.5 cells from the origin on both axes, and the spiral is fitted so
    // that mTotalAngle again ends at the mapped home position. mAngle is left alone, so the item
    // carries on from the same point of its winding.
    if (mState == ShuffleIn || mState == ShuffleOut || mState == ShuffleHeld)
    {
        mTarget = CVector3f(message.newOrigin.x + 4.5f * newSize.x, message.newOrigin.y + 4.5f * newSize.y,
                            mTarget.z);
        mHome = map(mHome);
        CVector2f d(mHome.x - mTarget.x, mHome.y - mTarget.y);
        const float radius = d.Length();
        float angle = 0.0f;
        if (radius >= kCentreEpsilon)
        {
            d.Normalize();
            angle = PolarAngle(d);
        }
        mTotalAngle = angle + static_cast<float>(ShuffleTurns(mShuffleIndex)) * kTwoPi;
        mSpiralRate = radius >= kCentreEpsilon ? FiniteOrZero(radius / mTotalAngle) : 0.0f;
    }
}

// Per frame.

void CellItemComponentLogic::DoUpdate(float dt)
{
    // One state runs per call. A state chosen during an update or by a handler gets its first
    // update on the next pass through here.
    switch (mState)
    {
    case Resting:
        UpdateResting();
        break;
    case Dropping:
        UpdateDropping(dt);
        break;
    case Bouncing:
        UpdateBouncing(dt);
        break;
    case ExitWait:
        UpdateExitWait(dt);
        break;
    case ExitFlight:
        UpdateExitFlight(dt);
        break;
    case ExitSlide:
        UpdateExitSlide(dt);
        break;
    case EntryStart:
        UpdateEntryStart();
        break;
    case EntryFlight:
        UpdateEntryFlight(dt);
        break;
    case EntryJump:
        UpdateEntryJump();
        break;
    case ShuffleIn:
        UpdateShuffleIn(dt);
        break;
    case ShuffleOut:
        UpdateShuffleOut(dt);
        break;
    case ShuffleHeld:
        break;
    }
}

void CellItemComponentLogic::UpdateResting()
{
    // The shift has to come before StartFrontStep, which takes the current position as the start
    // of the next step.
    if (mPendingReposition)
    {
        RepositionBigDiamond();
        mPendingReposition = false;
    }
    // Reports a finished fall one update after it ended: a stop message for each step walked, then
    // a single arrival. The count is cleared afterwards so that a resting item does not report
    // again.
    if (mStepsWalked > 0)
    {
        for (unsigned int i = 0; i < mStepsWalked; ++i)
        {
            Emit(CellItem::CellItemStoppedMoving{});
        }
        Emit(CellItem::CellItemArrivedToDestinationCell{mDestinationCell});
    }
    mStepsWalked = 0;
    if (mPath.empty())
    {
        return;
    }
    StartFrontStep(GetPosition());
    mState = Dropping;
}

// The path must not be empty. mCurrentCell moves on when the step begins, while the step stays at
// the front of the path until UpdateDropping reaches its target. mDirection first holds the full
// offset, for example (0, 68) for a step of (0, 1), and is normalised only after mTarget has been
// taken from it.
void CellItemComponentLogic::StartFrontStep(const CVector3f& from)
{
    const Pair& step = mPath.front();
    mDirection =
        CVector2f(mCellSize.x * static_cast<float>(step.x), mCellSize.y * static_cast<float>(step.y));
    mCurrentCell.x += step.x;
    mCurrentCell.y += step.y;
    mTarget = CVector3f(from.x + mDirection.x, from.y + mDirection.y, from.z);
    mDirection.NormalizeSafe();
}

void CellItemComponentLogic::UpdateDropping(float dt)
{
    mTimer -= dt;
    if (mTimer > 0.0f)
    {
        return;
    }
    mAcceleration += mMass * kGravity * 0.5f;
    // The distance the item could cover in this update. It is capped at what remains of the step,
    // so the item cannot overshoot the target.
    const float reach = mInitialVelocity * dt + 0.5f * mAcceleration * dt * dt;
    CVector3f position = GetPosition();
    const float remaining = (mTarget - position).Length();
    const float stepLength = std::min(reach, remaining);
    mLastStepLength = stepLength;
    position.x += stepLength * mDirection.x;
    position.y += stepLength * mDirection.y;
    SetPosition(position);
    if (mHiddenUntilOnBoard && position.y >= mBoardOrigin.y)
    {
        mHiddenUntilOnBoard = false;
        mOwner.SetVisible(true);
    }
    // A reach beyond the remaining distance means the target has been hit. If both are equal, the
    // step ends on the next update, when nothing remains.
    if (reach > stepLength && !mPath.empty())
    {
        ++mStepsWalked;
        mPath.erase(mPath.begin());
        if (mPath.empty())
        {
            EndFall();
        }
        else
        {
            // The next step starts from the exact target, not from the position, so rounding does
            // not build up along the path.
            StartFrontStep(mTarget);
        }
    }
    ReportCellCrossing(position);
}

void CellItemComponentLogic::EndFall()
{
    if (mUseBounce)
    {
        mState = Bouncing;
        mBounceRest = mTarget;
        mBouncePhase = 0.0f;
        // A random value between the two limits; UpdateBouncing scales down from the initial one.
        mInitialBounceAmplitude = mBounceAmplitude =
            mMaxBounceAmplitude + (mMinBounceAmplitude - mMaxBounceAmplitude) * RandomUnit();
    }
    else
    {
        mState = Resting;
        Land();
    }
    const char* sound = CRand::Rand() % 2 == 0 ? "DiamondsFallen1" : "DiamondsFallen2";
    Emit(CellItem::PlayCellItemSound{Engine::Common::StringId(sound)});
    // The extra delay applies to the falls already started with it; this message sets it back to 0
    // for later ones.
    if (mExtraDelayRequestedByBlockers != 0.0f)
    {
        Emit(CellItem::AddDelayToFall{0.0f, 1});
    }
}

void CellItemComponentLogic::Land()
{
    // Only a totem announces its landing, to the application and to its own components.
    if (!IsTotem())
    {
        return;
    }
    Emit(CellItem::TotemFell{mCurrentCell});
    EmitOwn(CellItem::TotemFell{mCurrentCell});
    Emit(CellItem::PlayCellItemSound{Engine::Common::StringId("TotemFalls")});
}

void CellItemComponentLogic::ReportCellCrossing(const CVector3f& position)
{
    const auto toCell = [](float value, float size)
    {
        const float cell = size != 0.0f ? value / size : 0.0f;
        // Positions left of or above the board, and results that are not finite, count as column
        // or row 0.
        return cell > 0.0f && std::isfinite(cell) ? static_cast<int>(static_cast<unsigned int>(cell)) : 0;
    };
    const int column = toCell(position.x - mBoardOrigin.x, mCellSize.x);
    const int row = toCell(position.y - mBoardOrigin.y, mCellSize.y);
    if (column == mLastReportedCell.x && row == mLastReportedCell.y)
    {
        return;
    }
    const bool totem = IsTotem();
    if (row - mLastReportedCell.y < 2)
    {
        Emit(GameBoard::CellCollisionEnter{Pair{column, totem ? row + 1 : row}, totem});
    }
    else
    {
        // A fast item can pass several rows in one update, and each of them gets its own message.
        // From row 2 to row 5 these are rows 3, 4 and 5; a totem reports one row lower, so 4, 5
        // and 6.
        for (int i = mLastReportedCell.y; i < row; ++i)
        {
            Emit(GameBoard::CellCollisionEnter{Pair{column, totem ? i + 2 : i + 1}, totem});
        }
    }
    mLastReportedCell = Pair{column, row};
}

void CellItemComponentLogic::UpdateBouncing(float dt)
{
    mBouncePhase += dt * mBounceSpeed;
    CVector3f position = GetPosition();
    if (mBouncePhase < kTwoPi)
    {
        // The amplitude shrinks evenly to 0 over one full cosine wave. Starting at 12, it is 6 at
        // phase pi, where the cosine is -1 and the item stands 6 above its rest position.
        mBounceAmplitude = (1.0f - mBouncePhase / kTwoPi) * mInitialBounceAmplitude;
        position.y = mBounceRest.y + std::cos(mBouncePhase) * mBounceAmplitude;
        SetPosition(position);
        return;
    }
    position.y = mBounceRest.y;
    SetPosition(position);
    mState = Resting;
    Land();
}

void CellItemComponentLogic::UpdateExitWait(float dt)
{
    mTimer -= dt;
    if (mTimer > 0.0f)
    {
        return;
    }
    const float length = mDelta.Length();
    const int half = static_cast<int>(std::floor(0.5f * length));
    // Below a length of 2 half is 0 and cannot be used as a divisor. At length 200 the draw is 0
    // to 99, which makes mTimer 0.7 to 0.799.
    const int random = half > 0 ? CRand::Rand() % half : 0;
    mTimer = static_cast<float>(random) * 0.001f + 0.0035f * length;
    mState = ExitFlight;
    EmitOwn(CellItem::CellItemRotate{true});
}

void CellItemComponentLogic::UpdateExitFlight(float dt)
{
    mElapsed += dt;
    // A flight of no length ends at once.
    float t = mTimer > 0.0f ? mElapsed * mElapsed / mTimer : 1.0f;
    const bool ended = t >= 1.0f;
    if (ended)
    {
        mState = ExitSlide;
        mElapsed = 0.0f;
        mTimer = 0.05f;
        t = 1.0f;
    }
    mCurvePoint = GameUtils::PointOnCubicBezier(mControl, t);
    if (mColour == kPink)
    {
        mCurvePoint.z += kPinkLift;
    }
    SetPosition(mCurvePoint);
    if (ended)
    {
        // From here on mDelta is the way from the end of the curve to mEndPoint, which
        // UpdateExitSlide covers evenly. It has to be taken after mCurvePoint has its final value.
        mDelta = mEndPoint - mCurvePoint;
    }
}

void CellItemComponentLogic::UpdateExitSlide(float dt)
{
    mElapsed += dt;
    const float t = mTimer > 0.0f ? mElapsed / mTimer : 1.0f;
    if (t >= 1.0f)
    {
        mState = Resting;
        mOwner.Disable();
        return;
    }
    SetPosition(mCurvePoint + mDelta * t);
}

void CellItemComponentLogic::UpdateEntryStart()
{
    mOwner.SetVisible(true);
    // The flight time grows with the distance from home to the entry point, plus a random 0 to
    // 0.495. A distance of 300 gives 2.4 to 2.895.
    mTimer = 0.008f * mDelta.Length() + static_cast<float>(CRand::Rand() % 100) * 0.005f;
    mState = EntryFlight;
    mElapsed = 0.0f;
    mRotationStartSent = false;
    mRotationStopSent = false;
}

void CellItemComponentLogic::UpdateEntryFlight(float dt)
{
    mElapsed += dt;
    if (!mRotationStartSent)
    {
        EmitOwn(CellItem::CellItemRotate{true});
        mRotationStartSent = true;
    }
    // A flight of no duration arrives at once.
    float t = mTimer > 0.0f ? mElapsed / mTimer : 1.0f;
    // Turns the rotation off 0.075 before arrival. A flight of 1.5 gives (1.5 - 0.075) / 1.5 =
    // 0.95; one shorter than 0.075 gives a negative value, so the stop follows the start in the
    // same update.
    const float stopAt = mTimer > 0.0f ? (mTimer - 0.075f) / mTimer : 0.0f;
    if (!mRotationStopSent && t >= stopAt)
    {
        EmitOwn(CellItem::CellItemRotate{false});
        mRotationStopSent = true;
    }
    if (t >= 1.0f)
    {
        mState = Resting;
        t = 1.0f;
    }
    mCurvePoint = GameUtils::PointOnCubicBezier(mControl, t);
    if (mColour == kPink)
    {
        mCurvePoint.z += kPinkLift;
    }
    SetPosition(mCurvePoint);
}

void CellItemComponentLogic::UpdateEntryJump()
{
    mState = Resting;
    // At t = 1 the curve is at its last control point, so the item appears in its cell without
    // flying.
    SetPosition(GameUtils::PointOnCubicBezier(mControl, 1.0f));
    mOwner.SetVisible(true);
}

void CellItemComponentLogic::UpdateShuffleIn(float dt)
{
    mElapsed -= dt;
    // Still in the random wait set by OnStartShuffle. Once it is over, mElapsed stays negative and
    // no longer holds the item back.
    if (mElapsed >= 0.0f)
    {
        return;
    }
    const float radius = mSpiralRate * mAngle;
    CVector3f position(mTarget.x + radius * static_cast<float>(std::cos(static_cast<double>(mAngle))),
                       mTarget.y + radius * static_cast<float>(std::sin(static_cast<double>(mAngle))),
                       mTarget.z);
    if (mColour == kPink)
    {
        position.z += kPinkLift;
    }
    SetPosition(position);
    // The speed rises by 1.5 to 2.7 per update, so the item turns faster the longer it spirals.
    mAngularSpeed += static_cast<float>(CRand::Rand() % 5) * 0.3f + 1.5f;
    mAngle -= mAngularSpeed * dt;
    if (!mRotationStartSent)
    {
        EmitOwn(CellItem::CellItemRotate{true});
        mRotationStartSent = true;
    }
    // Tests the radius used for this update's position. It can be slightly negative, past the
    // centre, so the item is set exactly on the centre, where it waits for OnEndShuffle.
    if (radius <= 0.0f)
    {
        SetPosition(mTarget);
        EmitOwn(CellItem::CellItemRotate{false});
        mState = ShuffleHeld;
    }
}

void CellItemComponentLogic::UpdateShuffleOut(float dt)
{
    const float radius = mSpiralRate * mAngle;
    SetPosition(CVector3f(mTarget.x + radius * static_cast<float>(std::cos(static_cast<double>(mAngle))),
                          mTarget.y + radius * static_cast<float>(std::sin(static_cast<double>(mAngle))),
                          mTarget.z));
    mAngle += mAngularSpeed * dt;
    mAngularSpeed -= static_cast<float>(CRand::Rand() % 5) * 0.1f + 0.5f;
    if (!mRotationStartSent)
    {
        EmitOwn(CellItem::CellItemRotate{true});
        mRotationStartSent = true;
    }
    // Ends when the spiral is unwound or the speed is used up, whichever comes first; setting
    // mHome covers any distance left. An item that never left the centre has speed 0, which turns
    // negative at once, so it finishes in its first update.
    if (mAngle >= mTotalAngle || mAngularSpeed < 0.0f)
    {
        EmitOwn(CellItem::CellItemRotate{false});
        SetPosition(mHome);
        EmitOwn(CellItem::ResetCellItemTip{});
        mState = Resting;
    }
}
