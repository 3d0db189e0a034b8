#pragma once

namespace Network
{
// Whether the internet is reachable and over which kind of network: process-wide state, set up on
// the first query and then kept current by the platform's callback on the main run loop.
class CReachability
{
public:
    // The network kinds (the enumeration spans 0 to 6; only these three are produced here).
    enum ENetworkType
    {
        ENetworkType_Wifi = 3,
        ENetworkType_Cellular = 4,
        ENetworkType_None = 6
    };

    static bool IsInternetReachable();
    // ENetworkType_None when not reachable, else ENetworkType_Cellular over the mobile network,
    // else ENetworkType_Wifi.
    static ENetworkType GetNetworkType();

    // Takes a flags word of the platform: reachable when the reachable flag (2) is set and the
    // connection-required flag (4) is not; cellular when the mobile-network flag (0x40000) is set.
    static void ApplyFlags(unsigned int flags);

    // The public web host of the game's maker that the watcher names; a setting read at set-up.
    // Default "www.zelvane.com".
    static void SetProbeHost(const char* host);
    static const char* GetProbeHost();
};
} // namespace Network
