#pragma once

// The kinds of highlighted boxes and the events of a tutorial script; 0xFFFFFF is none.
namespace Game::Tutorial
{
enum ETutorialMask : int
{
    MASK_START_GATE = 0,
    MASK_EXIT_GATE = 1,
    MASK_CELL = 2,
    MASK_CIRCLE = 3,
    MASK_CELL_GROUP = 4,
    MASK_HUD_GOAL = 5,
    MASK_HUD_SCORE_BAR = 6,
    MASK_HUD_MOVES = 7,
    MASK_HUD_ORB = 8,
    MASK_HUD_BOOSTER_ACCEPT = 9,
    MASK_HUD_BOOSTER_LINEBLAST = 10,
    MASK_HUD_BOOSTER_DYNAMITE = 11,
    MASK_POPUP_BOOSTER_FASTORB = 12,
    MASK_PLAY_MAP_BUTTON = 13,
    MASK_NONE = 0xFFFFFF,
};

enum ETutorialEvent : int
{
    EVENT_ON_CLICK = 0,
    EVENT_ON_ANIMATION_FINISHED = 1,
    EVENT_ON_PATTERN_REMOVED = 2,
    EVENT_ON_START = 3,
    EVENT_ON_BOOSTER_SELECTED = 4,
    EVENT_NONE = 0xFFFFFF,
};
} // namespace Game::Tutorial
