#include "StrategyHarness.h"

#include "messagesdefinitions/MessagesCatalogue.h"

#include <tuple>

namespace
{
using namespace Game::Messages;
using StrategyTest::StrategyHarness;

// The messages the strategy hears on the application's manager, and those on its own entity's.
using AppMessages =
    std::tuple<GameBoard::MysteryEggCrashedFinished, GameBoard::MysteryEggDragonArrivedDestination,
               GameBoard::MysteryEggDragonReadyToFly, GameBoard::CellStateChangeFinished, GameBoard::FlyBonusFinished,
               GameBoard::DiamondsEndedMoving, SetupGameRules, PopulateGrid, GameBoard::SetupPatternIndicator,
               Recorder::RecorderReplay, Recorder::RecorderStop, GameBoard::CellStartingToFlood,
               GameBoard::WaterFinishedMoving, GameBoard::AddEndLevelExtraMoves, GameBoard::AddLevelExtraMoves,
               Settings::CheatAddCollectables, Settings::CheatAddScore, Settings::CheatAddRescue,
               GameBoard::CollectMissingCollectables, Settings::CheatSpendMoves, GameBoard::AddRoomExtraMoves,
               BonusMode::BonusModeFireworkExploded, SceneDirector::WillAppear, SceneDirector::WillDisappear,
               GameBoard::HighlightCell, GameBoard::BoosterActivated, ChoiceOnBoosterApplyPopup, GameBoard::OrbReady,
               CellItem::TotemFell, CellItem::TotemAbsorved, GameBoard::CellCollisionEnter,
               GameBoard::CellTotallyFlooded, GameBoard::CoolDownFinished, GameBoard::BoardReadyToPlay,
               GameBoard::GameBoardBigDiamondsTransformationFinished, GameBoard::EarthQuakeRockHit,
               GameBoard::EarhQuakeFinished>;
using EntityMessages = std::tuple<GameBoard::CheckShuffle, GameBoard::RemovePattern, GameBoard::SelectPattern,
                                  FloodFillBoard, GetGameBoard>;

template <typename M> int HandlersOf(const Engine::Framework::IMessageManager& manager)
{
    return manager.GetImplementation()->GetHandlerCount(Engine::Common::TypeInfo::Of<M>());
}

// The number of types of the tuple that have exactly `expected` handlers on the manager.
template <typename Tuple> int TypesWithHandlers(const Engine::Framework::IMessageManager& manager, int expected)
{
    return std::apply([&](auto... message) { return ((HandlersOf<decltype(message)>(manager) == expected ? 1 : 0) + ...); },
                      Tuple());
}

using StrategyComponentTest = StrategyHarness;

TEST_F(StrategyComponentTest, EveryHandlerIsRegisteredOnceWhereItsSendersEmit)
{
    const Engine::Framework::IMessageManager app = application->GetMessageManager();
    const Engine::Framework::IMessageManager own = entity.GetMessageManager();
    EXPECT_EQ(TypesWithHandlers<AppMessages>(app, 1), std::tuple_size_v<AppMessages>);
    EXPECT_EQ(TypesWithHandlers<AppMessages>(own, 0), std::tuple_size_v<AppMessages>);
    EXPECT_EQ(TypesWithHandlers<EntityMessages>(own, 1), std::tuple_size_v<EntityMessages>);
    EXPECT_EQ(TypesWithHandlers<EntityMessages>(app, 0), std::tuple_size_v<EntityMessages>);

    // Destroying the entity takes every registration with it.
    entity.Destroy();
    entity = Engine::Framework::IEntity();
    strategy = nullptr;
    Deliver();
    EXPECT_EQ(TypesWithHandlers<AppMessages>(app, 0), std::tuple_size_v<AppMessages>);
}
} // namespace
