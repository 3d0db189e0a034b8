/*
 * Exercises the SP reference-counted pointer from outside, through a deletion tally that Tracked
 * raises in a test-owned int and through the counts read from the counter. The cases cover
 * copying, self-assignment, moving, replacing, resetting, the counter shared by null pointers and
 * a counter supplied by the test. Each tally is declared before the pointers that lead to it, so
 * it is still alive when the last release writes to it.
 */
#include "core/SP.h"

#include <gtest/gtest.h>

namespace
{
struct Tracked
{
    explicit Tracked(int* deletions) : mDeletions(deletions) {}
    ~Tracked() { ++*mDeletions; }
    int* mDeletions;
};

// A counter owned by the test: it keeps itself when the count reaches zero.
class KeptCounter final : public SPImplementation::RCBase
{
public:
    // Starts with no references, so the two pointers in the test bring the count to exactly 2.
    KeptCounter() : RCBase(0, 1) {}
    // Only tallies the call: the counter lives on the test's stack and must not be freed.
    void DeleteThis() override { ++mDeleteThisCalls; }
    // The object arrives untyped, so it is cast back to Tracked for its destructor to run.
    void Destroy(const void* object) const override { delete static_cast<const Tracked*>(object); }
    int mDeleteThisCalls = 0;
};
} // namespace

TEST(SP, CountsCopiesAndDeletesWithTheLastReference)
{
    int deletions = 0;
    {
        SP<Tracked> a(new Tracked(&deletions));
        EXPECT_EQ(a.GetReferenceCount(), 1);
        EXPECT_EQ(a.GetCounter()->GetKeepCounter(), 0);
        {
            SP<Tracked> b(a);
            SP<Tracked> c;
            c = b;
            EXPECT_EQ(a.GetReferenceCount(), 3);
            EXPECT_TRUE(a == c);
            SP<Tracked>& self = c;
            c = self;
            EXPECT_EQ(a.GetReferenceCount(), 3);
        }
        EXPECT_EQ(a.GetReferenceCount(), 1);
        EXPECT_EQ(deletions, 0);

        SP<Tracked> moved(std::move(a));
        // A move hands the reference over: the source becomes null and the count stays 1.
        EXPECT_TRUE(a.IsNull());
        EXPECT_EQ(moved.GetReferenceCount(), 1);
    }
    EXPECT_EQ(deletions, 1); // the counter went with it (the leak checker would tell otherwise)
}

TEST(SP, AssignmentReleasesTheOldObject)
{
    int first = 0;
    int second = 0;
    SP<Tracked> p(new Tracked(&first));
    SP<Tracked> q(new Tracked(&second));
    // p held the only reference to the first object, so that object dies here while the second's
    // count goes from 1 to 2.
    p = q;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(q.GetReferenceCount(), 2);
    // p still holds the second object, so it survives until the Reset below.
    q = SP<Tracked>();
    EXPECT_EQ(second, 0);
    p.Reset();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(p == q); // both null

    int third = 0;
    SP<Tracked> r(new Tracked(&third));
    r = std::move(p); // moving a null pointer in releases the old object
    EXPECT_EQ(third, 1);
    EXPECT_TRUE(r.IsNull());
}

TEST(SP, NullPointersShareTheNullCounterAndNeverDelete)
{
    auto& null = SPImplementation::NullReferenceCounterObject;
    EXPECT_EQ(null.GetKeepCounter(), 0x7FFFFFFF);
    // The null counter is a shared object, so the test compares with its starting count instead of
    // a fixed number.
    const int before = null.GetReferenceCount();
    {
        SP<Tracked> a;
        SP<Tracked> b(nullptr);
        SP<Tracked> c(a);
        SP<Tracked> d;
        d = c;
        EXPECT_EQ(a.GetCounter(), &null);
        EXPECT_EQ(b.GetCounter(), &null);
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_FALSE(static_cast<bool>(d));
    }
    EXPECT_EQ(null.GetReferenceCount(), before); // copies and releases balance out
    // Its operations do nothing, whatever they are handed.
    null.Destroy(&null);
    null.DestroyAndDeleteThis(&null);
    null.DeleteThis();
    EXPECT_EQ(null.GetReferenceCount(), before);
}

TEST(SP, AKeptCounterOutlivesItsObject)
{
    int deletions = 0;
    KeptCounter counter;
    {
        SP<Tracked> a(new Tracked(&deletions), &counter);
        SP<Tracked> b(a);
        EXPECT_EQ(counter.GetReferenceCount(), 2);
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(counter.mDeleteThisCalls, 0);
    EXPECT_EQ(counter.GetReferenceCount(), 0);
}
