#pragma once

// Whether the player was sent to rate the app, which levels may ask for a rating, and the store page.
// The rated mark is the cached file "appRate.json"; any content counts.
class RateAppManager
{
public:
    static constexpr const char* kRatedFile = "appRate.json";

    static bool HasUserRatedApp();
    // The first level of each episode from the third on.
    static bool IsRateableLevel(int level);
    // Opens the platform's store page of the game and marks the app rated.
    static void RateApp();
    // The page RateApp opens on a platform with a system of the given major version.
    static const char* GetRateUrl(int platform, int osMajorVersion);
    // That page for the running application's platform and the major version of its device's
    // system (the leading integer of the version text; 0 without a device).
    static const char* GetStorePageUrl();
};
