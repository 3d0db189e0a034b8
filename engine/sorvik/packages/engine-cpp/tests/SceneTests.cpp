/*
 * Drives the scene manager and the scope locks through a hosted application, frame by frame. Scene
 * requests wait in a queue until a frame processes them; scenes built by the registered functors
 * write their hooks to a shared log, while a listener on the application's message manager records
 * the announcements. Comparing both with the expected order shows when scenes are created, loaded,
 * updated and unloaded. The log is one static vector that outlives each test, so a test that reads
 * it needs it cleared first.
 */
#include "FrameTestHost.h"
#include "Framework/ComponentManager.h"
#include "Framework/Messages/SceneMessages.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"
#include "SceneGraph/SceneManager.h"
#include "SceneGraph/ScopeLocks.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace FrameTest;
using Engine::Common::Singleton;
using Engine::Common::StringId;
using Engine::Framework::IComponent;

std::vector<std::string>& SceneLog()
{
    static std::vector<std::string> log;
    return log;
}

// A scene that notes its hooks as "<name>.<hook>"; its name is its first parameter.
class NotingScene : public Scene
{
public:
    NotingScene(unsigned long scope, unsigned long id, unsigned int behaviour, std::string name)
        : Scene(scope, id, behaviour), mName(std::move(name))
    {
        // Logged from the constructor, so an empty log proves that no scene object was even built.
        SceneLog().push_back(mName + ".create");
    }
    void LoadContents() override { SceneLog().push_back(mName + ".load"); }
    void UnloadContents() override { SceneLog().push_back(mName + ".unload"); }

protected:
    void DoUpdate(float) override { SceneLog().push_back(mName + ".update"); }

private:
    std::string mName;
};

// The creation signature has no place for a log name, so it is a template argument and each name
// gets a function of its own to register.
template <const char* Name>
IScene CreateNoting(unsigned long scope, unsigned long id, unsigned int behaviour, const Engine::Common::GenericParameters&)
{
    return IScene(new NotingScene(scope, id, behaviour, Name));
}
// String literals cannot be template arguments, hence named arrays with static storage.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";

// Holds the queue while its flag is set.
class HoldingTransition : public SceneTransition
{
public:
    using SceneTransition::SceneTransition;
    // Static because the manager creates the transition through its functor and the test has no
    // object to set it on. The value survives a test, so the test sets it before queueing.
    static inline bool holding = true;

protected:
    bool DoGetBlockingLoadingQueue() override { return holding; }
};

IScene CreateTransition(unsigned long scope, unsigned long id, unsigned int behaviour,
                        const Engine::Common::GenericParameters&)
{
    return IScene(new HoldingTransition(scope, id, behaviour));
}

// The announcements on the application's manager.
struct SceneListener
{
    std::vector<std::string> received;
    std::vector<Messages::SceneLoaded> loaded;
    // -1 means that no such message has arrived, which differs from a processed batch of 0
    // requests.
    int processedRequests = -1;

    explicit SceneListener(IMessageManager manager)
    {
        manager.RegisterHandler<SceneListener, Messages::SceneLoaded>(this, &SceneListener::OnLoaded);
        manager.RegisterHandler<SceneListener, Messages::SceneUnloaded>(this, &SceneListener::OnUnloaded);
        manager.RegisterHandler<SceneListener, Messages::SceneRequestsProcessed>(this, &SceneListener::OnProcessed);
    }
    void OnLoaded(unsigned long, const Messages::SceneLoaded& m)
    {
        loaded.push_back(m);
        received.push_back("loaded " + std::to_string(m.sceneId));
    }
    void OnUnloaded(unsigned long, const Messages::SceneUnloaded& m)
    {
        received.push_back("unloaded " + std::to_string(m.sceneId));
    }
    void OnProcessed(unsigned long, const Messages::SceneRequestsProcessed& m)
    {
        processedRequests = static_cast<int>(m.requests.size());
        received.push_back("processed");
    }
};

// Input and audio component managers that are real component managers, so the behaviour rule
// reaches them.
class InputComponents : public ComponentManager, public IFrameInputComponentManager
{
public:
    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override { ComponentManager::DoUpdate(timer); }
    void ResetInputBuffers() override {}
};
class AudioComponents : public ComponentManager, public IFrameAudioComponentManager
{
public:
    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override { ComponentManager::DoUpdate(timer); }
};

// A component of the input or audio kind: it registers with the manager it is given.
class KindComponent : public Component
{
public:
    KindComponent(unsigned long scope, ComponentManager* manager) : Component(scope, manager, false)
    {
        manager->RegisterComponent(IComponent(this));
    }

protected:
    void InternalInitialise() override {}
    // Undoes the registration from the constructor, so the manager must still exist when the
    // component is destroyed.
    void InternalDestroy() override { mManager->UnregisterComponent(mId); }
    void InternalPreUpdate(float) override {}
    void InternalUpdate(float) override {}
    void InternalEnable() override {}
    void InternalDisable() override {}
    void InternalRegisterMessageHandlers() override {}
};

class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneLog().clear();
        host.Start();
        // The application's first frame is spent here, so the frames a test ticks contain only its
        // own requests.
        host.Tick();
        scenes = ApplicationSceneManager::Get();
        ASSERT_TRUE(scenes.IsAlive());
        scenes.RegisterSceneCreationFunctor(StringId("A"), &CreateNoting<kA>);
        scenes.RegisterSceneCreationFunctor(StringId("B"), &CreateNoting<kB>);
        scenes.RegisterSceneCreationFunctor(StringId("Transition"), &CreateTransition);
    }

    // Asked again at each use because processing a frame changes the list; a test that needs a
    // scene after its unload copies the handle first.
    const std::vector<IScene>& Loaded() const { return scenes.GetImplementation()->GetLoadedScenes(); }

    // Declared before scenes, so the manager handle is released before the host is destroyed.
    HostDriver host{true, true};
    ISceneManager scenes;
};

TEST_F(SceneManagerTest, LoadsRunInQueueOrderAndAreAnnouncedInTheSameFrame)
{
    SceneListener listener(host.App().GetMessageManager());
    const unsigned long a = scenes.AddSceneToLoadingQueue(3, StringId("A"), nullptr, 0);
    const unsigned long b = scenes.AddSceneToLoadingQueue(4, StringId("B"), nullptr, 0);
    // Ids are given when a request is queued, before the scene exists, and the SceneLoaded message
    // later carries the same id. An unknown name answers 0.
    EXPECT_GT(b, a);
    EXPECT_EQ(scenes.AddSceneToLoadingQueue(0, StringId("Nothing"), nullptr, 0), 0u);
    EXPECT_EQ(scenes.GetImplementation()->GetRequestQueue().size(), 2u) << "an unknown name queues nothing";

    host.Tick();
    // Each request is carried out completely before the next one: A is created and loaded before B
    // is created. The updates follow once the queue is done, still in the same frame.
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"A.create", "A.load", "B.create", "B.load", "A.update",
                                                    "B.update"}));
    ASSERT_EQ(listener.loaded.size(), 2u);
    EXPECT_EQ(listener.loaded[0].sceneId, a);
    EXPECT_EQ(listener.loaded[0].scopeId, 3u);
    EXPECT_TRUE(listener.loaded[0].sceneName == StringId("A"));
    EXPECT_EQ(listener.loaded[1].sceneId, b);
    EXPECT_EQ(listener.processedRequests, 2);
    EXPECT_TRUE(scenes.GetImplementation()->GetRequestQueue().empty());
    ASSERT_EQ(Loaded().size(), 2u);
    EXPECT_TRUE(Loaded()[0].IsInitialized()) << "scenes are entities, initialised by the message loop";
}

TEST_F(SceneManagerTest, AnUnloadBeforeProcessingCancelsTheLoadAndASecondUnloadIsNotQueued)
{
    const unsigned long cancelled = scenes.AddSceneToLoadingQueue(0, StringId("A"), nullptr, 0);
    scenes.AddSceneToUnloadingQueue(cancelled);
    scenes.AddSceneToUnloadingQueue(12345); // neither loaded nor queued
    // The unload took the waiting load out of the queue instead of lining up behind it, so neither
    // request is left.
    EXPECT_TRUE(scenes.GetImplementation()->GetRequestQueue().empty());
    host.Tick();
    EXPECT_TRUE(SceneLog().empty()) << "the cancelled scene is never created";

    const unsigned long b = scenes.AddSceneToLoadingQueue(0, StringId("B"), nullptr, 0);
    host.Tick();
    // A copy of the handle, kept so that IsAlive can still be asked after the scene has left the
    // list.
    IScene scene = Loaded().at(0);
    struct Notice
    {
        int count = 0;
        void On(unsigned long, const Messages::SceneAddedToUnloadQueue&) { ++count; }
    } notice;
    IMessageManager own = scene.GetMessageManager();
    // This notice goes to the scene's own message manager; the application's listener below
    // receives only the unload and the end of processing.
    own.RegisterHandler<Notice, Messages::SceneAddedToUnloadQueue>(&notice, &Notice::On);

    SceneListener listener(host.App().GetMessageManager());
    SceneLog().clear();
    scenes.AddSceneToUnloadingQueue(b);
    scenes.AddSceneToUnloadingQueue(b);
    EXPECT_EQ(scenes.GetImplementation()->GetRequestQueue().size(), 1u);
    // Delivers the notices by hand, before the next frame unloads the scene.
    own.Update();
    own.Update();
    EXPECT_EQ(notice.count, 2) << "each request is announced to the scene";
    host.Tick();
    // There is no "B.update": requests are processed before scenes are updated, so a scene gets no
    // update in the frame that unloads it.
    EXPECT_EQ(SceneLog(), std::vector<std::string>{"B.unload"});
    EXPECT_EQ(listener.received, (std::vector<std::string>{"unloaded " + std::to_string(b), "processed"}));
    EXPECT_FALSE(scene.IsAlive());
    EXPECT_TRUE(Loaded().empty());
    EXPECT_TRUE(host.App().GetSettings().bootSceneCreator == nullptr);
}

TEST_F(SceneManagerTest, ExclusiveInputAndAudioFollowTheNewestSceneAskingForThem)
{
    // The managers already in place have to go first, so that the injected ones can take their
    // slots.
    Singleton<IFrameInputComponentManager*>::DestroySingleton();
    Singleton<IFrameAudioComponentManager*>::DestroySingleton();
    auto* input = new InputComponents();
    auto* audio = new AudioComponents();
    Singleton<IFrameInputComponentManager*>::Inject(input);
    Singleton<IFrameAudioComponentManager*>::Inject(audio);
    IEntity holder = IEntity::Create(0, IEntity());
    // Three slots so that the scope number, 1 or 2, is the index; slot 0 stays unused.
    IComponent inputOf[3], audioOf[3];
    for (int scope = 1; scope <= 2; ++scope)
    {
        inputOf[scope] = IComponent(new KindComponent(scope, input));
        audioOf[scope] = IComponent(new KindComponent(scope, audio));
        holder.AddComponent(inputOf[scope]);
        holder.AddComponent(audioOf[scope]);
    }
    // Two characters per scope, input then audio, with "-" for a disabled component. "IA-A" means
    // that scope 1 has both and scope 2 has audio only.
    auto state = [&]
    {
        std::string text;
        for (int scope = 1; scope <= 2; ++scope)
        {
            text += inputOf[scope].IsEnabled() ? "I" : "-";
            text += audioOf[scope].IsEnabled() ? "A" : "-";
        }
        return text;
    };

    const unsigned long a = scenes.AddSceneToLoadingQueue(1, StringId("A"), nullptr, ESceneBehaviour_InputExclusive);
    host.Tick();
    EXPECT_EQ(state(), "IA-A") << "A owns input; audio stays with every scope";
    const unsigned long b = scenes.AddSceneToLoadingQueue(
        2, StringId("B"), nullptr, ESceneBehaviour_InputExclusive | ESceneBehaviour_AudioExclusive | 0x10);
    host.Tick();
    // B is now the newest scene asking for either kind, so scope 1 loses both, including the input
    // that A held.
    EXPECT_EQ(state(), "--IA");
    const unsigned long plain = scenes.AddSceneToLoadingQueue(1, StringId("A"), nullptr, 0);
    host.Tick();
    EXPECT_EQ(state(), "--IA") << "a scene asking for nothing takes nothing away";
    scenes.AddSceneToUnloadingQueue(b);
    host.Tick();
    // With B gone, A is the newest scene left that asks for input, so scope 1 gets it back. Nobody
    // asks for audio any more, which frees it for both scopes.
    EXPECT_EQ(state(), "IA-A") << "input back to A's scope, audio back to all";
    scenes.AddSceneToUnloadingQueue(a);
    host.Tick();
    EXPECT_EQ(state(), "IAIA");
    // InvalidId as the filter means that no single scope is picked out.
    EXPECT_EQ(input->GetScopeFilter(), Engine::Common::InvalidId);
    scenes.AddSceneToUnloadingQueue(plain);
    // Done inside the test because each KindComponent unregisters from its manager on destruction.
    holder.Destroy();
}

TEST_F(SceneManagerTest, ATransitionSceneHoldsTheRestOfTheQueue)
{
    HoldingTransition::holding = true;
    scenes.AddSceneToLoadingQueue(0, StringId("A"), nullptr, 0);
    scenes.AddSceneToLoadingQueue(0, StringId("Transition"), nullptr, 0);
    scenes.AddSceneToLoadingQueue(0, StringId("B"), nullptr, 0);
    host.Tick();
    // A and the transition itself are loaded; B is the one request left behind it.
    EXPECT_EQ(Loaded().size(), 2u);
    EXPECT_EQ(scenes.GetImplementation()->GetRequestQueue().size(), 1u);
    host.Ticks(2);
    EXPECT_EQ(Loaded().size(), 2u) << "waits while the transition holds";
    HoldingTransition::holding = false;
    host.Tick();
    // One frame after the flag drops, B joins the other two. The transition stays loaded and only
    // stops blocking.
    EXPECT_EQ(Loaded().size(), 3u);
    EXPECT_TRUE(scenes.GetImplementation()->GetBlockingScenes().empty());
}

TEST_F(SceneManagerTest, FirstRegistrationStaysAndReleaseUnloadsEveryScene)
{
    scenes.RegisterSceneCreationFunctor(StringId("A"), &CreateNoting<kC>);
    scenes.AddSceneToLoadingQueue(0, StringId("A"), nullptr, 0);
    host.Tick();
    // Had the second functor replaced the first, this would read "C.create".
    EXPECT_EQ(SceneLog().at(0), "A.create");
    IScene scene = Loaded().at(0);
    SceneLog().clear();
    // Finished by hand so that the log and the handle can be checked afterwards. No unload was
    // queued, so the "A.unload" comes from the shutdown itself.
    host.Finish();
    EXPECT_EQ(SceneLog(), std::vector<std::string>{"A.unload"});
    EXPECT_FALSE(scene.IsAlive());
}

TEST(SceneTest, RunningTimeGrowsOnlyWhileEnabled)
{
    IScene scene(new NotingScene(0, 77, 0, "S"));
    EXPECT_EQ(scene.GetId(), 77u);
    scene.Update(0.25f);
    scene.Disable();
    scene.Update(1.0f);
    // The 1.0 passed while disabled is dropped; counting it would give 1.25.
    EXPECT_FLOAT_EQ(scene.GetScene()->GetRunningTime(), 0.25f);
    scene.Destroy();
}

TEST(SceneBootTest, TheFirstFrameLoadsTheBootScene)
{
    SceneLog().clear();
    HostDriver host(true, true);
    // Set before Start, so the application comes up with the boot scene creator already in its
    // settings.
    NextSettings().bootSceneCreator = &CreateNoting<kA>;
    host.Start();
    host.Tick();
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"A.create", "A.load", "A.update"}));
    const auto& loaded = ApplicationSceneManager::Get().GetImplementation()->GetLoadedScenes();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetScopeId(), 0u);
}

// A logic component counting its updates.
class Counter : public ComponentLogic
{
public:
    explicit Counter(unsigned long scope) : ComponentLogic(scope, false) {}
    int updates = 0;

protected:
    void DoUpdate(float) override { ++updates; }
};

TEST(ScopeLockTest, ALockedScopePausesItsComponentsUntilTheLastHandleGoes)
{
    HostDriver host(true, true);
    host.Start();
    host.Tick();
    // The singleton is typed by the interface, while the test also needs the concrete class for
    // its count of locked scopes.
    auto* locks = dynamic_cast<ScopeLocks*>(Singleton<IFrameScopeLocks*>::Get());
    ASSERT_NE(locks, nullptr);
    IEntity entity = IEntity::Create(0, IEntity());
    IComponentLogic paused = IComponentLogic::Create<Counter>(5);
    IComponentLogic running = IComponentLogic::Create<Counter>(6);
    entity.AddComponent(paused);
    entity.AddComponent(running);
    // The cast holds because both components were made with Create<Counter>.
    auto updates = [](const IComponentLogic& c) { return static_cast<Counter*>(c.GetLogic())->updates; };

    // Both handles share the one lock of scope 5, so giving up one of them only lowers the number
    // of holders from two to one.
    IScopeLock first = locks->Lock(5);
    IScopeLock second = locks->Lock(5);
    EXPECT_TRUE(first == second) << "one lock per scope";
    EXPECT_TRUE(host.App().IsScopePaused(5));
    host.Ticks(2);
    EXPECT_EQ(updates(paused), 0);
    EXPECT_EQ(updates(running), 2);

    first.Unlock();
    EXPECT_TRUE(host.App().IsScopePaused(5)) << "another handle still holds it";
    {
        // The copy makes two holders again and emptying second leaves one, so the scope stays
        // paused until copy is destroyed at the closing brace.
        IScopeLock copy = second;
        second = IScopeLock();
        EXPECT_TRUE(host.App().IsScopePaused(5));
    }
    EXPECT_FALSE(host.App().IsScopePaused(5));
    EXPECT_EQ(locks->GetLockedCount(), 0);
    host.Tick();
    // The frames spent paused are not made up: one tick after the release gives one update.
    EXPECT_EQ(updates(paused), 1);
}
TEST(ScopeLockTest, AHandleThatOutlivesItsSetIsTheLastReferenceAndLetsTheLockGo)
{
    auto locks = std::make_unique<ScopeLocks>();
    IScopeLock handle = locks->Lock(3);
    IScopeLock copy = handle;
    // The set goes while two handles still refer to the lock, so the lock has to outlive it until
    // the second Unlock.
    locks.reset();
    copy.Unlock();
    handle.Unlock();
    // Unlock also empties the handle it is called on.
    EXPECT_EQ(handle.GetImplementation(), nullptr);
}
} // namespace
