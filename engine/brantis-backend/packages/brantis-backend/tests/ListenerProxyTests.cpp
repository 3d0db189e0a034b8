#include "BrantisBackend/ListenerProxy/ListenerProxies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace BrantisBackend::ListenerProxy;

// Records its calls into a shared journal and runs an optional action inside its callback.
class CPushListener : public IPushNotificationSystemCallback
{
public:
    CPushListener(std::string name, std::string& journal) : mName(std::move(name)), mJournal(journal) {}
    void OnDeviceIdRegistered(const char* id) override
    {
        mJournal += mName + ":" + id + " ";
        if (action)
        {
            action();
        }
    }
    void OnPushNotificationReceived(const SPushNotification& n) override
    {
        mJournal += mName + ":" + (n.mTrackingType.mText != nullptr ? n.mTrackingType.mText : "") + " ";
    }
    std::function<void()> action;

private:
    std::string mName;
    std::string& mJournal;
};

TEST(ListenerProxyTest, ListenersJoinOnceAndLeaveKeepingTheOrder)
{
    std::string journal;
    CPushListener a("A", journal), b("B", journal), c("C", journal);
    PushNotificationListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&a);
    proxy.OnDeviceIdRegistered("t");
    EXPECT_EQ(journal, "A:t ");
    proxy.RemoveListener(&a);
    journal.clear();
    proxy.OnDeviceIdRegistered("t");
    EXPECT_EQ(journal, "");

    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.AddListener(&c);
    proxy.RemoveListener(&b);
    proxy.RemoveListener(&b); // not present: nothing changes
    proxy.AddListener(&b);
    SPushNotification n;
    n.mTrackingType = "tt1";
    journal.clear();
    proxy.OnPushNotificationReceived(n);
    EXPECT_EQ(journal, "A:tt1 C:tt1 B:tt1 ");
}

TEST(ListenerProxyTest, ADispatchSurvivesListenersLeavingAndJoining)
{
    std::string journal;
    CPushListener a("A", journal), b("B", journal), c("C", journal), d("D", journal);
    PushNotificationListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.AddListener(&c);
    // B leaves during its own call: C is still called in that dispatch, and D, joining, is too.
    b.action = [&]
    {
        proxy.RemoveListener(&b);
        proxy.AddListener(&d);
    };
    proxy.OnDeviceIdRegistered("1");
    EXPECT_EQ(journal, "A:1 B:1 C:1 D:1 ");
    // A removes C, not yet called: C is not called.
    journal.clear();
    a.action = [&] { proxy.RemoveListener(&c); };
    proxy.OnDeviceIdRegistered("2");
    EXPECT_EQ(journal, "A:2 D:2 ");
}

class CConnection : public IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState state) override { states += std::to_string(state); }
    void OnConnectDone(SVelkConnectionResult& result) override { result.mResult += 1; }
    std::string states;
};

TEST(ListenerProxyTest, ArgumentsPassOnUnchangedReferencesStayReferences)
{
    CConnection a, b;
    VelkConnectionListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.OnConnectionStateChange(IVelkConnectionListener::ConnectedSocialNetwork);
    IVelkConnectionListener::SVelkConnectionResult result;
    proxy.OnConnectDone(result);
    EXPECT_EQ(a.states, "6");
    EXPECT_EQ(b.states, "6");
    EXPECT_EQ(result.mResult, 2);
}
} // namespace
