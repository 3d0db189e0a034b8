#pragma once

#include "Common/String.h"

namespace Engine::Common
{
// The engine's value for "no id".
inline constexpr unsigned int InvalidId = 0xFFFFFFFFu;

// The next id of the program-wide counter: 1, 2, 3, ... Entities, components, scenes, scene
// requests and message managers all draw from it.
unsigned int CreateUniqueId();

// The name id of the decimal text of CreateUniqueId() (the id of the text "7" for id 7).
StringId CreateUniqueStringId();
} // namespace Engine::Common
