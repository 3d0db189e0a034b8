/*
 * Builds the map scene from its parts: a render component made from the map file, logic components
 * around the shared mMapData, a scroller, a double-tap detector and an input component. Register
 * files Create under the scene's registry name. LoadContents assembles the entity and fills
 * mMapData last, once the components have been added. DoInitialise and DoDestroy are a pair: one
 * adds and the other removes the application-wide handler that switches the map's input on and
 * off.
 */
#include "scenes/voyramap/VoyraMapScene.h"

#include "Framework/Application.h"
#include "Framework/RenderObjectFinder.h"
#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/QXMapScroller/QXMapScroller.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/voyramap/map/component/VoyraMapAutomaticFlowComponentLogic.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentLogic.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentRender.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <memory>
#include <new>

namespace
{
constexpr const char* kChannel = "VoyraMapScene";

Engine::Framework::IMessageManager AppQueue()
{
    // Without an Application this gives an empty manager, so callers test IsAlive() instead of
    // checking for the application themselves.
    return Engine::Framework::Application::ms_pInstance != nullptr
               ? Engine::Framework::Application::ms_pInstance->GetMessageManager()
               : Engine::Framework::IMessageManager();
}
} // namespace

float VoyraMapScene::DoubleTapSettings::GetTimeout() const
{
    return Game::DebugParameters::ReadFloat(kDoubleTapTimeout, kDefaultDoubleTapTimeout);
}

float VoyraMapScene::DoubleTapSettings::GetDeviationRadius() const
{
    return Game::DebugParameters::ReadFloat(kDoubleTapRadius, kDefaultDoubleTapRadius);
}

Math::CVector2i VoyraMapScene::DoubleTapSettings::GetGameSize() const
{
    const Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance;
    return app != nullptr ? app->GetGameSize() : Math::CVector2i(0, 0);
}

Engine::Framework::IScene VoyraMapScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                const Engine::Common::GenericParameters&)
{
    // A failed allocation comes back as null, not as an exception, and the caller then gets an
    // empty IScene.
    auto* scene = new (std::nothrow) VoyraMapScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

bool VoyraMapScene::Register()
{
    return SceneRegistry::SetCreationFunction(kRegistryName, &VoyraMapScene::Create);
}

const char* VoyraMapScene::MapFile()
{
    return GameUtils::IsNewEpisodeAvailable() ? kFullMap : kShippedMap;
}

// The scroll height leaves out one episode: with 5 episodes it is 4 * kEpisodeHeight. With 0 or 1
// episodes it is 0, because std::max stops 0 - 1 from making it negative. The width is one
// kEpisodeHeight whatever the number of episodes.
Math::CVector2f VoyraMapScene::ScrollerSize()
{
    const int episodes = GameUtils::GetEpisodeFromLevel(GameUtils::GetNumLevels());
    return Math::CVector2f(kEpisodeHeight, static_cast<float>(std::max(0, episodes - 1)) * kEpisodeHeight);
}

VoyraMapScene::VoyraMapScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

VoyraMapScene::~VoyraMapScene()
{
    // The model goes first: the components it reaches through the entity are still there.
    mMapData.DoDestroy();
}

void VoyraMapScene::DoInitialise()
{
    Engine::Framework::IMessageManager app = AppQueue();
    if (app.IsAlive())
    {
        app.RegisterHandler<VoyraMapScene, Game::Messages::MapScroller::EnableInputComponent>(
            this, &VoyraMapScene::OnEnableInputComponent);
        // Remembers that the handler was really added, so that DoDestroy does not remove one that
        // never was.
        mEnableRegistered = true;
    }
}

void VoyraMapScene::DoDestroy()
{
    // The destructor calls this again after a normal DoDestroy, so the model's DoDestroy has to
    // stand a second call.
    mMapData.DoDestroy();
    Scene::DoDestroy();
    Engine::Framework::IMessageManager app = AppQueue();
    // The application can be gone before the scene is; AppQueue() then returns an empty manager
    // and there is nothing left to unregister from.
    if (mEnableRegistered && app.IsAlive())
    {
        app.UnregisterHandler<VoyraMapScene, Game::Messages::MapScroller::EnableInputComponent>(
            this, &VoyraMapScene::OnEnableInputComponent);
    }
    mEnableRegistered = false;
}

void VoyraMapScene::OnEnableInputComponent(unsigned long,
                                           const Game::Messages::MapScroller::EnableInputComponent& message)
{
    // The message goes through the application's queue and carries a scene state, so those meant
    // for other scenes are dropped here. It also has no effect until LoadContents has created
    // mInput.
    if (message.state != SCENE_VOYRA_MAP || !mInput.IsAlive())
    {
        return;
    }
    if (message.enable)
    {
        mInput.Enable();
    }
    else
    {
        mInput.Disable();
    }
}

void VoyraMapScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    const unsigned long scope = GetScopeId();

    mRender = Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
        new (std::nothrow) VoyraMapSceneComponentRender(GetId(), MapFile(), kLayout)));
    // The last line of LoadContents takes renderable 0, so an empty list must stop the load here.
    // The scene is then left without components and with mMapData unloaded.
    if (!mRender.IsAlive() || mRender.GetRenderables().empty())
    {
        ZV_LOG_ERROR(kChannel, "the map's render component could not be made from %s", MapFile());
        return;
    }
    {
        Engine::Framework::IComponent component = mRender;
        self.AddComponent(component);
    }
    mRender.SetViewPort(Game::ViewPorts::kVoyraMapViewPort);

    // This component and the automatic flow below are created with mMapData before Load has filled
    // it, so their construction cannot count on map contents.
    mLogic = Engine::Framework::IComponentLogic::Create<VoyraMapSceneComponentLogic>(scope, mMapData);
    if (mLogic.IsAlive())
    {
        Engine::Framework::IComponent component = mLogic;
        self.AddComponent(component);
    }
    Engine::Framework::IComponent flow =
        Engine::Framework::IComponentLogic::Create<VoyraMapAutomaticFlowComponentLogic>(scope, mMapData);
    if (flow.IsAlive())
    {
        self.AddComponent(flow);
    }
    Engine::Framework::IComponent scroller = Engine::Framework::IComponentLogic::Create<QXMapScroller>(
        scope, Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(kMapContainer)),
        SCENE_VOYRA_MAP, Game::ViewPorts::kVoyraMapViewPort, ScrollerSize());
    if (scroller.IsAlive())
    {
        self.AddComponent(scroller);
    }
    auto detector = std::unique_ptr<PreOrvask::DoubleTapDetector>(new (std::nothrow) PreOrvask::DoubleTapDetector(scope));
    // The detector is initialised while this function still owns it, as std::move hands it to the
    // component on creation.
    if (detector != nullptr)
    {
        detector->Init(DoubleTapSettings());
        Engine::Framework::IComponent tap = Engine::Framework::IComponentLogic::Create(std::move(detector));
        self.AddComponent(tap);
    }
    mInput = Engine::Framework::IComponentInput::Create(scope);
    if (mInput.IsAlive())
    {
        Engine::Framework::IComponent component = mInput;
        self.AddComponent(component);
    }
    // Runs last so that the model is given an entity that already has its components.
    mMapData.Load(mRender.GetRenderables()[0], self, scope);
}
