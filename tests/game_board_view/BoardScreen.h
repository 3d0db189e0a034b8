#pragma once

// The board view on a screen: the application with its real systems over a bundle in a temporary
// folder (the game's shaders and fonts, the board's scene files from res/, and plain textures, one
// colour each, under the texture names the board's scenes use), drawn into an off-screen target.
// The cell entity is a stand-in that draws the 81 cells from the cell scene with their edges. The
// board's entities on their own have a screen of the same kind (EntityScreen).

#include "GameScreen.h"
#include "RenderTestSupport.h"
#include "StandInEntities.h"

#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/ICellDummyEntity.h"
#include "entities/cell/component/CellDummyComponentRender.h"
#include "entities/cell/component/CellEdgeConfigurator.h"
#include "entities/gameboard/IGameBoardEntity.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "factories/EffectsManager.h"
#include "scenes/SceneStates.h"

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

// Copies of the game's shaders and fonts with their lists and of the named folders and files of
// res/ into the bundle folder, and a localisation table of no texts: the tests write into their
// copies (scene files), never into res/.
inline void CopyBundle(const TestSupport::CTempFolder& folder, const std::vector<const char*>& entries)
{
    ASSERT_TRUE(FrameTest::CopyGameResources(folder, {}));
    for (const char* entry : entries)
    {
        std::error_code error;
        std::filesystem::copy(std::string(ZV_SOURCE_ROOT "/res/") + entry, folder.Path() + entry,
                              std::filesystem::copy_options::recursive, error);
        ASSERT_FALSE(error) << entry << ": " << error.message();
    }
    ASSERT_FALSE(folder.Write("localization/bundled.csv", std::string("\"NONE\",\"NONE\"\n")).empty());
}

class Screen : public GameAssets::CGameScreen
{
protected:
    Screen() : CGameScreen("board_screen") {}

    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }
    void MakeBundle() override
    {
        StandInLog::Get().Clear();
        std::vector<const char*> entries{"scenes"};
        if (UsesGameArt())
        {
            entries.insert(entries.end(), {"tex", "textures.xml"});
        }
        if (UsesGameClips())
        {
            entries.insert(entries.end(), {"animations", "particles", "sound", "animations.xml"});
        }
        CopyBundle(folder, entries);
        if (!UsesGameArt())
        {
            ASSERT_FALSE(folder.Write("textures.xml", std::string("<Textures/>")).empty());
            ASSERT_TRUE(WriteTextures());
        }
    }

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kGameViewPort});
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
        if (Running())
        {
            Ticks(1);
        }
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        CGameScreen::TearDown();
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
        Tick();
        logic = GameAssets::FindComponent<GameBoardComponentLogic>(board);
        boardRender = GameAssets::FindComponent<GameBoardComponentRender>(board);
        ASSERT_NE(logic, nullptr);
        ASSERT_NE(boardRender, nullptr);
    }

    // The rooms of the level file in the data model, a new board and the rules' strategy (scope 7)
    // over them: the strategy.
    Engine::Framework::IEntity OpenLevel(const std::string& levelFile)
    {
        CFileData file;
        EXPECT_TRUE(file.LoadFile(levelFile.c_str(), false, false)) << levelFile;
        const std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
        EXPECT_TRUE(Game::DataModel::DataModelManager::Get()->LoadFromJSONString(text.c_str(), levelFile.c_str()))
            << levelFile;
        MakeBoard();
        return IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
    }
    // Level 91's first room on the opened board with its water at rest: filled, shown, its items
    // walked in through the start door and settled; then the board told it is ready and the frames
    // of the room's start run, after which the board must be idle.
    void WalkIn(Engine::Framework::IEntity& strategy, int startFrames)
    {
        Tick();
        Engine::Framework::IEntity water = logic->GetWaterController();
        ASSERT_TRUE(water.IsAlive());
        water.GetData()->Set<bool>(Engine::Common::StringId("IsWaterFinished"), true);
        water.GetData()->Set<bool>(Engine::Common::StringId("IsDryWaterFinished"), true);
        Game::Messages::SetupGameRules rules;
        rules.level = 91;
        Send(rules);
        Send(Game::Messages::PopulateGrid{true, true, true}, 3);
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD});
        strategy.GetMessageManager().EmitMessage(0, Game::Messages::FloodFillBoard());
        Ticks(2);
        board.GetMessageManager().EmitMessage(0, Game::Messages::GameBoard::StartLevelMovement{false});
        Ticks(240);
        Send(Game::Messages::GameBoard::BoardReadyToPlay{true}, startFrames);
        ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
    }

    EntitiesFactory* factory = nullptr;
    Engine::Framework::IEntity board;
    GameBoardComponentLogic* logic = nullptr;
    GameBoardComponentRender* boardRender = nullptr;
};

// The board's entities on their own, drawn off-screen over copies of the game's resources (shaders,
// fonts, scenes, the generated textures, animation clips, particles, sounds): the effects manager
// and the entity factory in their slots with the kinds the test makes, the board's origin sent to
// everybody, and the board view's stand-in cell layer to draw a room's 81 cells of 76 by 68 from
// the origin behind them.
// The names the entity screens' tests use.
namespace EntityScreenNames
{
using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderObject;
using GameAssets::FindComponent;
using GameAssets::Material;
using Math::CVector3f;
} // namespace EntityScreenNames

inline constexpr float kEntityCellWidth = 76.0f;
inline constexpr float kEntityCellHeight = 68.0f;

class EntityScreen : public GameAssets::CGameScreen
{
protected:
    static constexpr float kCellWidth = kEntityCellWidth;
    static constexpr float kCellHeight = kEntityCellHeight;

    EntityScreen(const char* folderName, const Math::CVector2f& origin) : CGameScreen(folderName), mOrigin(origin) {}

    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }
    void MakeBundle() override
    {
        CopyBundle(folder, {"scenes", "tex", "animations", "particles", "sound", "textures.xml", "animations.xml"});
    }

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kGameViewPort});
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        RegisterKinds();
        factory->RegisterEntity(Game::Entities::Cell, &MakeStandInCell, false, 0);
        Send(Game::Messages::GameBoard::BoardOffsetChange{mOrigin.x, mOrigin.y});
    }
    // The kinds the test makes, with their own creation functions.
    virtual void RegisterKinds() = 0;

    void TearDown() override
    {
        if (cells.IsAlive())
        {
            cells.Destroy();
        }
        cells = Engine::Framework::IEntity();
        if (Running())
        {
            Ticks(1);
        }
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        CGameScreen::TearDown();
        StandInLog::Get().Clear();
    }

    // The centre of the cell on the screen, at depth z.
    Math::CVector3f CellCentre(const Pair& cell, float z) const
    {
        return Math::CVector3f(mOrigin.x + (static_cast<float>(cell.x) + 0.5f) * kCellWidth,
                               mOrigin.y + (static_cast<float>(cell.y) + 0.5f) * kCellHeight, z);
    }

    // The 81 cells of an open room, drawn by the stand-in cell layer.
    void MakeCells()
    {
        cells = factory->CreateGameEntity(3, Game::Entities::Cell, Engine::Framework::IEntity());
        Tick();
        for (int column = 0; column < 9; ++column)
        {
            for (int row = 0; row < 9; ++row)
            {
                const Pair cell{column, row};
                SendTo(cells, Game::Messages::GameBoard::SetupCellLayers{cell, Game::kNone, -1}, 0);
                SendTo(cells,
                       Game::Messages::GameBoard::SetCellPosition{cell, CellCentre(cell, 20.0f),
                                                                  Math::CVector3f(1.0f, 1.0f, 1.0f)},
                       0);
            }
        }
        Tick();
    }

    // Destroys the entities a test made and kept in made.
    void DestroyMade()
    {
        for (Engine::Framework::IEntity& entity : made)
        {
            if (entity.IsAlive())
            {
                entity.Destroy();
            }
        }
        made.clear();
    }

    EntitiesFactory* factory = nullptr;
    Engine::Framework::IEntity cells;
    std::vector<Engine::Framework::IEntity> made;

private:
    Math::CVector2f mOrigin;
};
} // namespace BoardViewTest
