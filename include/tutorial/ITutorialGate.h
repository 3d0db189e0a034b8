#pragma once

#include "scenes/SceneStates.h"

namespace Game
{
// What the scene director, the board scene and the in-game menu ask of the tutorial service before
// they act on input. The service sits in the engine's singleton slot of ITutorialGate*; without one
// no tutorial holds the input or runs.
class ITutorialGate
{
public:
    virtual ~ITutorialGate() = default;
    virtual bool IsInputBlockedByTutorial() const = 0;
    virtual bool IsTutorialForScene(ESceneState state) const = 0;
};
} // namespace Game
