#pragma once

// The component engine's application without a platform, for benchmarks that need its message
// manager or its frame.
#include "Framework/Application.h"

class BenchApplication : public Engine::Framework::Application
{
public:
    BenchApplication() : Application(nullptr, Engine::Framework::ApplicationSettings()) {}

protected:
    void UpdateViewPorts() override {}
    void DoDestroy() override {}
    void DoUpdate(const CTimer&) override {}
    void DoOnTouch(const Engine::Input::TouchData&) override {}
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
};
