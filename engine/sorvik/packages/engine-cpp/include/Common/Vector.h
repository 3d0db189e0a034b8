#pragma once

#include "core/CStaticVector.h"

#include <vector>

namespace Engine::Common
{
// The component engine's growable vector (cell lists, change lists, message payloads, creation
// parameters) and its inline-storage variant.
template <typename T> using Vector = std::vector<T>;
template <typename T, int N> using StaticVector = CStaticVector<T, N>;
} // namespace Engine::Common
