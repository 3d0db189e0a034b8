// The campaign client's answer (the sales campaign's status) as the JSON-RPC sender hands it over,
// read by the campaign manager, whose clock then goes forward, is set back and jumps to the ends of
// its range: the remaining time is never negative, never grows without a new answer, and a
// campaign that reaches 0 ends.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "backend/CampaignManager.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace
{
class CSettings : public BrantisBackend::Provider::IServerSettingsProvider
{
public:
    void Refresh() override {}
    bool IsRefreshed() const override { return false; }
    void GetValue(const char*, const char* defaultValue, CString& out) const override { out = defaultValue; }
    void AddListener(IListener*) override {}
    void RemoveListener(IListener*) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    CSettings settings;
    AppQuarroxCampaignApiWrapper api(host.rpc, host.init);
    CampaignManager manager(&api, &host.identity, settings);
    manager.Update();
    if (sender.AnswerAll(data, size) != 1)
        __builtin_trap(); // the status was not asked for once
    long long last = manager.GetMobileCampaignStatus().mRemainingTimeMillis;
    const long long start = host.identity.mSecs;
    for (long long at : {start + 1, start + 61, start - 86400, start - 86399, LLONG_MIN, LLONG_MIN + 5, start,
                         start + 1800, LLONG_MAX})
    {
        host.identity.mSecs = at;
        manager.Update();
        const ICampaignManager::MobileCampaignStatus& status = manager.GetMobileCampaignStatus();
        if (status.mIsValid && (status.mRemainingTimeMillis <= 0 || status.mRemainingTimeMillis > last))
            __builtin_trap(); // a running campaign at 0, or one that gained time
        last = status.mRemainingTimeMillis;
    }
    return 0;
}
