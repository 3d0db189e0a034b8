// The board rules: the group search of a full 9 by 9 board, and one whole turn on it (select,
// remove, fall, refill and the search for the next groups) through the strategy component with
// the application's message system.
#include "Framework/HeadlessApplication.h"
#include "FourColourLevel.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;


// Takes the board's messages to the view as a view would, without doing anything with them.
struct ViewReceiver
{
    template <typename M> void On(unsigned long, const M& message) { benchmark::DoNotOptimize(&message); }
};

// The engine's managers, a level whose begin room (0, 0) plays four colours, the strategy entity
// set up for that room, and receivers for the messages a turn sends to the view.
class StrategyBoard
{
public:
    StrategyBoard()
    {
        Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(new Engine::Framework::LogicComponentManager());
        Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        mApplication = std::make_unique<Engine::Framework::HeadlessApplication>();
        mLevel = std::make_unique<FourColourLevel>();
        LevelDefinition& level = DataModelManager::Get()->GetLevelDefinition();
        level.mInitialMoves = 1000000;
        level.mGameMode.mType = GAMEMODE_SCORE; // the win check runs every turn; the target is never met
        level.mStarLevelDefinition.mOneStarScore = 1000000000;
        FourColourLevel::Room().mIsBeginRoom = true;

        mEntity = IGameBoardStrategyEntity::Create(1, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Engine::Framework::EntityManager::Get()->ProcessNewEntities();
        for (const Engine::Framework::IComponent& component : mEntity.GetImplementation()->GetComponents())
        {
            strategy = dynamic_cast<GameBoardStrategyComponentLogic*>(component.GetImplementation());
        }
        if (strategy != nullptr)
        {
            strategy->OnSetupGameRules(0, Game::Messages::SetupGameRules());
        }
        Listen<Game::Messages::PatternSelected>();
        Listen<Game::Messages::GameBoard::DestroyCellsData>();
        Listen<Game::Messages::CellItem::CellsUpdate>();
        Listen<Game::Messages::CellItem::NewCellItems>();
        Listen<Game::Messages::GameBoard::GameStateUpdate>();
        Listen<Game::Messages::StartLevelPopup::DisableBoosterButtons>();
        Listen<Game::Messages::LevelManager::UpdateColorDoorsAmount>();
    }

    // Delivers what the turn sent.
    void Deliver()
    {
        Engine::Framework::IMessageManager manager = mApplication->GetMessageManager();
        while (manager.Update() || manager.HasPendingMessages())
        {
        }
    }
    ~StrategyBoard()
    {
        strategy = nullptr;
        mEntity = Engine::Framework::IEntity();
        Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        mLevel.reset();
        mApplication.reset();
    }

    // A full board of diamonds in runs of three along the rows, each row shifted by one colour: 27
    // groups of three.
    void Fill()
    {
        StrategyGrids& grids = strategy->GetGrids();
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                ECellData& cell = grids.cellData[x][y];
                cell = ECellData();
                cell.colour = (x / 3 + y) % 4;
                if (!grids.cellStaticData[x][y].blocker)
                {
                    grids.cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
                }
            }
        }
    }

    GameBoardStrategyComponentLogic* strategy = nullptr;

private:
    template <typename M> void Listen()
    {
        mApplication->GetMessageManager().RegisterHandler<ViewReceiver, M>(&mReceiver, &ViewReceiver::On<M>);
    }

    ViewReceiver mReceiver;
    std::unique_ptr<Engine::Framework::HeadlessApplication> mApplication;
    std::unique_ptr<FourColourLevel> mLevel;
    Engine::Framework::IEntity mEntity;
};

void SolveFullBoard(benchmark::State& state)
{
    StrategyBoard board;
    if (board.strategy == nullptr)
    {
        state.SkipWithError("no strategy");
        return;
    }
    board.Fill();
    for (auto _ : state)
    {
        board.strategy->Solve();
        benchmark::DoNotOptimize(board.strategy->GetGrids().cellData[8][8].patternId);
    }
}
BENCHMARK(SolveFullBoard)->Unit(benchmark::kMicrosecond);

// A tap on the middle group of the centre row and its removal: the destruction matrix, the
// removal with its messages, the fall of the 12 items above, three new items, the search for the
// next groups, the water and the game state.
void WholeTurnOnFullBoard(benchmark::State& state)
{
    StrategyBoard board;
    if (board.strategy == nullptr)
    {
        state.SkipWithError("no strategy");
        return;
    }
    std::srand(1);
    board.Fill();
    board.strategy->Solve();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        board.strategy->OnSelectPattern(0, Game::Messages::GameBoard::SelectPattern{4, 4});
        Game::Messages::GameBoard::RemovePattern remove;
        remove.patternId = board.strategy->GetGrids().cellData[4][4].patternId;
        remove.patternType = PATTERN_GROUP;
        remove.column = 4;
        remove.row = 4;
        board.strategy->OnRemovePattern(0, remove);
        board.Deliver();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The next turn starts from the same board, outside the measured time.
        board.Fill();
        board.strategy->Solve();
    }
    // 3 when every turn removed its group.
    state.counters["removed"] = benchmark::Counter(board.strategy->GetGameState().diamondsDestroyed,
                                                   benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeTurnOnFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
