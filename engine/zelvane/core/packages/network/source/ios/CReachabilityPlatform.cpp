/*
 * Connects the platform's host watcher to CReachability and takes a first reading, so the state
 * need not wait for a change.
 */
#include "core/CReachabilityPlatform.h"

#include "core/CReachability.h"
#include "platform/CHostReachability.h"

#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Network
{
namespace
{
// The watcher lives for the rest of the process.
std::unique_ptr<CHostReachability>& Watcher()
{
    static std::unique_ptr<CHostReachability> watcher;
    return watcher;
}
} // namespace

bool CReachabilityPlatform::SetUp(const char* probeHost)
{
    std::unique_ptr<CHostReachability> watcher = CHostReachability::CreateWithName(probeHost);
    // The steps run in order and stop at the first failure; the local pointer then destroys the
    // half-prepared watcher.
    if (watcher == nullptr || !watcher->SetCallback([](unsigned int flags) { CReachability::ApplyFlags(flags); }) ||
        !watcher->ScheduleWithRunLoop())
    {
        return false;
    }
    Watcher() = std::move(watcher);

    // The first reading, through the IPv4 zero address.
    sockaddr_in zero = {};
    zero.sin_family = AF_INET;
    std::unique_ptr<CHostReachability> probe = CHostReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&zero));
    unsigned int flags = 0;
    // A failed reading leaves the state as it was; set-up still succeeds, because the watcher is
    // already running.
    if (probe != nullptr && probe->GetFlags(flags))
    {
        CReachability::ApplyFlags(flags);
    }
    return true;
}
} // namespace Network
