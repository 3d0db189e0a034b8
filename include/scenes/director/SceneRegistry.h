#pragma once

#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "scenes/SceneStates.h"

#include <cstddef>

// The names of the scene states and the table of the scenes the scene director registers with the
// scene manager: each name with its creation function and whether it is a popup.
namespace SceneRegistry
{
struct SRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create; // null while the scene is not built
    bool isPopup;
};

// The enumerator's name of a state, "INVALID SCENE" for the unnamed ones and values outside 0 to 60.
const char* GetStateName(int state);

// The rows in registration order; the last one ("LoadingSectionScene") is registered on
// low-memory devices only.
std::size_t GetRowCount();
const SRow& GetRow(std::size_t index);
// The row of a scene name, null when the name has none.
const SRow* FindRow(const Engine::Common::StringId& name);
const SRow* FindRow(const char* name);

// How a scene's own package puts its creation function into the scene's row; it must do so before
// the scene director registers the rows. False for a name without a row or a null function.
bool SetCreationFunction(const char* name, Engine::Framework::SceneCreationFunction create);
// Puts every row back to the creation functions it is built with.
void ResetCreationFunctions();

// What the scene manager gets for a row without a creation function: it makes no scene, and the
// first call for each row says so in the log.
Engine::Framework::SceneCreationFunction GetPlaceholder(std::size_t index);
// Logs, once per row, that the row's scene is not built. True the first time.
bool ReportNotBuilt(const SRow& row);
} // namespace SceneRegistry
