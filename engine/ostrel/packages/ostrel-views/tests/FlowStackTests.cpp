/*
 * Checks the flow stack, the flow helper's timers, the pending request and the saving of user info
 * without menus or scenes. Recorded flows write each stack call into one list, and a counting
 * publisher shows how often tracking was published, so the tests compare exact sequences. The save
 * tests put the helper in front of a real social adapter and a scripted account manager, then play
 * the manager's answers in a chosen order.
 */
#include "FlowHost.h"
#include "ScriptedAccounts.h"

#include "Ostrel/FlowHelpers.h"
#include "Ostrel/FlowStack.h"
#include "Ostrel/SocialAdapter.h"

#include "core/CTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ostrel::CFlowHelper;
using Ostrel::CFlowStack;
using Ostrel::CFlowTimer;
using Ostrel::EFlow;
using OstrelTest::CRecordedFlow;
using Events = std::vector<std::string>;

namespace
{
// Sets the elapsed time alone, which is what the timers here count.
CTimer Frame(float seconds)
{
    CTimer timer;
    timer.delta = seconds;
    return timer;
}

// Builds the name the recorded flows log under: 11 becomes "11" and then "f11".
std::string FlowName(int index)
{
    std::string name = std::to_string(index);
    name.insert(name.begin(), 'f');
    return name;
}

// A stack whose slots hold recorded flows named after their numbers ("f0" to "f11").
struct SStackFixture
{
    SStackFixture()
    {
        systems.tracker = &tracking.tracker;
        stack.SetSystems(&systems);
        for (int i = 0; i < Ostrel::EFlow_Count; ++i)
        {
            auto* flow = new CRecordedFlow(FlowName(i), log);
            flow->flowStack = &stack;
            stack.GetFlows().Set(static_cast<EFlow>(i), flow);
        }
    }
    // Swapping empties the log, so each check sees what happened since the last call. A call
    // without a check throws away the setup's events.
    Events Take()
    {
        Events out;
        out.swap(log);
        return out;
    }
    int Published() const { return tracking.publisher.published; }

    // Declared before the stack and so destroyed after it, because the flows in the slots hold a
    // reference to this list.
    Events log;
    OstrelTest::SFlowTracking tracking;
    Ostrel::SSystems systems;
    CFlowStack stack;
};
} // namespace

TEST(FlowStack, PopResurfacesTheFlowBelowAndResetPopsTopFirstPublishingOnce)
{
    SStackFixture f;
    f.stack.Push(Ostrel::EFlow_Join, nullptr);
    f.stack.Push(Ostrel::EFlow_Login, "kit@example.org");
    f.stack.Push(Ostrel::EFlow_MailCall, nullptr);
    EXPECT_EQ(f.Take(), (Events{"f1 push", "f5 push kit@example.org", "f11 push"}));
    // One publish for each push.
    EXPECT_EQ(f.Published(), 3);

    f.stack.Pop();
    // The pop is told before the flow below resurfaces, and the two together publish once.
    EXPECT_EQ(f.Take(), (Events{"f11 pop", "f5 resurface"}));
    EXPECT_EQ(f.Published(), 4);

    f.stack.Push(Ostrel::EFlow_AllDone, nullptr);
    f.Take();
    const int before = f.Published();
    f.stack.Reset();
    // No flow resurfaces on the way down, unlike three single pops, which would also publish three
    // times instead of once.
    EXPECT_EQ(f.Take(), (Events{"f8 pop", "f5 pop", "f1 pop"}));
    EXPECT_EQ(f.Published(), before + 1);
    EXPECT_EQ(f.stack.Top(), nullptr);
    // The push data stays with the stack; only the pushed flow's OnPush may rely on it.
    EXPECT_EQ(f.stack.GetPushData(), nullptr);
}

TEST(FlowStack, PoppingTheLastFlowResurfacesNothingButStillPublishes)
{
    SStackFixture f;
    f.stack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    f.Take();
    f.stack.Pop();
    EXPECT_EQ(f.Take(), (Events{"f3 pop"}));
    // One for the push and one for the pop.
    EXPECT_EQ(f.Published(), 2);
    // An empty stack: nothing happens, nothing is published, no flow gets the frame.
    f.stack.Pop();
    f.stack.Update(Frame(0.1f));
    EXPECT_TRUE(f.Take().empty());
    EXPECT_EQ(f.Published(), 2);
}

TEST(FlowStack, ASecondPushOfOneFlowStacksTheSameObjectAndOnlyTheTopUpdates)
{
    SStackFixture f;
    f.stack.Push(Ostrel::EFlow_Welcome, nullptr);
    f.stack.Push(Ostrel::EFlow_Welcome, nullptr);
    ASSERT_EQ(f.stack.GetSize(), 2);
    // A slot holds one object, so pushing its flow again adds an entry and not a copy. State kept
    // in the flow is shared by both entries.
    EXPECT_EQ(f.stack.GetAt(0), f.stack.GetAt(1));
    EXPECT_EQ(f.Take(), (Events{"f9 push", "f9 push"}));

    f.stack.Push(Ostrel::EFlow_Join, nullptr);
    f.Take();
    f.stack.Update(Frame(0.1f));
    // f9 is on the stack twice beneath f1 and gets no frame.
    EXPECT_EQ(f.Take(), (Events{"f1 update"}));
    f.stack.OnScreenSizeChanged(Math::CVector2i(1024, 768), Math::CVector2i(2048, 1536));
    // A size change goes to each entry from the bottom up, so a flow stacked twice hears it twice.
    // The log prints the first of the two sizes.
    EXPECT_EQ(f.Take(), (Events{"f9 size 1024x768", "f9 size 1024x768", "f1 size 1024x768"}));
}

TEST(FlowStack, ReloadReachesEveryFlowOnTheStackOrNot)
{
    SStackFixture f;
    f.stack.Push(Ostrel::EFlow_Initial, nullptr);
    f.Take();
    f.stack.OnReload();
    Events expected;
    // Reload goes through the slots in their order, one call each, although a single flow is on
    // the stack.
    for (int i = 0; i < Ostrel::EFlow_Count; ++i)
    {
        expected.push_back(FlowName(i) + " reload");
    }
    EXPECT_EQ(f.Take(), expected);
}

TEST(FlowStack, AFlowThatDoesNotExistOrAnInvalidNumberIsNotPushed)
{
    SStackFixture f;
    // Covers the three refusals: an empty slot, the none value and the count, which is one past
    // the last slot. A refused push leaves no trace, so its data is not kept and nothing is
    // published.
    f.stack.GetFlows().Set(Ostrel::EFlow_ChoosePassword, nullptr);
    f.stack.Push(Ostrel::EFlow_ChoosePassword, "data");
    f.stack.Push(Ostrel::EFlow_None, nullptr);
    f.stack.Push(Ostrel::EFlow_Count, nullptr);
    EXPECT_EQ(f.stack.GetSize(), 0);
    EXPECT_TRUE(f.Take().empty());
    EXPECT_EQ(f.Published(), 0);
    EXPECT_EQ(f.stack.GetPushData(), nullptr);
}

TEST(FlowStack, TimersFireOnTimeCarryTheOvershootAndGoAfterTheirLastFiring)
{
    Events log;
    CRecordedFlow flow("flow", log);
    CFlowHelper helper;
    // The arguments are the period in seconds, the id that is logged and the number of firings.
    helper.StartTimer(new CFlowTimer(2.0f, 7, 3));
    // Fires once although asked for none, and its place is taken by the next timer in the same pass.
    helper.StartTimer(new CFlowTimer(0.5f, 8, 0));
    helper.StartTimer(new CFlowTimer(1.25f, 9, 2));
    Events firings;
    // Sixteen half-second frames cover 8 seconds, past the last firing at 6.0. Half seconds and
    // the periods used are exact in a float, so no firing slips by a frame through rounding.
    for (int frame = 1; frame <= 16; ++frame)
    {
        helper.Update(Frame(0.5f), &flow);
        for (const std::string& event : log)
        {
            // Turns a time such as "0.500000" into "0.5", which works for times below ten, and
            // cuts the leading "flow " from the event.
            firings.push_back(std::to_string(frame * 0.5f).substr(0, 3) + " " + event.substr(5));
        }
        log.clear();
    }
    // Timer 9 shows the carried overshoot: due at 1.25 it fires in the frame ending at 1.5 and
    // keeps 0.25, so it fires again at 2.5. Starting from zero it would have waited until 3.0.
    EXPECT_EQ(firings, (Events{"0.5 timer 8", "1.5 timer 9", "2.0 timer 7", "2.5 timer 9", "4.0 timer 7",
                               "6.0 timer 7"}));
    EXPECT_EQ(helper.GetNumTimers(), 0);

    helper.StartTimer(new CFlowTimer(1.0f, 1, 5));
    helper.StopAllTimers();
    // Two seconds are well past the one-second period, so silence means the timer was stopped and
    // not that it was not yet due.
    helper.Update(Frame(2.0f), &flow);
    EXPECT_TRUE(log.empty());
}

TEST(FlowStack, ThePendingRequestForgetsEveryValueWhenCleared)
{
    Ostrel::CPendingRequest request;
    request.Start("Kit", nullptr, "kit@example.org", "hunter22");
    EXPECT_TRUE(request.active);
    EXPECT_STREQ(request.password.GetText(), "hunter22");
    // A value passed as null stays null, and Clear brings the others back to null rather than to
    // an empty text.
    EXPECT_EQ(request.avatarUrl.GetText(), nullptr);
    request.Clear();
    EXPECT_FALSE(request.active);
    EXPECT_EQ(request.userName.GetText(), nullptr);
    EXPECT_EQ(request.email.GetText(), nullptr);
    EXPECT_EQ(request.password.GetText(), nullptr);
}

namespace
{
// The helper over a real social adapter in front of the scripted account manager, whose answers
// the tests play in the order they choose.
struct SSaveFixture : Ostrel::CFlowHelper::ISaveUserInfoListener
{
    SSaveFixture()
    {
        account.name = "Wren";
        account.avatar = "http://a/1.png";
        accounts.active = &account;
        accounts.stored = &account;
        // The systems are filled before the adapter and the helper are initialized with them.
        systems.socialAdapter = &adapter;
        systems.connectionManager = &connection;
        systems.connectionState = &connection;
        adapter.Initialize(&systems);
        CVector<Morvane::SOstrelAvatar> avatars;
        for (const char* url : {"http://a/1.png", "http://a/2.png"})
        {
            Morvane::SOstrelAvatar avatar;
            // The size is read before the element is added, so the ids are 1 and 2.
            avatar.mId = avatars.GetSize() + 1;
            avatar.mUrl = url;
            avatars.PushBack(avatar);
        }
        // Requests the list and then delivers it, so the adapter knows these two avatars. An
        // address outside the list is refused in the tests below.
        adapter.RequestSelectableAvatars();
        adapter.OnRequestSelectableAvatarsSuccess(avatars);
        helper.Initialize(nullptr, &systems, nullptr);
    }
    void OnSaveUserInfoCompleted(EResult result) override { results.push_back(result); }

    // "name ok", "name failed", "avatar ok", "avatar failed <error>": the manager's answer to its listeners.
    void Answer(const std::string& answer)
    {
        // A copy, because a listener may take itself off the list while it is being called.
        const auto listeners = accounts.listenerList;
        for (Morvane::IOstrelAccountManagerListener* listener : listeners)
        {
            // An avatar failure takes its error from the last character: "avatar failed 1" gives
            // '1' - '0', which is 1, so an error is written as a single digit.
            if (answer == "name ok")
                listener->OnUpdateUserNameSuccess(account);
            else if (answer == "name failed")
                listener->OnUpdateUserNameFailure(account, "Kestrel",
                                                  Morvane::IOstrelAccountManagerListener::EUpdateUserNameError_Malformed);
            else if (answer == "avatar ok")
                listener->OnUpdateSelectableAvatarSuccess(account);
            else
                listener->OnUpdateSelectableAvatarFailure(
                    account, "http://a/2.png",
                    static_cast<Morvane::IOstrelAccountManagerListener::EUpdateSelectableAvatarError>(answer.back() - '0'));
        }
    }

    OstrelTest::CScriptedAccount account{40};
    OstrelTest::CScriptedAccounts accounts;
    OstrelTest::CScriptedConnection connection;
    OstrelTest::CImmediateDownloader downloader;
    OstrelTest::CTicking clock;
    // Built from the addresses of the four members above, which are declared first and therefore
    // outlive it.
    Ostrel::CSocialAdapter adapter{&accounts, &connection, &downloader, &clock};
    Ostrel::SSystems systems;
    Ostrel::CFlowHelper helper;
    std::vector<EResult> results;
};
} // namespace

TEST(FlowHelper, SaveUserInfoSendsWhatChangedAndReportsOnceBothAnswersCame)
{
    using R = CFlowHelper::ISaveUserInfoListener::EResult;
    struct SCase
    {
        const char* name;
        const char* avatar;
        Events answers;
        Events calls; // what the account manager was asked
        std::vector<R> results;
    };
    const SCase cases[] = {
        {"Kestrel", "http://a/1.png", {"name ok"}, {"name 40 Kestrel"}, {R::EResult_Saved}},
        {"Kestrel", "http://a/2.png", {"name ok", "avatar failed 0"}, {"name 40 Kestrel", "avatar 40 http://a/2.png"},
         {R::EResult_ConnectionError}},
        {"Kestrel", "http://a/2.png", {"avatar failed 0", "name ok"}, {"name 40 Kestrel", "avatar 40 http://a/2.png"},
         {R::EResult_ConnectionError}},
        {"Kestrel", "http://a/2.png", {"avatar ok", "name ok"}, {"name 40 Kestrel", "avatar 40 http://a/2.png"},
         {R::EResult_Saved}},
        {"Kestrel", "http://a/2.png", {"name ok", "avatar failed 1"}, {"name 40 Kestrel", "avatar 40 http://a/2.png"},
         {R::EResult_Failed}},
        {"Kestrel", "HTTP://A/1.PNG", {"name failed"}, {"name 40 Kestrel"}, {R::EResult_Failed}},
        // Letter case alone is no change; with nothing to send the caller hears at once.
        {"wREN", "http://a/1.png", {}, {}, {R::EResult_Saved}},
        {"", nullptr, {}, {}, {R::EResult_Saved}},
        // An avatar the manager does not know would never be answered: that part fails at once.
        {"Kestrel", "http://elsewhere/9.png", {"name ok"}, {"name 40 Kestrel"}, {R::EResult_Failed}},
        {nullptr, "http://elsewhere/9.png", {}, {}, {R::EResult_Failed}},
    };
    for (const SCase& c : cases)
    {
        // A new fixture for each row, so that calls, results and listeners start empty.
        SSaveFixture f;
        // A null name or avatar is printed as "-", since a string must not be built from a null
        // pointer.
        const std::string what = std::string(c.name != nullptr ? c.name : "-") + " " + (c.avatar != nullptr ? c.avatar : "-");
        f.helper.SaveUserInfo(c.name, c.avatar, &f);
        // Checked before any answer is played: both requests go out at once, and the avatar does
        // not wait for the name.
        EXPECT_EQ(f.accounts.calls, c.calls) << what;
        // A row without answers skips this loop, so its result must already have come from within
        // SaveUserInfo.
        for (std::size_t i = 0; i < c.answers.size(); ++i)
        {
            EXPECT_EQ(f.results.empty(), true) << what << " reported before answer " << i;
            // Another save while one is in flight is ignored.
            f.helper.SaveUserInfo("Other", "http://a/2.png", &f);
            f.Answer(c.answers[i]);
        }
        EXPECT_EQ(f.results, c.results) << what;
        // Compared again because the extra saves in the loop must not have added a call.
        EXPECT_EQ(f.accounts.calls, c.calls) << what;
        // With the save reported, the helper must be off both of the adapter's lists, or answers
        // to someone else's change would reach it.
        EXPECT_TRUE(f.adapter.userNameListeners.IsEmpty()) << what;
        EXPECT_TRUE(f.adapter.userAvatarListeners.IsEmpty()) << what;
        EXPECT_FALSE(f.helper.IsSaving()) << what;
    }
}
