#pragma once

#include <functional>
#include <memory>
#include <string>

struct ifaddrs;
struct sockaddr;

// Stand-in for the phone OS's network reachability objects. The flags come from the machine's
// network interfaces: a target counts as reachable when some interface other than the loopback is
// up and running with an IPv4 or a routable IPv6 address (no name is resolved, no packet is sent);
// it is reachable over the mobile network when every such interface is a mobile-broadband one
// ("wwan", "rmnet", "ppp" or "usb" modems). A scheduled object re-reads the interfaces every two
// seconds on the main run loop and calls back when the flags change. Main thread only.
class CHostReachability
{
public:
    enum : unsigned int
    {
        FLAG_REACHABLE = 1u << 1,
        FLAG_CONNECTION_REQUIRED = 1u << 2,
        FLAG_IS_WWAN = 1u << 18
    };
    using Callback = std::function<void(unsigned int flags)>;

    // Null for a null or empty name, or a null address.
    static std::unique_ptr<CHostReachability> CreateWithName(const char* hostName);
    static std::unique_ptr<CHostReachability> CreateWithAddress(const sockaddr* address);
    ~CHostReachability();

    CHostReachability(const CHostReachability&) = delete;
    CHostReachability& operator=(const CHostReachability&) = delete;

    bool SetCallback(Callback callback);
    // Starts watching on the main run loop; false without a callback.
    bool ScheduleWithRunLoop();
    // The flags now; false when the interfaces cannot be read.
    bool GetFlags(unsigned int& flags) const;

    // The flags for a list of interfaces.
    static unsigned int ComputeFlags(const ifaddrs* interfaces);

private:
    CHostReachability() = default;
    void Poll();

    std::string mTarget;
    Callback mCallback;
    int mSource = 0;
    unsigned int mLastFlags = 0;
    bool mHaveFlags = false;
    long long mNextPollMs = 0;
};
