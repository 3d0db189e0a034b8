#pragma once

// The handlers of the fake backend (CFakeBackend.h), one block per family of backend services.
// Each block installs the handlers of its family's methods; a family with state keeps it in an
// object the test owns and reads under CFakeBackend::Locked. A new family adds its block here.

#include "testsupport/CFakeBackend.h"

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace TestSupport
{
// Tracking: every fire-and-forget method of the application, product and social-network event
// tracking services, and the push-token update, answered with "result": null. Their calls are
// read from the backend's record.
extern const std::vector<std::string> kTrackingMethods;
void AddTrackingServices(CFakeBackend& backend);

// Products: the catalogue and the two purchase calls.
struct CFakeProductService
{
    // The "result" of "AppProductApi.getAllProductPackages" as JSON text.
    std::string packagesJson = "[]";
    // The items each package type delivers, and the status every purchase answers once the
    // scripted statuses (one per purchase, in order; "" for an answer without "status") are used up.
    std::map<int, std::vector<long long>> deliveries;
    std::string status = "ok";
    std::vector<std::string> statuses;
    // The package type of every purchase answered, in order; a store receipt the backend already
    // accepted is not counted again.
    std::vector<int> purchased;
    // Like the real backend, a store receipt is known by its transaction id once it was accepted
    // ("ok"): sent again, it is answered "ok" with the same items and counted here instead.
    std::set<std::string> acceptedReceipts;
    int repeatedReceipts = 0;

    void Install(CFakeBackend& backend);
};

// Star levels: the player's levels as the server keeps them (a synchronisation merges the records it
// gets: scores rise with stars, stars never fall, a level never locks again), the top lists and the
// friends' progression it answers, and the game-round reports (fire-and-forget).
struct CFakeStarLevelService
{
    struct SLevel
    {
        int score = 0;
        int stars = 0;
        bool locked = true;
    };
    std::map<int, SLevel> levels;
    // Every synchronisation's "levels" parameter as JSON text, in order.
    std::vector<std::string> synchronized;
    // The "result" of "AppStarLevelApi.getLevelToplist" per level id, as JSON text ({"entries": []}
    // for a level without one).
    std::map<int, std::string> toplists;
    // The "result" of "AppStarLevelApi.getUserProgressions" as JSON text, and the (start, end,
    // maxSize) of every such call.
    std::string progressionsJson = "{\"entries\":[]}";
    std::vector<std::vector<long long>> progressionRequests;

    static const std::vector<std::string> kGameRoundMethods;
    void Install(CFakeBackend& backend);
};

// Backend plumbing: the application settings ("ApplicationSettingsApi.getSettings", answered with
// every {name, value} pair in order) and the CDN host lists ("AppCDNResourceApi.getCdnHostnames",
// the secure or the plain list by its one parameter). rawCdnResult, when set, is sent as the
// "result" text unchanged (a malformed reply when it is not JSON).
struct CFakePlumbingServices
{
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> plainHosts;
    std::vector<std::string> secureHosts;
    std::string rawCdnResult;
    // The "secure" parameter of every host call answered, in order.
    std::vector<bool> cdnCalls;

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
