// The registered local notifications ("OBS-localnotifications-service-state.dat") over arbitrary
// bytes: the manager reads them, a focus loss schedules every one not yet passed (never with a
// delay wrapped around the platform's range) and saves, and a manager started afresh reads back
// the same notifications. A file that is no JSON object is set aside.
#include "ServiceStateHost.h"
#include "testsupport/FuzzFolder.h"

#include <string>

namespace
{
using BrantisBackend::Manager::LocalNotificationManager;

std::string Describe(const CVector<BrantisBackend::Model::Notification>& list)
{
    std::string out;
    for (const BrantisBackend::Model::Notification& n : list)
        out += std::to_string(n.notificationType) + "/" + std::to_string(n.internalType) + "/" +
               std::to_string(n.secondsFromNow) + "/" + std::to_string(n.timeInSeconds) + "/" +
               (n.title.mText != nullptr ? n.title.mText : "") + "/" + (n.body.mText != nullptr ? n.body.mText : "") +
               "\n";
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    ServiceStateHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    const char* name = LocalNotificationManager::kLocalNotificationsFilename;
    const bool damaged = host.Place(name, data, size);
    LocalNotificationManager manager(host.platform, host.host.persistence, host.host.identity);
    if (damaged != host.SetAside(name))
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    if (damaged && manager.GetRegisteredNotifications().GetSize() != 0)
        __builtin_trap(); // a damaged file gives no notifications
    const long long now = host.host.identity.GetSecsSince1970();
    int passed = 0;
    for (const BrantisBackend::Model::Notification& n : manager.GetRegisteredNotifications())
        passed += n.timeInSeconds != -1 && n.timeInSeconds < now ? 1 : 0;
    const int before = manager.GetRegisteredNotifications().GetSize();
    manager.ScheduleRegisteredNotifications();
    const CVector<BrantisBackend::Model::Notification> kept = manager.GetRegisteredNotifications();
    if (kept.GetSize() != before - passed || static_cast<size_t>(kept.GetSize()) != host.platform.delays.size())
        __builtin_trap(); // a passed notification was kept, or a kept one not scheduled
    for (int i = 0; i < kept.GetSize(); ++i)
    {
        // The time left, or the platform's longest delay when that is further away.
        const long long left = kept[i].timeInSeconds - now;
        const unsigned int expected = left <= 0 ? 0u : left >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<unsigned int>(left);
        if (host.platform.delays[static_cast<size_t>(i)] != expected)
            __builtin_trap();
    }
    LocalNotificationManager again(host.platform, host.host.persistence, host.host.identity);
    if (Describe(again.GetRegisteredNotifications()) != Describe(kept))
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
