/*
 * Drives single board items through the test harness and checks how they fall, bounce, fly in and
 * out, shuffle and change size. A test sets the tuning first, makes an item, sends it a message
 * and then runs frames until the item's logic reaches the expected motion state. Results are read
 * from the logic's getters, the item's position and collectors that record the messages sent out.
 * Loops that run frames carry a limit, so an item that never settles fails the test instead of
 * hanging it. In these coordinates y grows downwards, and a resting item has z 50.
 */
#include "CellItemHarness.h"

#include "core/CRand.h"

#include <cmath>

namespace CellItemTest
{
namespace
{
using Logic = CellItemComponentLogic;

// The path has three steps of one row each, so the item goes from (3, 2) to (3, 5). Steps are
// reported on the stops collector, the end of the path on arrivals and the rows entered on
// crossings.
TEST_F(Harness, AFallReportsEachStepOnceWhenTheItemComesToRest)
{
    IEntity item = MakeItem(1, Pair{3, 2});
    SendTo(item, Path(Pair{3, 2}, {{0, 1}, {0, 1}, {0, 1}}));
    int frames = 0;
    // The state alone can't end this loop: an item that has just received a path still counts as
    // Resting until a frame starts the fall. The path must be empty as well.
    while (Logic(item)->GetMotionState() != Logic::Resting || !Logic(item)->GetPath().empty())
    {
        ASSERT_LT(++frames, 600);
        Frame();
        // Nothing is reported while the item moves.
        ASSERT_TRUE(stops->messages.empty());
    }
    // The first resting frame reports the three steps, then the destination.
    Frame();
    EXPECT_EQ(stops->messages.size(), 3u);
    ASSERT_EQ(arrivals->messages.size(), 1u);
    EXPECT_EQ(arrivals->messages[0].cell, (Pair{3, 5}));
    EXPECT_EQ(Logic(item)->GetCurrentCell(), (Pair{3, 5}));
    const CVector3f at = item.GetPosition();
    EXPECT_FLOAT_EQ(at.x, Centre(Pair{3, 5}).x);
    EXPECT_FLOAT_EQ(at.y, Centre(Pair{3, 5}).y);
    EXPECT_FLOAT_EQ(at.z, 50.0f);
    // Each cell entered once, in order; one landing sound.
    ASSERT_EQ(crossings->messages.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // The cell the item started from is not reported. For i = 0, 1, 2 the expected cells are
        // (3, 3), (3, 4) and (3, 5).
        EXPECT_EQ(crossings->messages[static_cast<size_t>(i)].cell, (Pair{3, 3 + i}));
        EXPECT_FALSE(crossings->messages[static_cast<size_t>(i)].act);
    }
    ASSERT_EQ(sounds->messages.size(), 1u);
    const Engine::Common::StringId sound = sounds->messages[0].sound;
    // Either of the two landing sounds is accepted, so the test doesn't depend on which one is
    // picked.
    EXPECT_TRUE(sound == Engine::Common::StringId("DiamondsFallen1") ||
                sound == Engine::Common::StringId("DiamondsFallen2"));
    // One more frame at rest must not report the steps a second time.
    Frame();
    EXPECT_EQ(stops->messages.size(), 3u);
}

TEST_F(Harness, AStepOfOneCellTakesThirtySevenFramesWithMass150)
{
    // Equal lower and upper limits take the randomness out of the mass. The frame count below
    // holds for this mass only.
    Tuning(R"({"diamond_min_random_mass": "150", "diamond_max_random_mass": "150"})");
    IEntity item = MakeItem(2, Pair{0, 0});
    SendTo(item, Path(Pair{0, 0}, {{0, 1}}));
    EXPECT_FLOAT_EQ(Logic(item)->GetMass(), 150.0f);
    // The start delay: 0.05 s for each row below the item's row up to the bottom, 9 rows for row 0.
    EXPECT_NEAR(Logic(item)->GetTimer(), 0.45f, 1e-6f);
    int moving = 0;
    float lastY = item.GetPosition().y;
    // The first frame runs unconditionally, because the item is still Resting when the path has
    // only been delivered. Without the i == 0 part the loop would end before the fall began.
    for (int i = 0; i < 200 && (i == 0 || Logic(item)->GetMotionState() != Logic::Resting); ++i)
    {
        Frame();
        // Only frames in which y changed are counted, so the frames of the start delay don't enter
        // into the 37.
        if (item.GetPosition().y != lastY)
        {
            ++moving;
            lastY = item.GetPosition().y;
        }
    }
    EXPECT_EQ(moving, 37);
}

// The setting is neither rounded nor tested for being non-zero: 0.5 leaves the bounce off, while
// "1" and "1.0" both turn it on.
TEST_F(Harness, BouncingIsOnOnlyForExactlyOne)
{
    struct Case
    {
        const char* value;
        bool bounce;
    };
    for (const Case& c : {Case{"0.5", false}, Case{"1.0", true}, Case{"1", true}, Case{"0", false}})
    {
        // Builds a one-entry JSON text, for example {"diamond_use_bounce": "0.5"}. It has to be in
        // place before MakeItem, as the new item is asked for its setting right away.
        Tuning((std::string(R"({"diamond_use_bounce": ")") + c.value + "\"}").c_str());
        IEntity item = MakeItem(1, Pair{1, 1});
        EXPECT_EQ(Logic(item)->UsesBounce(), c.bounce) << c.value;
        item.Disable();
    }
}

// Follows an item from row 6 to row 7, interrupts its bounce there with a second path, and lets it
// fall on to row 8. The step report waits for the end of the bounce, so a path that arrives early
// must not lose the first report.
TEST_F(Harness, ABouncingItemReportsAfterTheBounceAndANewPathEndsTheBounceOnItsRest)
{
    Tuning(R"({"diamond_use_bounce": "1.0"})");
    IEntity item = MakeItem(4, Pair{5, 6});
    SendTo(item, Path(Pair{5, 6}, {{0, 1}}));
    // Stops at the first bouncing frame. The assertion after the loop tells that case from running
    // out of the 200 frames.
    for (int i = 0; i < 200 && Logic(item)->GetMotionState() != Logic::Bouncing; ++i)
    {
        Frame();
    }
    ASSERT_EQ(Logic(item)->GetMotionState(), Logic::Bouncing);
    EXPECT_TRUE(stops->messages.empty());
    Frame();
    // The bounce swings below its rest position first.
    EXPECT_GT(item.GetPosition().y, Centre(Pair{5, 7}).y);
    // A second path during the bounce: back on the rest position, resting.
    SendTo(item, Path(Pair{5, 7}, {{0, 1}}));
    // The new path cuts the bounce short and puts the item exactly on the row 7 centre. The second
    // fall thus starts from a clean position, not from wherever the swing had got to.
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    EXPECT_FLOAT_EQ(item.GetPosition().y, Centre(Pair{5, 7}).y);
    // The next frame reports the first path and starts the second.
    Frame();
    EXPECT_EQ(stops->messages.size(), 1u);
    ASSERT_EQ(arrivals->messages.size(), 1u);
    // The arrival names row 8, although the item is still at row 7: by the time the first path is
    // reported, the destination is already that of the second path.
    EXPECT_EQ(arrivals->messages[0].cell, (Pair{5, 8}));
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Dropping);
    // The second fall bounces too and then rests on the bottom row.
    FramesUntilRest(item);
    Frame();
    EXPECT_EQ(stops->messages.size(), 2u);
    EXPECT_FLOAT_EQ(item.GetPosition().y, Centre(Pair{5, 8}).y);
}

// One step of three rows is passed within a single frame, and the rows in between must still be
// reported one by one and in order.
TEST_F(Harness, CrossingSeveralRowsInOneFrameReportsEachRowAndATotemTheCellBelow)
{
    // A heavy item covers its whole step in one frame.
    Tuning(R"({"diamond_min_random_mass": "1000000", "diamond_max_random_mass": "1000000"})");
    struct Case
    {
        int colour;
        int offset;
        bool totem;
    };
    for (const Case& c : {Case{3, 0, false}, Case{Game::DataModel::DIAMOND_TOTEM, 1, true}})
    {
        // The collectors outlive the loop pass, so the messages of the diamond would otherwise be
        // counted for the totem.
        crossings->messages.clear();
        totemsFell->messages.clear();
        IEntity item = MakeItem(c.colour, Pair{2, 1});
        SendTo(item, Path(Pair{2, 1}, {{0, 3}}));
        FramesUntilRest(item);
        ASSERT_EQ(crossings->messages.size(), 3u) << c.colour;
        for (int i = 0; i < 3; ++i)
        {
            // The diamond reports (2, 2), (2, 3) and (2, 4). The totem, with offset 1, reports (2,
            // 3), (2, 4) and (2, 5), and its messages have act set.
            EXPECT_EQ(crossings->messages[static_cast<size_t>(i)].cell, (Pair{2, 2 + i + c.offset}));
            EXPECT_EQ(crossings->messages[static_cast<size_t>(i)].act, c.totem);
        }
        // A landing totem reports its cell.
        EXPECT_EQ(totemsFell->messages.size(), c.totem ? 1u : 0u);
        if (c.totem)
        {
            // The landing message carries the totem's own cell, 1 + 3 = row 4, without the offset
            // used for the crossings.
            EXPECT_EQ(totemsFell->messages[0].cell, (Pair{2, 4}));
        }
        item.Disable();
    }
}

TEST_F(Harness, ANewItemStartsAboveTheBoardAndReportsTheRowsDownToItsCell)
{
    Tuning(R"({"diamond_min_random_mass": "1000000", "diamond_max_random_mass": "1000000"})");
    // The entity is taken straight from the factory and set up by hand, because the item's cell
    // and its destination differ here and the cell lies above the board, in row -2.
    IEntity item = factory->CreateGameEntity(3, Game::Entities::CellItem, IEntity());
    Deliver();
    item.SetPosition(Centre(Pair{6, -2}));
    CellItem::SetupCellItem setup;
    setup.colour = 0;
    setup.cell = Pair{6, -2};
    setup.destinationCell = Pair{6, 1};
    setup.cellWidth = kCellWidth;
    setup.cellHeight = kCellHeight;
    SendTo(item, setup);
    // Path gets the destination (6, 1) here, where the falls above pass the starting cell. Going
    // back over the step of three rows gives the last reported cell: 1 - 3 = -2.
    SendTo(item, Path(Pair{6, 1}, {{0, 3}}, true));
    // Its last reported cell is its cell minus the whole path; its delay counts from row -2.
    EXPECT_EQ(Logic(item)->GetLastReportedCell(), (Pair{6, -2}));
    EXPECT_EQ(Logic(item)->GetDestinationCell(), (Pair{6, 1}));
    // Row -2 is two rows higher than row 0, whose delay is 0.45 s, so the delay is 0.45 + 2 * 0.05
    // = 0.55 s.
    EXPECT_NEAR(Logic(item)->GetTimer(), 0.55f, 1e-6f);
    FramesUntilRest(item);
    Frame();
    // The rows above the board are reported as they are, then the board's.
    ASSERT_EQ(crossings->messages.size(), 3u);
    EXPECT_EQ(crossings->messages[0].cell, (Pair{6, -1}));
    EXPECT_EQ(crossings->messages[1].cell, (Pair{6, 0}));
    EXPECT_EQ(crossings->messages[2].cell, (Pair{6, 1}));
    ASSERT_EQ(arrivals->messages.size(), 1u);
    EXPECT_EQ(arrivals->messages[0].cell, (Pair{6, 1}));
    // Stops count path steps, not rows: the single step of three rows gives three crossings but
    // one stop.
    EXPECT_EQ(stops->messages.size(), 1u);
}

// The delay is a static member, shared by the items, so a value left behind would also slow later
// falls.
TEST_F(Harness, TheSharedFallDelayRisesOnlyUnlessReplacedAndAFallResetsIt)
{
    IEntity item = MakeItem(1, Pair{0, 8});
    Send(CellItem::AddDelayToFall{0.5f, 0});
    Send(CellItem::AddDelayToFall{0.3f, 0});
    // With replace 0 the larger value wins, so 0.3 after 0.5 changes nothing. With replace 1 the
    // new value is taken even though it is smaller.
    EXPECT_FLOAT_EQ(Logic::mExtraDelayRequestedByBlockers, 0.5f);
    Send(CellItem::AddDelayToFall{0.2f, 1});
    EXPECT_FLOAT_EQ(Logic::mExtraDelayRequestedByBlockers, 0.2f);
    item.SetPosition(Centre(Pair{0, 7}));
    // The delay adds to the item's own start delay.
    SendTo(item, Path(Pair{0, 7}, {{0, 1}}));
    // 0.2 s of shared delay plus 0.05 s for one row, which matches row 8, the cell the item was
    // made in.
    EXPECT_NEAR(Logic(item)->GetTimer(), 0.25f, 1e-6f);
    // Drops the requests the test sent itself, so that the one message counted below comes from
    // the fall.
    delays->messages.clear();
    FramesUntilRest(item);
    ASSERT_EQ(delays->messages.size(), 1u);
    EXPECT_FLOAT_EQ(delays->messages[0].delay, 0.0f);
    EXPECT_EQ(delays->messages[0].replace, 1);
    EXPECT_FLOAT_EQ(Logic::mExtraDelayRequestedByBlockers, 0.0f);
}

// Runs an exit through its whole course for two colours. Colour 0 is raised by 5 during the flight
// and colour 2 is not. The exit ends with the item disabled, which is what the loop waits for.
TEST_F(Harness, AnExitFlightWaitsFliesSlidesAndGivesTheItemBack)
{
    struct Case
    {
        int colour;
        float lift;
    };
    for (const Case& c : {Case{0, 5.0f}, Case{2, 0.0f}})
    {
        IEntity item = MakeItem(c.colour, Pair{4, 4});
        // Listens to messages on this one item. It is created before the exit is sent, so that the
        // start of the rotation isn't missed.
        OwnCollector<CellItem::CellItemRotate> rotations(item);
        GameBoard::EndLevelMovement exit;
        exit.target = CVector3f(342.0f, -200.0f, 0.0f);
        exit.endPoint = CVector3f(342.0f, -400.0f, 0.0f);
        exit.delay = 0.1f;
        exit.side = Game::DataModel::GATE_TOP;
        SendTo(item, exit);
        EXPECT_EQ(Logic(item)->GetMotionState(), Logic::ExitWait);
        EXPECT_EQ(Logic(item)->GetControlPoint(0), Centre(Pair{4, 4}));
        // The curve ends at the target's x and y but keeps the item's depth: the z of 0 in the
        // message becomes 50.
        EXPECT_EQ(Logic(item)->GetControlPoint(3), (CVector3f(342.0f, -200.0f, 50.0f)));
        float highestZ = 0.0f;
        int frames = 0;
        while (item.IsEnabled() && ++frames < 1000)
        {
            Frame();
            // The height is sampled in the flight state only, so the wait before it and the slide
            // after it don't count.
            if (Logic(item)->GetMotionState() == Logic::ExitFlight)
            {
                highestZ = std::max(highestZ, item.GetPosition().z);
            }
        }
        ASSERT_FALSE(item.IsEnabled()) << c.colour;
        EXPECT_FLOAT_EQ(highestZ, 50.0f + c.lift);
        // The rotation is switched on once and never switched off, unlike in an entry, because the
        // item leaves the board while still turning.
        ASSERT_EQ(rotations.messages.size(), 1u);
        EXPECT_TRUE(rotations.messages[0].rotate);
        // The slide ended on the end point's way; a disabled item rests with no colour.
        EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
        EXPECT_EQ(Logic(item)->GetColour(), Game::kNone);
    }
}

// Side 7 selects no direction, so the state stays Resting and no flight begins. The first three
// control points coincide with the item's centre and the fourth is the target, which makes the
// curve a straight line.
TEST_F(Harness, AnExitOnAnUnknownSideKeepsTheStateAndAStraightCurve)
{
    IEntity item = MakeItem(2, Pair{1, 1});
    GameBoard::EndLevelMovement exit;
    exit.target = CVector3f(10.0f, 20.0f, 0.0f);
    exit.side = 7;
    SendTo(item, exit);
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Logic(item)->GetControlPoint(i), Centre(Pair{1, 1}));
    }
    EXPECT_EQ(Logic(item)->GetControlPoint(3), (CVector3f(10.0f, 20.0f, 50.0f)));
}

TEST_F(Harness, RandomDeviationsOfZeroCountAsOne)
{
    // A range of 0 would be taken modulo 0.
    Tuning(R"({"diamonds_end_sequence_bezier_random_deviation_X": "0"})");
    IEntity item = MakeItem(3, Pair{8, 4});
    // With a range of 1 the remainder of a random number is 0, so the random part vanishes and the
    // control points can be checked exactly.
    EXPECT_EQ(Logic(item)->GetRandomDeviationX(), 1);
    EXPECT_EQ(Logic(item)->GetRandomDeviationY(), 1);
    GameBoard::EndLevelMovement exit;
    exit.target = CVector3f(900.0f, 306.0f, 0.0f);
    exit.endPoint = CVector3f(1100.0f, 306.0f, 0.0f);
    exit.side = Game::DataModel::GATE_RIGHT;
    SendTo(item, exit);
    // The deviations are exactly the tuned offsets: s = -1 on the right side.
    const CVector3f start = Centre(Pair{8, 4});
    // Both inner control points lie 50 to the left of the start, away from the gate on the right,
    // so the item swings back before it leaves.
    EXPECT_FLOAT_EQ(Logic(item)->GetControlPoint(1).x, start.x - 50.0f);
    EXPECT_FLOAT_EQ(Logic(item)->GetControlPoint(2).x, start.x - 50.0f);
    // Accepts either outcome, a rest in fewer than 600 frames or a disabled item. What matters is
    // that the exit comes to an end.
    EXPECT_EQ(FramesUntilRest(item) < 600 || !item.IsEnabled(), true);
}

// The entry takes two messages: the first stores the curve and leaves the item Resting, the second
// starts the movement. The instant form goes through EntryJump and must reach the same spot
// without height or rotation.
TEST_F(Harness, AnEntryFlightSpinsUntilJustBeforeItArrivesAndAJumpLandsAtOnce)
{
    for (bool instant : {false, true})
    {
        IEntity item = MakeItem(0, Pair{0, 0});
        OwnCollector<CellItem::CellItemRotate> rotations(item);
        item.SetPosition(CVector3f(-100.0f, 34.0f, 50.0f));
        GameBoard::PrepareStartLevelMovement prepare;
        prepare.gatePoint = CVector3f(-100.0f, 34.0f, 50.0f);
        prepare.entryPoint = CVector3f(-24.0f, 34.0f, 50.0f);
        prepare.target = CVector3f(38.0f, 34.0f, 50.0f);
        prepare.side = Game::DataModel::GATE_LEFT;
        prepare.destinationCell = Pair{0, 0};
        prepare.colour = 0;
        prepare.cellWidth = kCellWidth;
        prepare.cellHeight = kCellHeight;
        SendTo(item, prepare);
        EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
        EXPECT_EQ(Logic(item)->GetControlPoint(3), (CVector3f(38.0f, 34.0f, 50.0f)));
        SendTo(item, GameBoard::StartLevelMovement{instant});
        EXPECT_EQ(Logic(item)->GetMotionState(), instant ? Logic::EntryJump : Logic::EntryStart);
        float highestZ = 0.0f;
        // The height is taken over all frames of the entry. It has to reach 55 for the flight and
        // stay at 50 for the jump.
        for (int i = 0; i < 400 && (i == 0 || Logic(item)->GetMotionState() != Logic::Resting); ++i)
        {
            Frame();
            highestZ = std::max(highestZ, item.GetPosition().z);
        }
        ASSERT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
        EXPECT_FLOAT_EQ(item.GetPosition().x, 38.0f);
        EXPECT_FLOAT_EQ(item.GetPosition().y, 34.0f);
        // A pink item is raised during the flight, not during a jump.
        EXPECT_FLOAT_EQ(highestZ, instant ? 50.0f : 55.0f);
        if (instant)
        {
            EXPECT_TRUE(rotations.messages.empty());
        }
        else
        {
            ASSERT_EQ(rotations.messages.size(), 2u);
            EXPECT_TRUE(rotations.messages[0].rotate);
            EXPECT_FALSE(rotations.messages[1].rotate);
        }
        item.Disable();
    }
}

// Both halves reduce a flight to a duration of 0, where progress computed as elapsed time over
// duration would not be a finite number.
TEST_F(Harness, FlightsOfNoLengthOrDurationEndAtOnceWithoutDividingByZero)
{
    // An exit whose curve ends where the item is: a flight time of 0.
    IEntity leaving = MakeItem(1, Pair{3, 3});
    GameBoard::EndLevelMovement exit;
    exit.target = Centre(Pair{3, 3});
    exit.endPoint = Centre(Pair{3, 3});
    exit.side = Game::DataModel::GATE_BOTTOM;
    SendTo(leaving, exit);
    for (int i = 0; i < 10 && leaving.IsEnabled(); ++i)
    {
        Frame();
        // Checked after each frame, so a NaN or infinite position shows up at once, even if the
        // item were disabled afterwards.
        ASSERT_TRUE(std::isfinite(leaving.GetPosition().x) && std::isfinite(leaving.GetPosition().y));
    }
    EXPECT_FALSE(leaving.IsEnabled());

    // An entry from its own entry point with a random term of 0: a flight time of 0. The entry draws
    // two numbers for its curve and the look one for its set-up; the flight's start draws the fourth.
    unsigned int seed = 1;
    // Looks for a seed whose fourth number is a multiple of 100, which makes the random term of
    // the flight time 0. The loop has no upper limit and relies on the generator yielding such a
    // number. A change in how many numbers an entry draws, or in their order, needs the same
    // change here.
    for (;; ++seed)
    {
        CRand::Seed(seed);
        CRand::Rand();
        CRand::Rand();
        CRand::Rand();
        if (CRand::Rand() % 100 == 0)
        {
            break;
        }
    }
    IEntity entering = MakeItem(2, Pair{0, 0});
    GameBoard::PrepareStartLevelMovement prepare;
    // Entry point and current position are the same, so the distance adds nothing to the flight
    // time either.
    prepare.gatePoint = prepare.entryPoint = entering.GetPosition();
    prepare.target = Centre(Pair{0, 0});
    prepare.side = Game::DataModel::GATE_TOP;
    prepare.destinationCell = Pair{0, 0};
    prepare.colour = 2;
    prepare.cellWidth = kCellWidth;
    prepare.cellHeight = kCellHeight;
    // Seeds again only after MakeItem, so that numbers drawn while making the item can't shift the
    // sequence found above.
    CRand::Seed(seed);
    SendTo(entering, prepare);
    SendTo(entering, GameBoard::StartLevelMovement{false});
    Frame();
    // The first frame starts the flight with a timer of 0 and the second one ends it on the
    // target.
    ASSERT_EQ(Logic(entering)->GetMotionState(), Logic::EntryFlight);
    EXPECT_EQ(Logic(entering)->GetTimer(), 0.0f);
    Frame();
    EXPECT_EQ(Logic(entering)->GetMotionState(), Logic::Resting);
    EXPECT_EQ(entering.GetPosition(), Centre(Pair{0, 0}));
}

// The totem is put in its final place by the preparing message already. The starting message must
// then leave it there, though the gate and entry points lie above the board.
TEST_F(Harness, ATotemIsPlacedOnItsTargetAtOnceAndDoesNotFly)
{
    IEntity item = MakeItem(Game::DataModel::DIAMOND_TOTEM, Pair{2, 0});
    GameBoard::PrepareStartLevelMovement prepare;
    prepare.gatePoint = CVector3f(190.0f, -100.0f, 50.0f);
    prepare.entryPoint = CVector3f(190.0f, -30.0f, 50.0f);
    prepare.target = Centre(Pair{2, 0});
    prepare.side = Game::DataModel::GATE_TOP;
    prepare.destinationCell = Pair{2, 0};
    prepare.colour = Game::DataModel::DIAMOND_TOTEM;
    prepare.cellWidth = kCellWidth;
    prepare.cellHeight = kCellHeight;
    SendTo(item, prepare);
    const CVector3f placed = item.GetPosition();
    EXPECT_FLOAT_EQ(placed.x, Centre(Pair{2, 0}).x);
    // The totem stands half a cell, 34, below the centre of its cell.
    EXPECT_FLOAT_EQ(placed.y, Centre(Pair{2, 0}).y + 34.0f);
    SendTo(item, GameBoard::StartLevelMovement{false});
    Frame();
    Frame();
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    EXPECT_EQ(item.GetPosition(), placed);
}

// The cases sit on the edges of the ranges: number 0 gets three turns, 1 and 40 get two, 41 and 80
// get one.
TEST_F(Harness, ShuffleTurnsFollowTheSpiralNumber)
{
    struct Case
    {
        int number;
        int turns;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{40, 2}, Case{41, 1}, Case{80, 1}})
    {
        EXPECT_EQ(Logic::ShuffleTurns(c.number), c.turns) << c.number;
    }
}

// Takes a corner item through ShuffleIn, ShuffleHeld and ShuffleOut back to Resting. The item
// stays on the centre until EndShuffle arrives, so the two messages must come in this order.
TEST_F(Harness, AShuffleWindsIntoTheCentreAndSpreadsBackHome)
{
    IEntity item = MakeItem(0, Pair{8, 0});
    OwnCollector<CellItem::CellItemRotate> rotations(item);
    OwnCollector<CellItem::ResetCellItemTip> resets(item);
    const CVector3f home = item.GetPosition();
    const CVector3f centre = Centre(Pair{4, 4});
    const Math::CVector2f d(home.x - centre.x, home.y - centre.y);
    GameBoard::StartShuffle start;
    start.position = centre;
    start.cellIndex = 0;
    start.distance = d.Length();
    // An arccosine covers half a circle only. This item lies above the centre, so its angle is the
    // full circle minus the arccosine: d = (304, -272) has length about 408, the arccosine is
    // about 0.73 and the angle about 5.55.
    start.angle = 6.2831855f - std::acos(d.x / d.Length());
    SendTo(item, start);
    ASSERT_EQ(Logic(item)->GetMotionState(), Logic::ShuffleIn);
    // Spiral number 0 adds three full turns to the starting angle: about 5.55 + 18.85 = 24.40.
    EXPECT_FLOAT_EQ(Logic(item)->GetTotalAngle(), start.angle + 3.0f * 6.2831855f);
    float highestZ = 0.0f;
    for (int i = 0; i < 2000 && Logic(item)->GetMotionState() == Logic::ShuffleIn; ++i)
    {
        Frame();
        highestZ = std::max(highestZ, item.GetPosition().z);
    }
    ASSERT_EQ(Logic(item)->GetMotionState(), Logic::ShuffleHeld);
    // Exact equality is meant: the item must be set onto the centre and not merely end near it,
    // and the same goes for its home below.
    EXPECT_EQ(item.GetPosition(), centre);
    EXPECT_FLOAT_EQ(highestZ, 55.0f);
    ASSERT_EQ(rotations.messages.size(), 2u);
    EXPECT_FALSE(rotations.messages[1].rotate);
    SendTo(item, GameBoard::EndShuffle{});
    float spreadZ = 0.0f;
    for (int i = 0; i < 2000 && Logic(item)->GetMotionState() == Logic::ShuffleOut; ++i)
    {
        Frame();
        spreadZ = std::max(spreadZ, item.GetPosition().z);
    }
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    EXPECT_EQ(item.GetPosition(), home);
    // The item is raised to 55 on the way in, but spreads out again at its normal depth.
    EXPECT_FLOAT_EQ(spreadZ, 50.0f);
    EXPECT_EQ(resets.messages.size(), 1u);
}

// A distance of 0 and an angle that is not a number must not reach the item's position. The item
// takes no part in the shuffle, and EndShuffle has nothing to undo.
TEST_F(Harness, AnItemOnTheShuffleCentreStaysWhereItIs)
{
    // The board measures the centre item's angle as arccos(0 / 0).
    IEntity item = MakeItem(1, Pair{4, 4});
    const CVector3f centre = Centre(Pair{4, 4});
    GameBoard::StartShuffle start;
    start.position = centre;
    start.cellIndex = 80;
    start.distance = 0.0f;
    start.angle = std::nanf("");
    SendTo(item, start);
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    EXPECT_EQ(Logic(item)->GetSpiralRate(), 0.0f);
    EXPECT_TRUE(std::isfinite(Logic(item)->GetTotalAngle()));
    SendTo(item, GameBoard::EndShuffle{});
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    EXPECT_EQ(Logic(item)->GetMotionState(), Logic::Resting);
    EXPECT_EQ(item.GetPosition(), centre);
}

// The cell size doubles and the board origin moves while the item is winding in. Target, home,
// total angle and rate are worked out again, but the angle already reached is kept, so the item
// doesn't jump around the spiral.
TEST_F(Harness, ANewBoardGeometryDuringAShuffleMovesTheCentreAndKeepsTheAngle)
{
    IEntity item = MakeItem(2, Pair{0, 4});
    const CVector3f centre = Centre(Pair{4, 4});
    GameBoard::StartShuffle start;
    start.position = centre;
    start.cellIndex = 50;
    start.distance = 4.0f * kCellWidth;
    start.angle = 3.14159265f;
    SendTo(item, start);
    const float angle = Logic(item)->GetAngle();
    GameBoard::RefreshPosition refresh;
    refresh.oldCellSize = Math::CVector2f(kCellWidth, kCellHeight);
    refresh.newCellSize = Math::CVector2f(2.0f * kCellWidth, 2.0f * kCellHeight);
    refresh.oldOrigin = Math::CVector2f(0.0f, 0.0f);
    refresh.newOrigin = Math::CVector2f(100.0f, 50.0f);
    SendTo(item, refresh);
    // The centre of cell (4, 4) is 4.5 new cells from the origin, which is 9 old cell sizes. Home
    // in column 0 is half a new cell, one old width, from the left edge.
    EXPECT_EQ(Logic(item)->GetTarget(),
              (CVector3f(100.0f + 9.0f * kCellWidth, 50.0f + 9.0f * kCellHeight, 50.0f)));
    EXPECT_FLOAT_EQ(Logic(item)->GetHome().x, 100.0f + kCellWidth);
    EXPECT_FLOAT_EQ(Logic(item)->GetAngle(), angle);
    // Home lies to the left of the centre: angle pi, one turn for spiral number 50.
    EXPECT_NEAR(Logic(item)->GetTotalAngle(), 3.14159265f + 6.2831855f, 1e-4f);
    // The rate is distance over total angle. Home and centre are four new widths apart, so 8 * 76
    // = 608 over about 9.42 gives about 64.5.
    EXPECT_NEAR(Logic(item)->GetSpiralRate(), 8.0f * kCellWidth / Logic(item)->GetTotalAngle(), 1e-3f);
    // A geometry change with the home on the centre has no direction and no spiral.
    IEntity onCentre = MakeItem(2, Pair{4, 4});
    // A distance of 1 lets the spiral start even though the item sits on the centre. The refresh
    // then measures the true distance of 0 and must cope with it.
    start.distance = 1.0f;
    start.angle = 0.0f;
    SendTo(onCentre, start);
    refresh.oldOrigin = refresh.newOrigin = Math::CVector2f(0.0f, 0.0f);
    refresh.newCellSize = refresh.oldCellSize;
    SendTo(onCentre, refresh);
    EXPECT_EQ(Logic(onCentre)->GetSpiralRate(), 0.0f);
    EXPECT_TRUE(std::isfinite(Logic(onCentre)->GetTotalAngle()));
    // The item's own copy of a geometry change is ignored.
    const CVector3f before = onCentre.GetPosition();
    refresh.newOrigin = Math::CVector2f(500.0f, 500.0f);
    // The message carries the item's own id this time. The origin is moved by 500, so acting on it
    // would show clearly in the position.
    SendTo(onCentre, refresh, onCentre.GetId());
    EXPECT_EQ(onCentre.GetPosition(), before);
}

// The shift is half a cell in each direction, 38 and 34. A falling item can't take it at once, so
// the request is kept as pending and applied where the item lands, in cell (5, 6).
TEST_F(Harness, ABigDiamondShiftsByHalfACellAtOnceOrAtItsNextRest)
{
    IEntity resting = MakeItem(3, Pair{2, 2});
    SendTo(resting, GameBoard::RepositionBigDiamond{});
    EXPECT_FLOAT_EQ(resting.GetPosition().x, Centre(Pair{2, 2}).x + 38.0f);
    EXPECT_FLOAT_EQ(resting.GetPosition().y, Centre(Pair{2, 2}).y + 34.0f);

    IEntity falling = MakeItem(3, Pair{5, 5});
    SendTo(falling, Path(Pair{5, 5}, {{0, 1}}));
    Frame();
    ASSERT_EQ(Logic(falling)->GetMotionState(), Logic::Dropping);
    SendTo(falling, GameBoard::RepositionBigDiamond{});
    EXPECT_TRUE(Logic(falling)->IsPendingReposition());
    FramesUntilRest(falling);
    Frame();
    EXPECT_FALSE(Logic(falling)->IsPendingReposition());
    EXPECT_FLOAT_EQ(falling.GetPosition().x, Centre(Pair{5, 6}).x + 38.0f);
    EXPECT_FLOAT_EQ(falling.GetPosition().y, Centre(Pair{5, 6}).y + 34.0f);
}

// The item passes the message on with its own cell: (-1, -1) goes in and (7, 3) comes out. The
// collector listens on the application, so it doesn't record the message sent to the item.
TEST_F(Harness, TheAbsorbedTotemReportsItsCellOnTheApplication)
{
    BoardTest::MessageCollector<CellItem::TotemAbsorved> absorbed(*application);
    IEntity item = MakeItem(Game::DataModel::DIAMOND_TOTEM, Pair{7, 3});
    SendTo(item, CellItem::TotemAbsorved{Pair{-1, -1}});
    ASSERT_EQ(absorbed.messages.size(), 1u);
    EXPECT_EQ(absorbed.messages[0].cell, (Pair{7, 3}));
    EXPECT_EQ(absorbed.senders[0], item.GetId());
}
} // namespace
} // namespace CellItemTest
