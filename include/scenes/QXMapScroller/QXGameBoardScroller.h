#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"

#include <vector>

// The board scene's scroller: slides the cameras of "GameViewPort" and "BackgroundViewportLayer"
// together from one room to the next, in a straight line at constant speed over the duration
// "scroll_duration_seconds" (0.7 s), counted in frame time. Each StartScroll registers the
// notification points, the message's two fractions (given in hundredths) when it asks for them,
// then 1/40 to 40/40; every update reports the points reached, in that order, as
// ScrollNotification. The last update puts the cameras at the end, reports FinishedScroll {flag,
// vector less the start} and then the points not reported yet. A scroll starts from the position
// of the last ResetScroll or SetScroll. The scroller acts only while the board scene (17) is shown.
class QXGameBoardScroller : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kDefaultDuration = 0.7f; // seconds

    explicit QXGameBoardScroller(unsigned long entityId);

    const Math::CVector2f& GetPosition() const { return mPosition; }
    bool IsScrolling() const { return mScrolling; }
    bool IsActive() const { return mActive; }
    float GetConfiguredDuration() const { return mConfiguredDuration; }

    void UpdateScrolling(float dt);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    struct Notification
    {
        float fraction;
        bool sent;
    };

    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnStartScroll(unsigned long, const Game::Messages::GameBoardScroller::StartScroll& message);
    void OnResetScroll(unsigned long, const Game::Messages::GameBoardScroller::ResetScroll& message);
    void OnSetScroll(unsigned long, const Game::Messages::GameBoardScroller::SetScroll& message);
    void PlaceCameras() const;
    template <typename M> void Emit(const M& message) const;

    Math::CVector2f mPosition{0.0f, 0.0f};
    Math::CVector2f mScrollVector{0.0f, 0.0f};
    Math::CVector2f mStartPosition{0.0f, 0.0f};
    bool mActive = false;
    bool mScrolling = false;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    float mConfiguredDuration = kDefaultDuration;
    bool mFinishFlag = false;
    std::vector<Notification> mNotifications;
};
