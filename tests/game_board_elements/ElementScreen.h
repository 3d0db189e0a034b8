#pragma once

// Board elements on a screen: the application with its real systems over a bundle in a temporary
// folder that holds copies of the game's resources, drawn into an off-screen target. Elements are
// made through the entity factory with their own creation functions; the board view's stand-in cell
// layer can draw a room's cells behind them.

#include "BoardScreen.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CMaterial.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CSceneObject.h"
#include "debug/DebugParameters.h"
#include "entities/gate/IGateEntity.h"
#include "entities/gate/component/GateComponentRender.h"
#include "entities/totem_gate/ITotemGateEntity.h"
#include "entities/totem_gate/component/TotemGateComponentRender.h"
#include "factories/EffectsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ElementTest
{
using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderObject;
using Math::CVector3f;

constexpr float kCellWidth = 76.0f;
constexpr float kCellHeight = 68.0f;
constexpr float kOriginX = 170.0f;
constexpr float kOriginY = 90.0f;

template <typename C> C* FindComponent(const IEntity& entity)
{
    for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
    {
        if (auto* found = dynamic_cast<C*>(component.GetImplementation()))
        {
            return found;
        }
    }
    return nullptr;
}

inline const CMaterial* Material(const SharedPtr<IRenderObject>& object)
{
    auto* wrapper = dynamic_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(object.get());
    const CSceneObject* node = wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
    return node != nullptr ? node->GetMaterial(0) : nullptr;
}

// The object of that name in the first renderable of the component C of the entity.
template <typename C> SharedPtr<IRenderObject> Object(const IEntity& entity, const char* name)
{
    C* render = FindComponent<C>(entity);
    if (render == nullptr || render->GetRenderables().empty())
    {
        return SharedPtr<IRenderObject>();
    }
    return render->GetRenderables()[0].GetRenderObject(StringId(name)).lock();
}

class ElementScreen : public ::testing::Test
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // The tuning values, written before the screen starts; empty for none.
    virtual const char* TuningJson() const { return ""; }

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(FrameTest::CopyGameResources(folder, {"scenes", "tex", "animations", "particles", "sound"}));
        std::error_code error;
        for (const char* file : {"textures.xml", "animations.xml"})
        {
            std::filesystem::copy_file(std::string(ZV_SOURCE_ROOT "/res/") + file, folder.Path() + file, error);
            ASSERT_FALSE(error) << error.message();
        }
        ASSERT_FALSE(folder.Write("localization/bundled.csv", std::string("\"NONE\",\"NONE\"\n")).empty());
        const std::string tuning = TuningJson();
        if (!tuning.empty())
        {
            ASSERT_FALSE(tuningFolder.Write(Game::DebugParameters::k_ConfigFile, tuning).empty());
            locator.AddPath((tuningFolder.Path() + "/").c_str());
            Game::DebugParameters::Create(&locator);
        }
        CPlatformFolders::SetBundleRoot(folder.Path().c_str());
        target = std::make_unique<FrameTest::CRenderTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsComplete());
        host.Start(Math::CVector2i(kWidth, kHeight));
        started = true;
        host.Ticks(3);
        auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        ASSERT_NE(render, nullptr);
        render->SetViewport(Game::ViewPorts::kGameViewPort, Math::CVector2i(kWidth, kHeight), Math::CVector2i(0, 0),
                            Math::CVector2i(kWidth, kHeight));
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        factory->RegisterEntity(Game::Entities::Gate, &IGateEntity::Create, false, 0);
        factory->RegisterEntity(Game::Entities::TotemGateEntity, &ITotemGateEntity::Create, false, 0);
        factory->RegisterEntity(Game::Entities::Cell, &BoardViewTest::MakeStandInCell, false, 0);
        Send(GameBoard::BoardOffsetChange{kOriginX, kOriginY});
    }

    void TearDown() override
    {
        if (cells.IsAlive())
        {
            cells.Destroy();
        }
        cells = IEntity();
        if (started)
        {
            host.Ticks(1);
        }
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        host.Finish();
        target.reset();
        CPlatformFolders::ResetToDefaults();
        BoardViewTest::StandInLog::Get().Clear();
        Game::DebugParameters::Destroy();
    }

    // The 81 cells of an open room.
    void MakeCells()
    {
        cells = factory->CreateGameEntity(3, Game::Entities::Cell, IEntity());
        host.Tick();
        for (int column = 0; column < 9; ++column)
        {
            for (int row = 0; row < 9; ++row)
            {
                const Pair cell{column, row};
                SendTo(cells, GameBoard::SetupCellLayers{cell, Game::kNone, -1}, 0);
                const CVector3f centre(kOriginX + (static_cast<float>(column) + 0.5f) * kCellWidth,
                                       kOriginY + (static_cast<float>(row) + 0.5f) * kCellHeight, 20.0f);
                SendTo(cells, GameBoard::SetCellPosition{cell, centre, CVector3f(1.0f, 1.0f, 1.0f)}, 0);
            }
        }
        host.Tick();
    }

    template <typename M> void Send(const M& message, int frames = 1)
    {
        Engine::Framework::IMessageManager manager = host.App().GetMessageManager();
        manager.EmitMessage(0, message);
        Run(frames);
    }
    template <typename M> void SendTo(const IEntity& entity, const M& message, int frames = 1)
    {
        Engine::Framework::IMessageManager manager = entity.GetMessageManager();
        manager.EmitMessage(0, message);
        Run(frames);
    }
    void Run(int frames)
    {
        if (frames == 0)
        {
            host.Tick(0.0f);
        }
        host.Ticks(frames);
    }
    template <typename F> int TicksUntil(F&& done, int limit, float dt = 1.0f / 60.0f)
    {
        int ticks = 0;
        while (ticks < limit && !done())
        {
            host.Tick(dt);
            ++ticks;
        }
        return ticks;
    }

    void SaveFrame(const char* name)
    {
        pixels = target->Pixels();
        const std::string frames = ZV_FRAMES_DIR;
        std::error_code error;
        std::filesystem::create_directories(frames, error);
        ASSERT_FALSE(error) << error.message();
        EXPECT_TRUE(WritePngFile(frames + "/" + name, kWidth, kHeight, pixels));
    }

    TestSupport::CTempFolder folder{"board_elements_screen"};
    TestSupport::CTempFolder tuningFolder{"board_elements_tuning"};
    CMultiPathFileLocator locator;
    std::unique_ptr<FrameTest::CRenderTarget> target;
    FrameTest::HostDriver host{false};
    bool started = false;
    EntitiesFactory* factory = nullptr;
    IEntity cells;
    std::vector<unsigned char> pixels;
};
} // namespace ElementTest
