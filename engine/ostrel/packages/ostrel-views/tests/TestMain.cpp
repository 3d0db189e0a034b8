#include "Framework/Application.h"

// The shell's host creates the game through this; the account screens' tests host no game.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem*)
{
    return nullptr;
}
