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

struct SetupTopListUser
{
    int userId = 0; // a 64-bit id with a zero high word
    CString name;
    bool isMe = false;
};

// State 0: a life can be sent, 1: a life was just sent, 3: a life was sent recently.
struct UserLifeButtonState
{
    int userId = 0;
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
