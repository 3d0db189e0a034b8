#pragma once

#include "core/CString.h"

// The start-level popup, its scroller and its friends' top list.
namespace Game::Messages::StartLevelPopup
{
struct SetLevel
{
    int level = 0;
    int lastScore = 0;
    int stars = 0;
    bool isCurrentLevel = false; // the player's current level
};

// True when the board's end check has a result.
struct DisableBoosterButtons
{
    bool roundOver = false;
};

struct ScrollFactor
{
    float factor = 0.0f;
};

// Relative: the position is a fraction of the scrollable range; else an absolute offset.
struct SetScrollPosition
{
    bool relative = false;
    float position = 0.0f;
};

// A top-list row's friend: the core user id (whole), the picture URL the give-life request carries.
// A row made again (the device turned) also gets the state its predecessor had; a new row 0xFFFFFF.
struct SetupTopListUser
{
    long long userId = 0;
    CString pictureUrl;
    bool isMe = false;
    int previousState = 0xFFFFFF;
};

// A row's give-life state: 0 a life can be sent, 1 tapped and waiting, 2 sending, 3 sent recently.
struct UserLifeButtonState
{
    long long userId = 0;
    int state = 0;
};

struct ShowSmallFacebookBLayout
{
    bool show = false;
};

struct ForceGiveLife
{
};
struct StartLevelPopupClosed
{
};
} // namespace Game::Messages::StartLevelPopup
