/*
 * Turns presses, drags and releases into pattern selection, cell highlights, pattern removal and
 * an idle hint. Input handlers emit TrySelectPattern with a world position; the PatternSelected
 * answer then runs DeselectCurrent and Select. Both share mSelectionState (0 none, 1 chosen by
 * touch, 2 hint) and mTouchState (0 idle, 1 released and awaiting the answer, 2 pressed). With a
 * booster armed, removal waits for the choice in the booster popup.
 */
#include "entities/player/component/controllers/Control4ComponentLogic.h"

#include "debug/DebugParameters.h"

using namespace Game::Messages;

namespace
{
// Read once, by the first controller made.
struct Tuning
{
    float hintAfter = 1.0f;
    float clickTime = 1.0f;
    float moveTime = 0.05f;
};

const Tuning& ReadTuning()
{
    // The values fill the struct by position, so their order must match the fields; all three are
    // floats, and a swap would still compile.
    static const Tuning tuning{Game::DebugParameters::ReadFloat("max_pattern_tip_timer", 1.0f),
                               Game::DebugParameters::ReadFloat("control_click_time", 1.0f),
                               Game::DebugParameters::ReadFloat("control_move_time", 0.05f)};
    return tuning;
}
} // namespace

Control4ComponentLogic::Control4ComponentLogic(unsigned long scopeId) : ControlBaseComponentLogic(scopeId)
{
    (void)ReadTuning();
}

void Control4ComponentLogic::DoRegisterMessageHandlers()
{
    ControlBaseComponentLogic::DoRegisterMessageHandlers();
    using Self = Control4ComponentLogic;
    RegisterOnApplication(this, &Self::OnShuffleBoard);
    RegisterOnApplication(this, &Self::OnShuffleFinished);
    RegisterOnApplication(this, &Self::OnBoosterActivated);
    RegisterOnApplication(this, &Self::OnBoardReadyToPlay);
    RegisterOnApplication(this, &Self::OnChoiceOnBoosterApplyPopup);
}

void Control4ComponentLogic::Reset()
{
    mIdleTimer = 0.0f;
    mActiveBooster = Game::BoosterConstants::BOOSTER_NONE;
    mPatternType = 0;
    mPatternId = -1;
    mSelectionState = 0;
    mTouchState = 0;
    mMoveTimer = 0.0f;
    mPressTimer = 0.0f;
    // An x below 0 means that no cell is highlighted; the handlers test for that before they
    // switch a highlight off.
    mHighlightedCell = Pair{-1, -1};
}

// Needs the pattern type, id and selection state, so it has to run before Reset or ClearSelection
// wipes them.
void Control4ComponentLogic::IndicatorOff()
{
    if (mSelectionState != 0 && mPatternId != -1)
    {
        Emit(GameBoard::SetupPatternIndicator{mPatternType, mPatternId, false, mSelectionState == 2});
    }
}

void Control4ComponentLogic::ClearSelection()
{
    mPatternType = 0;
    mPatternId = -1;
    mSelectionState = 0;
}

void Control4ComponentLogic::DoEnable()
{
    IndicatorOff();
    Reset();
}

void Control4ComponentLogic::DoDisable()
{
    IndicatorOff();
    Reset();
}

void Control4ComponentLogic::TrySelect(const Math::CVector2i& point)
{
    const Math::CVector3f world = GetPositionViewport(point.x, point.y);
    Emit(GameBoard::TrySelectPattern{static_cast<int>(world.x), static_cast<int>(world.y)});
}

void Control4ComponentLogic::OnMouseDown(unsigned long, const Engine::Framework::Messages::InputMouseDown& message)
{
    if (!IsEnabled())
    {
        return;
    }
    mTouchState = 2;
    mPressTimer = 0.0f;
    mMoveTimer = 0.0f;
    TrySelect(message.position);
}

void Control4ComponentLogic::OnMouseUp(unsigned long, const Engine::Framework::Messages::InputMouseUp& message)
{
    if (!IsEnabled())
    {
        return;
    }
    // Set before TrySelect, because Select removes a pattern only in state 1. mPressTimer is left
    // alone, as it now holds the length of the press.
    mTouchState = 1;
    mMoveTimer = 0.0f;
    TrySelect(message.position);
}

void Control4ComponentLogic::OnMouseMove(unsigned long, const Engine::Framework::Messages::InputMouseMove& message)
{
    // Limits how often a drag asks the board. With moveTime at 0.05 and updates of 0.016 seconds,
    // three updates give 0.048 and the move is dropped; after the fourth, 0.064 lets it through.
    if (!IsEnabled() || mTouchState != 2 || !(mMoveTimer > ReadTuning().moveTime))
    {
        return;
    }
    TrySelect(message.position);
    mMoveTimer = 0.0f;
}

void Control4ComponentLogic::DoUpdate(float dt)
{
    if (!IsEnabled())
    {
        return;
    }
    if (mTouchState == 2)
    {
        mPressTimer += dt;
        mMoveTimer += dt;
    }
    // The hint is asked for once per idle period: a request that gets no answer (the board takes
    // none while it moves, while a tutorial holds the input or a popup is open) keeps the selection
    // state at 2, and the idle time stands still until an answer or a reset clears it.
    if (mSelectionState != 0)
    {
        return;
    }
    mIdleTimer += dt;
    if (mIdleTimer > ReadTuning().hintAfter)
    {
        ClearSelection();
        // State 2 is set before the request, so that an answer given during the emit is treated as
        // a hint and not as a touch.
        mSelectionState = 2;
        mIdleTimer = 0.0f;
        Emit(GameBoard::SelectPattern{-1, -1});
    }
}

void Control4ComponentLogic::OnPatternSelected(unsigned long, const PatternSelected& message)
{
    if (!IsEnabled())
    {
        return;
    }
    // Deselecting comes first because it compares the answer with the old pattern and cell, which
    // Select overwrites.
    DeselectCurrent(message.patternId, message.cell);
    Select(message.patternId, message.type, message.cell);
    if (mTouchState == 1)
    {
        mTouchState = 0;
    }
}

void Control4ComponentLogic::DeselectCurrent(int patternId, const Pair& cell)
{
    if (mHighlightedCell.x >= 0 && (cell != mHighlightedCell || patternId != mPatternId))
    {
        Emit(GameBoard::HighlightCell{mHighlightedCell, mActiveBooster, false});
    }
    // With a booster armed, the indicator goes off for a new cell in the same pattern or for
    // another real pattern, and a miss (-1) leaves it on. Without one, any other pattern switches
    // it off, a miss included.
    if (mPatternId != -1 && mSelectionState != 0 &&
        ((BoosterArmed() && patternId == mPatternId && cell != mHighlightedCell) ||
         (patternId != mPatternId && (patternId != -1 || !BoosterArmed()))))
    {
        Emit(GameBoard::SetupPatternIndicator{mPatternType, mPatternId, false, mSelectionState == 2});
    }
    // A touch or an armed booster replaces the hint. Clearing the pattern id makes Select announce
    // even the hinted pattern afresh, now as a normal selection.
    if (mSelectionState == 2 && (BoosterArmed() || (mTouchState != 0 && mPatternId != -1)))
    {
        ClearSelection();
        mIdleTimer = 0.0f;
    }
}

void Control4ComponentLogic::Select(int patternId, EPatternType type, const Pair& cell)
{
    if (!BoosterArmed() && patternId == -1)
    {
        if (mSelectionState == 1 || mSelectionState == 2)
        {
            ClearSelection();
        }
        mIdleTimer = 0.0f;
        return;
    }
    // A miss with a booster armed keeps the current pattern as the booster's target.
    if (patternId == -1)
    {
        return;
    }
    // Taken before mHighlightedCell is updated below; a booster pattern needs its indicator set up
    // again when the touched cell changes.
    const bool sameCell = cell == mHighlightedCell;
    if (mSelectionState != 2 && cell.x >= 0 && (cell != mHighlightedCell || patternId != mPatternId))
    {
        Emit(GameBoard::HighlightCell{cell, mActiveBooster, true});
        mHighlightedCell = cell;
    }
    if (patternId != mPatternId || (type == PATTERN_BOOSTER && !sameCell))
    {
        Emit(GameBoard::SetupPatternIndicator{type, patternId, true, mSelectionState == 2});
    }
    mPatternType = type;
    mPatternId = patternId;
    if (mSelectionState == 0)
    {
        mSelectionState = 1;
    }
    // A short press removes the pattern on release: with clickTime at 1.0, a press of 0.3 seconds
    // removes it, while one of 1.2 seconds leaves it selected. State 1 keeps a hint's answer from
    // removing anything.
    if (!BoosterArmed() && mPressTimer < ReadTuning().clickTime && mTouchState == 1 && mSelectionState == 1)
    {
        Emit(GameBoard::RemovePattern{patternId, type, cell.x, cell.y, {}});
        ClearSelection();
        mPressTimer = 0.0f;
        mIdleTimer = 0.0f;
    }
}

void Control4ComponentLogic::OnShuffleBoard(unsigned long, const GameBoard::ShuffleBoard&)
{
    Reset();
}

void Control4ComponentLogic::OnShuffleFinished(unsigned long, const GameBoard::ShuffleFinished&)
{
    Reset();
}

void Control4ComponentLogic::OnBoosterActivated(unsigned long, const GameBoard::BoosterActivated& message)
{
    mActiveBooster = message.active ? message.booster : Game::BoosterConstants::BOOSTER_NONE;
}

void Control4ComponentLogic::OnBoardReadyToPlay(unsigned long, const GameBoard::BoardReadyToPlay& message)
{
    if (!message.beginRoom)
    {
        IndicatorOff();
    }
    Reset();
}

void Control4ComponentLogic::OnChoiceOnBoosterApplyPopup(unsigned long, const ChoiceOnBoosterApplyPopup& message)
{
    // The removal uses the stored pattern and cell, so it must be sent before Reset sets them to
    // -1.
    if (message.accepted && (message.countsAsConfirmation || Game::BoosterConstants::IsIngameBooster(message.booster)))
    {
        Emit(GameBoard::RemovePattern{mPatternId, mPatternType, mHighlightedCell.x, mHighlightedCell.y, {}});
    }
    if (mHighlightedCell.x >= 0)
    {
        Emit(GameBoard::HighlightCell{mHighlightedCell, Game::BoosterConstants::BOOSTER_NONE, false});
    }
    IndicatorOff();
    Reset();
}
