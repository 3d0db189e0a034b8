/*
 * Checks when a reference-counted object is torn down and when it is deleted, as handles to it are
 * copied, assigned, destroyed and dropped. A Probe appends a letter for both events to a string
 * owned by the test, so one comparison such as "TD" proves their order and their count. The last
 * test turns to weak pointers and to typed lookup in a parameter list.
 */
#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/BaseInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Engine::Framework::BaseImplementer;
using Engine::Framework::BaseInterface;

// Logs its tear-down ("T") and its deletion ("D"); the optional hook runs inside the tear-down.
class Probe : public BaseImplementer<void>
{
public:
    // Keeps a reference that the destructor still writes through, so the string must be declared
    // before the handles and outlive them.
    explicit Probe(std::string& log) : mLog(log) {}
    ~Probe() override { mLog += "D"; }

    void (*mTearDownHook)(Probe*) = nullptr;
    int mTearDowns = 0;

protected:
    void BaseImplementerDestroy() override
    {
        ++mTearDowns;
        mLog += "T";
        if (mTearDownHook != nullptr)
        {
            mTearDownHook(this);
        }
    }

private:
    std::string& mLog;
};

class IProbe : public BaseInterface<Probe>
{
public:
    IProbe() = default;
    explicit IProbe(Probe* probe) : BaseInterface<Probe>(probe) {}
};

TEST(HandleTest, DestroyThroughOneHandleTearsDownOnceAndOthersSeeItDead)
{
    std::string log;
    IProbe first(new Probe(log));
    IProbe second = first;
    Probe* object = first.GetImplementation();
    ASSERT_TRUE(second.IsAlive());
    EXPECT_TRUE(first == second);

    first.Destroy();
    EXPECT_EQ(log, "T");
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(first.GetImplementation(), nullptr);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(second.GetImplementation(), object); // still in memory
    // Reading through the raw pointer is valid only because second still holds a reference: two
    // handles, less the one first gave up, leaves 1.
    EXPECT_EQ(object->GetReferenceCount(), 1);

    second.Destroy(); // already torn down: only lets go
    EXPECT_EQ(log, "TD");
}

TEST(HandleTest, LastHandleTearsDownALiveObjectBeforeDeletingIt)
{
    std::string log;
    {
        IProbe handle(new Probe(log));
        IProbe copy(handle);
        // Assigning an empty handle gives up copy's reference, from 2 to 1, without a tear-down;
        // handle is then the last one when the block ends.
        copy = IProbe();
        EXPECT_EQ(log, "");
    }
    EXPECT_EQ(log, "TD");
}

TEST(HandleTest, LastHandleOnDestroyedObjectOnlyDeletes)
{
    std::string log;
    Probe* object = new Probe(log);
    {
        IProbe keeper(object);
        IProbe destroyer(keeper);
        destroyer.Destroy();
        EXPECT_EQ(log, "T");
    }
    EXPECT_EQ(log, "TD");
}

TEST(HandleTest, SelfAssignmentKeepsTheObject)
{
    std::string log;
    IProbe handle(new Probe(log));
    IProbe& alias = handle;
    // Source and target are the same handle with the sole reference. Releasing before acquiring
    // would take the count from 1 to 0 and delete the object, which the log would show.
    handle = alias;
    handle = std::move(alias);
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(handle.GetImplementation()->GetReferenceCount(), 1);
    EXPECT_EQ(log, "");
}

TEST(HandleTest, EmptyHandlesAreNotAliveAndEqual)
{
    IProbe empty;
    EXPECT_FALSE(empty.IsAlive());
    empty.Destroy();
    EXPECT_TRUE(empty == IProbe());

    std::string log;
    IProbe a(new Probe(log));
    IProbe b(new Probe(log));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == empty);
}

TEST(HandleTest, TearDownThatHandlesItsOwnObjectRunsOnceAndDeletesOnce)
{
    std::string log;
    {
        // A tear-down that takes and drops a handle on its object, and destroys it once more.
        IProbe handle(new Probe(log));
        handle.GetImplementation()->mTearDownHook = [](Probe* self)
        {
            // Dropping this handle inside the tear-down must neither start a second tear-down nor
            // delete the object early; the log would then differ from "TD".
            IProbe again(self);
            EXPECT_TRUE(again.IsAlive()); // alive while its tear-down runs
            again.Destroy();
        };
    }
    EXPECT_EQ(log, "TD");

    log.clear();
    IProbe kept;
    {
        // A handle still held after the tear-down keeps the (dead) object in memory.
        static IProbe* sKeeper = nullptr;
        // The hook is a plain function pointer, so its lambda cannot capture kept and reaches it
        // through this static instead.
        sKeeper = &kept;
        IProbe handle(new Probe(log));
        handle.GetImplementation()->mTearDownHook = [](Probe* self) { *sKeeper = IProbe(self); };
    }
    EXPECT_EQ(log, "T");
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_EQ(kept.GetImplementation()->mTearDowns, 1);
    kept = IProbe();
    EXPECT_EQ(log, "TD");
}

TEST(SharedPtrTest, WeakPointerSeesTheObjectGoAndParametersCastSafely)
{
    using namespace Engine::Common;
    WeakPtr<IGenericParameter> weak;
    {
        GenericParameters parameters;
        parameters.push_back(MakeGenericParameter(7));
        parameters.push_back(MakeGenericParameter<const char*>("text"));
        parameters.push_back(MakeGenericParameter(StringId("Name")));
        // A weak pointer adds no ownership, so the vector's entry alone keeps the parameter alive
        // until the block ends.
        weak = parameters[0];

        ASSERT_NE(GetParameter<int>(parameters, 0), nullptr);
        EXPECT_EQ(GetParameter<int>(parameters, 0)->mValue, 7);
        EXPECT_STREQ(GetParameter<const char*>(parameters, 1)->mValue, "text");
        EXPECT_EQ(GetParameter<StringId>(parameters, 2)->mValue, StringId("Name"));
        EXPECT_EQ(GetParameter<bool>(parameters, 0), nullptr); // another type
        EXPECT_EQ(GetParameter<int>(parameters, 3), nullptr);  // past the end
        EXPECT_FALSE(weak.expired());
        EXPECT_EQ(weak.lock().get(), parameters[0].get());
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.lock(), nullptr);
}
} // namespace
