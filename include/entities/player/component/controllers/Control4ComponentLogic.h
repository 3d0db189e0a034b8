#pragma once

#include "datamodel/BoosterConstants.h"
#include "entities/player/component/controllers/ControlBaseComponentLogic.h"

// The board's touch controller: a finger down asks the board to select the group under it, a lift
// after a short press on the selected group removes it, a longer press only selects; after a while
// with nothing selected it asks the rules for a hint. It keeps the cell highlight and the pattern
// indicator in step with the rules' answers and applies the booster-apply popup's choice.
class Control4ComponentLogic : public ControlBaseComponentLogic
{
public:
    explicit Control4ComponentLogic(unsigned long scopeId);

    int GetControlType() const override { return 4; }
    void OnMouseDown(unsigned long sender, const Engine::Framework::Messages::InputMouseDown& message) override;
    void OnMouseUp(unsigned long sender, const Engine::Framework::Messages::InputMouseUp& message) override;
    void OnMouseMove(unsigned long sender, const Engine::Framework::Messages::InputMouseMove& message) override;
    void OnPatternSelected(unsigned long sender, const Game::Messages::PatternSelected& message) override;

    void DeselectCurrent(int patternId, const Pair& cell);
    void Select(int patternId, EPatternType type, const Pair& cell);

    // What the tests read.
    float GetIdleTimer() const { return mIdleTimer; }
    int GetActiveBooster() const { return mActiveBooster; }
    int GetPatternType() const { return mPatternType; }
    int GetPatternId() const { return mPatternId; }
    int GetSelectionState() const { return mSelectionState; }
    int GetTouchState() const { return mTouchState; }
    float GetPressTimer() const { return mPressTimer; }
    const Pair& GetHighlightedCell() const { return mHighlightedCell; }

protected:
    void DoUpdate(float dt) override;
    void DoEnable() override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnShuffleBoard(unsigned long sender, const Game::Messages::GameBoard::ShuffleBoard& message);
    void OnShuffleFinished(unsigned long sender, const Game::Messages::GameBoard::ShuffleFinished& message);
    void OnBoosterActivated(unsigned long sender, const Game::Messages::GameBoard::BoosterActivated& message);
    void OnBoardReadyToPlay(unsigned long sender, const Game::Messages::GameBoard::BoardReadyToPlay& message);
    void OnChoiceOnBoosterApplyPopup(unsigned long sender, const Game::Messages::ChoiceOnBoosterApplyPopup& message);

    void Reset();
    void IndicatorOff();
    void ClearSelection();
    void TrySelect(const Math::CVector2i& point);
    bool BoosterArmed() const { return mActiveBooster != Game::BoosterConstants::BOOSTER_NONE; }

    float mIdleTimer = 0.0f;
    int mActiveBooster = Game::BoosterConstants::BOOSTER_NONE;
    int mPatternType = 0;
    int mPatternId = -1;
    int mSelectionState = 0; // 0 nothing, 1 selected by the player, 2 a hint is shown
    int mTouchState = 0;     // 0 idle, 2 finger down, 1 lifted and the answer not yet in
    float mMoveTimer = 0.0f;
    float mPressTimer = 0.0f;
    Pair mHighlightedCell{-1, -1};
};
