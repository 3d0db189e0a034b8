/*
 * Drives the board view through a turn as a state machine whose state changes at most once per
 * UpdateState call. Message handlers queue data or adjust counters, and several raise a flag in
 * mPending, which Idle scans to choose the next state. From DestroyingCells the machine runs
 * through lava, totems, egg actions, falls and blocker actions before it returns to Idle. Delays
 * of queued cells and actions are compared with mTurnClock, so where that clock restarts decides
 * when they fire. With nothing pending, Idle reports that the diamonds and then the board have
 * come to rest, using sent flags to avoid repeating itself.
 */
#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "core/CRand.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/BoardSounds.h"
#include "factories/EntitiesFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Game::Messages;
using Engine::Framework::IEntity;

namespace
{
const Engine::Common::StringId kIsWaterFinished("IsWaterFinished");
const Engine::Common::StringId kIsDryWaterFinished("IsDryWaterFinished");

} // namespace

// The result stays within 0 to 7: 0 asks for silence, and 17 cells or more fall back to 1 because
// the formula would otherwise run on to 8 and beyond.
int GameBoardComponentLogic::RemovalSoundNumber(int cells)
{
    if (cells < 1)
    {
        return 0;
    }
    if (cells <= 4 || cells >= 17)
    {
        return 1;
    }
    return (cells - 1) / 2; // 5-6: 2, 7-8: 3, ..., 15-16: 7
}

void GameBoardComponentLogic::PlaySoundPattern(int cells) const
{
    const int number = RemovalSoundNumber(cells);
    if (number == 0)
    {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "DiamondsCleared%d", number);
    BoardSounds::PlaySound(name, 1);
}

// Replaces a shake that is still running: the elapsed time starts again from zero, so callers that
// must not cut one short test mShaking first.
void GameBoardComponentLogic::StartShake(float duration, float amplitude)
{
    mShaking = true;
    mShakeElapsed = 0.0f;
    mShakeDuration = duration;
    mShakeAmplitude = amplitude;
}

void GameBoardComponentLogic::UpdateShake(float dt)
{
    if (!mShaking)
    {
        return;
    }
    mShakeElapsed += dt;
    // sin(t) / t tends to 1 as t goes to 0: a first frame of no time shakes by the amplitude.
    const float magnitude =
        mShakeElapsed > 0.0f ? mShakeAmplitude * std::sin(mShakeElapsed) / mShakeElapsed : mShakeAmplitude;
    // Each axis picks its sign separately, so the view jumps between four diagonal offsets. The
    // cast drops the fraction: with amplitude 2 the magnitude falls below 1 after about 1.9, and
    // from then on the offset is 0.
    const int x = static_cast<int>(CRand::Rand() % 2 == 0 ? magnitude : -magnitude);
    const int y = static_cast<int>(CRand::Rand() % 2 == 0 ? magnitude : -magnitude);
    mShakeOffset = Math::CVector2i(x, y);
    if (Engine::Framework::ZelvaneWrapper::RenderMng* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        render != nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        const Engine::Framework::Application& application = *Engine::Framework::Application::ms_pInstance;
        render->SetViewport(Game::ViewPorts::kGameViewPort, application.GetScreenSize(), mShakeOffset,
                            application.GetGameSize());
    }
    if (mShakeElapsed >= mShakeDuration)
    {
        mShaking = false;
    }
}

bool GameBoardComponentLogic::IsItemAlive(const Pair& cell) const
{
    // The bounds test must come first, because it keeps the array from being indexed with a cell
    // off the board.
    return Game::IsPosInsideBoard(cell) && mItems[cell.x][cell.y].item.IsAlive();
}

// Inputs of the machine.

void GameBoardComponentLogic::OnBoardReadyToPlay(unsigned long, const GameBoard::BoardReadyToPlay&)
{
    // With no big diamonds queued the transforming state finishes on its first update, so this
    // request is harmless on an ordinary board.
    mPending[TransformingBigDiamonds] = true;
}

void GameBoardComponentLogic::OnUpdatePendingCells(unsigned long, const GameBoard::UpdatePendingCells&)
{
    // Waiting moves are reached by way of the destroying state, which passes straight on when it
    // has no cells, so the falls still come after lava, totems and eggs.
    if (!mItemMoves.empty())
    {
        mPending[DestroyingCells] = true;
    }
}

void GameBoardComponentLogic::OnNewCellItems(unsigned long, const CellItem::NewCellItems& message)
{
    mNewItems.push_back(message);
    // False marks a new-item batch and true a move batch; one entry is pushed per batch so that
    // the falls can replay both queues in arrival order.
    mFallOrder.push_back(false);
    // New items mean new movement, so both end reports are due again.
    mDiamondsEndedMovingSent = false;
    mBoardEndedUpdatingSent = false;
}

void GameBoardComponentLogic::OnChangeCellStateMessages(unsigned long,
                                                        const GameBoard::ChangeCellStateMessagesMessage& message)
{
    for (const GameBoard::ChangeCellState& change : message.changes)
    {
        mInstantBlockerActions.push_back(QueuedBlockerAction{change});
    }
    mPending[InstantBlockerActions] = true;
}

void GameBoardComponentLogic::OnMysteryEggCrashed(unsigned long, const GameBoard::MysteryEggCrashed& message)
{
    mCrashedEggs.push_back(message);
    mPending[CellItemAction] = true;
}

void GameBoardComponentLogic::OnCellItemStoppedMoving(unsigned long, const CellItem::CellItemStoppedMoving&)
{
    // The falls add one per path step, not one per item, so a path of three steps needs three of
    // these messages to balance. The guard keeps a surplus message from driving the count
    // negative.
    if (mMovingItems > 0)
    {
        --mMovingItems;
    }
}

void GameBoardComponentLogic::OnBigDiamondsTransformation(unsigned long,
                                                          const GameBoard::BigDiamondsTransformation& message)
{
    // Staggers the transformations in steps of 0.01: a roll of 0.5 gives floor(30) * 0.01 = 0.3.
    const float delay = std::floor(CRand::RandFloat() * 60.0f) * 0.01f;
    mBigDiamonds.push_back(BigDiamondRecord{message, delay});
}

void GameBoardComponentLogic::OnBigDiamondTransformationFinished(unsigned long,
                                                                 const GameBoard::BigDiamondTransformationFinished&)
{
    // A report that comes after the watchdog has closed the count is ignored, so the end is not
    // announced a second time.
    if (mTransformationsInProgress <= 0)
    {
        return;
    }
    --mTransformationsInProgress;
    if (mTransformationsInProgress == 0)
    {
        Emit(GameBoard::GameBoardBigDiamondsTransformationFinished{});
    }
}

// The machine.

void GameBoardComponentLogic::UpdateState(float dt)
{
    switch (mBoardState)
    {
    case Idle:
        UpdateIdle();
        break;
    case TransformingBigDiamonds:
        if (UpdateTransformingBigDiamonds(dt))
        {
            mBoardState = DestroyingAddedCells;
            // This transition bypasses Idle, so InitializeStateReady does not run; the same sound
            // and shake are started here, and the flag is cleared so Idle does not start the state
            // again.
            if (mPending[DestroyingAddedCells])
            {
                PlaySoundPattern(static_cast<int>(mCellsToDestroy.size()));
                if (!mShaking)
                {
                    StartShake(5.0f, 2.0f);
                }
                mPending[DestroyingAddedCells] = false;
            }
        }
        break;
    case DestroyingAddedCells:
    case DestroyingCells:
    {
        // Sampled before the update, so the state is left on the call after the last cell went,
        // not on the same one.
        const bool wasEmpty = mCellsToDestroy.empty();
        UpdateDestroyCellsData(dt);
        if (wasEmpty)
        {
            mBoardState = mBoardState == DestroyingCells ? ExpandingLava : Idle;
        }
        break;
    }
    case ExpandingLava:
        if (UpdateExpandingLava(dt))
        {
            mBoardState = CrushingTotems;
        }
        break;
    case CrushingTotems:
        UpdateCrushTotem();
        mBoardState = CellItemAction;
        // The state is being entered anyway, so an outstanding request for it is already served.
        mPending[CellItemAction] = false;
        break;
    case CellItemAction:
    {
        const bool wasEmpty = mCrashedEggs.empty();
        UpdateCellItemAction();
        if (wasEmpty)
        {
            mBoardState = Falling;
            mPending[Falling] = false;
        }
        break;
    }
    case Falling:
    {
        // Blocker actions keep running during the falls. Toy actions go first and ignore their
        // delays; the result of the general update is not used here because the falls decide when
        // to leave.
        UpdateInstantBlockerActionsNotAffectingDiamonds();
        UpdateInstantBlockerActions(dt);
        // The moves of a batch start before the new items that fill the cells they leave.
        if (UpdateFallingOldItems() && UpdateFallingNewItems())
        {
            mBoardState = InstantBlockerActions;
            if (mPending[InstantBlockerActions])
            {
                // Actions still queued count their delays from the end of the falls, not from the
                // start of the turn.
                mTurnClock = 0.0f;
                mPending[InstantBlockerActions] = false;
            }
        }
        break;
    }
    case InstantBlockerActions:
        if (UpdateInstantBlockerActions(dt))
        {
            mBoardState = Idle;
        }
        break;
    default:
        break;
    }
}

void GameBoardComponentLogic::UpdateIdle()
{
    // When several states are requested, the one with the lowest enum value wins and the others
    // keep their flags for a later visit to Idle.
    for (int state = 0; state < StatesCount; ++state)
    {
        if (mPending[state])
        {
            mBoardState = static_cast<EBoardState>(state);
            InitializeStateReady(mBoardState);
            mPending[state] = false;
            break;
        }
    }
    if (mBoardState != Idle)
    {
        return;
    }
    if (!mDiamondsEndedMovingSent && mMovingItems == 0 && mActiveFlyBonuses == 0)
    {
        // Set before the message goes out, so new items that arrive in response can clear it and
        // earn a report of their own.
        mDiamondsEndedMovingSent = true;
        Emit(GameBoard::DiamondsEndedMoving{});
        if (!mBigDiamonds.empty())
        {
            mPending[TransformingBigDiamonds] = true;
        }
    }
    const Engine::Framework::EntityData* data = mWaterController.GetData();
    if (data == nullptr || mBoardEndedUpdatingSent)
    {
        return;
    }
    const bool* waterFinished = data->Get<bool>(kIsWaterFinished);
    const bool* dryFinished = data->Get<bool>(kIsDryWaterFinished);
    // Both water values must be published and true before the board counts as settled.
    if (waterFinished == nullptr || !*waterFinished || dryFinished == nullptr || !*dryFinished)
    {
        return;
    }
    if (mLavaCellsCooling == 0)
    {
        mBoardEndedUpdatingSent = true;
        Emit(GameBoard::BoardEndedUpdating{});
    }
}

// Runs only when a state is entered from Idle; transitions made directly in UpdateState do their
// own preparation.
void GameBoardComponentLogic::InitializeStateReady(EBoardState state)
{
    switch (state)
    {
    case TransformingBigDiamonds:
        mTransformationsInProgress = 0;
        break;
    case DestroyingAddedCells:
        PlaySoundPattern(static_cast<int>(mCellsToDestroy.size()));
        if (!mShaking)
        {
            StartShake(5.0f, 2.0f);
        }
        break;
    case DestroyingCells:
        mDiamondsEndedMovingSent = false;
        mBoardEndedUpdatingSent = false;
        mTurnClock = 0.0f;
        PlaySoundPattern(static_cast<int>(mCellsToDestroy.size()));
        // Ends a shake left over from an earlier effect, so a plain removal does not inherit it.
        mShaking = false;
        if ((mDestroyBooster == Game::BoosterConstants::BOOSTER_COLOR_BOMB ||
             mDestroyBooster == Game::BoosterConstants::BOOSTER_DYNAMITE) &&
            !mCellsToDestroy.empty())
        {
            StartShake(0.7f, 5.0f);
        }
        break;
    case InstantBlockerActions:
        mTurnClock = 0.0f;
        break;
    default:
        break;
    }
}

bool GameBoardComponentLogic::UpdateTransformingBigDiamonds(float dt)
{
    if (mBigDiamonds.empty())
    {
        return true;
    }
    for (auto record = mBigDiamonds.begin(); record != mBigDiamonds.end();)
    {
        record->delay -= dt;
        // A record waits until its delay has dropped below zero; at exactly zero it stays for
        // another update.
        if (record->delay >= 0.0f)
        {
            ++record;
            continue;
        }
        const GameBoard::BigDiamondsTransformation& transformation = record->transformation;
        for (int i = 0; i < 4; ++i)
        {
            const Pair& cell = transformation.cells[i];
            if (!IsItemAlive(cell))
            {
                continue;
            }
            ItemSlot& slot = mItems[cell.x][cell.y];
            // Cell 0 of the four grows into the big diamond and keeps its slot; the other three
            // are destroyed and their slots emptied.
            if (i == 0)
            {
                SendTo(slot.item, GameBoard::TransformCellToABigDiamond{});
                ++mTransformationsInProgress;
                // Restarted by each transformation, so the time limit runs from the latest one.
                mBigDiamondWatchdog = kBigDiamondWatchdog;
            }
            else
            {
                SendTo(slot.item, CellItem::PlayCellItemDestroyAnimation{0.0f, false, true});
                CreateSparkleEntity(slot.item.GetPosition(), transformation.colour, false, false);
                slot.item = IEntity();
            }
        }
        record = mBigDiamonds.erase(record);
    }
    // True means that all transformations have been started; their animations may still be
    // running, which mTransformationsInProgress tracks.
    return mBigDiamonds.empty();
}

void GameBoardComponentLogic::UpdateBigDiamondWatchdog(float dt)
{
    if (mTransformationsInProgress == 0)
    {
        return;
    }
    mBigDiamondWatchdog -= dt;
    if (mBigDiamondWatchdog <= 0.0f)
    {
        // Stands in for all the missing reports at once, so listeners are not left waiting for an
        // item that never answers.
        mTransformationsInProgress = 0;
        Emit(GameBoard::GameBoardBigDiamondsTransformationFinished{});
    }
}

bool GameBoardComponentLogic::UpdateCellItemAction()
{
    if (mCrashedEggs.empty())
    {
        return true;
    }
    for (const GameBoard::MysteryEggCrashed& egg : mCrashedEggs)
    {
        const Pair cell{egg.eggColumn, egg.eggRow};
        if (!IsItemAlive(cell))
        {
            continue;
        }
        ItemSlot& slot = mItems[cell.x][cell.y];
        Emit(GameBoard::MysteryEggDragonReadyToFly{cell});
        Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
        play.finder = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
            Engine::Common::StringId("mystery_egg"));
        play.animation = Engine::Common::StringId("Destroy");
        SendTo(slot.item, play);
        // The egg's slot is emptied here rather than in DestroyCellData, which plays the egg's
        // animation but leaves the item in place for this step.
        slot.item = IEntity();
    }
    mCrashedEggs.clear();
    return false;
}

void GameBoardComponentLogic::UpdateCrushTotem()
{
    for (const CrushedItem& crushed : mCrushedItems)
    {
        if (Game::IsPosInsideBoard(crushed.cell))
        {
            // Frees the slot for the falls while mCrushedItems keeps its own handle, which
            // OnDestroyInstantCellItem later uses to disable the item.
            mItems[crushed.cell.x][crushed.cell.y].item = IEntity();
        }
    }
}
