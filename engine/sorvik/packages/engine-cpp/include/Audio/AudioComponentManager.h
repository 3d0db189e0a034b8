#pragma once

#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"

namespace Engine::Framework
{
// Steps every audio component once per frame, before input.
class AudioComponentManager : public ComponentManager, public IFrameAudioComponentManager
{
public:
    // The application's audio component manager, or null when there is none.
    static AudioComponentManager* Get();

    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override { ComponentManager::DoUpdate(timer); }
};
} // namespace Engine::Framework
