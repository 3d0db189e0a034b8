#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

#include <string>

// A one-shot explosion scene on a board cell or at a HUD point. The creator names the scene: with
// exactly two creation parameters the first one is the scene file, otherwise the colour-bomb
// explosion is shown.
class IAutoDestructibleExplosionEntity
{
public:
    static constexpr const char* kDefaultScene = "scenes/entities/color_bomb/color_bomb_explosion.xml";

    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
    // The scene file the creation parameters choose.
    static std::string SceneFile(const Engine::Common::GenericParameters& parameters);
};
