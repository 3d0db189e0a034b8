// The daily-login client's answers (today's login, the prize calendar, the mystery-prize sets) as
// the JSON-RPC sender hands them over: every request reports exactly once, as a success or a
// failure, and every value of what it read is looked at.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "backend/api/dailylogin/AppDailyLoginApi.h"

#include <cstddef>
#include <cstdint>

namespace
{
// One object listens to all three requests, so a single counter adds up their reports whichever
// answer comes first. What was read is only folded into a value, because fuzzed answers have no
// expected content to compare with.
class CListener : public IAppDailyLoginApiRegisterDailyLoginResponseListener,
                  public IAppDailyLoginApiGetDailyLoginCalendarResponseListener,
                  public IAppDailyLoginApiGetMysteryPrizesResponseListener
{
public:
    void onRegisterDailyLoginSuccess(int, const AppDailyLoginDto& login) override
    {
        ++reports;
        Look(login.GetStartTimestamp() ^ login.GetLastTimestamp() ^ login.GetCounter() ^ login.GetCalendarID());
        for (long long booster : login.GetBoosters())
            Look(booster);
        Look(login.IsIsFirstTime() + login.IsIsFirstTimeToday());
    }
    void onRegisterDailyLoginFailed(int, const Morvane::SRpcError&) override { ++reports; }
    void onGetDailyLoginCalendarSuccess(int, const AppDailyLoginCalendarDto& calendar) override
    {
        ++reports;
        Look(calendar.GetId());
        for (const AppDailyPrizeDto& prize : calendar.GetDailyPrizes())
            Look(prize.GetDay() ^ prize.GetItemType() ^ prize.GetAmount() ^ prize.GetMysteryPrizeId());
    }
    void onGetDailyLoginCalendarFailed(int, const Morvane::SRpcError&) override { ++reports; }
    void onGetMysteryPrizesSuccess(int, const AppMysteryPrizesListDto& list) override
    {
        ++reports;
        for (const AppMysteryPrizesDto& set : list.GetMysteryPrizesDtos())
        {
            Look(set.GetId());
            for (const AppMysteryPrizeDto& prize : set.GetPrizes())
                Look(prize.GetIt() ^ prize.GetA() ^ prize.GetD());
        }
    }
    void onGetMysteryPrizesFailed(int, const Morvane::SRpcError&) override { ++reports; }
    // Negative values convert to unsigned with wrap-around, and XOR cannot overflow, so whatever
    // number an answer holds can be folded in.
    void Look(long long value) { seen ^= static_cast<unsigned long long>(value); }
    int reports = 0;
    unsigned long long seen = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 65536 bytes are passed over, which bounds the time one run takes.
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    // The sender is put in place before the API is built from this data, so the three requests
    // below go to it and wait for AnswerAll.
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    AppDailyLoginApi api(host.init);
    CListener listener;
    api.registerDailyLogin(host.rpc, listener);
    api.getDailyLoginCalendar(host.rpc, 3, listener);
    api.getMysteryPrizes(host.rpc, listener);
    // All three requests are made before the first is answered, so the bytes are shared among
    // three waiting requests. The check below also holds for empty input: even without data, three
    // requests must be answered and reported.
    const int answered = sender.AnswerAll(data, size);
    if (answered != 3 || listener.reports != 3)
        __builtin_trap(); // a request reported never or twice
    return 0;
}
