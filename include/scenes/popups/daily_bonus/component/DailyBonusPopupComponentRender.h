#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "backend/IDailyBonusManager.h"
#include "messagesdefinitions/PopupMessages.h"

// The daily-bonus popup's look: the calendar's pieces ("daily_piece_N", day N) with their pictures
// and tints, the mascot standing on its day and facing the way of its row, the arrow pointing at
// today's piece, the days left, today's prize pack, and the mascot's move onto today's piece
// (kMoveSeconds, then PemboArrived on its entity). It reads the calendar from the daily-bonus
// manager; nothing past the calendar's last day is read.
class DailyBonusPopupComponentRender : public Engine::Framework::ComponentRender
{
public:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kMascotLift = 10.0f;

    DailyBonusPopupComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    bool IsMoving() const { return mMoving; }
    int GetCurrentDay() const { return mCurrentDay; }
    Object Find(const char* name) const;
    // The piece of day N, null when the scene has none.
    Object Piece(int day) const;
    // The tile picture of a day: the mystery tile, a chest for two or three prizes, the booster's
    // tile for one prize of type 0, 1, 7 or 8; "" otherwise.
    static const char* TileFor(const IDailyBonusManager::Day& day);
    // The facing at opening (by the current day) and at arrival (by the day moved to): -1 mirrored,
    // 1 normal, 0 unchanged.
    static int FacingAtOpening(int day);
    static int FacingAtArrival(int day);

    void OnSetupCurrentDay(unsigned long, const Game::Messages::DailyBonus::SetupCurrentDay& message);
    void OnStartMovingPembo(unsigned long, const Game::Messages::DailyBonus::StartMovingPembo& message);
    void MovePemboToDay(int day);

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void SetupPemboPos(bool collected);
    void SetupArrowPos(bool collected);
    void SetupCalendar();
    void SetBoosterTextures(const CVector<IDailyBonusManager::Prize>& prizes);
    void AnimateBooster(const char* animation);
    void UpdateDaysLeftText(bool collected);
    void Face(int facing);

    Engine::Framework::IRenderable mRenderable;
    Object mMascot;
    Object mArrow;
    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mStartZ = 0.0f;
    float mDeltaX = 0.0f;
    float mDeltaY = 0.0f;
    float mDeltaZ = 0.0f;
    float mElapsed = 0.0f;
    bool mMoving = false;
    int mCurrentDay = 0;
};
