// One whole turn on the screen with the real parts: the rules engine on a level's room, the board
// view, the cell layer, the cell items and the player's touch controller. A finger taps a group of
// three; the group breaks, the items above fall, new items drop in, and the board reports once that
// the items have stopped and once that it has come to rest. The frames before and after are saved.

#include "BoardScreen.h"

#include "Framework/Messages/InputMessages.h"
#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "entities/cell/ICellEntity.h"
#include "entities/cell/component/CellComponentRender.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/player/IPlayerEntity.h"
#include "factories/EffectsManager.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/SceneStates.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;

// The board scene's part in a turn: the player's requests go to the board and to the rules, and the
// completion messages are counted.
struct InputGate
{
    // Each registration stores a raw this, so the gate must stay at one address while its handlers
    // can be called. The fixture therefore holds it through a unique_ptr and never copies or moves
    // it.
    InputGate(Engine::Framework::IMessageManager manager, IEntity& boardEntity, IEntity& rulesEntity)
        : board(boardEntity), rules(rulesEntity)
    {
        handlers.RegisterHandler<InputGate, GameBoard::TrySelectPattern>(manager, this, &InputGate::OnTry);
        handlers.RegisterHandler<InputGate, GameBoard::SelectPattern>(manager, this, &InputGate::OnSelect);
        handlers.RegisterHandler<InputGate, GameBoard::RemovePattern>(manager, this, &InputGate::OnRemove);
        handlers.RegisterHandler<InputGate, GameBoard::DiamondsEndedMoving>(manager, this, &InputGate::OnEnded);
        handlers.RegisterHandler<InputGate, GameBoard::BoardEndedUpdating>(manager, this, &InputGate::OnRest);
        handlers.RegisterHandler<InputGate, GameBoard::InitializeBoard>(manager, this, &InputGate::OnRoom);
        handlers.RegisterHandler<InputGate, GameBoard::DestroyCellsData>(manager, this, &InputGate::OnDestroy);
        handlers.RegisterHandler<InputGate, CellItem::NewCellItems>(manager, this, &InputGate::OnNew);
        handlers.RegisterHandler<InputGate, CellItem::CellsUpdate>(manager, this, &InputGate::OnMoves);
    }
    void OnTry(unsigned long, const GameBoard::TrySelectPattern& message) { board.GetMessageManager().EmitMessage(0, message); }
    void OnSelect(unsigned long, const GameBoard::SelectPattern& message)
    {
        ++selects;
        rules.GetMessageManager().EmitMessage(0, message);
    }
    void OnRemove(unsigned long, const GameBoard::RemovePattern& message)
    {
        // Recorded before it is forwarded, so the request is already in the list while the rules
        // handle it.
        removes.push_back(message);
        rules.GetMessageManager().EmitMessage(0, message);
    }
    void OnEnded(unsigned long, const GameBoard::DiamondsEndedMoving&) { ++diamondsEnded; }
    void OnRest(unsigned long, const GameBoard::BoardEndedUpdating&) { ++boardEnded; }
    // Keeps the whole room as it was announced. The moves and new items of a turn are only
    // counted, never written back, so colours read from this copy describe the board before the
    // first turn.
    void OnRoom(unsigned long, const GameBoard::InitializeBoard& message) { room = message; }
    void OnDestroy(unsigned long, const GameBoard::DestroyCellsData& message) { destroyed.push_back(message); }
    void OnNew(unsigned long, const CellItem::NewCellItems& message) { newItems += static_cast<int>(message.items.size()); }
    void OnMoves(unsigned long, const CellItem::CellsUpdate& message) { moves += static_cast<int>(message.moves.size()); }

    // Both are references to entities owned by the fixture, so the gate has to be destroyed before
    // they are.
    IEntity& board;
    IEntity& rules;
    int selects = 0;
    std::vector<GameBoard::RemovePattern> removes;
    int diamondsEnded = 0;
    int boardEnded = 0;
    int newItems = 0;
    int moves = 0;
    GameBoard::InitializeBoard room;
    std::vector<GameBoard::DestroyCellsData> destroyed;
    // Declared last, so it is destroyed first, while the counters and lists its handlers write to
    // still exist.
    Engine::Framework::MessageHandlersContainer handlers;
};

int Colour(const GameBoard::InitializeBoard& room, Pair cell)
{
    // Cells are stored column by column: column 2, row 3 is index 2 * 9 + 3 = 21. Nothing is
    // checked here, so the caller must pass a cell inside the board.
    return room.cells[cell.x * 9 + cell.y].colour;
}

// The cells of the one-colour group around a cell, four-connected.
std::vector<Pair> Group(const GameBoard::InitializeBoard& room, Pair start)
{
    const int colour = Colour(room, start);
    // The result doubles as the queue of a breadth-first search, and the start cell stays at index
    // 0, which the test relies on when it taps group[0].
    std::vector<Pair> group{start};
    bool seen[9][9] = {};
    seen[start.x][start.y] = true;
    // Walks by index and reads the size again each time, because push_back below lengthens the
    // vector and may move its storage.
    for (std::size_t i = 0; i < group.size(); ++i)
    {
        for (const Pair step : {Pair{1, 0}, Pair{-1, 0}, Pair{0, 1}, Pair{0, -1}})
        {
            const Pair next{group[i].x + step.x, group[i].y + step.y};
            // The bounds test has to come first, since it guards the indexing of seen and of the
            // room. Blockers are tested only on neighbours; the caller checks the start cell
            // itself.
            if (Game::IsPosInsideBoard(next) && !seen[next.x][next.y] && Colour(room, next) == colour &&
                room.cells[next.x * 9 + next.y].blocker == Game::kNone)
            {
                // Marked when queued rather than when visited, so a cell reachable from two
                // neighbours enters the group once and the size stays exact.
                seen[next.x][next.y] = true;
                group.push_back(next);
            }
        }
    }
    return group;
}

class BoardTurnScreenTest : public BoardViewTest::Screen
{
protected:
    bool UsesGameArt() const override { return true; }
    bool UsesGameClips() const override { return true; }

    void SetUp() override
    {
        Screen::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp, so it has
        // to be asked for here before more is built on it.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // A fixed seed makes whatever is drawn from std::rand repeat from run to run.
        std::srand(11);
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        factory->RegisterEntity(Game::Entities::Cell, &ICellEntity::Create, false, 0);
        factory->RegisterEntity(Game::Entities::CellItem, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItem));
    }
    void TearDown() override
    {
        // The gate goes first because it refers to the strategy destroyed just below and to the
        // board.
        gate.reset();
        // Iterates over pointers so that the reset at the end of the loop clears the members
        // themselves and not copies. An entity the test never created is not alive and is simply
        // skipped.
        for (IEntity* entity : {&player, &strategy})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
            *entity = IEntity();
        }
        Screen::TearDown();
        // The singletons outlive the entities and the base screen, and go in the reverse order of
        // their injection.
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
    }
    void Save(const std::string& name)
    {
        // Saving a picture also advances the game by one tick.
        Ticks(1);
        SaveFrame(name);
    }
    template <typename M> void Touch(const M& message)
    {
        player.GetMessageManager().EmitMessage(0, message);
        Ticks(1);
    }

    IEntity strategy;
    IEntity player;
    std::unique_ptr<InputGate> gate;
};

TEST_F(BoardTurnScreenTest, ATapOnAGroupOfThreeRemovesItAndTheItemsFallAndDropIn)
{
    strategy = OpenLevel(ZV_TEST_DATA_DIR "/walled-room.json");
    ASSERT_FALSE(HasFailure());
    player = IPlayerEntity::Create(5, IEntity(), Engine::Common::GenericParameters());
    // Must exist before the walk-in: it learns the room only from a message that arrives after its
    // handlers are registered.
    gate = std::make_unique<InputGate>(App().GetMessageManager(), board, strategy);
    WalkIn(strategy, 30);
    ASSERT_FALSE(HasFatalFailure());

    // A group of exactly three, its lowest cell tapped.
    std::vector<Pair> group;
    for (int i = 0; i < 81 && group.size() != 3; ++i)
    {
        // Scans row by row, unlike the storage order: i = 12 is column 3, row 1. The loop stops at
        // the first group of exactly three; if there is none, group keeps the last candidate's
        // cells and the size assertion fails.
        const Pair cell{i % 9, i / 9};
        if (Colour(gate->room, cell) >= 0 && Colour(gate->room, cell) < 5 &&
            gate->room.cells[cell.x * 9 + cell.y].blocker == Game::kNone)
        {
            group = Group(gate->room, cell);
        }
    }
    ASSERT_EQ(group.size(), 3u) << "the room has no group of three";
    Save("board_turn_before.png");
    std::vector<unsigned long> tapped;
    for (const Pair& cell : group)
    {
        ASSERT_TRUE(logic->GetItemSlot(cell.x, cell.y).item.IsAlive());
        // The ids are taken before the tap, because afterwards these slots hold other items.
        tapped.push_back(logic->GetItemSlot(cell.x, cell.y).item.GetId());
    }
    const Math::CVector3f at = GameBoardComponentLogic::CellCentre(group[0].x, group[0].y, 0.0f);
    const Math::CVector2i point(static_cast<int>(at.x), static_cast<int>(at.y));
    // Reports may already have been counted during the walk-in, so the turn is judged by the
    // difference from here.
    const int endedBefore = gate->diamondsEnded;
    const int restBefore = gate->boardEnded;
    Touch(Engine::Framework::Messages::InputMouseDown{point});
    Ticks(3);
    Touch(Engine::Framework::Messages::InputMouseUp{point, true});
    Ticks(3);
    ASSERT_EQ(gate->removes.size(), 1u) << "the tap removed nothing";
    // Fatal, because the next line indexes the first removal.
    ASSERT_EQ(gate->destroyed.size(), 1u);
    EXPECT_EQ(gate->destroyed[0].cells.size(), 3u);

    // The rest report does not wait for the items; the items' report comes when the last has landed.
    for (int frame = 0; frame < 3000 && (gate->boardEnded == restBefore || gate->diamondsEnded == endedBefore);
         ++frame)
    {
        // The wait ends once both reports have come, in either order. The limit of 3000 ticks
        // turns a missing report into a failed expectation instead of an endless loop.
        Tick();
    }
    // Extra ticks leave time for a wrongly repeated report to show up in the exact counts below.
    Ticks(60);
    EXPECT_EQ(gate->diamondsEnded - endedBefore, 1);
    EXPECT_EQ(gate->boardEnded - restBefore, 1);
    // Counted since the gate was built, without a baseline, so this also requires that no new
    // items were announced during the walk-in.
    EXPECT_EQ(gate->newItems, 3);
    EXPECT_GT(gate->moves, 0);
    EXPECT_EQ(logic->GetMovingItems(), 0);
    // The group's items are gone from the grid and every open cell holds an item again.
    int filled = 0;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const IEntity item = logic->GetItemSlot(column, row).item;
            filled += item.IsAlive() ? 1 : 0;
            for (unsigned long id : tapped)
            {
                EXPECT_FALSE(item.IsAlive() && item.GetId() == id && item.IsEnabled() &&
                             Game::IsPosInsideBoard(group[0]) && column == group[0].x && row == group[0].y);
            }
        }
    }
    // Specific to this level: of the 81 cells, nine hold no item at rest. A different room needs a
    // different number.
    EXPECT_EQ(filled, 72);
    // The expectations above do not stop the test, so this picture is saved even when one of them
    // has failed.
    Save("board_turn_after.png");
}
} // namespace
