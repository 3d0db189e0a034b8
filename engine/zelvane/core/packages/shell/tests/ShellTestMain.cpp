#include "Framework/Application.h"

// The shell's tests host their own applications; a program that asks the engine's factory for
// the game gets none.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem*)
{
    return nullptr;
}
