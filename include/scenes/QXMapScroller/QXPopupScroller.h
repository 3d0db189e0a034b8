#pragma once

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Orvask/scenes/map/component/ZQMapScroller.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

// Scrolls the start-level popup's friends' list along one axis over the shared drag scroller: the
// list follows the finger, keeps the finger's last step as inertia after release, slows down, may run
// up to kOverrun units past either end and is pulled back by a damped spring. It waits for the
// popup's "OnAppear" animation (or three updates after its initialisation), can be told to jump to
// a position, absolute or as a share of the range, and after every update sends the owning entity
// ScrollFactor with how far along the range the list is. A list that fits its viewport neither
// moves nor reports.
class QXPopupScroller : public Orvask::ZQMapScroller
{
public:
    static constexpr float kOverrun = 100.0f;
    static constexpr float kRestSpeed = 0.025f;
    static constexpr int kWaitUpdates = 3;

    // The start-level popup's scroller along one axis of its scroll viewport.
    QXPopupScroller(unsigned long entityId, bool horizontal, bool vertical, const Engine::Common::StringId& viewport);

    float GetFraction() const { return mFraction; }
    bool IsWaitingForAppear() const { return mWaitingForAppear; }
    bool IsPending() const { return mPending; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;
    void DoRefresh() override;
    void OnEndOfScroll() override;

private:
    void OnSetScrollPosition(unsigned long, const Game::Messages::StartLevelPopup::SetScrollPosition& message);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void ApplyPosition();
    void PlaceCamera() const;

    float mFraction = 0.0f;
    bool mRelative = false;
    bool mPending = false;
    bool mWaitingForAppear = true;
    int mCountdown = 0;
};
