/*
 * Keeps two process-wide flags, reachable and cellular, and answers the queries from them. The
 * first query starts the platform's watcher, which reports through ApplyFlags. A probe host must
 * therefore be set before that query to reach the watcher.
 */
#include "core/CReachability.h"

#include "core/CReachabilityPlatform.h"
#include "core/Log.h"

#include <string>

namespace Network
{
namespace
{
constexpr unsigned int kReachable = 1u << 1;
constexpr unsigned int kConnectionRequired = 1u << 2;
constexpr unsigned int kIsWwan = 1u << 18;

struct SState
{
    bool scheduled = false;
    bool reachable = false;
    bool cellular = false;
    std::string probeHost = "www.zelvane.com";
};

SState& State()
{
    static SState state;
    return state;
}

// Once per process, on the first query; a failed set-up is not tried again.
void SetUpOnce()
{
    SState& state = State();
    if (state.scheduled)
    {
        return;
    }
    // Marked before the attempt, so a failure also counts as done.
    state.scheduled = true;
    if (!CReachabilityPlatform::SetUp(state.probeHost.c_str()))
    {
        ZV_LOG_WARNING("network", "Reachability could not be set up: the network counts as unreachable");
    }
}
} // namespace

bool CReachability::IsInternetReachable()
{
    SetUpOnce();
    return State().reachable;
}

CReachability::ENetworkType CReachability::GetNetworkType()
{
    SetUpOnce();
    if (!State().reachable)
    {
        return ENetworkType_None;
    }
    return State().cellular ? ENetworkType_Cellular : ENetworkType_Wifi;
}

void CReachability::ApplyFlags(unsigned int flags)
{
    // Flags 0x6 have both bits set and so count as unreachable.
    State().reachable = (flags & kReachable) != 0 && (flags & kConnectionRequired) == 0;
    State().cellular = (flags & kIsWwan) != 0;
}

void CReachability::SetProbeHost(const char* host)
{
    // Null or empty text selects the default, as a std::string can't be built from null.
    State().probeHost = host != nullptr && host[0] != 0 ? host : "www.zelvane.com";
}

const char* CReachability::GetProbeHost()
{
    return State().probeHost.c_str();
}
} // namespace Network
