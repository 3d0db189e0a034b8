// The board view's overlays against stand-ins: bonuses over cells from its pool (with a stand-in
// bonus entity in the pool's creation slot), pending and delayed bonuses, fly bonuses, the orb's
// start, hints, the booster selector and the tutorial's cut-outs.

#include "BoardViewHarness.h"

#include "datamodel/GameTypes.h"
#include "entities/gameboard/IBonusPool.h"

#include <vector>

namespace
{
using namespace Game::Messages;
namespace Kinds = Game::Entities;
using BoardViewTest::StandInLog;
using Math::CVector3f;

Engine::Framework::IEntity MakeStandInBonus(unsigned long scope, Engine::Framework::IEntity parent)
{
    return BoardViewTest::MakeStandIn<Kinds::Bonus>(scope, parent, Engine::Common::GenericParameters());
}

class BoardBonusTest : public BoardViewTest::Harness
{
protected:
    void SetUp() override
    {
        IBonusPool::SetCreator(&MakeStandInBonus);
        Harness::SetUp();
        recorder->Watch<GameBoard::OrbStateUpdate>("OrbStateUpdate");
        recorder->Watch<Tutorial::AddBoxMask>("AddBoxMask");
        Post(GameBoard::InitializeBoard());
        ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
        StandInLog::Get().received.clear();
    }
    void TearDown() override
    {
        Harness::TearDown();
        IBonusPool::SetCreator(nullptr);
    }

    void PlaceItems(const std::vector<Pair>& cells, int colour = 1)
    {
        CellItem::NewCellItems items;
        for (const Pair& cell : cells)
        {
            CellItem::CellItemUpdateData record;
            record.column = cell.x;
            record.row = cell.y;
            record.colour = colour;
            items.items.push_back(record);
        }
        Send(items);
        Send(CellItem::CellsUpdate{});
        for (int frame = 0; frame < 400; ++frame)
        {
            Frame();
            if (logic->GetBoardState() == GameBoardComponentLogic::Idle && frame > 0)
            {
                break;
            }
        }
        StandInLog::Get().received.clear();
    }
    // Then the frame in which the entities it reached take their messages.
    template <typename M> void Post(const M& message)
    {
        Send(message);
        Frame(0.0f);
    }
    std::vector<GameBoard::BonusMessage> Bonuses() const { return StandInLog::Get().All<GameBoard::BonusMessage>(); }
    static CVector3f Slot(int column, int row) { return GameBoardComponentLogic::CellCentre(column, row, 20.0f); }
};

// Each kind finds its overlay's place: score texts above the board plane by sub-kind, the
// treasure twice (the figure and its score far above), the end-of-level moves by column and row
// even off the board; off-board cells and kinds above 12 show nothing.
TEST_F(BoardBonusTest, EachBonusKindGoesToItsPlaceInItsCell)
{
    const float cw = GameBoardComponentLogic::CellWidth();
    const float ch = GameBoardComponentLogic::CellHeight();
    struct Case
    {
        GameBoard::DrawBonus draw;
        std::vector<GameBoard::BonusMessage> sent;
    };
    const CVector3f s = Slot(2, 5);
    const std::vector<Case> cases = {
        {{0, 0, {2, 5}, 300, 0.0f}, {{0, 0, CVector3f(s.x, s.y, 82.0f), 300, {2, 5}}}},
        {{0, 1, {2, 5}, 300, 0.0f}, {{0, 1, CVector3f(s.x + cw / 2.0f, s.y + ch / 2.0f, 82.0f), 300, {2, 5}}}},
        {{0, 7, {2, 5}, 300, 0.0f}, {{0, 7, CVector3f(s.x, s.y, 0.0f), 300, {2, 5}}}},
        {{3, 5, {2, 5}, 40, 0.0f},
         {{3, 5, CVector3f(s.x, s.y, 0.0f), 40, {2, 5}}, {0, 3, CVector3f(s.x, s.y, 382.0f), 40, {2, 5}}}},
        {{2, 0, {12, 3}, 9, 0.0f}, {{2, Game::kNone, CVector3f(12.0f, 3.0f, 0.0f), 0, {12, 3}}}},
        {{9, 0, {2, 5}, 1, 0.0f}, {{9, 0, CVector3f(s.x, s.y, 0.0f), 1, {2, 5}}}},
        {{0, 0, {9, 5}, 300, 0.0f}, {}},
        {{4, 7, {-1, 0}, 1, 0.0f}, {}},
        {{13, 0, {2, 5}, 1, 0.0f}, {}},
    };
    for (const Case& c : cases)
    {
        StandInLog::Get().received.clear();
        Post(c.draw);
        const std::vector<GameBoard::BonusMessage> sent = Bonuses();
        ASSERT_EQ(sent.size(), c.sent.size()) << "kind " << c.draw.kind;
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(sent[i].kind, c.sent[i].kind);
            EXPECT_EQ(sent[i].value, c.sent[i].value) << "kind " << c.draw.kind;
            EXPECT_EQ(sent[i].amount, c.sent[i].amount) << "kind " << c.draw.kind;
            EXPECT_EQ(sent[i].cell, c.sent[i].cell);
            EXPECT_NEAR(sent[i].position.x, c.sent[i].position.x, 0.001f) << "kind " << c.draw.kind;
            EXPECT_NEAR(sent[i].position.y, c.sent[i].position.y, 0.001f) << "kind " << c.draw.kind;
            EXPECT_NEAR(sent[i].position.z, c.sent[i].position.z, 0.001f) << "kind " << c.draw.kind;
        }
    }
}

// A bonus with a delay shows in the frame in which its delay runs out (three frames of 0.125 s for
// 0.375 s, exact in binary), once; a bonus waiting for
// its blocker shows when its cell says so, and the others of other cells keep waiting.
TEST_F(BoardBonusTest, DelayedAndPendingBonusesShowOnceWhenTheirTimeComes)
{
    GameBoard::DestroyCellsData removal;
    GameBoard::SDestroyCellData record;
    record.cell = Pair{4, 4};
    record.bonuses.push_back(GameBoard::DrawBonus{1, 0, {4, 4}, 5, 0.375f});
    record.bonuses.push_back(GameBoard::DrawBonus{4, 7, {4, 4}, 1, 0.0f});
    removal.cells.push_back(record);
    GameBoard::SDestroyCellData other = record;
    other.cell = Pair{6, 1};
    other.bonuses = {GameBoard::DrawBonus{4, 7, {6, 1}, 1, 0.0f}};
    removal.cells.push_back(other);
    Post(removal);
    Frame(0.0f);
    Frame(0.0f);
    ASSERT_EQ(logic->GetDelayedBonuses(), 1u);
    ASSERT_EQ(logic->GetPendingBonuses(), 2u);
    EXPECT_TRUE(Bonuses().empty());

    Frame(0.125f);
    Frame(0.125f);
    Frame(0.0f);
    EXPECT_TRUE(Bonuses().empty());
    EXPECT_EQ(logic->GetDelayedBonuses(), 1u);
    Frame(0.125f);
    EXPECT_EQ(logic->GetDelayedBonuses(), 0u);
    Frame(0.0f);
    ASSERT_EQ(Bonuses().size(), 1u);
    EXPECT_EQ(Bonuses()[0].kind, 1);
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.125f);
    }
    EXPECT_EQ(Bonuses().size(), 1u);
    EXPECT_EQ(logic->GetDelayedBonuses(), 0u);

    Post(GameBoard::LaunchPendingBonuses{4, 4});
    ASSERT_EQ(Bonuses().size(), 2u);
    EXPECT_EQ(Bonuses()[1].kind, 4);
    EXPECT_EQ(Bonuses()[1].cell, (Pair{4, 4}));
    EXPECT_EQ(logic->GetPendingBonuses(), 1u);
}

// A fly bonus is set up as a bubble with a delay below half a second and counted until it lands;
// a landing without a spawn leaves the count at 0.
TEST_F(BoardBonusTest, FlyBonusesAreCountedFromTheirSpawnToTheirLanding)
{
    Post(GameBoard::FlyBonusFinished{{1, 1}});
    EXPECT_EQ(logic->GetActiveFlyBonuses(), 0);
    Post(GameBoard::SpawnFlyBonus{{1, 2}, {7, 6}, Engine::Common::StringId::Empty});
    EXPECT_EQ(logic->GetActiveFlyBonuses(), 1);
    const std::vector<GameBoard::SetupFlyBonus> setups = ReceivedBy<GameBoard::SetupFlyBonus>(Kinds::FlyBonus);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].from, (Pair{1, 2}));
    EXPECT_EQ(setups[0].to, (Pair{7, 6}));
    EXPECT_STREQ(setups[0].spriteName.GetText(), "bubble");
    EXPECT_GE(setups[0].delay, 0.0f);
    EXPECT_LT(setups[0].delay, 0.5f);
    Post(GameBoard::FlyBonusFinished{{7, 6}});
    Post(GameBoard::FlyBonusFinished{{7, 6}});
    EXPECT_EQ(logic->GetActiveFlyBonuses(), 0);
}

// The orb's charge starts from the selected cell; a cell off the board starts nothing.
TEST_F(BoardBonusTest, TheGameStateStartsTheOrbFromTheSelectedCell)
{
    GameBoard::GameStateUpdate update;
    update.state.itemsDestroyedByGroups = 6;
    update.state.orbsFilled = 2;
    update.cell = Pair{3, 8};
    Post(update);
    ASSERT_EQ(recorder->Count<GameBoard::OrbStateUpdate>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::OrbStateUpdate>().orbValue, 6);
    EXPECT_EQ(recorder->Last<GameBoard::OrbStateUpdate>().position, Slot(3, 8));
    EXPECT_TRUE(recorder->Last<GameBoard::OrbStateUpdate>().withSparkle);
    update.cell = Pair{3, 9};
    Post(update);
    EXPECT_EQ(recorder->Count<GameBoard::OrbStateUpdate>(), 1);
}

// The hint pulses or spins the live items of its cells while the board is quiet, never the
// dynamite's; with the settings open it is dropped.
TEST_F(BoardBonusTest, ThePatternIndicatorMarksTheLiveItemsOnlyWhileTheBoardIsQuiet)
{
    PlaceItems({{0, 0}, {1, 0}});
    GameBoard::PatternIndicator indicator;
    indicator.cells.push_back(Pair{0, 0});
    indicator.cells.push_back(Pair{1, 0});
    indicator.cells.push_back(Pair{2, 0});  // no item
    indicator.cells.push_back(Pair{9, 0});  // off the board
    indicator.cells.push_back(Pair{-1, 3}); // off the board
    indicator.recompute = true;
    Post(indicator);
    const std::vector<CellItem::CellItemRotate> spins = ReceivedBy<CellItem::CellItemRotate>(Kinds::CellItem);
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_TRUE(spins[0].rotate);

    indicator.groupOnly = true;
    Post(indicator);
    EXPECT_EQ(ReceivedBy<CellItem::CellItemTip>(Kinds::CellItem).size(), 2u);

    StandInLog::Get().received.clear();
    Post(SettingsOpened{true});
    Post(indicator);
    indicator.groupOnly = false;
    Post(indicator);
    EXPECT_TRUE(ReceivedBy<CellItem::CellItemTip>(Kinds::CellItem).empty());
    EXPECT_TRUE(ReceivedBy<CellItem::CellItemRotate>(Kinds::CellItem).empty());
}

// The dynamite shows its own selector and a blue preview carrying the dynamite on the chosen cell,
// whatever the cell holds; a later selection moves both; switching off removes them and gives the
// preview back.
TEST_F(BoardBonusTest, TheDynamiteSelectorShowsABluePreviewThatFollowsTheChoice)
{
    using namespace Game::DataModel;
    PlaceItems({{4, 4}}, DIAMOND_RED);
    GameBoard::HighlightAndOverlayBooster highlight{{4, 4}, POWERUP_DYNAMITE, DIAMOND_RED, false, true, false, true};
    Post(highlight);
    ASSERT_TRUE(logic->GetSelector().IsAlive());
    EXPECT_EQ(logic->GetSelectorPowerUp(), POWERUP_DYNAMITE);
    const Engine::Framework::IEntity preview = logic->GetPreviewItem();
    ASSERT_TRUE(preview.IsAlive());
    const std::vector<CellItem::ChangeCellItemType> looks = StandInLog::Get().All<CellItem::ChangeCellItemType>();
    // Only the preview changes its look: the cell's own item keeps its red.
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(StandInLog::Get().All<CellItem::ChangeCellItemType>(preview.GetId()).size(), 1u);
    EXPECT_EQ(looks[0].colour, DIAMOND_BLUE);
    EXPECT_EQ(looks[0].powerUp, POWERUP_DYNAMITE);
    EXPECT_FALSE(looks[0].frozen);
    const CVector3f at = Slot(4, 4) + CVector3f(0.0f, 0.0f, 50.0f);
    EXPECT_EQ(logic->GetSelector().GetPosition(), at);
    EXPECT_EQ(preview.GetPosition(), at);

    highlight.cell = Pair{6, 2};
    Post(highlight);
    EXPECT_EQ(logic->GetSelector().GetPosition(), Slot(6, 2) + CVector3f(0.0f, 0.0f, 50.0f));
    EXPECT_EQ(logic->GetSelectorCell(), (Pair{6, 2}));

    highlight.show = false;
    Post(highlight);
    EXPECT_FALSE(logic->GetSelector().IsAlive());
    EXPECT_FALSE(logic->GetPreviewItem().IsAlive());
    EXPECT_FALSE(preview.IsEnabled());
    EXPECT_EQ(logic->GetSelectorPowerUp(), Game::kNone);
}

// A colour bomb chosen on a cell turns the cell's item into the bomb and shows the plain selector
// without a preview; a selection without a given booster only changes the item.
TEST_F(BoardBonusTest, AColourBombTurnsTheItemAndShowsThePlainSelector)
{
    using namespace Game::DataModel;
    PlaceItems({{2, 3}}, DIAMOND_GREEN);
    Post(GameBoard::HighlightAndOverlayBooster{{2, 3}, POWERUP_COLOR_BOMB, DIAMOND_GREEN, false, true, false, false});
    EXPECT_FALSE(logic->GetSelector().IsAlive());
    ASSERT_EQ(StandInLog::Get().All<CellItem::ChangeCellItemType>().size(), 1u);

    Post(GameBoard::HighlightAndOverlayBooster{{2, 3}, POWERUP_COLOR_BOMB, DIAMOND_GREEN, false, true, false, true});
    EXPECT_TRUE(logic->GetSelector().IsAlive());
    EXPECT_FALSE(logic->GetPreviewItem().IsAlive());
    EXPECT_EQ(logic->GetSelectorPowerUp(), POWERUP_COLOR_BOMB);
    const std::vector<CellItem::ChangeCellItemType> looks =
        StandInLog::Get().All<CellItem::ChangeCellItemType>(logic->GetItemSlot(2, 3).item.GetId());
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].colour, DIAMOND_GREEN);
    EXPECT_EQ(looks[1].powerUp, POWERUP_COLOR_BOMB);
}

// The tutorial's cut-outs: one cell, a circle 2.75 cells wide, and a group of one cell that gives
// its four corners (all the same cell) and then the box over the whole group; unknown types none.
TEST_F(BoardBonusTest, BoxMasksCutOutCellsCirclesAndGroups)
{
    const float cw = GameBoardComponentLogic::CellWidth();
    const float ch = GameBoardComponentLogic::CellHeight();
    Post(Tutorial::CreateBoxMask{4, CString("group"), 3, 2, 1, 1});
    const std::vector<Tutorial::AddBoxMask>& masks = recorder->All<Tutorial::AddBoxMask>();
    ASSERT_EQ(masks.size(), 5u);
    for (const Tutorial::AddBoxMask& mask : masks)
    {
        EXPECT_EQ(mask.target.GetId(), logic->GetCellEntity().GetId());
        EXPECT_EQ(mask.renderableIndex, 3 + 9 * 2);
        EXPECT_EQ(mask.maskType, 4);
        EXPECT_STREQ(mask.targetName.GetText(), "group");
        EXPECT_STREQ(mask.sceneFile.GetText(), "scenes/tutorial/tutorialforegroundRoundingScene.xml");
        EXPECT_FLOAT_EQ(mask.width, cw);
        EXPECT_FLOAT_EQ(mask.height, ch);
        EXPECT_EQ(mask.offset, CVector3f(0.0f, 0.0f, 0.0f));
    }

    Post(Tutorial::CreateBoxMask{4, CString("wide"), 1, 1, 3, 2});
    ASSERT_EQ(masks.size(), 10u);
    const int corners[4] = {1 + 9 * 1, 1 + 9 * 2, 3 + 9 * 1, 3 + 9 * 2};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(masks[5 + static_cast<std::size_t>(i)].renderableIndex, corners[i]);
    }
    const Tutorial::AddBoxMask& whole = masks[9];
    EXPECT_EQ(whole.renderableIndex, corners[3]);
    EXPECT_FLOAT_EQ(whole.width, 3.0f * cw);
    EXPECT_FLOAT_EQ(whole.height, 2.0f * ch);
    EXPECT_FLOAT_EQ(whole.x, cw);
    EXPECT_FLOAT_EQ(whole.y, ch);
    EXPECT_FLOAT_EQ(whole.offset.x, (cw - 3.0f * cw) / 2.0f);
    EXPECT_FLOAT_EQ(whole.offset.y, (ch - 2.0f * ch) / 2.0f);

    Post(Tutorial::CreateBoxMask{3, CString("circle"), 5, 6, 0, 0});
    ASSERT_EQ(masks.size(), 11u);
    EXPECT_EQ(masks[10].renderableIndex, 5 + 9 * 6);
    EXPECT_STREQ(masks[10].sceneFile.GetText(), "scenes/tutorial/tutorialforegroundscene.xml");
    EXPECT_FLOAT_EQ(masks[10].width, 2.75f * cw);
    EXPECT_FLOAT_EQ(masks[10].height, 2.75f * ch);

    Post(Tutorial::CreateBoxMask{5, CString("hud"), 0, 0, 1, 1});
    EXPECT_EQ(masks.size(), 11u);
}

// With no bonus entities registered the board shows no bonus and nothing breaks.
TEST_F(BoardBonusTest, APoolWithoutEntitiesHandsOutNothing)
{
    IBonusPool pool;
    IBonusPool::SetCreator(nullptr);
    pool.InitPool(3, Engine::Framework::IEntity());
    EXPECT_FALSE(pool.AcquireNext().IsAlive());
    pool.Release();
}
} // namespace
