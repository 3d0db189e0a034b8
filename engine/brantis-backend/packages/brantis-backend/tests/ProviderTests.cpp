/*
 * Checks three providers: server settings, CDN host lists and transaction ids. The first two
 * mostly run against a fake backend, where a refresh is started, requests are pumped and the
 * listener's record shows the outcome. Both must keep their last good data when a later refresh
 * fails. One CDN test replaces the network with a scripted wrapper, so that it can choose the
 * order and the ids of the answers. The transaction id test needs just a fixed install id and a
 * clock it sets by hand.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/Provider/CDNHostsProvider.h"
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "BrantisBackend/Provider/TransactionIdProvider.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend::Provider;

// Appends each outcome, so the size of the record shows how often the listener was told as well as
// what it was told.
class CSettingsListener : public IServerSettingsProvider::IListener
{
public:
    void OnServerSettingsRefreshed(bool success) override { answers.push_back(success); }
    std::vector<bool> answers;
};

class PlumbingBackendTest : public BackendTest::CBackendTest
{
protected:
    // The body runs after both members are built, so the services register with a finished
    // backend.
    PlumbingBackendTest() { mServices.Install(mBackend); }

    // Getting "fallback" back means the provider had no usable value for the key; a null text
    // would show up as "(null)".
    std::string Value(const IServerSettingsProvider& provider, const char* key)
    {
        CString out;
        provider.GetValue(key, "fallback", out);
        return out.mText != nullptr ? out.mText : "(null)";
    }

    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CFakePlumbingServices mServices;
};

TEST_F(PlumbingBackendTest, ServerSettingsGiveTheServerValueOnlyWhenRefreshedAndNotEmpty)
{
    mServices.settings = {{"mobile.current-promotion-theme", "spring"}, {"levelsCurrentVersion", ""}};
    Morvane::CApplicationSettings settings(mRpc, mInit, mClock);
    ServerSettingsProvider provider(settings);
    CSettingsListener listener;
    provider.AddListener(&listener);
    // Adding the same listener twice must not double its notifications: the record is later
    // expected to hold exactly one entry.
    provider.AddListener(&listener);
    EXPECT_EQ(provider.GetState(), ServerSettingsProvider::NotRefreshed);
    EXPECT_EQ(Value(provider, "mobile.current-promotion-theme"), "fallback");

    provider.Refresh();
    provider.Refresh(); // while refreshing: nothing
    EXPECT_EQ(provider.GetState(), ServerSettingsProvider::Refreshing);
    ASSERT_TRUE(PumpUntil([&] { return !listener.answers.empty(); }));
    EXPECT_EQ(listener.answers, std::vector<bool>{true});
    EXPECT_EQ(mBackend.Calls("ApplicationSettingsApi.getSettings").size(), 1u);
    EXPECT_TRUE(provider.IsRefreshed());
    EXPECT_EQ(Value(provider, "mobile.current-promotion-theme"), "spring");
    EXPECT_EQ(Value(provider, "levelsCurrentVersion"), "fallback");
    EXPECT_EQ(Value(provider, "absent"), "fallback");

    // A failed refresh keeps what was held, and the provider no longer listens afterwards.
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("ApplicationSettingsApi.getSettings", plan);
    provider.Refresh();
    ASSERT_TRUE(PumpUntil([&] { return listener.answers.size() == 2; }));
    EXPECT_FALSE(listener.answers[1]);
    // Still refreshed, because the values of the earlier success are held; a failure with nothing
    // held ends in NotRefreshed instead, as the next test shows.
    EXPECT_TRUE(provider.IsRefreshed());
    EXPECT_EQ(Value(provider, "mobile.current-promotion-theme"), "spring");
    // This goes straight to the settings object, past the provider. With no refresh of its own
    // running, the provider must not pass the result on, so the record stays at two entries.
    settings.RequestApplicationSettings();
    PumpRequests(3);
    EXPECT_EQ(listener.answers.size(), 2u);
}

TEST_F(PlumbingBackendTest, AFailedFirstRefreshLeavesTheSettingsNotRefreshed)
{
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("ApplicationSettingsApi.getSettings", plan);
    Morvane::CApplicationSettings settings(mRpc, mInit, mClock);
    ServerSettingsProvider provider(settings);
    CSettingsListener listener;
    provider.AddListener(&listener);
    provider.Refresh();
    ASSERT_TRUE(PumpUntil([&] { return !listener.answers.empty(); }));
    EXPECT_FALSE(listener.answers[0]);
    // The state falls back from Refreshing, so the provider is not left waiting after a failure.
    EXPECT_EQ(provider.GetState(), ServerSettingsProvider::NotRefreshed);
    EXPECT_FALSE(provider.IsRefreshed());
}

class CHostsListener : public ICDNHostsProvider::IRefreshListener
{
public:
    void OnRefreshCompleted(bool success, long long cookie) override
    {
        // Joins outcome and cookie, so a success for cookie 2 reads "ok:2" and mixed-up waiters
        // would be noticed.
        answers.push_back((success ? "ok:" : "fail:") + std::to_string(cookie));
    }
    std::vector<std::string> answers;
};

std::vector<std::string> Hosts(const CVector<CString>& hosts)
{
    std::vector<std::string> out;
    for (int i = 0; i < hosts.GetSize(); ++i)
    {
        out.emplace_back(hosts[i].mText != nullptr ? hosts[i].mText : "");
    }
    return out;
}

TEST_F(PlumbingBackendTest, CdnHostsRefreshOncePerPairOfCallsAndAnswerEveryWaiterInOrder)
{
    mServices.plainHosts = {"a.cdn.invalid", "b.cdn.invalid"};
    mServices.secureHosts = {"s.cdn.invalid"};
    CDNHostsProvider provider(mRpc, mInit, nullptr);
    CHostsListener first, second;
    provider.Refresh(nullptr, 1); // nothing
    provider.Refresh(&first, 1);
    // Joins the fetch already under way; the backend sees one pair of calls for both waiters.
    provider.Refresh(&second, 2);
    provider.Refresh(&first, 1); // the same listener and cookie: refused at once
    EXPECT_EQ(first.answers, std::vector<std::string>{"fail:1"});
    // Waiting for the second listener is enough, since waiters are answered in the order they
    // joined.
    ASSERT_TRUE(PumpUntil([&] { return !second.answers.empty(); }));
    EXPECT_EQ(mServices.cdnCalls, (std::vector<bool>{false, true}));
    // "fail:1" came from the refused duplicate before any pumping. The refusal leaves the original
    // waiter in place, and it still gets its "ok:1".
    EXPECT_EQ(first.answers, (std::vector<std::string>{"fail:1", "ok:1"}));
    EXPECT_EQ(second.answers, std::vector<std::string>{"ok:2"});
    CVector<CString> plain, secure;
    provider.GetPlainHosts(plain);
    provider.GetSecureHosts(secure);
    EXPECT_EQ(Hosts(plain), (std::vector<std::string>{"a.cdn.invalid", "b.cdn.invalid"}));
    EXPECT_EQ(Hosts(secure), std::vector<std::string>{"s.cdn.invalid"});

    // A failure, then a reply that is no JSON at all: both answer false and keep the lists.
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppCDNResourceApi.getCdnHostnames", plan);
    // A changed host list makes a wrongly stored reply visible in the final check.
    mServices.plainHosts = {"new.cdn.invalid"};
    provider.Refresh(&first, 3);
    ASSERT_TRUE(PumpUntil([&] { return first.answers.size() == 3; }));
    EXPECT_EQ(first.answers[2], "fail:3");
    mBackend.ClearFaultPlans();
    mServices.rawCdnResult = "not json";
    provider.Refresh(&second, 4);
    ASSERT_TRUE(PumpUntil([&] { return second.answers.size() == 2; }));
    EXPECT_EQ(second.answers[1], "fail:4");
    // One failed call already ends the refresh, so the other reply may still be on its way; it has
    // to arrive before the lists are checked.
    PumpRequests(mServer.Requests().size());
    // The vector still holds the hosts from before, so the getter has to replace its contents, not
    // append to them.
    provider.GetPlainHosts(plain);
    EXPECT_EQ(Hosts(plain), (std::vector<std::string>{"a.cdn.invalid", "b.cdn.invalid"}));
}

// Hands out request ids and lets the test answer them in any order.
class CScriptedCdnApi : public ApiWrapper::IAppCDNResourceApiWrapper
{
public:
    int GetCdnHostnames(bool secure, Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener& l) override
    {
        listener = &l;
        calls.push_back(secure);
        // Ids follow the call count: the first refresh gets 10 and 20, the second 30 and 40.
        return static_cast<int>(calls.size()) * 10;
    }
    Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener* listener = nullptr;
    std::vector<bool> calls;
};

TEST(CdnHostsProviderTest, OnlyTheSecondAnswerCompletesTheRefreshAndStrayAnswersAreIgnored)
{
    CScriptedCdnApi api;
    Morvane::SRpcData rpc;
    Morvane::SApiInitData init;
    CDNHostsProvider provider(rpc, init, &api);
    CHostsListener listener;
    CVector<CString> hosts;
    hosts.PushBack(CString("p.invalid"));
    // No call has set the listener yet, so the test points it at the provider to deliver an answer
    // before any refresh.
    api.listener = &provider;
    api.listener->onGetCdnHostnamesSuccess(10, hosts); // nothing in flight: ignored
    provider.Refresh(&listener, 7);
    ASSERT_EQ(api.calls, (std::vector<bool>{false, true}));
    api.listener->onGetCdnHostnamesSuccess(10, hosts);
    EXPECT_TRUE(listener.answers.empty());
    // An empty list is a valid answer and completes the refresh as a success.
    api.listener->onGetCdnHostnamesSuccess(20, CVector<CString>());
    EXPECT_EQ(listener.answers, std::vector<std::string>{"ok:7"});
    CVector<CString> plain;
    provider.GetPlainHosts(plain);
    EXPECT_EQ(Hosts(plain), std::vector<std::string>{"p.invalid"});

    // A failure of one call ends the fetch; the other's late answer is ignored.
    provider.Refresh(&listener, 8);
    api.listener->onGetCdnHostnamesFailed(30, Morvane::SRpcError());
    CVector<CString> other;
    other.PushBack(CString("late.invalid"));
    api.listener->onGetCdnHostnamesSuccess(40, other);
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"ok:7", "fail:8"}));
    provider.GetSecureHosts(plain);
    // The secure list is still the empty one from the first refresh: "late.invalid" came under id
    // 40 after 30 had failed, and was dropped.
    EXPECT_TRUE(Hosts(plain).empty());
}

class CInstallId : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-7-"; }
};

TEST(TransactionIdProviderTest, TheSameIdUntilClearedThenANewOneWithTheCurrentTime)
{
    CInstallId installId;
    BackendTest::CClock clock;
    clock.mSecs = 1700000000;
    TransactionIdProvider provider(installId, clock);
    const std::string first = provider.GetTransactionId();
    EXPECT_EQ(first, "install-7-1700000000");
    clock.mSecs += 5;
    // Five seconds have passed, yet the id is unchanged: it is kept until cleared, not rebuilt on
    // each call.
    EXPECT_EQ(std::string(provider.GetTransactionId()), first);
    provider.ClearTransactionId();
    // After clearing, the next request builds the id from the clock's present value, 1700000000 +
    // 5.
    EXPECT_EQ(std::string(provider.GetTransactionId()), "install-7-1700000005");
}
} // namespace
