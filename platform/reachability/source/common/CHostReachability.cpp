/*
 * Derives reachability flags from the machine's interface list and reports changes through a
 * callback. ScheduleWithRunLoop takes a first reading and adds Poll as a run loop source; Poll
 * compares each later reading with the last one. The callback must be set before scheduling. The
 * target doesn't influence the flags, so objects for different hosts get the same answer.
 */
#include "platform/CHostReachability.h"

#include "platform/CHostRunLoop.h"

#include <chrono>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace
{
constexpr long long kPollIntervalMs = 2000;

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsMobileBroadband(const char* name)
{
    for (const char* prefix : {"wwan", "rmnet", "ppp", "usb"})
    {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
        {
            return true;
        }
    }
    return false;
}

bool HasUsableAddress(const sockaddr* address)
{
    if (address == nullptr)
    {
        return false;
    }
    if (address->sa_family == AF_INET)
    {
        return true;
    }
    if (address->sa_family == AF_INET6)
    {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        // An interface can have a link-local address without any router, so such an address proves
        // no way out of the local link.
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}
} // namespace

std::unique_ptr<CHostReachability> CHostReachability::CreateWithName(const char* hostName)
{
    if (hostName == nullptr || hostName[0] == 0)
    {
        return nullptr;
    }
    std::unique_ptr<CHostReachability> reachability(new CHostReachability());
    reachability->mTarget = hostName;
    return reachability;
}

std::unique_ptr<CHostReachability> CHostReachability::CreateWithAddress(const sockaddr* address)
{
    if (address == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<CHostReachability>(new CHostReachability());
}

CHostReachability::~CHostReachability()
{
    if (mSource != 0)
    {
        // The source's lambda holds this, so it must not outlive the object.
        CHostRunLoop::Main().RemoveSource(mSource);
    }
}

bool CHostReachability::SetCallback(Callback callback)
{
    mCallback = std::move(callback);
    return true;
}

bool CHostReachability::ScheduleWithRunLoop()
{
    if (!mCallback || mSource != 0)
    {
        return mSource != 0;
    }
    // This reading is the baseline and isn't reported. If it fails, mHaveFlags is false and the
    // first successful poll calls back whatever the flags are.
    mHaveFlags = GetFlags(mLastFlags);
    mNextPollMs = NowMs() + kPollIntervalMs;
    mSource = CHostRunLoop::Main().AddSource([this] { Poll(); });
    return true;
}

void CHostReachability::Poll()
{
    const long long now = NowMs();
    if (now < mNextPollMs)
    {
        return;
    }
    mNextPollMs = now + kPollIntervalMs;
    unsigned int flags = 0;
    // A failed read keeps the last known flags and isn't reported as a change.
    if (!GetFlags(flags) || (mHaveFlags && flags == mLastFlags))
    {
        return;
    }
    mLastFlags = flags;
    mHaveFlags = true;
    mCallback(flags);
}

bool CHostReachability::GetFlags(unsigned int& flags) const
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return false;
    }
    flags = ComputeFlags(interfaces);
    freeifaddrs(interfaces);
    return true;
}

unsigned int CHostReachability::ComputeFlags(const ifaddrs* interfaces)
{
    bool reachable = false;
    // Starts true and is cleared by the first usable interface that isn't mobile: wwan0 alone
    // gives 2 | 262144 = 262146, wwan0 with eth0 gives 2.
    bool onlyMobile = true;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        const unsigned int state = entry->ifa_flags;
        if ((state & IFF_UP) == 0 || (state & IFF_RUNNING) == 0 || (state & IFF_LOOPBACK) != 0 ||
            !HasUsableAddress(entry->ifa_addr))
        {
            continue;
        }
        reachable = true;
        if (entry->ifa_name == nullptr || !IsMobileBroadband(entry->ifa_name))
        {
            onlyMobile = false;
        }
    }
    // Without this return an empty list would leave onlyMobile true and yield the mobile flag.
    if (!reachable)
    {
        return 0;
    }
    return FLAG_REACHABLE | (onlyMobile ? FLAG_IS_WWAN : 0u);
}
