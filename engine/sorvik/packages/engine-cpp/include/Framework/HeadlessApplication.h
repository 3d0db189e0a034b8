#pragma once

#include "Framework/Application.h"

namespace Engine::Framework
{
// The application without a platform, for tools, tests and benchmarks that use only its message
// manager, its entities or its frame: no view ports, no input, nothing to destroy.
class HeadlessApplication : public Application
{
public:
    HeadlessApplication() : Application(nullptr, ApplicationSettings()) {}

protected:
    void UpdateViewPorts() override {}
    void DoDestroy() override {}
    void DoUpdate(const CTimer&) override {}
    void DoOnTouch(const Input::TouchData&) override {}
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
};
} // namespace Engine::Framework
