#pragma once

#include "scenes/SceneStates.h"

namespace Game
{
// What the scene director asks of the tutorial service before it acts on the back key. The service
// sits in the engine's singleton slot of ITutorialGate*; without one no tutorial holds the input.
class ITutorialGate
{
public:
    virtual ~ITutorialGate() = default;
    virtual bool IsInputBlockedByTutorial() const = 0;
    virtual bool IsTutorialForScene(ESceneState state) const = 0;
};
} // namespace Game
