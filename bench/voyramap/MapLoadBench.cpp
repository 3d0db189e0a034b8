// The level map's load inside the running game: the map's scene file with its layout read into a
// render component on a new entity, then the map model's Load with its 330 level buttons, the
// collaboration locks, the friends' fan slots and the player's avatar. Timed once per frame, a
// number of times, after the game has reached its main screen; the median is compared with the
// goal of 200 ms. Run build/bench/bench/zv_voyramap_load_bench [loads].
#include "ScriptedPlayer.h"

#include "Framework/Application.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Render/ComponentRender.h"
#include "application/QRAApplication.h"
#include "datamodel/ViewPorts.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentRender.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The engine leaves this factory to the program, so linking this definition makes the run use the
// game's own application.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
// The comma expression runs setenv while statics are initialised, before main and so before the
// game can open a sound device. OpenAL Soft reads this variable, and its null driver needs no
// audio hardware. The 1 replaces a value already in the environment.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);
constexpr double kGoalMs = 200.0;
constexpr const char* kMap = "scenes/voyramap/voyramap_E18.xml";
constexpr const char* kLayout = "scenes/voyramap/voyramap_layout.xml";

// One timed load: the two phases in milliseconds, and counts that show the load really built its
// buttons, locks and avatar.
struct SLoad
{
    double sceneMs = 0.0;
    double modelMs = 0.0;
    std::size_t buttons = 0;
    std::size_t locks = 0;
    bool avatar = false;
    int levels = 0;
};

// The game runs offline without a collaboration service; this one reports a gate after every
// episode from the third on, as the backend does, so that Load makes the lock entities too.
class CGates : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return 1; }
    void PurchaseSlots(int) override {}
    // An episode whose last level equals levelCount gets no gate, because the test is strict:
    // nothing lies behind it to lock.
    CVector<Orvask::Backend::SCollaborationLock> GetAllCollaborationLocks(int levelCount) const override
    {
        CVector<Orvask::Backend::SCollaborationLock> gates;
        for (int episode = 3; GameUtils::GetLastLevelFromEpisode(episode) < levelCount; ++episode)
        {
            Orvask::Backend::SCollaborationLock gate;
            gate.level = GameUtils::GetLastLevelFromEpisode(episode);
            gates.PushBack(gate);
        }
        return gates;
    }
};
// Static, because the singleton is given its address and the game keeps using it until the player
// is gone.
CGates gGates;

// The double-based duration keeps fractions: 1500 microseconds come out as 1.5, not 1.
double Ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Builds one map from nothing, times it in two phases and tears it down, so that each run starts
// without the previous run's entities.
SLoad LoadOnce()
{
    using Engine::Framework::IEntity;
    SLoad load;
    const auto start = std::chrono::steady_clock::now();
    IEntity map = IEntity::Create(0, IEntity());
    // The unique_ptr below takes ownership. This raw pointer is kept only to reach the renderables
    // and must not be used once the map is destroyed.
    auto* render = new VoyraMapSceneComponentRender(map.GetId(), kMap, kLayout);
    Engine::Framework::IComponentRender handle =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(render));
    Engine::Framework::IComponent component = handle;
    map.AddComponent(component);
    handle.SetViewPort(Game::ViewPorts::kVoyraMapViewPort);
    const auto scene = std::chrono::steady_clock::now();
    auto data = std::make_unique<SVoyraMapData>();
    // The model is loaded onto the first renderable, so the scene phase has to have produced at
    // least one.
    data->Load(render->GetRenderables()[0], map, 0);
    const auto loaded = std::chrono::steady_clock::now();
    // Both clock readings are taken by now, so the counting and teardown below stay out of the
    // times.
    load.sceneMs = Ms(start, scene);
    load.modelMs = Ms(scene, loaded);
    for (const IEntity& button : data->mLevelButtons)
    {
        load.buttons += button.IsAlive() ? 1 : 0;
    }
    load.locks = data->mLockEntities.size();
    load.avatar = data->mPlayerAvatar.IsAlive();
    load.levels = GameUtils::GetNumLevels();
    // The model was loaded with the map's entity and renderable, so it is released before they are
    // destroyed.
    data.reset();
    map.Destroy();
    return load;
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Text that is not a number reads as 0 and is raised to 1 load; without an argument there are
    // 9.
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // The process id keeps the state of benches running at the same time apart.
    const std::string state =
        (std::filesystem::temp_directory_path() / ("zv_voyramap_load_bench_" + std::to_string(getpid()))).string();
    std::vector<SLoad> runs;
    bool ok = false;
    {
        // The scope ends the player before the gates are withdrawn and its state directory is
        // deleted.
        E2E::CScriptedPlayer player(state);
        player.WaitForScene("SCENE_MAIN_SCREEN").WaitFrames(30).Do("put in the gates", [](E2E::CScriptedPlayer&) {
            Engine::Common::Singleton<Orvask::Backend::ICollaborationServiceProxy*>::Inject(&gGates);
        });
        for (int i = 0; i < loads; ++i)
        {
            // Frames pass between loads, so the game keeps running normally instead of doing all
            // loads in one frame.
            player.Do("load the map", [&runs](E2E::CScriptedPlayer&) { runs.push_back(LoadOnce()); }).WaitFrames(2);
        }
        ok = player.Run();
        for (const std::string& failure : player.Failures())
        {
            std::printf("failure: %s\n", failure.c_str());
        }
    }
    Engine::Common::Internal::SingletonHolder<Orvask::Backend::ICollaborationServiceProxy*>::ms_instance = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(state, ignored);
    if (!ok || runs.empty())
    {
        std::printf("the game did not run the loads\n");
        return 1;
    }
    std::vector<double> totals;
    for (const SLoad& run : runs)
    {
        totals.push_back(run.sceneMs + run.modelMs);
    }
    std::vector<double> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    // With 9 runs this is index 4, the fifth fastest; with an even count such as 4 it is index 2,
    // the slower of the two middle runs.
    const double median = sorted[sorted.size() / 2];
    const SLoad& first = runs.front();
    std::printf("map load: %zu runs, %d levels; buttons %zu, locks %zu, avatar %s\n", runs.size(),
                first.levels, first.buttons, first.locks, first.avatar ? "yes" : "no");
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        std::printf("  run %zu: scene and layout %.1f ms, model %.1f ms, total %.1f ms\n", i + 1, runs[i].sceneMs,
                    runs[i].modelMs, totals[i]);
    }
    std::printf("median %.1f ms, fastest %.1f ms, goal under %.0f ms: %s\n", median, sorted.front(), kGoalMs,
                median < kGoalMs ? "met" : "MISSED");
    // Exit code 2 means a missed goal, apart from 1 for a run that failed.
    return median < kGoalMs ? 0 : 2;
}
