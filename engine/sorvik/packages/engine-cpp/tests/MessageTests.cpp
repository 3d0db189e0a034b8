/*
 * Checks how typed messages travel from an emission to the registered handlers, for managers that
 * deliver at once and for managers that queue. A queued message waits for Update calls, and
 * changes made to handlers or to the manager during a delivery must not upset that delivery.
 * Receivers write what they get into a log owned by the fixture, and their reactions make changes
 * from inside a handler. Further tests cover the container that undoes registrations, the raw
 * message storage and the table that sends messages by name.
 */
#include "Common/SharedPtr.h"
#include "Framework/DynamicMessageCreator.h"
#include "Framework/MessageHandlersContainer.h"
#include "Framework/MessageManager.h"
#include "core/CString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Engine::Framework::DeferredMessageManager;
using Engine::Framework::IMessageManager;
using Engine::Framework::MessageHandlersContainer;

// Ping and Pong have the same layout, so nothing but the type can lead a message to the right
// handler.
struct Ping
{
    int value = 0;
};

struct Pong
{
    int value = 0;
};

// A message that owns memory in every way a message struct may.
struct Rich
{
    std::string text;
    CString name;
    std::vector<int> numbers;
    // Its use count shows how many copies of the message are alive.
    boost::shared_ptr<int> shared;
};

struct alignas(16) Aligned16
{
    float values[4];
};

struct alignas(64) Aligned64
{
    int value;
};

// Records every call as "<receiver>:<value>"; reactions run inside the handler.
struct Receiver
{
    std::string name;
    // Not owned. It must be set before a handler runs, and receivers of one test share it, so the
    // log shows the order across them.
    std::vector<std::string>* log = nullptr;
    // Filled by OnPing alone; OnPong ignores its sender.
    std::vector<unsigned long> senders;
    // Runs after the ping is logged, so it can look at the log to see which delivery it is in.
    std::function<void()> reaction;

    void OnPing(unsigned long sender, const Ping& ping)
    {
        senders.push_back(sender);
        log->push_back(name + ":" + std::to_string(ping.value));
        if (reaction)
        {
            // Calling a copy keeps the callable alive even if the reaction replaces or clears this
            // member while it runs.
            auto run = reaction;
            run();
        }
    }

    void OnPong(unsigned long, const Pong& pong)
    {
        log->push_back(name + ":pong" + std::to_string(pong.value));
    }
};

class MessageTest : public ::testing::Test
{
protected:
    Receiver MakeReceiver(const char* name) { return Receiver{name, &log, {}, {}}; }

    // The test framework builds a new fixture for each test, so the log starts empty every time.
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MessageTest, ImmediateManagerDeliversInsideTheEmissionInRegistrationOrder)
{
    IMessageManager manager = IMessageManager::Create(false);
    Receiver a = MakeReceiver("a");
    Receiver b = MakeReceiver("b");
    EXPECT_FALSE(manager.EmitMessage(1, Ping{1})); // no entry for the type

    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.RegisterHandler(&b, &Receiver::OnPing);
    manager.RegisterHandler(&a, &Receiver::OnPing); // kept once
    EXPECT_TRUE(manager.EmitMessage(42, Ping{2}));
    // a was registered twice but appears once, and keeps its first place in the order.
    EXPECT_EQ(log, (Log{"a:2", "b:2"}));
    EXPECT_EQ(a.senders, (std::vector<unsigned long>{42}));
    EXPECT_FALSE(manager.Update());
    EXPECT_FALSE(manager.HasPendingMessages());

    // An entry whose handlers all left still counts as present.
    manager.UnregisterHandler(&a, &Receiver::OnPing);
    manager.UnregisterHandler(&b, &Receiver::OnPing);
    manager.UnregisterHandler(&b, &Receiver::OnPing); // never registered any more: nothing
    // The result tells that the type has an entry, not that a handler ran: the log stays at two
    // lines.
    EXPECT_TRUE(manager.EmitMessage(1, Ping{3}));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageTest, DeferredMessageIsDeliveredBySecondUpdateInEmissionOrder)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.RegisterHandler(&a, &Receiver::OnPong);

    EXPECT_FALSE(manager.EmitMessage(7, 3.5)); // a type nobody handles is dropped
    EXPECT_TRUE(manager.EmitMessage(7, Ping{1}));
    EXPECT_TRUE(manager.EmitMessage(8, Pong{2}));
    EXPECT_TRUE(manager.EmitMessage(9, Ping{3}));
    EXPECT_TRUE(manager.HasPendingMessages());
    EXPECT_TRUE(log.empty());

    // The first Update delivers nothing and returns false; the second one delivers the whole batch
    // and returns true.
    EXPECT_FALSE(manager.Update());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager.Update());
    // Messages of different types share one order: the Pong stays between the two Pings.
    EXPECT_EQ(log, (Log{"a:1", "a:pong2", "a:3"}));
    // Sender 8 is absent because it sent the Pong, whose handler records no sender.
    EXPECT_EQ(a.senders, (std::vector<unsigned long>{7, 9}));
    EXPECT_FALSE(manager.HasPendingMessages());
    EXPECT_FALSE(manager.Update());
}

TEST_F(MessageTest, MessageEmittedDuringDeliveryWaitsForTheFollowingUpdate)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    a.reaction = [&]
    {
        // Limits the reaction to the first delivery. Without this check each delivered Ping would
        // emit another one.
        if (log.size() == 1)
        {
            EXPECT_TRUE(manager.EmitMessage(1, Ping{2}));
            EXPECT_FALSE(manager.Update()); // a nested Update does not re-enter the delivery
        }
    };
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.Update();
    // This Update delivers Ping 1, whose handler emits Ping 2. The new message is left for the
    // next call, even though it has the type being delivered.
    EXPECT_TRUE(manager.Update());
    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_TRUE(manager.Update());
    EXPECT_EQ(log, (Log{"a:1", "a:2"}));
}

TEST_F(MessageTest, UnregisteringDuringDeliverySkipsLaterAndEarlierHandlers)
{
    // Both kinds of manager must give the same result, although a deferred one has both messages
    // queued before the first handler runs.
    for (bool deferred : {false, true})
    {
        // The fixture's log lives through both rounds, so the second must not see the lines of the
        // first.
        log.clear();
        IMessageManager manager = IMessageManager::Create(deferred);
        Receiver a = MakeReceiver("a");
        Receiver b = MakeReceiver("b");
        Receiver c = MakeReceiver("c");
        // b removes the later c and the earlier a during the first delivery.
        b.reaction = [&]
        {
            manager.UnregisterHandler(&c, &Receiver::OnPing);
            manager.UnregisterHandler(&a, &Receiver::OnPing);
        };
        manager.RegisterHandler(&a, &Receiver::OnPing);
        manager.RegisterHandler(&b, &Receiver::OnPing);
        manager.RegisterHandler(&c, &Receiver::OnPing);
        manager.EmitMessage(1, Ping{1});
        manager.EmitMessage(1, Ping{2});
        // The deferred manager needs these two calls to deliver; the immediate one has already
        // finished.
        manager.Update();
        manager.Update();
        // Ping 1 reaches a, then b, which removes c before its turn. Ping 2 finds b alone, and b's
        // repeated removals change nothing.
        EXPECT_EQ(log, (Log{"a:1", "b:1", "b:2"})) << "deferred " << deferred;
        EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(Engine::Common::TypeInfo::Of<Ping>()), 1);
    }
}

TEST_F(MessageTest, HandlerRegisteredDuringDeliveryStartsWithTheNextUpdate)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    Receiver late = MakeReceiver("late");
    a.reaction = [&] { manager.RegisterHandler(&late, &Receiver::OnPing); };
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.EmitMessage(1, Ping{2});
    manager.Update();
    manager.Update();
    EXPECT_EQ(log, (Log{"a:1", "a:2"}));
    // a ran twice and asked for the same registration each time. Pending entries are not compared
    // until they are applied, so both are counted.
    EXPECT_EQ(manager.GetImplementation()->GetPendingRegistrationCount(), 2);

    // Without a reaction, the delivery of Ping 3 adds no new pending registration and the count
    // can reach 0.
    a.reaction = nullptr;
    manager.EmitMessage(1, Ping{3});
    manager.Update(); // applies the pending registrations (once: duplicates are ignored)
    manager.Update();
    EXPECT_EQ(log, (Log{"a:1", "a:2", "a:3", "late:3"}));
    EXPECT_EQ(manager.GetImplementation()->GetPendingRegistrationCount(), 0);
}

TEST_F(MessageTest, HandlerDeclaredInABaseClassIsCalledOnTheDerivedReceiver)
{
    struct Base
    {
        int calls = 0;
        void OnPing(unsigned long, const Ping& ping) { calls += ping.value; }
    };
    struct Other
    {
        // The virtual destructor and the member give Other a size of its own, so the Base part of
        // a Derived normally does not start at the address of the whole object.
        virtual ~Other() = default;
        int padding = 0;
    };
    struct Derived : Other, Base
    {
    };
    IMessageManager manager = IMessageManager::Create(false);
    Derived receiver;
    MessageHandlersContainer container;
    // The receiver is a Derived but the method belongs to Base, so the pointer has to be converted
    // to the Base part before the call. Without that, calls would be changed at the wrong place.
    container.RegisterHandler(manager, &receiver, &Base::OnPing);
    manager.EmitMessage(1, Ping{5});
    EXPECT_EQ(receiver.calls, 5);
    // Removal must find the handler through the same conversion, or the second Ping would raise
    // the count to 10.
    container.UnregisterHandler(manager, &receiver, &Base::OnPing);
    EXPECT_EQ(container.GetSize(), 0);
    manager.EmitMessage(1, Ping{5});
    EXPECT_EQ(receiver.calls, 5);
}

TEST_F(MessageTest, ImmediateManagerAppliesRegistrationsMadeDuringDeliveryAfterIt)
{
    IMessageManager manager = IMessageManager::Create(false);
    Receiver a = MakeReceiver("a");
    Receiver late = MakeReceiver("late");
    a.reaction = [&] { manager.RegisterHandler(&late, &Receiver::OnPing); };
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.EmitMessage(1, Ping{2});
    // late is registered while Ping 1 is delivered and joins before Ping 2. The second
    // registration, made during Ping 2, is a duplicate and brings no extra line.
    EXPECT_EQ(log, (Log{"a:1", "a:2", "late:2"}));
}

TEST_F(MessageTest, EmissionForAPendingRegistrationIsQueuedAndDelivered)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    Receiver b = MakeReceiver("b");
    // While a Ping is delivered, a registers b for Pong and emits a Pong: only the pending
    // registration knows the type.
    a.reaction = [&]
    {
        manager.RegisterHandler(&b, &Receiver::OnPong);
        // No active handler takes a Pong yet. If the emission looked at active handlers alone, the
        // message would be dropped and this would return false.
        EXPECT_TRUE(manager.EmitMessage(1, Pong{5}));
    };
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.Update();
    manager.Update();
    // The third Update applies the registration of b before it delivers, so the Pong finds its
    // handler.
    manager.Update();
    EXPECT_EQ(log, (Log{"a:1", "b:pong5"}));
}

TEST_F(MessageTest, UnregisteringAPendingRegistrationCancelsIt)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    Receiver b = MakeReceiver("b");
    a.reaction = [&]
    {
        manager.RegisterHandler(&b, &Receiver::OnPing);
        manager.UnregisterHandler(&b, &Receiver::OnPing);
    };
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.Update();
    manager.Update();
    // A count of 0 could also mean that the registration was applied; the next check rules this
    // out, since a is still the one Ping handler.
    EXPECT_EQ(manager.GetImplementation()->GetPendingRegistrationCount(), 0);
    EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(Engine::Common::TypeInfo::Of<Ping>()), 1);
}

TEST_F(MessageTest, QueuedMessagesAreDeepCopiesThatSurviveGrowthAndAreFreed)
{
    IMessageManager manager = IMessageManager::Create(true);
    struct RichReceiver
    {
        std::vector<Rich> received;
        void OnRich(unsigned long, const Rich& message) { received.push_back(message); }
    } receiver;
    manager.RegisterHandler(&receiver, &RichReceiver::OnRich);

    auto shared = boost::shared_ptr<int>(new int(9));
    constexpr int kCount = 500; // enough to grow the queue several times
    for (int i = 0; i < kCount; ++i)
    {
        // The letter cycles through the alphabet, so message 3 carries forty times 'd', which is
        // checked below.
        Rich message{std::string(40, static_cast<char>('a' + i % 26)), CString("name"), {i, i + 1}, shared};
        ASSERT_TRUE(manager.EmitMessage(static_cast<unsigned long>(i), message));
        // Changing the original after the emission shows that the queue holds its own copy.
        message.text.assign("changed after the emission");
        message.numbers.clear();
    }
    // Each local message is gone by now, so the count is 500 queued copies plus the local pointer.
    EXPECT_EQ(shared.use_count(), kCount + 1);
    manager.Update();
    manager.Update();
    ASSERT_EQ(receiver.received.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(receiver.received[3].text, std::string(40, 'd'));
    EXPECT_STREQ(receiver.received[499].name.GetText(), "name");
    EXPECT_EQ(receiver.received[499].numbers, (std::vector<int>{499, 500}));
    // The receiver's copies hold the pointer too and must go before the count can tell anything
    // about the queue.
    receiver.received.clear();
    EXPECT_EQ(shared.use_count(), 1); // every queued copy was destroyed

    // Messages still queued when the manager goes are destroyed with it.
    manager.EmitMessage(1, Rich{"x", CString("y"), {1}, shared});
    // The temporary message is already destroyed, which leaves the local pointer and the queued
    // copy.
    EXPECT_EQ(shared.use_count(), 2);
    // Assigning an empty handle lets go of the last reference, so the manager and its queue are
    // freed without a call to Destroy.
    manager = IMessageManager();
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(MessageTest, OverAlignedMessagesArriveAligned)
{
    IMessageManager manager = IMessageManager::Create(true);
    struct AlignedReceiver
    {
        // Holds the remainder of each address divided by the required alignment, so 0 means
        // aligned.
        std::vector<std::uintptr_t> addresses;
        void On16(unsigned long, const Aligned16& m)
        {
            addresses.push_back(reinterpret_cast<std::uintptr_t>(&m) % 16);
            EXPECT_EQ(m.values[3], 4.0f);
        }
        void On64(unsigned long, const Aligned64& m)
        {
            addresses.push_back(reinterpret_cast<std::uintptr_t>(&m) % 64);
            EXPECT_EQ(m.value, 64);
        }
    } receiver;
    manager.RegisterHandler(&receiver, &AlignedReceiver::On16);
    manager.RegisterHandler(&receiver, &AlignedReceiver::On64);
    // A repeated registration of On16 must not cause a second call.
    manager.RegisterHandler(&receiver, &AlignedReceiver::On16);
    for (int i = 0; i < 3; ++i) // mixed with a small message so records start at varied offsets
    {
        manager.EmitMessage(1, Aligned16{{1, 2, 3, 4}});
        manager.EmitMessage(1, 'c');
        manager.EmitMessage(1, Aligned64{64});
    }
    manager.Update();
    manager.Update();
    // Three messages of each aligned type give six entries; a double call of On16 would make it
    // nine.
    EXPECT_EQ(receiver.addresses, (std::vector<std::uintptr_t>(6, 0)));
}

TEST_F(MessageTest, ClearMessagesDropsQueuedMessagesAlsoDuringDelivery)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.ClearMessages();
    EXPECT_FALSE(manager.HasPendingMessages());
    manager.Update();
    EXPECT_FALSE(manager.Update());

    // Ping 2 and Ping 3 are in the same batch, so clearing while Ping 2 is handled must also drop
    // the Ping 3 that is next in line.
    a.reaction = [&] { manager.ClearMessages(); };
    manager.EmitMessage(1, Ping{2});
    manager.EmitMessage(1, Ping{3});
    manager.Update();
    // Still true, because one message was delivered before the queue was emptied.
    EXPECT_TRUE(manager.Update());
    EXPECT_EQ(log, (Log{"a:2"}));
    EXPECT_FALSE(manager.HasPendingMessages());
}

TEST_F(MessageTest, HandlerMayDestroyTheManagerAndDropItsLastHandle)
{
    // The only handle is deleted by a handler in the middle of a delivery.
    auto* handle = new IMessageManager(IMessageManager::Create(true));
    Receiver a = MakeReceiver("a");
    Receiver b = MakeReceiver("b");
    a.reaction = [&]
    {
        handle->Destroy();
        // This drops the last handle while Update is on the stack, so the manager must keep itself
        // alive until that call returns.
        delete handle;
        handle = nullptr;
    };
    handle->RegisterHandler(&a, &Receiver::OnPing);
    handle->RegisterHandler(&b, &Receiver::OnPing);
    handle->RegisterHandler(&b, &Receiver::OnPong);
    handle->EmitMessage(1, Ping{1});
    handle->EmitMessage(1, Pong{2});
    handle->EmitMessage(1, Ping{3});
    // The handle is deleted during the second Update, so the calls go through the raw pointer. It
    // must not be used after that Update returns.
    Engine::Framework::MessageManager* manager = handle->GetImplementation();
    EXPECT_FALSE(manager->Update());
    EXPECT_TRUE(manager->Update()); // frees the manager on its way out
    EXPECT_EQ(handle, nullptr);
    // Nothing follows the destruction: b misses Ping 1 as well as the two queued messages.
    EXPECT_EQ(log, (Log{"a:1"}));
}

TEST_F(MessageTest, DestroyedManagerAcceptsNothing)
{
    IMessageManager manager = IMessageManager::Create(true);
    // Both handles refer to one manager, so destroying it through the first must show in the
    // second.
    IMessageManager other = manager;
    Receiver a = MakeReceiver("a");
    manager.RegisterHandler(&a, &Receiver::OnPing);
    manager.EmitMessage(1, Ping{1});
    manager.Destroy();
    EXPECT_FALSE(other.IsAlive());
    EXPECT_FALSE(other.HasPendingMessages());
    other.RegisterHandler(&a, &Receiver::OnPing);
    // The registration above was ignored and the emission is refused, so neither Update finds
    // anything to deliver.
    EXPECT_FALSE(other.EmitMessage(1, Ping{2}));
    EXPECT_FALSE(other.Update());
    EXPECT_FALSE(other.Update());
    EXPECT_TRUE(log.empty());

    // A handle without a manager answers false instead of failing.
    IMessageManager empty;
    EXPECT_FALSE(empty.EmitMessage(1, Ping{1}));
    EXPECT_FALSE(empty.Update());
}

TEST_F(MessageTest, HandlersContainerUndoesItsRegistrations)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver a = MakeReceiver("a");
    Receiver b = MakeReceiver("b");
    const auto pingType = Engine::Common::TypeInfo::Of<Ping>();
    {
        MessageHandlersContainer container;
        container.RegisterHandler(manager, &a, &Receiver::OnPing);
        container.RegisterHandler(manager, &a, &Receiver::OnPing); // twice: one handler, two records
        container.RegisterHandler(manager, &a, &Receiver::OnPong);
        container.RegisterHandler(manager, &b, &Receiver::OnPing);
        EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(pingType), 2);

        // Removes one of the two records for a together with the handler itself. Three of four
        // records are left, one of them naming a handler that is already gone.
        container.UnregisterHandler(manager, &a, &Receiver::OnPing); // once is enough
        EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(pingType), 1);
        EXPECT_EQ(container.GetSize(), 3);
        // Records are tied to their manager, so a different one matches nothing and b stays
        // registered.
        container.UnregisterHandler(IMessageManager::Create(true), &b, &Receiver::OnPing); // other manager
        EXPECT_EQ(container.GetSize(), 3);
    } // the destructor undoes the rest
    // Leaving the scope also undoes the record whose handler was already removed, which does no
    // harm.
    EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(pingType), 0);
    EXPECT_EQ(manager.GetImplementation()->GetHandlerCount(Engine::Common::TypeInfo::Of<Pong>()), 0);

    // A container may outlive its manager's destruction and keeps it in memory until it lets go.
    MessageHandlersContainer late;
    late.RegisterHandler(manager, &b, &Receiver::OnPing);
    manager.Destroy();
    // The manager is destroyed but still held by the container, so the removal has a valid object
    // to work on.
    late.UnregisterAllHandlers();
    EXPECT_EQ(late.GetSize(), 0);
}

TEST(MessagesContainerTest, GrowsToTwiceTheNeededLengthAndKeepsCapacityOnClear)
{
    Engine::Framework::MessagesContainer container;
    const auto data = Engine::Framework::MessageData::Of<Ping>();
    Ping ping{3};
    ASSERT_TRUE(container.Push(5, data, &ping));
    const std::size_t first = container.GetLength();
    // Growth doubles the length needed, not the old capacity: a first record of n bytes gives a
    // capacity of 2n.
    EXPECT_EQ(container.GetCapacity(), 2 * first);
    EXPECT_EQ(container.GetRecord(0)->senderId, 5u);
    EXPECT_EQ(static_cast<const Ping*>(container.GetPayload(0))->value, 3);
    container.clear();
    EXPECT_TRUE(container.IsEmpty());
    EXPECT_EQ(container.GetCapacity(), 2 * first);

    auto bad = data;
    // An alignment must be a power of two, so 3 is refused before anything is stored.
    bad.alignment = 3;
    EXPECT_FALSE(container.Push(1, bad, &ping));
    // 128 is a power of two but above what the container accepts; 64 is used by a test above.
    bad.alignment = 128;
    EXPECT_FALSE(container.Push(1, bad, &ping));
    EXPECT_TRUE(container.IsEmpty());
}
} // namespace

namespace
{
struct FakeEvent
{
    int value = 0;
};

struct FakeRenderObject
{
};

// A message built from an animation event, as the sending functions build them.
struct FromEvent
{
    // The sending function builds the message from exactly these two arguments, a weak render
    // object and the event.
    FromEvent(Engine::Common::WeakPtr<FakeRenderObject>, const FakeEvent& event) : value(event.value) {}
    int value;
};

struct EventReceiver
{
    std::vector<int> values;
    void OnFromEvent(unsigned long, const FromEvent& message) { values.push_back(message.value); }
};

using Creator = Engine::Framework::BasicDynamicMessageCreator<FakeEvent, FakeRenderObject>;

// The offset tells two instances apart by result: for an event value of 1, SendPing<0> emits 1 and
// SendPing<100> emits 101.
template <int Offset>
void SendPing(unsigned long senderId, IMessageManager& manager, const FakeEvent& event,
              Engine::Common::WeakPtr<FakeRenderObject>)
{
    manager.EmitMessage(senderId, Ping{event.value + Offset});
}

TEST_F(MessageTest, DynamicMessagesAreFoundByNameAndTheFirstRegistrationStays)
{
    using Engine::Common::StringId;
    IMessageManager manager = IMessageManager::Create(false);
    Receiver a = MakeReceiver("a");
    manager.RegisterHandler(&a, &Receiver::OnPing);

    Creator creator;
    const char* names[] = {"SpawnBonus", "InitBoosters", "ChangeRenderableViewport",
                           "SetRenderObjectVisibility"};
    for (const char* name : names)
    {
        EXPECT_TRUE(creator.AddMessage(StringId(name), &SendPing<0>));
    }
    // The name is taken, so the call fails and the old function stays. The log below shows a:1 for
    // it, not a:101.
    EXPECT_FALSE(creator.AddMessage(StringId("InitBoosters"), &SendPing<100>));
    EXPECT_FALSE(creator.AddMessage(StringId("Other"), nullptr));
    EXPECT_EQ(creator.GetSize(), 4);

    for (const char* name : names)
    {
        creator.SendDynamicMessage(9, manager, StringId(name), FakeEvent{1}, {});
    }
    // An unknown name sends nothing; otherwise the log would end with a:5.
    creator.SendDynamicMessage(9, manager, StringId("Unknown"), FakeEvent{5}, {});
    EXPECT_EQ(log, (Log{"a:1", "a:1", "a:1", "a:1"}));

    creator.Destroy();
    EXPECT_FALSE(creator.HasMessage(StringId("SpawnBonus")));
    // After Destroy the names are gone and sending by one of them is silently ignored.
    creator.SendDynamicMessage(9, manager, StringId("SpawnBonus"), FakeEvent{1}, {});
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(MessageTest, TheSendingFunctionOfAMessageTypeBuildsItFromTheEvent)
{
    using Engine::Common::StringId;
    IMessageManager manager = IMessageManager::Create(false);
    EventReceiver receiver;
    manager.RegisterHandler(&receiver, &EventReceiver::OnFromEvent);

    Creator creator;
    ASSERT_TRUE(creator.AddMessage(StringId("FromEvent"), &Creator::MessageSendingFunction<FromEvent>));
    // The immediate manager delivers within this call, so the value can be checked right after it.
    creator.SendDynamicMessage(9, manager, StringId("FromEvent"), FakeEvent{7}, {});
    EXPECT_EQ(receiver.values, std::vector<int>{7});
}
} // namespace
