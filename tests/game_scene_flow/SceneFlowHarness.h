/*
 * Runs the scene director against real framework managers and records what happens as text, so
 * that tests can compare whole sequences. Start replaces the registry's creation functions,
 * injects the manager singletons, builds the application and attaches a listener before it creates
 * the director. Tests then emit messages or run frames, and both the creation functions and the
 * listener append to one shared trace that Take reads and empties. TearDown undoes the
 * process-wide settings, so one test's scenes and memory answer do not reach the next.
 */
#pragma once

// The scene director on its entity over the application's real message manager, entity, logic and
// scene managers. Every scene of the registry gets a plain scene as its creation function (the
// section loading screen keeps its own), so queued scenes really load; a trace notes, in delivery
// order, the scenes created and the director's messages, one text each.

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Framework/Messages/SceneMessages.h"
#include "Logic/LogicComponentManager.h"
#include "SceneGraph/SceneManager.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/director/ISceneDirectorEntity.h"
#include "scenes/director/SceneDirectorComponentLogic.h"
#include "scenes/director/SceneRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SceneFlowTest
{
namespace Director = Game::Messages::SceneDirector;

inline std::vector<std::string>& Trace()
{
    // A static local of an inline function is one object for the whole program, so creation
    // functions, listener and tests all see the same list, even from different source files. It
    // outlives each test, which is why Start clears it.
    static std::vector<std::string> trace;
    return trace;
}

// The parameters each created scene got, by scene name.
inline std::vector<std::pair<std::string, Engine::Common::GenericParameters>>& Created()
{
    static std::vector<std::pair<std::string, Engine::Common::GenericParameters>> created;
    return created;
}

// The row is a template argument because the registry is handed a plain function address, which
// cannot carry captured state; each row therefore gets its own instantiation that knows its name.
template <std::size_t Row>
Engine::Framework::IScene MakePlainScene(unsigned long scope, unsigned long id, unsigned int behaviour,
                                         const Engine::Common::GenericParameters& parameters)
{
    const char* name = SceneRegistry::GetRow(Row).name;
    // The number follows the word without a space: a scene called X with behaviour 2 gives "load X
    // behaviour2". The entry is written before the scene object is constructed.
    Trace().push_back(std::string("load ") + name + " behaviour" + std::to_string(behaviour));
    Created().emplace_back(name, parameters);
    return Engine::Framework::IScene(new Engine::Framework::Scene(scope, id, behaviour));
}

// The fold expression makes one registration per index in the sequence, in ascending order.
template <std::size_t... Row> void GivePlainScenes(std::index_sequence<Row...>)
{
    (SceneRegistry::SetCreationFunction(SceneRegistry::GetRow(Row).name, &MakePlainScene<Row>), ...);
}

// Writes the director's announcements into the trace.
class Listener
{
public:
    explicit Listener(Engine::Framework::IMessageManager manager) : mManager(manager)
    {
        Watch<Director::WillAppear>([](const auto& m) { return "WillAppear " + std::to_string(m.state); });
        Watch<Director::WillDisappear>([](const auto& m) { return "WillDisappear " + std::to_string(m.state); });
        Watch<Director::WillFastAppear>([](const auto& m) { return "WillFastAppear " + std::to_string(m.state); });
        Watch<Director::WillFastDisappear>(
            [](const auto& m) { return "WillFastDisappear " + std::to_string(m.state); });
        Watch<Director::PopupOpened>([](const auto& m) { return "PopupOpened " + std::to_string(m.state); });
        Watch<Director::PopupClosed>([](const auto& m) { return "PopupClosed " + std::to_string(m.state); });
        Watch<Director::SceneLoaded>([](const auto& m) { return "SceneLoaded " + std::to_string(m.state); });
        // ChangeScene and OpenPopup are recorded whoever emits them, so a request sent by the test
        // itself shows up in the trace too.
        Watch<Director::ChangeScene>([](const auto& m) { return "ChangeScene " + std::to_string(m.state); });
        Watch<Director::OpenPopup>([](const auto& m) { return "OpenPopup " + std::to_string(m.popup); });
        Watch<LoadCacheMessage>([](const auto&) { return std::string("LoadCache"); });
        Watch<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>(
            [](const auto& m) { return "FTUX " + std::to_string(m.event); });
        Watch<Game::Messages::CrossPromo::CheckCrossPromo>(
            [](const auto& m) { return "CheckCrossPromo " + std::to_string(m.placement); });
        Watch<Game::Messages::CrossPromo::ReleaseCrossPromo>([](const auto&) { return std::string("ReleaseCrossPromo"); });
        Watch<Game::Messages::EndGameBecauseOfLeaveSettingsButton>(
            [](const auto&) { return std::string("EndGameBecauseOfLeaveSettingsButton"); });
        Watch<Game::Messages::VoyraMap::RequestPopup>(
            [](const auto& m) { return "RequestPopup " + std::to_string(m.request); });
        // The number here is a scene id, not a state as in the director's entries.
        Watch<Engine::Framework::Messages::SceneUnloaded>(
            [](const auto& m) { return "unloaded " + std::to_string(m.sceneId); });
    }
    ~Listener()
    {
        // The destructor body runs before the members are destroyed, so each handler is
        // unregistered while its collector still exists.
        for (auto& undo : mUndo)
        {
            undo();
        }
    }
    // A copy would run the same unregistering a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    struct Base
    {
        // Collectors are deleted through a Base pointer, which needs a virtual destructor.
        virtual ~Base() = default;
    };
    template <typename M> struct Collector : Base
    {
        std::function<std::string(const M&)> format;
        void OnMessage(unsigned long, const M& message) { Trace().push_back(format(message)); }
    };
    // Registers a handler for one message type and stores the matching undo step. The message type
    // is given explicitly and the formatter's type is deduced; the formatter must return the text
    // to record.
    template <typename M, typename F> void Watch(F format)
    {
        auto collector = std::make_unique<Collector<M>>();
        collector->format = format;
        // The manager gets a raw pointer. It stays valid when the vector grows, because only the
        // owning pointers move and the collector stays where it is.
        mManager.RegisterHandler<Collector<M>, M>(collector.get(), &Collector<M>::OnMessage);
        // The lambda is mutable because it calls the unregistering on its own captured copy of the
        // manager.
        mUndo.push_back([manager = mManager, raw = collector.get()]() mutable
                        { manager.UnregisterHandler<Collector<M>, M>(raw, &Collector<M>::OnMessage); });
        mCollectors.push_back(std::move(collector));
    }

    Engine::Framework::IMessageManager mManager;
    std::vector<std::unique_ptr<Base>> mCollectors;
    std::vector<std::function<void()>> mUndo;
};

class Harness : public ::testing::Test
{
protected:
    // Starts the director; on a low-memory device when lowMemory is set.
    void Start(bool lowMemory)
    {
        Trace().clear();
        Created().clear();
        SceneRegistry::ResetCreationFunctions();
        // Covers rows 0 to 34; the number has to follow the registry when rows are added or
        // removed.
        GivePlainScenes(std::make_index_sequence<35>());
        Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(lowMemory);
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        Engine::Common::Singleton<Engine::Framework::IFrameSceneManager*>::Inject(
            new Engine::Framework::ApplicationSceneManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        // Attached before the director exists, so messages from its creation are traced as well.
        listener = std::make_unique<Listener>(application->GetMessageManager());
        entity = ISceneDirectorEntity::Create(1, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
    }

    void TearDown() override
    {
        // Goes first, while the application still exists, so that nothing sent during the shutdown
        // is traced.
        listener.reset();
        if (entity.IsAlive())
        {
            entity.Destroy();
        }
        entity = Engine::Framework::IEntity();
        // A test that never called Start has no application, and Deliver would dereference it.
        if (application)
        {
            Deliver();
        }
        // The singletons go in the reverse order of their injection, and only after the last
        // Deliver, which still uses the entity manager.
        Engine::Common::Singleton<Engine::Framework::IFrameSceneManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(std::nullopt);
        SceneRegistry::ResetCreationFunctions();
    }

    // The frame's message loop: new entities, the entities' queues, the application's queue.
    void Deliver()
    {
        auto* entities = Engine::Framework::EntityManager::Get();
        Engine::Framework::IMessageManager manager = application->GetMessageManager();
        // The cap ends the loop even when handlers keep answering messages with new ones.
        for (int pass = 0; pass < Engine::Framework::Application::kMaxMessageLoopPasses; ++pass)
        {
            bool busy = entities->ProcessNewEntities();
            // The call stands left of the or, so it runs even when busy is already true; the other
            // way round, short-circuiting would skip the queue.
            busy = entities->SendPendingMessages() || busy;
            busy = manager.Update() || busy;
            // The first pass never ends the loop, so an idle call makes a second pass before it
            // stops.
            if (pass > 0 && !busy)
            {
                break;
            }
        }
    }

    // One frame as the application runs it: the scene manager's requests, the message loop, then
    // the logic components.
    void Frame()
    {
        Engine::Framework::ApplicationSceneManager::Get().ProcessLoadingRequests();
        Deliver();
        CTimer timer;
        timer.delta = 1.0f / 60.0f;
        auto* logic = Engine::Framework::LogicComponentManager::Get();
        logic->DoPreUpdate(timer);
        logic->DoUpdate(timer);
        // Messages emitted by the updates are delivered within the same frame, so a test sees
        // their effect as soon as Frame returns.
        Deliver();
    }

    // Frames until the director's current state is state, at most limit; the frames run.
    int FramesUntil(ESceneState state, int limit = 20)
    {
        // The state is checked only after a frame has run, so the result is at least 1 even if the
        // director was already there; -1 means the limit was used up.
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (Director()->GetCurrentState() == state)
            {
                return frame;
            }
        }
        return -1;
    }

    // Delivers at once but runs no frame: loading requests and logic updates wait for the next
    // Frame.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    void OpenPopup(ESceneState state, bool hideCurrent = false,
                   Engine::Common::GenericParameters parameters = Engine::Common::GenericParameters())
    {
        Send(Director::OpenPopup{state, std::move(parameters), hideCurrent});
    }

    // Searches the entity's components by type on each call. Callers here use the result
    // unchecked, so Start must have run first.
    SceneDirectorComponentLogic* Director() const
    {
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<SceneDirectorComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    // The states on the popup stack, newest first.
    std::vector<int> Stack() const
    {
        std::vector<int> states;
        for (const auto& entry : Director()->GetPopupStack())
        {
            states.push_back(entry.state);
        }
        return states;
    }

    // The trace entries that start with one of the prefixes, in order; the trace is then emptied.
    static std::vector<std::string> Take(std::initializer_list<const char*> prefixes = {})
    {
        std::vector<std::string> taken;
        for (const std::string& entry : Trace())
        {
            // An empty list selects every entry.
            bool wanted = prefixes.size() == 0;
            for (const char* prefix : prefixes)
            {
                // A match counts only at position 0 and is case-sensitive: "load" takes "load X
                // behaviour2" but neither "unloaded 5" nor "LoadCache".
                wanted = wanted || entry.rfind(prefix, 0) == 0;
            }
            if (wanted)
            {
                taken.push_back(entry);
            }
        }
        // Entries that matched no prefix are dropped too, so a second Take sees only what came
        // later.
        Trace().clear();
        return taken;
    }

    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<Listener> listener;
    Engine::Framework::IEntity entity;
};
} // namespace SceneFlowTest
