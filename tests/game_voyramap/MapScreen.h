#pragma once

// The level map's test screen: the application over the game's resources with the map viewport
// over the whole screen, a fixed number of playable levels, and entities made in the test and
// destroyed with it.

#include "GameScreen.h"

#include "Common/Singleton.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Render/ComponentRender.h"
#include "backend/Episode.h"
#include "core/CMaterial.h"
#include "datamodel/ViewPorts.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MapTests
{
using Engine::Common::SharedPtr;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderObject;

// The episode manager's answer: a fixed number of playable levels.
class FixedEpisodes : public Episode::IManager
{
public:
    explicit FixedEpisodes(int levels) : mLevels(levels) {}
    void Update() override {}
    int GetNumLevels() const override { return mLevels; }
    bool IsNewEpisodeAvailable() const override { return mLevels > 330; }
    int mLevels;
};

class MapScreen : public GameAssets::CGameScreen
{
protected:
    explicit MapScreen(const char* folder, int levels = 330) : CGameScreen(folder), episodes(levels) {}

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kVoyraMapViewPort});
        ASSERT_TRUE(Engine::Common::Singleton<Episode::IManager*>::Inject(&episodes));
        app = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
    }
    void TearDown() override
    {
        for (IEntity& entity : entities)
        {
            entity.Destroy();
        }
        entities.clear();
        if (host)
        {
            Tick();
        }
        app.reset();
        Engine::Common::Internal::SingletonHolder<Episode::IManager*>::ms_instance = nullptr;
        CGameScreen::TearDown();
    }

    // A root entity with the render component, in the map viewport; its render, or null.
    template <typename Render, typename... Args> Render* MakeEntity(IEntity& out, Args&&... args)
    {
        out = IEntity::Create(0, IEntity());
        if (!out.IsAlive())
        {
            return nullptr;
        }
        entities.push_back(out);
        auto* render = new (std::nothrow) Render(out.GetId(), std::forward<Args>(args)...);
        Engine::Framework::IComponentRender handle =
            Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(render));
        Engine::Framework::IComponent component = handle;
        out.AddComponent(component);
        handle.SetViewPort(Game::ViewPorts::kVoyraMapViewPort);
        Tick();
        return render;
    }

    // Whether the object draws the texture of that name.
    static bool Draws(const SharedPtr<IRenderObject>& object, const char* texture)
    {
        const CMaterial* material = GameAssets::Material(object);
        return material != nullptr && !material->mTextures.IsEmpty() &&
               Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr &&
               material->mTextures[0].mTexture ==
                   Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance->GetTexture(texture);
    }
    static bool Shown(const SharedPtr<IRenderObject>& object) { return object != nullptr && object->IsVisible(); }

    FixedEpisodes episodes;
    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::vector<IEntity> entities;
};
} // namespace MapTests
