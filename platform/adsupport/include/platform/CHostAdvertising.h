#pragma once

#include <functional>
#include <string>

// Stand-in for the phone OS's advertising services. A desktop has no advertising identifier, the
// user has not limited tracking, and no install comes from an advertising campaign: the
// attribution query answers "not attributed" on the next turn of the main run loop. It offers the
// interfaces of system version "8.0".
class CHostAdvertising
{
public:
    static const char* GetSystemVersion() { return "8.0"; }
    // False when there is no advertising identifier (always, here).
    static bool GetAdvertisingIdentifier(std::string& out);
    static bool IsAdvertisingTrackingEnabled() { return true; }
    // completion(attributed) runs on the main run loop's next turn.
    static void RequestAttribution(std::function<void(bool attributed)> completion);
    static int GetAttributionRequestCount();
};
