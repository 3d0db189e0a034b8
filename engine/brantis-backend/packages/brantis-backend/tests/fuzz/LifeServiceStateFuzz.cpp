// The lives service's state ("OBS-lives-service-state.dat": the lives given to friends, the
// notification switch and the unlimited lives' expiration) over arbitrary bytes: the service reads
// it and updates; the remaining unlimited time is never negative, an update after it ran out ends
// the unlimited lives, added time reaches at most the cap from now (or what was left), and a
// service started afresh on what was saved reads the same. A file that is no JSON object is set
// aside and the service starts from its defaults.
#include "ServiceStateHost.h"

#include "testsupport/FuzzFolder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using BrantisBackend::Service::LifeService;

std::string Describe(const LifeService& service)
{
    std::vector<std::string> sent;
    const CHashMap<long long, LifeService::LifeSent>& table = service.GetSentLives();
    for (int i = 0; i < table.GetSize(); ++i)
        sent.push_back(std::to_string(table.GetKeyAt(i)) + "=" + std::to_string(table.GetValueAt(i).userId) + "@" +
                       std::to_string(table.GetValueAt(i).timeStamp));
    std::sort(sent.begin(), sent.end());
    std::string out = service.AreNotificationsEnabled() ? "on " : "off ";
    out += std::to_string(service.GetUnlimitedLivesRemainingTime());
    for (const std::string& entry : sent)
        out += " " + entry;
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    ServiceStateHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.host.identity.mUser = 1001;
    const char* name = LifeService::kSentLivesStateFilename;
    const bool damaged = host.Place(name, data, size);
    ServiceStateHost::SLives services(host);
    std::unique_ptr<LifeService> service = services.Make();
    if (damaged != host.SetAside(name))
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    if (damaged && (service->AreUnlimitedLivesActive() || service->GetSentLives().GetSize() != 0))
        __builtin_trap(); // a damaged file gives the defaults
    const CHashMap<long long, LifeService::LifeSent>& sent = service->GetSentLives();
    for (int i = 0; i < sent.GetSize(); ++i)
        (void)service->HasUserBeenSentALifeRecently(sent.GetKeyAt(i));

    const long long left = service->GetUnlimitedLivesRemainingTime();
    if (left < 0)
        __builtin_trap();
    service->Update();
    if (left == 0 && service->AreUnlimitedLivesActive())
        __builtin_trap(); // unlimited lives that ran out did not end
    service->RemoveLives(1);
    host.host.identity.mSecs += 60;
    const long long before = service->GetUnlimitedLivesRemainingTime();
    service->AddUnlimitedLivesTime(3600);
    const long long after = service->GetUnlimitedLivesRemainingTime();
    if (after < 0 || after > std::max(before, LifeService::kUnlimitedLivesTimeCapInSeconds))
        __builtin_trap(); // more unlimited time than the cap allows
    service->ToggleNotifications();

    const std::string held = Describe(*service);
    service.reset();
    std::unique_ptr<LifeService> again = services.Make();
    if (Describe(*again) != held)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
