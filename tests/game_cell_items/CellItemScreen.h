#pragma once

// Cell items on a screen: the application with its real systems over a bundle in a temporary
// folder that holds copies of the game's resources (shaders, fonts, scenes, the generated textures,
// animation clips, particles, sounds), drawn into an off-screen target. Items are made through the
// entity factory with their own creation function; the board view's stand-in cell layer can draw the
// room's cells behind them.

#include "BoardScreen.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "core/CMaterial.h"
#include "core/CSceneObject.h"
#include "entities/cell_item/IBigDiamondSparkleEffectEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "entities/cell_item/component/CellItemComponentRender.h"
#include "factories/EffectsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace CellItemTest
{
using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderObject;
using Math::CVector3f;

constexpr float kScreenCellWidth = 76.0f;
constexpr float kScreenCellHeight = 68.0f;
constexpr float kOriginX = 170.0f;
constexpr float kOriginY = 80.0f;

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

// The UV rectangle of the sprite an object draws, and the one a texture name gives.
struct SpriteUv
{
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    bool operator==(const SpriteUv&) const = default;
};
inline SpriteUv Uv(const SSpriteTemplateData& sprite)
{
    return SpriteUv{sprite.u0, sprite.v0, sprite.u1, sprite.v1};
}
inline SpriteUv DrawnSprite(const SharedPtr<IRenderObject>& object)
{
    const CMaterial* material = Material(object);
    if (material == nullptr || material->mTextures.IsEmpty() || !material->mTextures[0].mTexture)
    {
        return SpriteUv();
    }
    return Uv(material->mTextures[0].mTexture->GetSpriteTemplateData());
}
inline SpriteUv SpriteOf(const char* name)
{
    auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
    SP<CTexture> texture = resources != nullptr ? resources->GetTexture(name) : SP<CTexture>();
    return texture ? Uv(texture->GetSpriteTemplateData()) : SpriteUv();
}

class ItemScreen : public ::testing::Test
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(
            FrameTest::CopyGameResources(folder, {"scenes", "tex", "animations", "particles", "sound"}));
        std::error_code error;
        for (const char* file : {"textures.xml", "animations.xml"})
        {
            std::filesystem::copy_file(std::string(ZV_SOURCE_ROOT "/res/") + file, folder.Path() + file,
                                       error);
            ASSERT_FALSE(error) << error.message();
        }
        folder.Write("localization/bundled.csv", std::string("\"NONE\",\"NONE\"\n"));
        CPlatformFolders::SetBundleRoot(folder.Path().c_str());
        target = std::make_unique<FrameTest::CRenderTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsComplete());
        host.Start(Math::CVector2i(kWidth, kHeight));
        started = true;
        host.Ticks(3);
        auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        ASSERT_NE(render, nullptr);
        render->SetViewport(Game::ViewPorts::kGameViewPort, Math::CVector2i(kWidth, kHeight),
                            Math::CVector2i(0, 0), Math::CVector2i(kWidth, kHeight));
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        factory->RegisterEntity(Game::Entities::CellItem, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItem));
        factory->RegisterEntity(Game::Entities::BigDiamondSparkleEffect,
                                &IBigDiamondSparkleEffectEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::BigDiamondSparkleEffect));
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
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
    }

    static CVector3f Centre(const Pair& cell)
    {
        return CVector3f(kOriginX + (static_cast<float>(cell.x) + 0.5f) * kScreenCellWidth,
                         kOriginY + (static_cast<float>(cell.y) + 0.5f) * kScreenCellHeight, 50.0f);
    }

    // An item of the look set up on the cell, as the board view creates one in place.
    IEntity MakeItem(int colour, const Pair& cell, int powerUp = Game::kNone, bool frozen = false,
                     bool gold = false)
    {
        IEntity item = factory->CreateGameEntity(3, Game::Entities::CellItem, IEntity());
        host.Tick();
        item.SetPosition(Centre(cell));
        const float scale = kScreenCellWidth / 76.0f * 1.1f;
        item.SetScale(colour == Game::DataModel::DIAMOND_TOTEM ? CVector3f(1.0f, 1.0f, 1.0f)
                                                               : CVector3f(scale, scale, 1.0f));
        CellItem::SetupCellItem setup;
        setup.colour = colour;
        setup.powerUp = powerUp;
        setup.frozen = frozen;
        setup.cell = cell;
        setup.destinationCell = cell;
        setup.visible = true;
        setup.cellWidth = kScreenCellWidth;
        setup.cellHeight = kScreenCellHeight;
        setup.goldTotem = gold;
        SendTo(item, setup);
        return item;
    }

    // The 81 cells of an open room behind the items.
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
                CVector3f centre = Centre(cell);
                centre.z = 20.0f;
                SendTo(cells, GameBoard::SetCellPosition{cell, centre, CVector3f(1.0f, 1.0f, 1.0f)}, 0);
            }
        }
        host.Tick();
    }

    static CellItemComponentRender* Render(const IEntity& item)
    {
        return FindComponent<CellItemComponentRender>(item);
    }
    static CellItemComponentLogic* Logic(const IEntity& item)
    {
        return FindComponent<CellItemComponentLogic>(item);
    }

    // Then the frames; 0 frames deliver the message in a tick that takes no time.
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
    // Ticks of dt until the condition holds (at most the limit); the ticks taken.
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

    TestSupport::CTempFolder folder{"cell_items_screen"};
    std::unique_ptr<FrameTest::CRenderTarget> target;
    FrameTest::HostDriver host{false};
    bool started = false;
    EntitiesFactory* factory = nullptr;
    IEntity cells;
    std::vector<unsigned char> pixels;
};
} // namespace CellItemTest
