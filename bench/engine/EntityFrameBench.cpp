// One application frame with 2,000 entities, each with a logic component that emits a message on
// its own entity's deferred manager every update and handles it in the next frame's message loop.

#include "Framework/HeadlessApplication.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/ComponentLogic.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace Engine::Framework;

struct Tick
{
    int frame = 0;
};

class TickingLogic : public ComponentLogic
{
public:
    explicit TickingLogic(unsigned long scope) : ComponentLogic(scope, false) {}
    long received = 0;

protected:
    void DoRegisterMessageHandlers() override { RegisterOwnerHandler<TickingLogic, Tick>(this, &TickingLogic::OnTick); }
    void DoUpdate(float) override
    {
        IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(GetId(), Tick{++mFrame});
    }
    void OnTick(unsigned long, const Tick&) { ++received; }

private:
    int mFrame = 0;
};


void BM_FrameWithEntities(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Engine::Framework::HeadlessApplication application;
    CAppInitData init;
    init.size = Math::CVector2i(1024, 768);
    application.Init(init);
    CTimer timer;
    timer.delta = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i)
    {
        timer.total += timer.delta;
        application.Update(timer); // the three start-up frames
    }

    std::vector<IEntity> entities;
    std::vector<TickingLogic*> logic;
    for (int i = 0; i < count; ++i)
    {
        IEntity entity = IEntity::Create(0, IEntity());
        IComponentLogic component = IComponentLogic::Create<TickingLogic>(0);
        entity.AddComponent(component);
        logic.push_back(static_cast<TickingLogic*>(component.GetLogic()));
        entities.push_back(entity);
    }
    for (int i = 0; i < 3; ++i)
    {
        timer.total += timer.delta;
        application.Update(timer); // listed, initialised, and the first messages under way
    }

    auto receivedSoFar = [&logic]
    {
        long received = 0;
        for (const TickingLogic* component : logic)
        {
            received += component->received;
        }
        return received;
    };
    const long before = receivedSoFar();
    for (auto _ : state)
    {
        timer.total += timer.delta;
        application.Update(timer);
    }
    state.counters["entities"] = count;
    // One message per entity and frame shows that every entity's message went through the loop.
    state.counters["messages_per_entity_frame"] = static_cast<double>(receivedSoFar() - before) /
                                                  (static_cast<double>(count) * static_cast<double>(state.iterations()));
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (IEntity& entity : entities)
    {
        entity.Destroy();
    }
    application.Release();
}
BENCHMARK(BM_FrameWithEntities)->Arg(2000)->Unit(benchmark::kMicrosecond);
} // namespace

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem*)
{
    return nullptr;
}
