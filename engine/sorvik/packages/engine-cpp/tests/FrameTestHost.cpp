/*
 * Builds the test game with its fake systems and takes it through the life of an application:
 * create, set up, initialise, tick, release. HostDriver first resets the shared log, settings and
 * flags; the factory at the end then reads the settings while the new game copies the flags. Since
 * that state exists once per process, drivers have to be used one after another.
 */
#include "FrameTestHost.h"

namespace FrameTest
{
Log& GetLog()
{
    static Log log;
    return log;
}

FakeFileSystem::FakeFileSystem()
{
    home = root.Path() + "home/";
    cache = root.Path() + "cache/";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(cache);
}

// The two early returns give three set-ups: no fakes, only the audio and input fakes, or the full
// set. `entities` is filled only in the last and otherwise stays null.
void TestApplication::DoInjectSingletons()
{
    GetLog().Add("game.DoInjectSingletons");
    if (!injectSystems)
    {
        return;
    }
    using Engine::Common::Singleton;
    Singleton<IFrameAudioSystem*>::Inject(new FakeAudioSystem());
    Singleton<IFrameAudioComponentManager*>::Inject(
        new FakeComponentManager<IFrameAudioComponentManager>("audioComponents"));
    Singleton<IFrameInputManager*>::Inject(new FakeInputManager());
    Singleton<IFrameInputComponentManager*>::Inject(new FakeInputComponents());
    if (useEngineSystems)
    {
        return;
    }
    Singleton<IFrameSceneManager*>::Inject(new FakeSceneManager());
    Singleton<IFrameLogicComponentManager*>::Inject(
        new FakeComponentManager<IFrameLogicComponentManager>("logicComponents"));
    Singleton<IFramePhysicsComponentManager*>::Inject(
        new FakeComponentManager<IFramePhysicsComponentManager>("physicsComponents"));
    entities = new FakeEntityManager();
    Singleton<IFrameEntityManager*>::Inject(entities);
    Singleton<IFrameScopeLocks*>::Inject(new FakeScopeLocks());
}

ApplicationSettings& NextSettings()
{
    static ApplicationSettings settings;
    return settings;
}

HostDriver::HostDriver(bool withSystems, bool withEngineSystems)
{
    GetLog().Clear();
    NextSettings() = ApplicationSettings();
    // Has to happen before Start, because the game copies both flags when it is constructed.
    TestApplication::nextInjectsSystems = withSystems;
    TestApplication::nextUsesEngineSystems = withEngineSystems;
    if (withSystems)
    {
        Engine::Common::Singleton<IFrameGraphics*>::Inject(new FakeGraphics());
    }
}

HostDriver::~HostDriver()
{
    // Finish comes first so that the graphics singleton still exists while the application shuts
    // down.
    Finish();
    // A test that stopped early must not leave its systems to the next one.
    Engine::Common::Singleton<IFrameGraphics*>::DestroySingleton();
}

void HostDriver::Start(const Math::CVector2i& size)
{
    mIApp = IApp::Create(&system);
    // The downcast holds because CreateInstance below builds a TestApplication.
    mApp = static_cast<TestApplication*>(mIApp);
    mIApp->SetupPlatform(platformData);
    CAppInitData data;
    data.size = size;
    data.rotation = platformData.rotation;
    data.glVersion = platformData.glVersion;
    data.platform = static_cast<EPlatform>(0);
    mIApp->Init(data);
}

bool HostDriver::Tick(float delta)
{
    // A negative delta counts as 0, so the total time never runs backwards.
    timer.delta = delta < 0.0f ? 0.0f : delta;
    timer.total += timer.delta;
    const bool running = mIApp->Update(timer);
    // Rendering follows even when Update returned false; the caller learns that only from the
    // result.
    mIApp->Render();
    return running;
}

void HostDriver::Ticks(int count, float delta)
{
    for (int i = 0; i < count; ++i)
    {
        Tick(delta);
    }
}

// Clearing the pointers makes a second call do nothing, so a test may finish early and leave the
// rest to the destructor.
void HostDriver::Finish()
{
    if (mIApp != nullptr)
    {
        mIApp->Release();
        IApp::Release(mIApp);
        mIApp = nullptr;
        mApp = nullptr;
    }
}
} // namespace FrameTest

// Settings are read at creation, so a test changes NextSettings after constructing its HostDriver,
// which resets them, and before Start.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return new FrameTest::TestApplication(system, FrameTest::NextSettings());
}
