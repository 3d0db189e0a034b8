// The orb with the real rules engine on a screen: taps on the board fill the orb through the rules'
// game state until it shows full; a tap on the full orb arms its booster, applying the booster on
// the board empties the orb. The board view's forwarding of the orb counter, the HUD's anchor and
// movement answers and the board scene's approval of the booster are played by stand-ins here.

#include "OrbScreen.h"

#include "LevelPlayer.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

namespace OrbTest
{
namespace
{
// What the board view, the HUD and the board scene answer the orb and its trails.
class Surroundings
{
public:
    Surroundings(Engine::Framework::IMessageManager manager, const CVector3f& anchor)
        : mManager(manager), mAnchor(anchor)
    {
        mManager.RegisterHandler<Surroundings, GameBoard::GameStateUpdate>(this, &Surroundings::OnGameState);
        mManager.RegisterHandler<Surroundings, GameBoard::GetHudMovementState>(this, &Surroundings::OnHudState);
        mManager.RegisterHandler<Surroundings, GameBoard::NeedHudPosition>(this, &Surroundings::OnNeedPosition);
        mManager.RegisterHandler<Surroundings, GameBoard::BoosterActivationApproval>(this, &Surroundings::OnApproval);
    }
    ~Surroundings()
    {
        mManager.UnregisterHandler<Surroundings, GameBoard::GameStateUpdate>(this, &Surroundings::OnGameState);
        mManager.UnregisterHandler<Surroundings, GameBoard::GetHudMovementState>(this, &Surroundings::OnHudState);
        mManager.UnregisterHandler<Surroundings, GameBoard::NeedHudPosition>(this, &Surroundings::OnNeedPosition);
        mManager.UnregisterHandler<Surroundings, GameBoard::BoosterActivationApproval>(this,
                                                                                       &Surroundings::OnApproval);
    }
    Surroundings(const Surroundings&) = delete;
    Surroundings& operator=(const Surroundings&) = delete;

private:
    // The board view: the orb counter of the game state, from the tapped cell's item.
    void OnGameState(unsigned long, const GameBoard::GameStateUpdate& message)
    {
        if (Game::IsPosInsideBoard(message.cell))
        {
            mManager.EmitMessage(0, GameBoard::OrbStateUpdate{message.state.itemsDestroyedByGroups,
                                                              CVector3f(200.0f + 60.0f * static_cast<float>(message.cell.x),
                                                                        150.0f + 60.0f * static_cast<float>(message.cell.y),
                                                                        0.0f),
                                                              true});
        }
    }
    // The HUD stands still and has the orb's anchor.
    void OnHudState(unsigned long, const GameBoard::GetHudMovementState&)
    {
        mManager.EmitMessage(0, GameBoard::HudMovementState{false});
    }
    void OnNeedPosition(unsigned long, const GameBoard::NeedHudPosition& message)
    {
        if (message.kind == 13)
        {
            mManager.EmitMessage(0, GameBoard::BonusPositionMessage{message.receiverId, 13, mAnchor});
        }
    }
    // The board scene's input gate lets the approval through.
    void OnApproval(unsigned long, const GameBoard::BoosterActivationApproval& message)
    {
        mManager.EmitMessage(0, GameBoard::BoosterActivated{message.booster, message.active, message.fromOrb});
    }

    Engine::Framework::IMessageManager mManager;
    CVector3f mAnchor;
};
} // namespace

TEST_F(OrbScreen, WithTheRulesEngineTheOrbFillsToFullAndItsBoosterEmptiesIt)
{
    const CVector3f anchor(880.0f, 100.0f, 300.0f);
    IEntity orb = MakeOrb("colorBomb", 12, anchor);
    OrbComponentRender* render = Render(orb);
    OrbComponentLogic* logic = Logic(orb);
    ASSERT_NE(render, nullptr);
    ASSERT_NE(logic, nullptr);
    Surroundings surroundings(App().GetMessageManager(), anchor);
    recorder->Watch<GameBoard::OrbReady>("OrbReady");
    recorder->Watch<GameBoard::TriggerOrbBooster>("TriggerOrbBooster");
    recorder->Watch<GameRound::LastOrbUpdateForGameRound>("LastOrbUpdateForGameRound");
    recorder->Watch<PatternSelected>("PatternSelected");

    IEntity strategy = IGameBoardStrategyEntity::Create(7, IEntity(), Engine::Common::GenericParameters());
    made.push_back(strategy);
    Tick(0.0f);
    GameBoardStrategyComponentLogic* rules = HeadlessStrategy::FindStrategy(strategy);
    ASSERT_NE(rules, nullptr);
    LevelPlayer player(App().GetMessageManager(), strategy, *rules, [this]() { Tick(0.0f); },
                       [this](float dt) { Tick(dt); });
    player.SetSeed(5);
    ASSERT_TRUE(player.StartLevel(1));
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 12u);
    EXPECT_EQ(render->GetOrbBooster(), Game::BoosterConstants::BOOSTER_COLOR_BOMB);

    // Groups are tapped until the orb shows full; each counted move flies a trail to the anchor.
    int taps = 0;
    while (!render->IsFull() && taps < 20 && !player.IsOver())
    {
        const std::vector<Pair> groups = player.GroupCells();
        ASSERT_FALSE(groups.empty());
        ASSERT_TRUE(player.Tap(groups.front()));
        ++taps;
        TicksUntil([&] { return render->IsFull(); }, 60);
    }
    ASSERT_TRUE(render->IsFull()) << "after " << taps << " taps";
    EXPECT_EQ(logic->GetCharge(), 1.0f);
    EXPECT_GE(recorder->Count<GameBoard::OrbReady>(), 1);
    // The rules counted the filled orb.
    ASSERT_GE(recorder->Count<GameRound::LastOrbUpdateForGameRound>(), 1);
    EXPECT_GE(recorder->Last<GameRound::LastOrbUpdateForGameRound>().state.orbsFilled, 1);
    EXPECT_TRUE(Shown(orb, "orb_button"));
    Run(40);
    SaveFrame("orb_full_with_rules.png");

    // A tap on the full orb arms the colour bomb on a cell of the board.
    const unsigned long button = static_cast<unsigned long>(render->GetButton().GetId());
    orb.GetMessageManager().EmitMessage(button, Orvask::Messages::ButtonReleasedMessage{button});
    Run(2);
    EXPECT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 1);
    EXPECT_TRUE(render->IsPressed());
    const PatternSelected armed = recorder->Last<PatternSelected>();
    ASSERT_EQ(armed.type, PATTERN_BOOSTER);
    ASSERT_TRUE(Game::IsPosInsideBoard(armed.cell));
    // Applying it on that cell: the rules release the orb's booster and the orb empties.
    ASSERT_TRUE(player.Tap(armed.cell));
    Run(2);
    EXPECT_EQ(recorder->Count<GameBoard::TriggerOrbBooster>(), 1);
    EXPECT_FALSE(render->IsFull());
    EXPECT_FALSE(render->IsPressed());
    EXPECT_LT(logic->GetCharge(), 1.0f);
    EXPECT_FALSE(Shown(orb, "orb_button"));
    EXPECT_TRUE(player.GetFault().empty()) << player.GetFault();
}
} // namespace OrbTest
