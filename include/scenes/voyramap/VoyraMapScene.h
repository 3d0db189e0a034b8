#pragma once

#include "Common/GenericParameter.h"
#include "Input/ComponentInput.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "core/CVector2i.h"
#include "scenes/QXMapScroller/DoubleTapDetector.h"
#include "scenes/voyramap/map/SVoyraMapData.h"

namespace Game::Messages::MapScroller
{
struct EnableInputComponent;
}

// The level map, scene state 13, registered as "VoyraMapScene": the map's render over one of the two
// map scene files (the full map when a new episode is available), the map's logic, its automatic
// flow, the map scroller, the double-tap detector and a plain input component, all on the scene
// entity and sharing the scene's map model. It is loaded once at start-up and then only shown and
// hidden.
class VoyraMapScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kRegistryName = "VoyraMapScene";
    static constexpr const char* kFullMap = "scenes/voyramap/voyramap.xml";
    static constexpr const char* kShippedMap = "scenes/voyramap/voyramap_E18.xml";
    static constexpr const char* kLayout = "scenes/voyramap/voyramap_layout.xml";
    static constexpr const char* kMapContainer = "mapcontainer_layout";
    static constexpr const char* kDoubleTapTimeout = "double_tap_timeout";
    static constexpr const char* kDoubleTapRadius = "double_tap_radious_in_percent";
    static constexpr float kDefaultDoubleTapTimeout = 0.2f;
    static constexpr float kDefaultDoubleTapRadius = 0.5f;
    static constexpr float kEpisodeHeight = 1024.0f;

    // The detector's settings, read from the debug parameters whenever it asks.
    class DoubleTapSettings : public PreOrvask::DoubleTapDetector::DoubleTapDetectorSettings
    {
    public:
        float GetTimeout() const override;
        float GetDeviationRadius() const override;
        Math::CVector2i GetGameSize() const override;
    };

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    // Puts Create into the scene registry's row of the map.
    static bool Register();
    // The map's scene file by the episode manager's new-episode flag.
    static const char* MapFile();
    // The map scroller's reference size: one map width, and one more height for each episode after
    // the first.
    static Math::CVector2f ScrollerSize();

    VoyraMapScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);
    ~VoyraMapScene() override;

    void LoadContents() override;
    void UnloadContents() override {}
    void Play() override {}
    void Stop() override {}
    void Show() override {}
    void Hide() override {}
    void StopAndUnloadContents() override {}

    SVoyraMapData& GetMapData() { return mMapData; }
    const Engine::Framework::IComponentInput& GetInput() const { return mInput; }

protected:
    void DoInitialise() override;
    void DoDestroy() override;
    void DoUpdate(float) override {}

private:
    void OnEnableInputComponent(unsigned long, const Game::Messages::MapScroller::EnableInputComponent& message);

    Engine::Framework::IComponentInput mInput;
    Engine::Framework::IComponentRender mRender;
    Engine::Framework::IComponentLogic mLogic;
    SVoyraMapData mMapData;
    bool mEnableRegistered = false;
};
