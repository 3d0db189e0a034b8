#include "Framework/Application.h"

// Kept apart from the application so that only programs that let the host create the application
// need the game's factory.
IApp* IApp::Create(ISystem* system)
{
    return Engine::Framework::Application::CreateInstance(system);
}

void IApp::Release(IApp* app)
{
    delete app;
}
