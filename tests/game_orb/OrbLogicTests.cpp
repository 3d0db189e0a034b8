// The orb's charge over the rules' running orb counter: the fill, the re-basing after a booster,
// the fast orb, full power, the disabled and the dummy orb, and what each report sends.

#include "OrbHarness.h"

namespace OrbTest
{
namespace
{
constexpr int kColourBomb = Game::BoosterConstants::BOOSTER_COLOR_BOMB;

// One report and what it must leave behind: the charge, the OrbChanged messages, trails and
// OrbReady messages it adds.
struct Step
{
    const char* what;
    int progress;
    bool trail;
    // The charge is an absolute value from 0 to 1 after the report, while the three counts below
    // are increases over the step.
    float charge;
    int changes;
    int trails;
    int readies;
};

class OrbLogic : public Harness
{
protected:
    // Steps share one orb and run in order, so each starts from the charge, base and flags the
    // previous one left. Report delivers its messages before it returns, so the expectations can
    // follow it directly.
    void Play(OrbComponentLogic* logic, std::initializer_list<Step> steps)
    {
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.what);
            // The totals are taken before the report because the recorders and Trails() keep
            // adding up over the whole test; only the difference belongs to this step.
            const int changes = Changes();
            const size_t trails = Trails().size();
            const int readies = Readies();
            Report(step.progress, step.trail, Math::CVector3f(300.0f, 200.0f, 0.0f));
            EXPECT_FLOAT_EQ(logic->GetCharge(), step.charge);
            EXPECT_EQ(Changes() - changes, step.changes);
            EXPECT_EQ(static_cast<int>(Trails().size() - trails), step.trails);
            EXPECT_EQ(Readies() - readies, step.readies);
            // This compares running totals, not differences: every OrbReady so far must have been
            // matched by one TryReactiveOrbFull.
            EXPECT_EQ(recorder->Count<Tutorial::TryReactiveOrbFull>(), Readies());
        }
    }
};
} // namespace

TEST_F(OrbLogic, TheChargeFollowsTheCounterFromTheBaseUpToTheThreshold)
{
    LoadLevel("colorBomb", 10);
    OrbComponentLogic* logic = MakeOrb();
    ASSERT_NE(logic, nullptr);
    StartLevel();
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 10u);
    EXPECT_EQ(logic->GetOrbBooster(), kColourBomb);
    Play(logic, {
                    {"0 changes nothing, so nothing is sent", 0, false, 0.0f, 0, 0, 0},
                    {"4 of 10", 4, false, 0.4f, 1, 0, 0},
                    {"12 fills the orb and reports it", 12, false, 1.0f, 1, 0, 1},
                    {"the same counter again changes nothing", 12, false, 1.0f, 0, 0, 0},
                    {"a full orb stays full", 30, false, 1.0f, 0, 0, 0},
                });
    EXPECT_EQ(own->Last<GameBoard::OrbChanged>().fill, 1.0f);
    // The application's recorder watches just these two messages, so the list also proves that
    // five reports filled the orb once, with OrbReady sent first.
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"OrbReady", "TryReactiveOrbFull"}));
    EXPECT_EQ(recorder->Senders<GameBoard::OrbReady>().front(), logic->GetId());

    // The booster empties the orb; the next report becomes the base, a smaller one re-bases.
    Send(GameBoard::TriggerOrbBooster());
    EXPECT_EQ(own->Last<GameBoard::OrbChanged>().fill, 0.0f);
    // The booster sets the charge to 0 at once, but the new base stays open until a report brings
    // the counter's value.
    EXPECT_TRUE(logic->IsResetPending());
    // With 15 as the base, 20 gives (20 - 15) / 10 = 0.5. Then 5 lies below 15, so it becomes the
    // base itself and the charge drops to 0 instead of the difference going negative.
    Play(logic, {
                    {"15 after the booster is the new base", 15, false, 0.0f, 1, 0, 0},
                    {"20 is half of 10 above the base", 20, false, 0.5f, 1, 0, 0},
                    {"a counter below the base re-bases even at charge 0", 5, false, 0.0f, 1, 0, 0},
                });
    EXPECT_EQ(logic->GetBase(), 5u);
}

TEST_F(OrbLogic, ATrailedReportShowsItsChargeWhenTheTrailArrivesButReportsAFullOrbAtOnce)
{
    LoadLevel("dynamite", 10);
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Play(logic, {
                    {"a trailed 4 launches a trail instead of showing", 4, true, 0.4f, 0, 1, 0},
                    {"a trailed 6 launches another", 6, true, 0.6f, 0, 1, 0},
                });
    // The size must hold before the entries are indexed, so a mismatch stops the test here.
    ASSERT_EQ(Trails().size(), 2u);
    EXPECT_EQ(Trails()[0].position, Math::CVector3f(300.0f, 200.0f, 0.0f));
    EXPECT_FLOAT_EQ(Trails()[0].duration, 0.7f);
    EXPECT_EQ(Trails()[0].booster, Game::BoosterConstants::BOOSTER_DYNAMITE);
    // Each arrival shows the charge as it stands now.
    Send(GameBoard::OrbTrailAnimationFinished());
    // Trails for 0.4 and 0.6 are both under way, and the first arrival already shows 0.6, because
    // the fill is read on arrival and not stored with the trail.
    EXPECT_FLOAT_EQ(own->Last<GameBoard::OrbChanged>().fill, 0.6f);
    // 11 of 10 is capped at 1. OrbReady goes out with the report, while OrbChanged still waits for
    // the trail, hence no change counted.
    Play(logic, {{"a trailed report that fills the orb", 11, true, 1.0f, 0, 1, 1}});
    // A report that empties the charge never waits for a trail.
    Send(GameBoard::TriggerOrbBooster());
    // The booster left a reset pending, so 20 becomes the base and the charge is 0. That is shown
    // at once and no trail starts, although the report asks for one.
    Play(logic, {{"a trailed report at charge 0", 20, true, 0.0f, 1, 0, 0}});
}

TEST_F(OrbLogic, WithoutATrailEntityTheChargeShowsAtOnce)
{
    LoadLevel("colorBomb", 10);
    // The factory must be gone before the report that asks for a trail. The fixture's raw pointer
    // is cleared along with it.
    Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
    factory = nullptr;
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Play(logic, {{"no factory: the charge shows at once", 4, true, 0.4f, 1, 0, 0}});
}

TEST_F(OrbLogic, TheFastOrbCountsThreeTimesAndAThresholdOfZeroIsFull)
{
    LoadLevel("fourWayLB", 30);
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Send(GameBoard::BoosterFastOrbActive());
    EXPECT_TRUE(logic->IsFastOrb());
    EXPECT_EQ(own->Last<GameBoard::OrbChanged>().fill, 0.0f);
    EXPECT_TRUE(own->Last<GameBoard::OrbChanged>().fasterOrb);
    // The fast orb triples the progress: 10 * 3 = 30 against a threshold of 30 gives exactly 1.
    Play(logic, {{"10 counts as 30 of 30", 10, false, 1.0f, 1, 0, 1}});
    EXPECT_TRUE(own->Last<GameBoard::OrbChanged>().fasterOrb);
    // A begin room ends the fast orb and empties the orb.
    StartLevel();
    EXPECT_FALSE(logic->IsFastOrb());
    EXPECT_EQ(logic->GetCharge(), 0.0f);

    LoadLevel("fourWayLB", 0);
    // The new threshold reaches the orb with the room's message, so loading the level alone would
    // leave 30 in force.
    StartLevel();
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 0u);
    Play(logic, {{"with nothing to fill, even 0 is full", 0, false, 1.0f, 1, 0, 1}});
    // A threshold of 0 yields 1 for any progress, and the largest 32-bit counter is capped at 1 as
    // well.
    EXPECT_FLOAT_EQ(OrbComponentLogic::ChargeOf(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(OrbComponentLogic::ChargeOf(7, 0), 1.0f);
    EXPECT_FLOAT_EQ(OrbComponentLogic::ChargeOf(0xFFFFFFFFu, 10), 1.0f);
}

TEST_F(OrbLogic, FullPowerHoldsTheOrbFullUntilTheCounterIsZero)
{
    LoadLevel("colorBomb", 10);
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Report(2);
    Send(GameBoard::SetOrbFullPower());
    EXPECT_TRUE(logic->IsFullPower());
    EXPECT_EQ(own->Last<GameBoard::OrbChanged>().fill, 1.0f);
    // Full power shows a full orb without announcing it; OrbReady comes only with the reports that
    // follow.
    EXPECT_EQ(Readies(), 0);
    // By the counter alone 3 of 10 would be 0.3, but the hold keeps the charge at 1. Unlike an orb
    // filled normally, a held one sends OrbChanged and OrbReady again even for an unchanged
    // counter.
    Play(logic, {
                    {"every report while held full counts", 3, false, 1.0f, 1, 0, 1},
                    {"even the same counter", 3, false, 1.0f, 1, 0, 1},
                    {"a trailed one shows at once", 4, true, 1.0f, 1, 0, 1},
                    {"a zero counter ends full power", 0, false, 0.0f, 1, 0, 0},
                });
    EXPECT_FALSE(logic->IsFullPower());
    Send(GameBoard::SetOrbFullPower());
    Send(GameBoard::TriggerOrbBooster());
    EXPECT_FALSE(logic->IsFullPower());
    EXPECT_EQ(logic->GetCharge(), 0.0f);
}

TEST_F(OrbLogic, TheLevelsRoomsSetTheBoosterAndThresholdAndOnlyTheBeginRoomResets)
{
    // The definition is edited in place through this pointer, and each edit takes effect with the
    // next room message.
    Game::DataModel::LevelDefinition* level = LoadLevel("dynamite", 10);
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Send(GameBoard::BoosterFastOrbActive());
    Report(2);
    const float charge = logic->GetCharge();
    // The fast orb makes 2 count as 6 of 10. A charge above 0 is needed, or the later checks that
    // it is kept would pass on an empty orb.
    ASSERT_GT(charge, 0.0f);
    // Another room of the level keeps the charge and the fast orb.
    level->mRooms[0].mIsBeginRoom = false;
    level->mOrbType = "colorBomb";
    level->mDiamondsToFillOrb = 40;
    StartLevel();
    // The charge is not recalculated for the new threshold: 6 of 40 would be 0.15.
    EXPECT_EQ(logic->GetCharge(), charge);
    EXPECT_TRUE(logic->IsFastOrb());
    EXPECT_EQ(logic->GetOrbBooster(), kColourBomb);
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 40u);
    // A room the level lacks changes only the threshold.
    level->mDiamondsToFillOrb = 50;
    level->mOrbType = "none";
    SetupGameRules elsewhere;
    elsewhere.roomRow = 7;
    elsewhere.roomColumn = 7;
    Send(elsewhere);
    // The orb type is now "none", so a booster that stays the same shows that the type was not
    // read for this room.
    EXPECT_EQ(logic->GetOrbBooster(), kColourBomb);
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 50u);
    EXPECT_EQ(logic->GetCharge(), charge);
    // A level without a known orb type gives no booster.
    level->mRooms[0].mIsBeginRoom = true;
    StartLevel();
    EXPECT_EQ(logic->GetOrbBooster(), Game::BoosterConstants::BOOSTER_NONE);
    EXPECT_EQ(logic->GetCharge(), 0.0f);
}

TEST_F(OrbLogic, ADisabledOrbIgnoresPlayUntilTheNextBeginRoom)
{
    LoadLevel("colorBomb", 10);
    OrbComponentLogic* logic = MakeOrb();
    StartLevel();
    Report(4);
    Send(GameBoard::OrbForceDisable());
    EXPECT_TRUE(logic->IsDisabled());
    // Counted after the disabling message, so that only what the five ignored messages might add
    // is measured.
    const int changes = Changes();
    Report(9);
    Send(GameBoard::TriggerOrbBooster());
    Send(GameBoard::SetOrbFullPower());
    Send(GameBoard::OrbTrailAnimationFinished());
    Send(GameBoard::BoosterFastOrbActive());
    EXPECT_EQ(Changes(), changes);
    EXPECT_FLOAT_EQ(logic->GetCharge(), 0.4f);
    EXPECT_FALSE(logic->IsFastOrb());
    StartLevel();
    EXPECT_FALSE(logic->IsDisabled());
    Report(9);
    // The begin room puts the base back to 0, so 9 of 10 gives 0.9. After a booster, the same
    // first report would have become the base and given 0.
    EXPECT_FLOAT_EQ(logic->GetCharge(), 0.9f);
}

TEST_F(OrbLogic, TheDummyOrbStandsFullAndHearsNothingMore)
{
    LoadLevel("colorBomb", 10);
    OrbComponentLogic* logic = MakeOrb();
    // The set-up goes to the orb entity's own message manager, not the application's, so it
    // concerns this orb alone.
    SendTo(orb, GameBoard::SetupOrbDummyState{Game::BoosterConstants::BOOSTER_DYNAMITE});
    EXPECT_TRUE(logic->IsDisabled());
    EXPECT_TRUE(logic->IsFullPower());
    EXPECT_EQ(logic->GetCharge(), 1.0f);
    EXPECT_EQ(logic->GetOrbBooster(), Game::BoosterConstants::BOOSTER_DYNAMITE);
    EXPECT_EQ(own->Count<Engine::Framework::Messages::LogicDisableInput>(), 1);
    // A begin room re-enables an orb that was disabled during play, but the dummy must stay as it
    // is.
    StartLevel();
    Report(3);
    Send(GameBoard::TriggerOrbBooster());
    // A second set-up with another booster is ignored too, so the dynamite remains and input is
    // not disabled again.
    SendTo(orb, GameBoard::SetupOrbDummyState{kColourBomb});
    EXPECT_EQ(logic->GetCharge(), 1.0f);
    EXPECT_TRUE(logic->IsDisabled());
    EXPECT_EQ(logic->GetOrbBooster(), Game::BoosterConstants::BOOSTER_DYNAMITE);
    // The count covers the whole test, so even becoming the dummy sends no OrbChanged.
    EXPECT_EQ(Changes(), 0);
    EXPECT_EQ(Readies(), 0);
    EXPECT_EQ(own->Count<Engine::Framework::Messages::LogicDisableInput>(), 1);
}
} // namespace OrbTest
