#pragma once

// Messages inside the daily-bonus and connecting popups.

namespace Game::Messages::DailyBonus
{
// False when the popup grants the day's prizes, true when it only shows the calendar.
struct SetupCurrentDay
{
    bool creationFlag = false;
};

struct StartMovingPembo
{
    int day = 0; // the day the mascot moves to
};

// The mascot reached its day.
struct PemboArrived
{
};
} // namespace Game::Messages::DailyBonus

namespace Game::Messages::ConnectingPopup
{
enum EConnectionState : int
{
    Connecting = 0,
    Connected = 1,
    Failed = 2,
};

struct RenderState
{
    EConnectionState state = Connecting;
};
} // namespace Game::Messages::ConnectingPopup
