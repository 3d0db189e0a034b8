/*
 * Exercises an event whose handlers emit, add or remove while it is emitting. The owners in a test
 * append to one shared log and then run an optional scripted action, so the log gives the exact
 * call order, nested calls included.
 */
#include "tessun/TessunEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Event = Tessun::CTessunEvent<bool, int>;

// A handler owner whose behaviour during an emission the test scripts.
struct SOwner
{
    SOwner(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    bool Handle(int value)
    {
        // Logged before the action runs, so the entries of a nested emission follow the call that
        // caused it.
        log.push_back(name + ":" + std::to_string(value));
        if (action)
            action(value);
        return true;
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void(int)> action;
};

TEST(TessunEvents, AHandlerMayEmitAgainAndAnAppendedHandlerIsCalledInTheSameEmission)
{
    Event event;
    std::vector<std::string> log;
    SOwner a(log, "a"), b(log, "b"), late(log, "late");
    a.action = [&](int value)
    {
        if (value == 1)
            event.Emit(2);
    };
    b.action = [&](int value)
    {
        if (value == 1)
            event.Add(&late, &SOwner::Handle);
    };
    event.Add(&a, &SOwner::Handle);
    event.Add(&b, &SOwner::Handle);
    event.Emit(1);
    // The nested emission of 2 runs to its end inside a's call, before b hears 1. b adds late only
    // after that, so late hears 1 but not 2.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1", "late:1"}));
    EXPECT_EQ(event.GetHandlerCount(), 3);
}

TEST(TessunEvents, RemovalDuringAnEmissionSkipsNoOtherHandlerAndNeverCallsTheRemoved)
{
    Event event;
    std::vector<std::string> log;
    auto a = std::make_unique<SOwner>(log, "a");
    auto b = std::make_unique<SOwner>(log, "b");
    auto c = std::make_unique<SOwner>(log, "c");
    auto d = std::make_unique<SOwner>(log, "d");
    // a removes itself, then b dies inside the emission together with its handler.
    a->action = [&](int) { event.Remove(a.get()); };
    c->action = [&](int value)
    {
        if (value == 1)
        {
            // b has already been called in this emission and d has not, which covers removal on
            // both sides of the running handler. d leaves the event before its owner is destroyed,
            // or the emission would call a dead object.
            event.Remove(b.get());
            event.Remove(d.get());
            d.reset();
        }
    };
    event.Add(a.get(), &SOwner::Handle);
    event.Add(b.get(), &SOwner::Handle);
    event.Add(c.get(), &SOwner::Handle);
    event.Add(d.get(), &SOwner::Handle);
    event.Emit(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
    EXPECT_EQ(event.GetHandlerCount(), 1);
    log.clear();
    event.Emit(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c:2"}));
    EXPECT_TRUE(event.HasListener(c.get()));
    EXPECT_FALSE(event.HasListener(a.get()));
}

TEST(TessunEvents, RemovalOutsideAnEmissionMovesTheLastIntoThePlace)
{
    Event event;
    std::vector<std::string> log;
    SOwner a(log, "a"), b(log, "b"), c(log, "c");
    event.Add(&a, &SOwner::Handle);
    event.Add(&b, &SOwner::Handle);
    event.Add(&c, &SOwner::Handle);
    event.Remove(&a);
    event.Emit(0);
    // c, the last handler, fills the place a left, so the order a, b, c becomes c, b.
    EXPECT_EQ(log, (std::vector<std::string>{"c:0", "b:0"}));
    event.ResetForTests();
    EXPECT_EQ(event.GetHandlerCount(), 0);
}
} // namespace
