// The sign-in answers (the account network's connect, validation and sign-up) as the JSON-RPC
// sender hands them over, read by the connection manager over the real connectors and account
// system, for a stored account and then for a fresh one. Every attempt ends, and a session key
// is held only while connected.
#include "AccountTestUtil.h"
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/OstrelSession.h"
#include "morvane/VelkConnectors.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CResults : public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState) override { ++states; }
    void OnConnectDone(SVelkConnectionResult&) override { ++done; }
    int states = 0, done = 0;
};

Ostrel::CSocialConstructor& AccountNetwork()
{
    static Ostrel::CSocialConstructor* constructor = [] {
        auto* made = new Ostrel::CSocialConstructor();
        Social::CSocialFactory::Get().Register(Morvane::SignInNetwork_Ostrel, made);
        return made;
    }();
    return *constructor;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    (void)AccountNetwork();
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    folder.Remove("accounts");
    OfflineHost::SHost host(folder.Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    Morvane::SVelkAppDeviceData device;
    device.mCountryCode = "SE";
    device.mLocale = "sv_SE";
    device.mBuildString = "1.2.3";
    Morvane::CVelkConnectorFactory connectors(host.init, host.rpc, device, host.identity, host.identity);
    AccountTest::CAccountSystem accounts(folder.Path() + "accounts/", host.init, host.rpc);
    CResults results;
    for (const char* email : {"me@example.org", "@GENERATE@"})
    {
        accounts.mManager->SetEmailAndPassword(accounts.mManager->GetActiveOstrelAccount(), email, "pw");
        Morvane::CVelkConnectionManager manager(&connectors, host.rpc, static_cast<EPlatform>(4), ESubPlatform_0,
                                                &host.persistence, *accounts.mManager, host.identity);
        manager.AddConnectionListener(&results);
        manager.Connect();
        for (int round = 0; round < 4 && manager.IsConnecting(); ++round)
        {
            manager.Update();
            sender.AnswerAll(data, size);
            manager.Update();
        }
        // An attempt the answers never ended times out.
        host.identity.mSecs += 600;
        manager.Update();
        if (manager.IsConnecting())
            __builtin_trap(); // an attempt that never ends
        if (!manager.IsConnected() && host.rpc.mSessionKey.GetSize() > 0)
            __builtin_trap(); // a key kept while signed out
        (void)manager.GetCoreUserId();
        manager.RemoveConnectionListener(&results);
        host.rpc.mSessionKey = static_cast<const char*>(nullptr);
    }
    return 0;
}
