/*
 * Checks when the logic component manager starts, steps, disables and drops components, and in
 * which order a spiral walker visits a grid. The component tests share a fixture that supplies the
 * manager, a component factory and a frame step; the components count or log their callbacks and
 * the tests compare those records. The manager's lists change at a pre-update, so tests call
 * DoPreUpdate and DoUpdate apart where the exact moment matters. The walker tests collect cells
 * through one helper and need no engine.
 */
#include "Common/SpiralMatrix2DWalker.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
using namespace EngineTest;
using Engine::Framework::IComponent;

using ComponentManagerTest = EngineFixture;

TEST_F(ComponentManagerTest, RegisteredComponentsStartAtTheNextPreUpdateAndRemovedOnesStopAtOnce)
{
    std::vector<std::string> log;
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent a = MakeLogic(0, &log, "a", true);
    entity.AddComponent(a);
    // The component waits in the add list until a pre-update makes it active, yet lookups by id
    // must find it already.
    EXPECT_EQ(logic->GetComponentsToAdd().GetSize(), 1);
    EXPECT_TRUE(logic->IsComponentEnabled(a.GetId())) << "a pending component already answers";
    EXPECT_TRUE(logic->GetComponent(a.GetId()) == a);
    Frame();
    EXPECT_EQ(Body(a)->preUpdates, 1);
    EXPECT_EQ(Body(a)->updates, 1);

    // Registered between pre-update and update: not stepped before the next pre-update.
    CTimer timer;
    logic->DoPreUpdate(timer);
    IComponent b = MakeLogic(0, &log, "b");
    entity.AddComponent(b);
    logic->DoUpdate(timer);
    EXPECT_EQ(Body(b)->updates, 0);
    EXPECT_EQ(Body(a)->updates, 2);

    // Unregistered during a frame: skipped from then on, dropped at the next pre-update.
    Frame();
    // The pre-update inside Frame activates b before the update, which gives b its first step.
    EXPECT_EQ(Body(b)->updates, 1);
    logic->DoPreUpdate(timer);
    a.Destroy();
    logic->DoUpdate(timer);
    EXPECT_EQ(Body(b)->updates, 2);
    EXPECT_EQ(logic->GetActiveComponents().GetSize(), 2) << "still listed, marked for removal";
    logic->DoPreUpdate(timer);
    EXPECT_EQ(logic->GetActiveComponents().GetSize(), 1);
    // b was made without the pre-update flag, so this list is empty once a leaves, although b is
    // still active.
    EXPECT_EQ(logic->GetPreUpdateComponents().GetSize(), 0);
    EXPECT_FALSE(logic->GetComponent(a.GetId()).IsAlive());
    entity.Destroy();
}

TEST_F(ComponentManagerTest, OnlyComponentsThatCanPreUpdateArePreUpdated)
{
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent plain = MakeLogic(0, nullptr, "plain");
    // The last argument of MakeLogic is what makes a component take part in the pre-update.
    IComponent early = MakeLogic(0, nullptr, "early", true);
    entity.AddComponent(plain);
    entity.AddComponent(early);
    Frame();
    EXPECT_EQ(Body(plain)->preUpdates, 0);
    EXPECT_EQ(Body(early)->preUpdates, 1);
    EXPECT_EQ(Body(plain)->updates, 1);
    entity.Destroy();
}

TEST_F(ComponentManagerTest, ScopeFilterDisablesOtherScopesAndTheWalkKeepsThemOff)
{
    std::vector<std::string> log;
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent mine = MakeLogic(3, &log, "mine");
    IComponent other = MakeLogic(4, &log, "other");
    entity.AddComponent(mine);
    entity.AddComponent(other);
    Frame();

    logic->EnableComponentsOnlyFromScope(3);
    EXPECT_TRUE(mine.IsEnabled());
    EXPECT_FALSE(other.IsEnabled());

    // Enabled again behind the filter's back: the next walk disables it instead of updating it.
    other.Enable();
    // This one is registered after the filter was set, so the filter call itself could not have
    // switched it off.
    IComponent late = MakeLogic(4, &log, "late");
    entity.AddComponent(late);
    log.clear();
    Frame();
    // The walk follows registration order and disables a component of scope 4 in place of updating
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"mine.update", "other.disable", "late.disable"}));
    EXPECT_FALSE(other.IsEnabled());

    // This lifts the filter as well: the next frame updates all three components and disables
    // none.
    logic->EnableAllComponents();
    EXPECT_TRUE(other.IsEnabled());
    EXPECT_TRUE(late.IsEnabled());
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"mine.update", "other.update", "late.update"}));
    entity.Destroy();
}

TEST_F(ComponentManagerTest, AManagerGoingFirstLeavesItsComponentsSafe)
{
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent component = MakeLogic(0, nullptr, "c");
    entity.AddComponent(component);
    // The manager must go before the entity here, so that the component is disabled and later
    // unregisters with no manager left.
    Singleton<IFrameLogicComponentManager*>::DestroySingleton();
    EXPECT_FALSE(component.IsEnabled());
    entity.Destroy(); // unregistering reaches no manager
    EXPECT_FALSE(component.IsAlive());
}

TEST_F(ComponentManagerTest, LogicComponentDestroysAChildOfItsOwner)
{
    IEntity parent = IEntity::Create(0, IEntity());
    IEntity child = IEntity::Create(0, parent);
    IComponentLogic component = MakeLogic(0, nullptr, "c");
    parent.AddComponent(component);
    component.GetLogic()->EntityDestroyChild(child);
    EXPECT_FALSE(child.IsAlive());
    // Destroying the child must also take it out of the parent's list, not just kill the handle.
    EXPECT_TRUE(parent.GetChildren().empty());
    parent.Destroy();
}

using CellSet = std::set<std::pair<int, int>>;

// The cells of a walk, in order, from a start cell.
std::vector<std::pair<int, int>> Walk(int width, int height, int startX, int startY, bool clockwise)
{
    Engine::Common::SpiralMatrix2DWalker walker;
    walker.Init(Math::CVector2i(width, height), clockwise);
    Math::CVector2i position(startX, startY);
    std::vector<std::pair<int, int>> cells;
    // Next writes each cell into position and returns false when the walk is over.
    while (walker.Next(position))
    {
        cells.emplace_back(position.x, position.y);
        // Stops a walk that never ends. On a 3 by 3 grid it breaks at the tenth cell, and the
        // extra cell then fails the caller's size check.
        if (cells.size() > static_cast<std::size_t>(width * height))
        {
            break;
        }
    }
    return cells;
}

TEST(SpiralWalkerTest, ClockwiseRunsRightDownLeftUpWithYDown)
{
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Walk(3, 3, 1, 1, true),
              (Cells{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}));
    // The counter-clockwise walk is the same path mirrored in y: it also starts to the right, then
    // turns up instead of down.
    EXPECT_EQ(Walk(3, 3, 1, 1, false),
              (Cells{{1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));

    // The board's walk: 9 by 9 from the centre, nearest rings first.
    const Cells board = Walk(9, 9, 4, 4, true);
    ASSERT_EQ(board.size(), 81u);
    EXPECT_EQ(CellSet(board.begin(), board.end()).size(), 81u);
    EXPECT_EQ((Cells(board.begin(), board.begin() + 5)), (Cells{{4, 4}, {5, 4}, {5, 5}, {4, 5}, {3, 5}}));
    for (std::size_t i = 0; i < board.size(); ++i)
    {
        // A cell's ring is its larger axis distance from the centre, and rings 0 to k hold (2k+1)
        // squared cells. For (5, 5) the ring is 1, so its index must be below 9.
        const int ring = std::max(std::abs(board[i].first - 4), std::abs(board[i].second - 4));
        const std::size_t ringEnd = static_cast<std::size_t>((2 * ring + 1) * (2 * ring + 1));
        EXPECT_LT(i, ringEnd) << "cell " << i << " lies outside the rings walked so far";
    }
}

TEST(SpiralWalkerTest, EveryCellOnceFromCornersAndOutsideThenFalse)
{
    struct Case
    {
        int width, height, x, y;
    };
    // Starts at a corner, at the last cell, outside the grid and in a grid of one cell.
    for (const Case& c : {Case{3, 3, 0, 0}, Case{5, 2, 4, 1}, Case{4, 3, -3, 7}, Case{1, 1, 0, 0}})
    {
        const auto cells = Walk(c.width, c.height, c.x, c.y, true);
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(c.width * c.height)) << c.width << "x" << c.height;
        // The count alone would miss a repeated cell that hides a skipped one; the set shows that
        // all are different.
        EXPECT_EQ(CellSet(cells.begin(), cells.end()).size(), cells.size());
    }
    Engine::Common::SpiralMatrix2DWalker walker;
    // A grid of zero width has no cells, so the first Next already fails.
    walker.Init(Math::CVector2i(0, 4), true);
    Math::CVector2i position(0, 0);
    EXPECT_FALSE(walker.Next(position));
}
} // namespace
