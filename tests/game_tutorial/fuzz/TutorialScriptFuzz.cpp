// A level's tutorial script over arbitrary bytes (in the fuzz folder): the script is loaded, asked
// where it runs at every depth and reactive kind, and every event is run against it, with taps on
// each of its mask names. No application runs, so what it posts goes nowhere.
#include "testsupport/FuzzFolder.h"

#include "core/CMultiPathFileLocator.h"
#include "tutorial/TutorialManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static CMultiPathFileLocator* locator = [] {
        auto* made = new CMultiPathFileLocator();
        made->AddPath(TestSupport::CFuzzFolder::Get().Path().c_str());
        return made;
    }();
    TestSupport::CFuzzFolder::Get().Write("res_output/tutorials/tutorial_1.json", data, size);

    TutorialManager manager(locator);
    manager.LoadTutorial(1);
    Engine::Framework::IEntity none;
    std::vector<std::string> masks;
    for (const TutorialManager::State& state : manager.GetStates())
    {
        for (const TutorialManager::Mask& mask : state.masks)
        {
            if (masks.size() < 16)
            {
                masks.emplace_back(mask.name.GetText() != nullptr ? mask.name.GetText() : "");
            }
        }
    }
    for (int depth = 0; depth <= 11; ++depth)
    {
        manager.SetCurrentDepth(depth);
        manager.SetReactive(depth % 7 - 1);
        for (ESceneState scene : {SCENE_GAMEBOARD, SCENE_VOYRA_MAP, SCENE_MAIN_SCREEN})
        {
            if (!manager.IsTutorialForScene(scene))
            {
                continue;
            }
            if (manager.GetCurrentState() < 0 || manager.GetCurrentState() >= manager.GetStates().GetSize())
            {
                if (manager.GetStates().GetSize() != 0)
                {
                    __builtin_trap(); // a start state is always one of the script's
                }
            }
            manager.Ready(none);
            for (int event = 0; event <= 4; ++event)
            {
                manager.LaunchEvent(static_cast<Game::Tutorial::ETutorialEvent>(event), none);
            }
            for (const std::string& mask : masks)
            {
                manager.LaunchEvent(Game::Tutorial::EVENT_ON_CLICK, none, mask.c_str());
            }
            manager.CancelCurrentTutorial();
        }
    }
    return 0;
}
