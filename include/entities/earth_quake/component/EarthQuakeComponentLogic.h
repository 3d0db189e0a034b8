#pragma once

#include "Logic/ComponentLogic.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// The earthquake booster's rain of rocks. A start gives the target cells; once the board has
// stopped scrolling and the level-start swipe has closed, one rock per cell is launched, one
// interval apart, and after the last impact EarhQuakeFinished is reported. An empty start reports
// its end on the next update, so the turn goes on.
class EarthQuakeComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum class EState
    {
        Idle,
        Launching,
        Finished,
    };

    explicit EarthQuakeComponentLogic(unsigned long scopeId);
    ~EarthQuakeComponentLogic() override;

    EState GetState() const { return mState; }
    int GetOutstandingHits() const { return mOutstandingHits; }
    float GetInterval() const { return mInterval; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnStartEarthQuake(unsigned long, const Game::Messages::GameBoard::StartEarthQuake& message);
    void OnEarthQuakeRockHit(unsigned long, const Game::Messages::GameBoard::EarthQuakeRockHit& message);
    void OnBoardScrollStopped(unsigned long, const Game::Messages::GameBoard::BoardScrollStopped& message);
    void OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed& message);
    void UpdateIdle();
    void LaunchRock(const Pair& cell);

    EState mState = EState::Idle;
    std::vector<Pair> mQueue;
    float mLaunchTimer = 0.0f;
    float mInterval = 0.5f;
    int mOutstandingHits = 0;
    bool mStarted = false;
    bool mScrollStopped = false;
    bool mSwipeClosed = false;
};
