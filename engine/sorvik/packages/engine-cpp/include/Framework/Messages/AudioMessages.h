#pragma once

#include "Common/String.h"

// Sound requests an entity's audio component carries out on its own entity.
namespace Engine::Framework::Messages
{
struct PlaySound
{
    Engine::Common::StringId soundId;
};
struct StopSound
{
    Engine::Common::StringId soundId;
};
struct PlayMusic
{
    Engine::Common::StringId musicId;
    bool loop = true;
};
} // namespace Engine::Framework::Messages
