#pragma once

// The board view on a screen: the application with its real systems over a bundle in a temporary
// folder (the game's shaders and fonts, the board's scene files from res/, and plain textures, one
// colour each, under the texture names the board's scenes use), drawn into an off-screen target.
// The cell entity is a stand-in that draws the 81 cells from the cell scene with their edges.

#include "FrameTestHost.h"
#include "RenderTestSupport.h"
#include "StandInEntities.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/ICellDummyEntity.h"
#include "entities/cell/component/CellDummyComponentRender.h"
#include "entities/cell/component/CellEdgeConfigurator.h"
#include "entities/gameboard/IGameBoardEntity.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/GLRenderTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BoardViewTest
{
// The colour of the plain texture of an edge slice code, so a pixel tells which slice texture drew it.
inline SRgba SliceColour(int code)
{
    return SRgba{static_cast<unsigned char>(90 + code % 160), static_cast<unsigned char>(200 - code % 150), 40, 255};
}
inline const SRgba kCellTile{40, 70, 150, 255};
inline const SRgba kCellTileBorder{25, 45, 100, 255};
inline const SRgba kBoardBackground{30, 30, 36, 255};
inline constexpr int kSliceCodes[] = {1,  2,  4,  8,  16, 17,  20,  21,  32,  33,
                                      40, 41, 64, 66, 68, 70, 128, 130, 136, 138};

// The 81 cells as one render component: a renderable of the cell scene each, with the edge of a wall
// cell drawn through the edge configurator.
class StandInCellRender : public Engine::Framework::ComponentRender
{
public:
    explicit StandInCellRender(unsigned long scope) : ComponentRender(scope, false)
    {
        for (int i = 0; i < 81; ++i)
        {
            Engine::Framework::IRenderable cell =
                Engine::Framework::IRenderable::CreateFromScene("scenes/entities/cell/cell.xml", nullptr);
            AddRenderable(cell);
            cell.SetViewPort(Game::ViewPorts::kGameViewPort);
            CellEdgeConfigurator::HideAllEdges(cell);
            // The stand-in draws the tile and the edges only, not the ground over the tile.
            if (const auto ground = cell.GetRenderObject(Engine::Common::StringId("empty")).lock())
            {
                ground->SetVisible(false);
            }
            cells.push_back(cell);
        }
    }
    std::vector<Engine::Framework::IRenderable> cells;

protected:
    void DoRegisterMessageHandlers() override
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        mHandlers.RegisterHandler<StandInCellRender, Game::Messages::GameBoard::SetupCellLayers>(
            manager, this, &StandInCellRender::OnLayers);
        mHandlers.RegisterHandler<StandInCellRender, Game::Messages::GameBoard::SetCellPosition>(
            manager, this, &StandInCellRender::OnPosition);
    }

private:
    Engine::Framework::IRenderable* At(const Pair& cell)
    {
        return Game::IsPosInsideBoard(cell) ? &cells[static_cast<size_t>(cell.x * 9 + cell.y)] : nullptr;
    }
    void OnLayers(unsigned long, const Game::Messages::GameBoard::SetupCellLayers& message)
    {
        Engine::Framework::IRenderable* cell = At(message.cell);
        if (cell == nullptr)
        {
            return;
        }
        if (const auto tile = cell->GetRenderObject(Engine::Common::StringId("tile")).lock())
        {
            tile->SetVisible(message.edge < 0);
        }
        Game::Messages::GameBoard::SetupEdge slices;
        CellEdgeConfigurator::GetEdgeSlices(message.edge, slices);
        CellEdgeConfigurator::SetupEdge(slices, *cell);
    }
    void OnPosition(unsigned long, const Game::Messages::GameBoard::SetCellPosition& message)
    {
        Engine::Framework::IRenderable* cell = At(message.cell);
        if (cell == nullptr)
        {
            return;
        }
        if (const auto root = cell->GetRenderObject(Engine::Common::StringId("cell")).lock())
        {
            root->SetLocalPosition(message.position);
            root->SetScale(message.scale);
        }
    }
};

inline Engine::Framework::IEntity MakeStandInCell(unsigned long scope, Engine::Framework::IEntity parent,
                                                  const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scope, parent);
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::make_unique<StandInCellRender>(scope));
    Engine::Framework::IComponent component = render;
    entity.AddComponent(component);
    render.SetViewPort(Game::ViewPorts::kGameViewPort);
    StandInLog::Get().kinds[entity.GetId()] = Game::Entities::Cell;
    return entity;
}

class Screen : public ::testing::Test
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        StandInLog::Get().Clear();
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(FrameTest::CopyGameResources(folder, {}));
        std::error_code error;
        std::filesystem::copy(ZV_SOURCE_ROOT "/res/scenes", folder.Path() + "scenes",
                              std::filesystem::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        folder.Write("localization/bundled.csv", std::string("\"NONE\",\"NONE\"\n"));
        if (UsesGameArt())
        {
            std::filesystem::copy(ZV_SOURCE_ROOT "/res/tex", folder.Path() + "tex",
                                  std::filesystem::copy_options::recursive, error);
            ASSERT_FALSE(error) << error.message();
            std::filesystem::copy_file(ZV_SOURCE_ROOT "/res/textures.xml", folder.Path() + "textures.xml", error);
            ASSERT_FALSE(error) << error.message();
        }
        else
        {
            folder.Write("textures.xml", std::string("<Textures/>"));
            ASSERT_TRUE(WriteTextures());
        }
        if (UsesGameClips())
        {
            for (const char* dir : {"animations", "particles", "sound"})
            {
                std::filesystem::copy(std::string(ZV_SOURCE_ROOT "/res/") + dir, folder.Path() + dir,
                                      std::filesystem::copy_options::recursive, error);
                ASSERT_FALSE(error) << error.message();
            }
            std::filesystem::copy_file(ZV_SOURCE_ROOT "/res/animations.xml", folder.Path() + "animations.xml", error);
            ASSERT_FALSE(error) << error.message();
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
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        RegisterStandIns(*factory, false);
        factory->RegisterEntity(Game::Entities::Cell, &MakeStandInCell, false, 0);
        factory->RegisterEntity(Game::Entities::CellBackground, &ICellDummyEntity::Create, false, 0);
    }

    void TearDown() override
    {
        if (board.IsAlive())
        {
            board.Destroy();
        }
        board = Engine::Framework::IEntity();
        if (started)
        {
            host.Ticks(1);
        }
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        host.Finish();
        target.reset();
        CPlatformFolders::ResetToDefaults();
        StandInLog::Get().Clear();
    }

    // The game's own textures from res/ in place of the plain ones.
    virtual bool UsesGameArt() const { return false; }
    // The game's animation clips, particle effects and sounds from res/ too.
    virtual bool UsesGameClips() const { return false; }

    bool WriteTextures() const
    {
        std::error_code error;
        std::filesystem::create_directories(folder.Path() + "tex/ingame", error);
        if (error)
        {
            return false;
        }
        const auto plain = [&](const std::string& name, int w, int h, auto colour) {
            return WritePngFile(folder.Path() + name, w, h, Texels(w, h, colour));
        };
        bool ok = plain("tex/ingame/board_frame.png", 8, 8, [](int, int) { return SRgba{200, 0, 200, 255}; });
        ok = plain("tex/ingame/board_background.png", 8, 8, [](int, int) { return kBoardBackground; }) && ok;
        ok = plain("tex/ingame/cell_tile.png", 16, 16,
                   [](int x, int y) { return x == 0 || y == 0 || x == 15 || y == 15 ? kCellTileBorder : kCellTile; }) &&
             ok;
        for (int code : kSliceCodes)
        {
            ok = plain(std::string(CellEdgeConfigurator::GetSliceTexture(code).GetText()), 4, 4,
                       [code](int, int) { return SliceColour(code); }) &&
                 ok;
        }
        return ok;
    }

    void MakeBoard()
    {
        board = IGameBoardEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        host.Tick();
        for (const Engine::Framework::IComponent& component : board.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<GameBoardComponentLogic*>(component.GetImplementation()))
            {
                logic = found;
            }
            if (auto* found = dynamic_cast<GameBoardComponentRender*>(component.GetImplementation()))
            {
                boardRender = found;
            }
        }
        ASSERT_NE(logic, nullptr);
        ASSERT_NE(boardRender, nullptr);
    }

    // On the application's manager, then the frames that deliver it.
    template <typename M> void Send(const M& message, int frames = 1)
    {
        Engine::Framework::IMessageManager manager = host.App().GetMessageManager();
        manager.EmitMessage(0, message);
        host.Ticks(frames);
    }

    TestSupport::CTempFolder folder{"board_screen"};
    std::unique_ptr<FrameTest::CRenderTarget> target;
    FrameTest::HostDriver host{false};
    bool started = false;
    EntitiesFactory* factory = nullptr;
    Engine::Framework::IEntity board;
    GameBoardComponentLogic* logic = nullptr;
    GameBoardComponentRender* boardRender = nullptr;
};
} // namespace BoardViewTest
