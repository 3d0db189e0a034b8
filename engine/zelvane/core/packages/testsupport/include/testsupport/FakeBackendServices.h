#pragma once

// The handlers of the fake backend (CFakeBackend.h), one block per family of backend services.
// Each block installs the handlers of its family's methods; a family with state keeps it in an
// object the test owns and reads under CFakeBackend::Locked. A new family adds its block here.

#include "testsupport/CFakeBackend.h"

#include <map>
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
    // The items each package type delivers, and the status every purchase answers.
    std::map<int, std::vector<long long>> deliveries;
    std::string status = "ok";
    // The package type of every purchase answered, in order.
    std::vector<int> purchased;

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
