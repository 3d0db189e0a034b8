#pragma once

// The settings menu, the platform's back and menu buttons and the cheats (which nothing sends). The
// cheats exist in debug builds only.
namespace Game::Messages::Settings
{
#ifndef NDEBUG
struct CheatAddScore
{
    int amount = 0;
};
struct CheatAddCollectables
{
    int amount = 0;
};
struct CheatAddRescue
{
    int amount = 0;
};
struct CheatSpendMoves
{
    int moves = 0;
};

struct CheatWin
{
};
struct CheatLoose
{
};
struct CheatResetProgression
{
};
#endif
struct GoBackButton
{
};
struct MenuButton
{
};
} // namespace Game::Messages::Settings

namespace Game::Messages
{
// The settings menu opens or closes.
struct SettingsOpened
{
    bool open = false;
};
} // namespace Game::Messages
