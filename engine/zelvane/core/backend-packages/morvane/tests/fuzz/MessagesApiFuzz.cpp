// The message client's answers (the fetched messages) and the request-download trigger's as the
// JSON-RPC sender hands them over, read by the message loop while signed in and connected, over
// several minutes of its clock; the texts of every message it hands on are read.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/AppMessageManager.h"
#include "morvane/CVelkConnectionManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CHost : public Morvane::ISessionProvider, public Morvane::IConnectionState, public Morvane::IMessageManagerListener
{
public:
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return true; }
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        for (const Morvane::CAppMessage& message : messages)
        {
            // A text the answer lacks is null; the consumers take it so.
            received += (message.mType != nullptr ? std::strlen(message.mType) : 0) +
                        (message.mData != nullptr ? std::strlen(message.mData) : 0);
        }
    }
    size_t received = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    CHost loop;
    Morvane::CAppMessageManager manager(host.rpc, host.init, loop, loop, host.identity, &loop, 60);
    for (int step = 0; step < 12; ++step)
    {
        manager.Update();
        sender.AnswerAll(data, size, 1);
        manager.Update();
        host.identity.mSecs += 31;
    }
    return 0;
}
