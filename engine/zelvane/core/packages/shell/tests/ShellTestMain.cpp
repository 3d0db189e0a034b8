/*
 * Supplies the application that the engine creates when a test hosts a whole game. CreateInstance
 * hands out a TestGame, whose lifecycle and touch hooks append short texts to GameEvents while
 * each update raises GameFrames, so a test can compare what arrived, and in what order, with plain
 * strings.
 */
#include "ShellTestSupport.h"

#include "Framework/Application.h"
#include "Input/TouchData.h"

// The game the shell's end-to-end test hosts: the engine's application with hooks that record
// what reaches the game.
namespace ShellTest
{
class TestGame : public Engine::Framework::Application
{
public:
    explicit TestGame(ISystem* system) : Application(system, Engine::Framework::ApplicationSettings()) {}

protected:
    void UpdateViewPorts() override {}
    void DoDestroy() override { GameEvents().push_back("destroy"); }
    void DoUpdate(const CTimer&) override { ++GameFrames(); }
    void DoOnTouch(const Engine::Input::TouchData& touch) override
    {
        // The mask keeps the index inside the four names whatever the phase holds; phase 2 of
        // touch 7 is recorded as "touch ended 7".
        static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
        GameEvents().push_back(std::string("touch ") + phases[touch.phase & 3] + " " + std::to_string(touch.id));
    }
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
    void DoOnSystemLostFocus() override { GameEvents().push_back("lost focus"); }
    void DoOnSystemGotFocus() override { GameEvents().push_back("got focus"); }
    void DoOnSystemWillTerminate() override { GameEvents().push_back("will terminate"); }
    void DoOnSystemSuspend() override { GameEvents().push_back("suspend"); }
    void DoOnSystemResume() override { GameEvents().push_back("resume"); }
};
} // namespace ShellTest

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return new ShellTest::TestGame(system);
}
