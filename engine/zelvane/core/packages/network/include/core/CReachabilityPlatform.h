#pragma once

namespace Network
{
// The platform side of the reachability state: watches the probe host and reads the first flags.
class CReachabilityPlatform
{
public:
    // False when the watcher could not be created or scheduled. The first flags and every change
    // go to CReachability::ApplyFlags.
    static bool SetUp(const char* probeHost);
};
} // namespace Network
