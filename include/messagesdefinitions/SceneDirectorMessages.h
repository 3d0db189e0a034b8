#pragma once

#include "Common/GenericParameter.h"
#include "scenes/SceneStates.h"

// The scene and popup flow. Parameters are read by position and type, so every sender's order
// binds.
namespace Game::Messages::SceneDirector
{
struct ChangeScene
{
    ESceneState state = SCENE_NONE;
    Engine::Common::GenericParameters parameters;
};

// With hideCurrent the popup now on top first gets WillFastDisappear.
struct OpenPopup
{
    ESceneState popup = SCENE_NONE;
    Engine::Common::GenericParameters parameters;
    bool hideCurrent = false;
};

// Closes up to count popups from the top of the stack, only those of the filter state unless it is
// none; with noReshow the popup that becomes the top one gets no WillFastAppear.
struct ClosePopup
{
    bool noReshow = false;
    unsigned int count = 1;
    ESceneState filter = SCENE_NONE;
};

struct WillAppear
{
    ESceneState state = SCENE_NONE;
};
struct WillDisappear
{
    ESceneState state = SCENE_NONE;
};
struct WillFastAppear
{
    ESceneState state = SCENE_NONE;
};
struct WillFastDisappear
{
    ESceneState state = SCENE_NONE;
};
struct PopupOpened
{
    ESceneState state = SCENE_NONE;
};
struct PopupClosed
{
    ESceneState state = SCENE_NONE;
};
// Nothing handles it.
struct SceneLoaded
{
    ESceneState state = SCENE_NONE;
};
// Nothing handles it.
struct BoosterUnlockedPopupCLosed
{
};
} // namespace Game::Messages::SceneDirector
