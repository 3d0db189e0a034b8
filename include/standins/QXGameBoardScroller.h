#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "messagesdefinitions/BoardViewMessages.h"

#include <vector>

// The board scroller, a component on the game-board scene entity: it moves the board's cameras (the
// game viewport's and the in-game background's) from room to room. StartScroll moves them by the
// message's offset over kScrollDuration and reports ScrollNotification once for every registered
// progress value the scroll passes (the message's two points when it asks for them, then the
// kNumSteps steps 1/kNumSteps to 1; a point that is also a step is registered, and reported, twice),
// in the order registered, then FinishedScroll with the message's flag
// and the distance scrolled. SetScroll puts the cameras at an offset at once; ResetScroll puts them
// back at the origin and ends a scroll under way without reporting it.
//
// It stands in for the level map's scroller until the level map is part of the game; the level map
// keeps the same messages.
class QXGameBoardScroller : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kScrollDuration = 1.5f; // seconds
    static constexpr int kNumSteps = 40;

    explicit QXGameBoardScroller(unsigned long scopeId);

    // The cameras' offset from the origin.
    const Math::CVector2f& GetOffset() const { return mOffset; }
    bool IsScrolling() const { return mScrolling; }

protected:
    void DoRegisterMessageHandlers() override;
    void DoUpdate(float dt) override;

private:
    void OnStartScroll(unsigned long, const Game::Messages::GameBoardScroller::StartScroll& message);
    void OnSetScroll(unsigned long, const Game::Messages::GameBoardScroller::SetScroll& message);
    void OnResetScroll(unsigned long, const Game::Messages::GameBoardScroller::ResetScroll& message);
    // Puts the cameras at the offset.
    void Apply() const;

    Math::CVector2f mOffset{0.0f, 0.0f};
    Math::CVector2f mFrom{0.0f, 0.0f};
    Math::CVector2f mBy{0.0f, 0.0f};
    float mElapsed = 0.0f;
    bool mScrolling = false;
    bool mFlag = false;
    std::vector<float> mPoints; // not reported yet, in the order registered
};
