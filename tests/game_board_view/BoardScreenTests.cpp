#include "BoardScreen.h"

#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using BoardViewTest::StandInLog;
using Logic = GameBoardComponentLogic;
namespace Kinds = Game::Entities;

bool Near(const SRgba& got, const SRgba& expected)
{
    return std::abs(got.r - expected.r) <= 3 && std::abs(got.g - expected.g) <= 3 && std::abs(got.b - expected.b) <= 3;
}

std::string Describe(const SRgba& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Listens on the application's manager for one message type.
template <typename M> struct Heard
{
    explicit Heard(Engine::Framework::IMessageManager manager)
    {
        handlers.RegisterHandler<Heard, M>(manager, this, &Heard::On);
    }
    void On(unsigned long, const M& message) { messages.push_back(message); }
    std::vector<M> messages;
    Engine::Framework::MessageHandlersContainer handlers;
};

GameBoard::InitializeBoard RoomWithStartGate()
{
    GameBoard::InitializeBoard room;
    for (int i = 0; i < 81; ++i)
    {
        room.cells[i].colour = i % 5;
    }
    GameBoard::SGateData gate;
    gate.side = Game::DataModel::GATE_TOP;
    gate.kind = 0;
    gate.column = 4;
    room.gates.push_back(gate);
    return room;
}

using BoardGeometryTest = BoardViewTest::Screen;

// "Board" at scale 1 with its 814 by 740 rectangle where the board entity stands: the cells start
// 58 and 60 units inside its corner and divide the rest by nine.
TEST_F(BoardGeometryTest, TheBoardFrameGivesOriginAndCellSize)
{
    folder.Write("scenes/entities/board/board.xml",
                 std::string(R"(<Scene><SceneObjects><SceneObject name="Board">
                   <Sprite filename="tex/ingame/board_frame.png"><Pivot anchor="center"/><Size width="814" height="740"/></Sprite>
                 </SceneObject></SceneObjects></Scene>)"));
    folder.Write("scenes/entities/board/board_layout.xml", std::string("<Layout/>"));
    MakeBoard();
    board.SetPosition(Math::CVector3f(100.0f, 50.0f, 0.0f));
    Ticks(2); // the renderable follows the entity in the next frame's render update
    Heard<GameBoard::BoardOffsetChange> offsets(App().GetMessageManager());
    Heard<GameBoard::BoardCellSizeChanded> sizes(App().GetMessageManager());
    Send(RoomWithStartGate());

    EXPECT_NEAR(Logic::OriginX(), -349.0f, 1e-3f);
    EXPECT_NEAR(Logic::OriginY(), -310.0f, 1e-3f);
    EXPECT_NEAR(Logic::CellWidth(), 77.556f, 1e-3f);
    EXPECT_NEAR(Logic::CellHeight(), 68.889f, 1e-3f);
    EXPECT_FLOAT_EQ(Logic::m_Dimensions[4], 1.0f);
    EXPECT_FLOAT_EQ(Logic::m_Dimensions[5], 1.0f);
    ASSERT_EQ(offsets.messages.size(), 1u);
    EXPECT_NEAR(offsets.messages[0].x, -349.0f, 1e-3f);
    ASSERT_EQ(sizes.messages.size(), 1u);
    EXPECT_NEAR(sizes.messages[0].height, 68.889f, 1e-3f);
    // The hidden frame also places the gates: the top gate 3 units above the cells.
    const std::vector<GameBoard::SetupGates> gates =
        StandInLog::Get().All<GameBoard::SetupGates>(logic->GetGateSlot(0).gate.GetId());
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_NEAR(gates[0].position.y, -313.0f, 1e-3f);
    EXPECT_NEAR(gates[0].position.x, -349.0f + 4.5f * 77.556f, 1e-2f);
    EXPECT_FALSE(boardRender->GetBoard()->IsVisible());
    EXPECT_FLOAT_EQ(boardRender->GetBoard()->GetLocalPosition().z, 10.0f);
}

// After a screen change every item is told once of the old and the new geometry, every tile keeps
// its place relative to the cells, and the change is announced.
TEST_F(BoardGeometryTest, AScreenChangeRemapsItemsTilesAndGatesOnce)
{
    MakeBoard();
    Send(RoomWithStartGate());
    // The layout puts the frame between the HUD's panels on the 1024 by 768 view (its middle at
    // 52.7% of the width).
    EXPECT_NEAR(Logic::OriginX(), 1024.0f * 0.527f - 407.0f + 58.0f, 1e-3f);
    EXPECT_NEAR(Logic::OriginY(), 74.0f, 1e-3f);
    const Math::CVector2f oldOrigin(Logic::OriginX(), Logic::OriginY());
    const Math::CVector2f oldCell(Logic::CellWidth(), Logic::CellHeight());
    StandInLog::Get().received.clear();
    Heard<GameBoard::ResolutionChanged> resolution(App().GetMessageManager());

    // A wider and lower view: the layout shrinks the frame to the height the view leaves it.
    App().UpdateScreenSize(Math::CVector2i(1280, 720));
    Run(3);
    const float scale = boardRender->GetBoard()->GetScale().x;
    EXPECT_LT(scale, 0.99f);
    EXPECT_NEAR(Logic::CellWidth(), oldCell.x * scale, 1e-3f);
    EXPECT_EQ(resolution.messages.size(), 1u);
    int items = 0;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const Engine::Framework::IEntity item = logic->GetItemSlot(column, row).item;
            ASSERT_TRUE(item.IsAlive());
            const std::vector<GameBoard::RefreshPosition> refreshes =
                StandInLog::Get().All<GameBoard::RefreshPosition>(item.GetId());
            ASSERT_EQ(refreshes.size(), 1u) << column << ", " << row;
            EXPECT_EQ(refreshes[0].oldCellSize.x, oldCell.x);
            EXPECT_EQ(refreshes[0].oldOrigin.y, oldOrigin.y);
            EXPECT_NEAR(refreshes[0].newCellSize.y, Logic::CellHeight(), 1e-4f);
            EXPECT_NEAR(refreshes[0].newOrigin.x, Logic::OriginX(), 1e-4f);
            EXPECT_FLOAT_EQ(refreshes[0].itemScaleXMultiplier, 1.1f);
            ++items;
        }
    }
    EXPECT_EQ(items, 81);
    // Tile 0 sits half a cell up and left of the board's corner, tile 39 right of the bottom row.
    const std::vector<Math::CVector3f>& tiles = logic->GetTilePositions();
    ASSERT_EQ(tiles.size(), 40u);
    EXPECT_NEAR(tiles[0].x, Logic::OriginX() - Logic::CellWidth() / 2.0f, 1e-3f);
    EXPECT_NEAR(tiles[0].y, Logic::OriginY() - Logic::CellHeight() / 2.0f, 1e-3f);
    EXPECT_NEAR(tiles[39].x, Logic::OriginX() + 9.5f * Logic::CellWidth(), 1e-3f);
    EXPECT_NEAR(tiles[39].y, Logic::OriginY() + 8.5f * Logic::CellHeight(), 1e-3f);
    auto* dummy = dynamic_cast<CellDummyComponentRender*>(
        Engine::Framework::IComponentRender(logic->GetCellBackgroundEntity().GetComponentRender()).GetRender());
    ASSERT_NE(dummy, nullptr);
    const auto cell = dummy->GetTile(39).GetRenderObject(Engine::Common::StringId("cell")).lock();
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->GetLocalPosition().x, tiles[39].x, 1e-3f);
    EXPECT_NEAR(cell->GetScale().x, Logic::CellWidth() / 76.0f, 1e-4f);
    // The gates are placed again for the new frame.
    EXPECT_EQ(StandInLog::Get().All<GameBoard::SetupGates>(logic->GetGateSlot(0).gate.GetId()).size(), 1u);
}

using BackgroundCellsTest = BoardViewTest::Screen;

// The tiles around the board: a shown tile draws the slices of its edge index, the same index again
// changes nothing, hiding forgets the index, and indexes off the list are refused.
TEST_F(BackgroundCellsTest, TilesShowTheSlicesOfTheirEdgeIndex)
{
    Engine::Framework::IEntity tiles = ICellDummyEntity::Create(2, Engine::Framework::IEntity(),
                                                                Engine::Common::GenericParameters());
    Tick();
    auto* dummy = dynamic_cast<CellDummyComponentRender*>(
        Engine::Framework::IComponentRender(tiles.GetComponentRender()).GetRender());
    ASSERT_NE(dummy, nullptr);
    ASSERT_EQ(dummy->GetTileCount(), 40);
    EXPECT_EQ(dummy->GetTileEdge(5), -1);
    const auto send = [&](const GameBoard::CreateBackGroundCell& message) {
        Engine::Framework::IMessageManager manager = tiles.GetMessageManager();
        manager.EmitMessage(0, message);
        Tick();
    };
    const auto object = [&](int tile, const char* name) {
        return dummy->GetTile(tile).GetRenderObject(Engine::Common::StringId(name)).lock();
    };
    const char* const names[] = {"edge_n", "edge_s", "edge_e", "edge_w", "edge_ne", "edge_nw", "edge_se", "edge_sw"};
    const auto shown = [&](int tile) {
        std::string flags;
        for (const char* name : names)
        {
            // A slice the tile never showed is not loaded.
            const auto slice = object(tile, name);
            flags += slice && slice->IsVisible() ? '1' : '0';
        }
        return flags;
    };
    const Math::CVector3f at(300.0f, 200.0f, 20.0f);
    const Math::CVector3f scale(1.0f, 1.0f, 1.0f);

    send({true, 5, at, scale, 9}); // index 9: s, w, nw, se, sw
    EXPECT_EQ(shown(5), "01010111");
    EXPECT_EQ(dummy->GetTileEdge(5), 9);
    EXPECT_TRUE(object(5, "edge")->IsVisible());
    EXPECT_EQ(object(5, "cell")->GetLocalPosition().x, 300.0f);

    object(5, "edge_s")->SetVisible(false); // the same index again leaves the slices alone
    send({true, 5, at, scale, 9});
    EXPECT_EQ(shown(5), "00010111");

    send({true, 5, at, scale, 31}); // another index hides the old slices first
    EXPECT_EQ(shown(5), "00001111");

    send({false, 5, at, scale, 31}); // hiding forgets the index: the same index sets up anew
    EXPECT_EQ(dummy->GetTileEdge(5), -1);
    EXPECT_EQ(shown(5), "00000000");
    send({true, 5, at, scale, 31});
    EXPECT_EQ(shown(5), "00001111");

    send({true, 6, at, scale, 46});
    EXPECT_EQ(shown(6), "00000000");
    EXPECT_EQ(dummy->GetTileEdge(6), 46);
    // A tile holds only the slices its edges have shown.
    EXPECT_EQ(object(6, "edge_n"), nullptr);
    EXPECT_EQ(object(5, "edge_n"), nullptr);
    EXPECT_NE(object(5, "edge_s"), nullptr);
    send({true, 7, at, scale, -1});
    EXPECT_EQ(shown(7), "00000000");

    send({true, 40, at, scale, 0}); // one past the last tile adds a tile
    ASSERT_EQ(dummy->GetTileCount(), 41);
    EXPECT_EQ(shown(40), "11111111");
    send({true, 42, at, scale, 0}); // further on, or below 0, names no tile
    send({true, -1, at, scale, 0});
    EXPECT_EQ(dummy->GetTileCount(), 41);
    Engine::Framework::IMessageManager manager = tiles.GetMessageManager();
    manager.EmitMessage(0, GameBoard::SetBackGroundCellPosition{41, at, scale});
    manager.EmitMessage(0, GameBoard::SetBackGroundCellPosition{-3, at, scale});
    manager.EmitMessage(0, GameBoard::SetBackGroundCellPosition{3, Math::CVector3f(7, 8, 20), scale});
    Tick();
    EXPECT_EQ(object(3, "cell")->GetLocalPosition().y, 8.0f);
    tiles.Destroy();
}

// The rules engine beside the board on the screen, with the level model it reads.
class BoardPictureTest : public BoardViewTest::Screen
{
protected:
    void SetUp() override
    {
        Screen::SetUp();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
    }
    void TearDown() override
    {
        if (strategy.IsAlive())
        {
            strategy.Destroy();
        }
        strategy = Engine::Framework::IEntity();
        Screen::TearDown();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
    }
    // The begin room of data/walled-room.json as the rules engine builds it, drawn and saved as
    // frames/<name> in the build tree; the frame's pixels, top row first.
    void BuildAndDraw(const std::string& name)
    {
        rooms = std::make_unique<Heard<GameBoard::InitializeBoard>>(App().GetMessageManager());
        strategy = OpenLevel(ZV_TEST_DATA_DIR "/walled-room.json");
        ASSERT_FALSE(HasFailure());
        Tick();
        SetupGameRules rules;
        rules.level = 91;
        Send(rules);
        Send(PopulateGrid{true, true, true}, 3);
        ASSERT_EQ(rooms->messages.size(), 1u);

        SaveFrame(name);
    }
    std::unique_ptr<Heard<GameBoard::InitializeBoard>> rooms;
    Engine::Framework::IEntity strategy;
};

// The begin room of data/walled-room.json, built by the rules engine and drawn: the 9 by 9 cells,
// the ring of tiles around them and the edges of the walls, saved as a PNG in the build tree for a
// person to look at. Every slice that an edge index draws shows the texture of its slice code.
TEST_F(BoardPictureTest, ABuiltRoomDrawsItsCellsTileRingAndEdges)
{
    BuildAndDraw("board_room.png");
    ASSERT_FALSE(HasFailure());
    const GameBoard::InitializeBoard& room = rooms->messages[0];

    const float cw = Logic::CellWidth();
    const float ch = Logic::CellHeight();
    const float sx = cw / 76.0f;
    const float sy = ch / 68.0f;
    // Where each of the eight slices is sampled, from the centre of its tile or cell, in base units.
    const float offsets[8][2] = {{0, -28}, {0, 28}, {32, 0}, {-32, 0}, {32, -28}, {-32, -28}, {32, 28}, {-32, 28}};
    int slicesChecked = 0;
    const auto expectEdge = [&](const Math::CVector3f& centre, int index, const std::string& where) {
        Game::Messages::GameBoard::SetupEdge slices;
        CellEdgeConfigurator::GetEdgeSlices(index, slices);
        int codes[8] = {};
        CellEdgeConfigurator::GetSliceCodes(slices, codes);
        for (int slice = 0; slice < 8; ++slice)
        {
            if (codes[slice] == 0)
            {
                continue;
            }
            const SRgba got = target->Pixel(static_cast<int>(centre.x + offsets[slice][0] * sx),
                                            static_cast<int>(centre.y + offsets[slice][1] * sy));
            EXPECT_TRUE(Near(got, BoardViewTest::SliceColour(codes[slice])))
                << where << " index " << index << " slice " << slice << ": " << Describe(got);
            ++slicesChecked;
        }
    };
    int openCells = 0;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const Math::CVector3f centre = Logic::CellCentre(column, row, 0.0f);
            const int edge = room.edgeTiles[column + 1][row + 1];
            if (edge < 0)
            {
                const SRgba got = target->Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
                EXPECT_TRUE(Near(got, BoardViewTest::kCellTile)) << column << ", " << row << ": " << Describe(got);
                ++openCells;
            }
            else
            {
                expectEdge(centre, edge, "wall cell " + std::to_string(column) + ", " + std::to_string(row));
            }
        }
    }
    EXPECT_EQ(openCells, 72);
    const std::vector<Math::CVector3f>& tiles = logic->GetTilePositions();
    ASSERT_EQ(tiles.size(), 40u);
    for (int i = 0; i <= 10; ++i)
    {
        expectEdge(tiles[2 * i], room.edgeTiles[i][0], "top tile " + std::to_string(i));
        expectEdge(tiles[2 * i + 1], room.edgeTiles[i][10], "bottom tile " + std::to_string(i));
    }
    for (int k = 0; k <= 8; ++k)
    {
        expectEdge(tiles[22 + 2 * k], room.edgeTiles[0][k + 1], "left tile " + std::to_string(k));
        expectEdge(tiles[23 + 2 * k], room.edgeTiles[10][k + 1], "right tile " + std::to_string(k));
    }
    EXPECT_GT(slicesChecked, 100);
    // The "Board" frame itself stays hidden: nothing is drawn in its colour; the board's background
    // shows around the ring.
    EXPECT_FALSE(boardRender->GetBoard()->IsVisible());
    int frameColour = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        frameColour += pixels[i] == 200 && pixels[i + 1] == 0 && pixels[i + 2] == 200 ? 1 : 0;
    }
    EXPECT_EQ(frameColour, 0);
    const Math::CVector3f outside = tiles[0]; // the middle of a tile: no slice covers it
    EXPECT_TRUE(Near(target->Pixel(static_cast<int>(outside.x), static_cast<int>(outside.y)),
                     BoardViewTest::kBoardBackground));
}

// The same room in the game's own art from res/: nothing draws the placeholder of a missing texture.
class BoardArtPictureTest : public BoardPictureTest
{
protected:
    bool UsesGameArt() const override { return true; }
};

TEST_F(BoardArtPictureTest, TheRoomDrawsInTheGamesArtWithoutPlaceholders)
{
    BuildAndDraw("board_room_art.png");
    ASSERT_FALSE(HasFailure());
    int placeholder = 0;
    int lit = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        placeholder += pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255 ? 1 : 0;
        lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 60 ? 1 : 0;
    }
    EXPECT_EQ(placeholder, 0);
    EXPECT_GT(lit, kWidth * kHeight / 2) << "the board, its cells and its ring cover most of the view";
}
} // namespace
