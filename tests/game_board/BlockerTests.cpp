/*
 * Pins down how blockers on the game board behave, both in what each type answers and in how a
 * cell changes when it is hit. A table gives the expected answers for every type, and small
 * helpers turn the real answers into Y/N strings to compare with it. The hit tests put a blocker
 * into a grid, pass BlockerHelper a BlockerProcessData that names the grid and the cell, and then
 * read the cell back from the grid. A cell carries both a type number and a shared object, and
 * several tests check how the two relate when one of them is missing or replaced.
 */
#include "entities/blockers/Blockers.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace
{
using Changes = Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>;

// What one blocker type answers. The flag columns, Y or N in this order:
//   0 destroyable by a neighbour, 1 by dynamite, 2 stops a line blast, 3 destroyed by a line blast,
//   4 destroyable, 5 holds a diamond, 6 stops a fall, 7 consumed by lava  (asked through the helper)
//   8 last layer, 9 hit when the board settles, 10 reacts to water, 11 breaks a mystery egg,
//   12 hit by every spent move, 13 second-phase destruction  (asked of the object)
// afterHits: IsLastLayerAfterHits for 0, 1, 2 and 4 hits.
struct BlockerRow
{
    // Passed to the factory and, where an object is made, also expected back as its mType.
    int type;
    const char* name; // null: the name query leaves the text unchanged
    const std::type_info* kind; // null: no object is made
    // Fourteen letters when an object is made. Types without one have just the first eight,
    // because the last six questions need an object to ask.
    const char* flags;
    // Four letters, or empty when no object is made. Type 17 reads "NNNY": four hits take it
    // through 16, 15 and 14 to 13, its last layer.
    const char* afterHits;
    float wait;
    int scoreDepth2;
    int scoreDepth3;
    // Compared just for types that have an object; kNone stands for no message. In the rows
    // without an object the value is a filler.
    int flooded;
    float bonusDelay;
};

// Used both as the type of a cell without a blocker and as the flooded message of kinds that send
// none.
constexpr int kNone = 0xFFFFFF;

// One row for each type from 0 to 30, plus the empty type. To read one, take type 13: letter 4 is
// Y, so it can be destroyed, and letter 8 is Y, so it is on its last layer, while type 14 has N at
// letter 8 because it still has 13 below it. The name is no unique key: types 3, 11 and 12 share
// one.
const BlockerRow kRows[] = {
    {0, "earth", &typeid(BlockerEarth), "NYNYYYNYYNNNNN", "YYYY", 0, 30, 35, kNone, 0},
    {1, "multiclear_rock", &typeid(BlockerMultiClearRock), "NYNYYYNYNNNNNN", "NNYY", 0, 30, 35, kNone, 0},
    {2, "multiclear_rock_cracked", &typeid(BlockerMultiClearRock), "NYNYYYNYNNNNNN", "NNYY", 0, 30, 35, kNone, 0},
    {3, "big_rock_undestroyable", &typeid(BlockerIndestructible), "NYYNNNYNYNNYNN", "YYYY", 0, 30, 35, kNone, 0},
    {4, "big_rock_pass_through", &typeid(BlockerPassThrough), "NYNNNYNNYNNNNN", "YYYY", 0, 30, 35, kNone, 0},
    {5, "big_rock_destroyable", &typeid(BlockerMultiClearCork), "YYNYYNYYNNNNNN", "NNYY", 0, 0, 0, kNone, 0},
    {6, "big_rock_destroyable_cracked", &typeid(BlockerMultiClearCork), "YYNYYNYYYNNNNN", "YYYY", 0, 0, 0, kNone, 0},
    {7, "door_activator", &typeid(BlockerDoorActivator), "NNNNNNNNYNYYNN", "YYYY", 0, 30, 35, 2, 0},
    {8, "rescue_object", &typeid(BlockerRescue), "NNNNNNNNYNYYNN", "YYYY", 0, 30, 35, 1, 0},
    {9, "lava", &typeid(BlockerLava), "NYNNNNYNNNNNNN", "NNYY", 0, 0, 0, kNone, 0},
    {10, "lava_solid", &typeid(BlockerLava), "NYNNYYNYNNNNNN", "NNYY", 0, 30, 35, kNone, 0},
    {11, "big_rock_undestroyable", &typeid(BlockerEdge), "NNNNNNNNNNNYNN", "NNNN", 0, 0, 0, kNone, 0},
    {12, "big_rock_undestroyable", &typeid(BlockerEdge), "NNYNNNYNNNNYNN", "NNNN", 0, 0, 0, kNone, 0},
    {13, "coin_ground_hardness_1", &typeid(BlockerCoin), "YYNYYNYNYNNNNN", "YYYY", 0.7f, 3000, 3000, kNone, 0.5f},
    {14, "coin_ground_hardness_2", &typeid(BlockerCoin), "YYNYYNYNNNNNNN", "NNNY", 0.4f, 1000, 1000, kNone, 0.5f},
    {15, "coin_ground_hardness_3", &typeid(BlockerCoin), "YYNYYNYNNNNNNN", "NNNY", 0.4f, 1000, 1000, kNone, 0.5f},
    {16, "coin_ground_hardness_4", &typeid(BlockerCoin), "YYNYYNYNNNNNNN", "NNNY", 0.4f, 1000, 1000, kNone, 0.5f},
    {17, "coin_ground_hardness_5", &typeid(BlockerCoin), "YYNYYNYNNNNNNN", "NNNY", 0.4f, 1000, 1000, kNone, 0.5f},
    {18, "freezer", &typeid(BlockerFreezer), "YYNYYNYNNNNNNN", "NYYY", 0, 30, 35, kNone, 0},
    {19, "freezer_explosion", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {20, "ninja_mud", &typeid(BlockerNinjaMud), "YYNYYNYNNNNNNN", "NYYY", 0, 30, 35, kNone, 0},
    {21, "ninja_mud_explosion", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {22, "ninja_ice", &typeid(BlockerNinjaIce), "YYNYYNYNNNNNNN", "NYYY", 0, 30, 35, kNone, 0},
    {23, "ninja_ice_explosion", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {24, "toys_1", &typeid(BlockerToys), "YYNYYNYNNNNNNY", "NNYY", 0, 0, 0, kNone, 0},
    {25, "toys_2", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {26, "toys_3", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {27, "ninja_rock", &typeid(BlockerNinjaRock), "YYNYYNYNNNNNNN", "NNNN", 0, 30, 35, kNone, 0},
    {28, "ninja_rock_explosion", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {29, "mud_bomb", &typeid(BlockerMudBomb), "NYNNYNYNNNYNYN", "NNNN", 0, 0, 0, 3, 0},
    {30, "mud_bomb_explosion", nullptr, "NNYYNNNN", "", 0, 0, 0, kNone, 0},
    {kNone, nullptr, &typeid(BlockerInvalid), "NNNNNYNYNNYNNN", "NNNN", 0, 0, 0, kNone, 0},
};

// The dynamic kind of a blocker object.
const std::type_info& KindOf(const BlockerBase& blocker)
{
    // Because the class is polymorphic and the operand is a reference to an object, typeid looks
    // up the object's own class at run time instead of yielding BlockerBase.
    return typeid(blocker);
}

// Builds the string that is compared with the flags column, so the order of the questions here
// must stay in step with the column key above BlockerRow.
std::string Answers(const ECellStaticData& cell)
{
    const bool answers[] = {
        BlockerHelper::IsBlockerDestroyableByNeightbour(cell), BlockerHelper::IsBlockerDestroyableByDynamite(cell),
        BlockerHelper::CanBlockerStopLineblast(cell),          BlockerHelper::IsBlockerDestroyedByLineblast(cell),
        BlockerHelper::IsBlockerDestroyable(cell),             BlockerHelper::CanContainDiamond(cell),
        BlockerHelper::CanStopDiamondFall(cell),               BlockerHelper::IsConsumedByLava(cell),
    };
    std::string text;
    for (bool answer : answers)
    {
        text += answer ? 'Y' : 'N';
    }
    // A cell without an object ends at eight letters, which also makes a wrongly present or absent
    // object show up as a length difference.
    if (const BlockerBase* b = cell.blocker.get())
    {
        for (bool answer : {b->IsLastLayer(), b->CallWhenDiamondsEndedMoving(), b->CallWhenFlooded(),
                            b->CanBreakMysteryEgg(), b->IsDestroyedOnMovementConsumed(), b->IsSecondPhaseDestruction()})
        {
            text += answer ? 'Y' : 'N';
        }
    }
    return text;
}

// Asks the object about future hits without applying any. A null object gives an empty string,
// matching the rows that have no kind.
std::string AfterHits(const BlockerBase* blocker)
{
    std::string text;
    if (blocker != nullptr)
    {
        // Type 1 gives "NNYY": it steps to 2 and then to 0, so from the second hit on it counts as
        // being on its last layer.
        for (int hits : {0, 1, 2, 4})
        {
            text += blocker->IsLastLayerAfterHits(hits) ? 'Y' : 'N';
        }
    }
    return text;
}

// Sets the type and the object together, since the helper takes a whole cell and can consult
// either. The object stays null for types such as 19 or 25, for which the factory makes none.
ECellStaticData CellOf(int type)
{
    ECellStaticData cell;
    cell.blockerType = type;
    cell.blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(type));
    return cell;
}

TEST(BlockerModelTest, EveryTypeAnswersItsKindsTable)
{
    for (const BlockerRow& row : kRows)
    {
        // Adds the type to every failure message in this pass, as the checks below don't print it
        // themselves.
        SCOPED_TRACE("type " + std::to_string(row.type));
        const ECellStaticData cell = CellOf(row.type);
        if (row.kind == nullptr)
        {
            EXPECT_FALSE(cell.blocker);
        }
        else
        {
            // An assertion and not an expectation, because the next lines dereference the pointer.
            // A failure here ends the whole test, so later rows go unchecked.
            ASSERT_TRUE(cell.blocker);
            EXPECT_EQ(KindOf(*cell.blocker), *row.kind);
            EXPECT_EQ(cell.blocker->mType, row.type);
            EXPECT_EQ(cell.blocker->GetFloodedMessageType(), row.flooded);
        }
        EXPECT_EQ(Answers(cell), row.flags);
        EXPECT_EQ(AfterHits(cell.blocker.get()), row.afterHits);
        EXPECT_FLOAT_EQ(BlockerHelper::GetBlockerWaitTimeOnDestruction(cell), row.wait);
        EXPECT_EQ(BlockerHelper::GetBlockerScore(cell, 2), row.scoreDepth2);
        EXPECT_EQ(BlockerHelper::GetBlockerScore(cell, 3), row.scoreDepth3);
        EXPECT_FLOAT_EQ(BlockerHelper::GetBlockerBonusDelayTime(cell), row.bonusDelay);

        // Starts with a marker text, so that a query which writes nothing can be told from one
        // which writes an empty name.
        Engine::Common::String name("unchanged");
        BlockerHelper::GetBlockerName(static_cast<EBlockerType>(row.type), name);
        EXPECT_STREQ(name.GetText(), row.name != nullptr ? row.name : "unchanged");
    }
}

TEST(BlockerModelTest, DefaultScoreGrowsWithTheRoomDepth)
{
    const BlockerEarth earth(BLOCKER_EARTH);
    // Indexed by depth: steps of 10 up to 30 at depth 2, then steps of 5. The entries for depths 2
    // and 3 are the 30 and 35 found in many table rows.
    const int expected[] = {10, 20, 30, 35, 40, 45};
    for (unsigned int depth = 0; depth < 6; ++depth)
    {
        EXPECT_EQ(earth.GetScore(depth), expected[depth]) << depth;
    }
}

TEST(BlockerModelTest, TypesOutsideTheTableMakeAnEmptyBlocker)
{
    // The first number past the last type, a negative one, and the two neighbours of kNone. Unlike
    // type 19, which yields no object at all, these yield a BlockerInvalid whose mType is
    // BLOCKER_NONE and not the number asked for.
    for (int type : {31, -1, 0xFFFFFE, 0x1000000})
    {
        const auto blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(type));
        ASSERT_TRUE(blocker) << type;
        EXPECT_EQ(KindOf(*blocker), typeid(BlockerInvalid)) << type;
        EXPECT_EQ(blocker->mType, BLOCKER_NONE) << type;
        Engine::Common::String name("kept");
        BlockerHelper::GetBlockerName(static_cast<EBlockerType>(type), name);
        EXPECT_STREQ(name.GetText(), "kept");
    }
}

TEST(BlockerModelTest, WaitTimeWithoutAnObjectFollowsTheCellsType)
{
    // The first element spells out std::pair, which fixes the element type for the bare braces
    // after it. Only blockerType is set on the cell, so the 0.7 and 0.4 seconds have to come from
    // the type number.
    for (const auto& [type, wait] : {std::pair{13, 0.7f}, {14, 0.4f}, {17, 0.4f}, {18, 0.0f}, {kNone, 0.0f}})
    {
        ECellStaticData cell;
        cell.blockerType = type;
        EXPECT_FLOAT_EQ(BlockerHelper::GetBlockerWaitTimeOnDestruction(cell), wait) << type;
    }
}

// Hits a cell repeatedly and lists the cell's type after each hit.
std::string HitSequence(int type, int hits, const std::type_info** kindAtTheEnd = nullptr)
{
    StrategyGrids grids;
    const Pair cell{3, 4};
    grids.Static(cell) = CellOf(type);
    BlockerProcessData data;
    // The data holds a plain pointer to the local grids, so the grids must outlive every hit made
    // through it.
    data.cell = cell;
    data.grids = &grids;
    Changes changes;
    std::string sequence;
    // The exploding kinds' deaths append their cell changes (checked with the kinds).
    const bool explodes = dynamic_cast<const BlockerExploding*>(grids.Static(cell).blocker.get()) != nullptr;
    for (int i = 0; i < hits; ++i)
    {
        BlockerHelper::ApplyNextBlockerType(data, changes, false);
        // Read from the grid again after each hit, because the hit reports its result by rewriting
        // the cell.
        const int now = grids.Static(cell).blockerType;
        if (!sequence.empty())
        {
            sequence += ' ';
        }
        sequence += now == kNone ? std::string("none") : std::to_string(now);
        // Despite the parameter's name, the kind is taken after the hit before the last, while the
        // blocker is still there: with two hits that is after the first one. With fewer than two
        // hits nothing is written.
        if (kindAtTheEnd != nullptr && i == hits - 2 && grids.Static(cell).blocker)
        {
            *kindAtTheEnd = &KindOf(*grids.Static(cell).blocker);
        }
    }
    // The exploding check was made before the first hit, since the last hit may leave a different
    // object in the cell. Any other kind must append no changes.
    EXPECT_TRUE(explodes || changes.empty());
    return sequence;
}

TEST(BlockerModelTest, HitsStepTheLayersDownAndTheLastOneClearsTheCell)
{
    // Each sequence lists one entry per hit. Type 1 with four hits goes to 2, to 0, to none, and
    // the fourth hit leaves the empty cell as it is. Type 24 passes through 25 and 26 because the
    // object it started with goes on taking hits, whereas a cell created as 25 has no object and
    // stays put.
    const struct
    {
        int type;
        int hits;
        const char* sequence;
    } cases[] = {
        {0, 1, "none"},
        {1, 4, "2 0 none none"},
        {2, 2, "0 none"},
        {3, 1, "none"},
        {5, 2, "6 none"},
        {9, 3, "10 0 none"},
        {11, 3, "11 11 11"},
        {12, 1, "12"},
        {17, 5, "16 15 14 13 none"},
        {18, 2, "19 none"},
        {20, 2, "21 none"},
        {22, 2, "23 none"},
        {24, 3, "25 26 none"},
        {27, 2, "28 none"},
        {25, 2, "25 25"}, // no object: the cell takes no hits
        {kNone, 2, "none none"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(HitSequence(c.type, c.hits), c.sequence) << "type " << c.type;
    }
    // Cracked rock at earth is still the multi-clear rock, now on its last layer.
    const std::type_info* kind = nullptr;
    // With two hits the kind is captured after the first, when the type reads 0, the number of
    // plain earth.
    EXPECT_EQ(HitSequence(2, 2, &kind), "0 none");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(*kind, typeid(BlockerMultiClearRock));
}

TEST(BlockerModelTest, ChargedBlockersAreHitWhenTheBoardSettles)
{
    StrategyGrids grids;
    // The charged state has to be reached by a hit, as creating type 19 directly gives no object
    // to ask.
    grids.Static({0, 0}) = CellOf(BLOCKER_FREEZER);
    BlockerProcessData data;
    data.grids = &grids;
    Changes changes;
    EXPECT_FALSE(grids.Static({0, 0}).blocker->CallWhenDiamondsEndedMoving());
    // The cell in the data was never set, so this relies on its default being {0, 0}.
    BlockerHelper::ApplyNextBlockerType(data, changes, false);
    const BlockerBase& charged = *grids.Static({0, 0}).blocker;
    EXPECT_EQ(charged.mType, BLOCKER_FREEZER_EXPLOSION);
    EXPECT_TRUE(charged.IsLastLayer());
    EXPECT_TRUE(charged.CallWhenDiamondsEndedMoving());
}

// A freezer that counts what a hit calls.
class CountingFreezer : public BlockerFreezer
{
public:
    using BlockerFreezer::BlockerFreezer;
    // Counts and then forwards, so the layer still steps down as it does for a plain freezer.
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override
    {
        ++executed;
        BlockerFreezer::Execute(data, changes);
    }
    // Counts without forwarding, so the freezer's own death handling doesn't run.
    bool OnDie(BlockerProcessData&, BlockerChanges&) override
    {
        ++died;
        return true;
    }
    int executed = 0;
    int died = 0;
};

TEST(BlockerModelTest, ForcedDeathSkipsTheLayersAndReplacesTheObject)
{
    for (const bool force : {false, true})
    {
        StrategyGrids grids;
        // This second owner keeps the object alive after a forced death has replaced it in the
        // cell, so its counters can still be read.
        const Engine::Common::SharedPtr<CountingFreezer> freezer(new CountingFreezer(BLOCKER_FREEZER));
        // Placed by hand because the factory would make a plain BlockerFreezer.
        grids.Static({2, 2}).blocker = freezer;
        grids.Static({2, 2}).blockerType = BLOCKER_FREEZER;
        BlockerProcessData data;
        data.cell = {2, 2};
        data.grids = &grids;
        Changes changes;
        BlockerHelper::ApplyNextBlockerType(data, changes, force);
        // An ordinary hit calls Execute once and OnDie not at all; a forced one does the reverse.
        EXPECT_EQ(freezer->executed, force ? 0 : 1);
        EXPECT_EQ(freezer->died, force ? 1 : 0);
        const ECellStaticData& cell = grids.Static({2, 2});
        EXPECT_EQ(cell.blockerType, force ? kNone : BLOCKER_FREEZER_EXPLOSION);
        ASSERT_TRUE(cell.blocker);
        // After an ordinary hit the cell still holds the counting kind, now with type 19. After a
        // forced death it holds a BlockerInvalid, not a null pointer.
        EXPECT_EQ(KindOf(*cell.blocker), force ? typeid(BlockerInvalid) : typeid(CountingFreezer));
    }
}

TEST(BlockerModelTest, HitOffTheBoardOrWithoutGridsIsIgnored)
{
    StrategyGrids grids;
    BlockerProcessData data;
    Changes changes;
    BlockerHelper::ApplyNextBlockerType(data, changes, true); // no grids
    data.grids = &grids;
    data.cell = {9, 0};
    BlockerHelper::ApplyNextBlockerType(data, changes, true);
    EXPECT_TRUE(changes.empty());
}

TEST(BlockerModelTest, ParticlesAndColourBombRays)
{
    // The position in the string is the type number, so a new type needs a letter here and a
    // higher loop bound.
    const std::string particles = "YYYYYYYYYYYYYNNNNNNYNYNYYYYNYNY"; // types 0 to 30
    for (int type = 0; type <= 30; ++type)
    {
        EXPECT_EQ(BlockerHelper::HasParticles(static_cast<EBlockerType>(type)), particles[static_cast<size_t>(type)] == 'Y')
            << type;
        EXPECT_EQ(BlockerHelper::CanCreateColorBombEffect(static_cast<EBlockerType>(type)), type != 29 && type != 30)
            << type;
    }
    // Numbers outside the known types, the empty type included, answer yes to both questions.
    for (int type : {31, kNone, -1})
    {
        EXPECT_TRUE(BlockerHelper::HasParticles(static_cast<EBlockerType>(type))) << type;
        EXPECT_TRUE(BlockerHelper::CanCreateColorBombEffect(static_cast<EBlockerType>(type))) << type;
    }
}

TEST(BlockerModelTest, CopiedGridsShareTheBlockerObjects)
{
    StrategyGrids grids;
    grids.Static({1, 1}) = CellOf(BLOCKER_MULTICLEAR_ROCK);
    // Copying the grids copies the pointers and not the blockers, so both grids refer to one
    // object.
    const StrategyGrids copy = grids;
    EXPECT_EQ(copy.Static({1, 1}).blocker.get(), grids.Static({1, 1}).blocker.get());
    grids.Reset();
    // A reset cell has no object at all, unlike a cell whose blocker was destroyed, which has the
    // same type but holds a BlockerInvalid.
    EXPECT_FALSE(grids.Static({1, 1}).blocker);
    EXPECT_EQ(grids.Static({1, 1}).blockerType, kNone);
    EXPECT_EQ(grids.Cell({1, 1}).patternId, -1);
    EXPECT_EQ(grids.Cell({1, 1}).fallFlag, 1);
    // The copy holds its own reference, so resetting the source doesn't take the blocker away from
    // it.
    EXPECT_TRUE(copy.Static({1, 1}).blocker);
}
} // namespace
