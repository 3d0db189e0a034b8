#pragma once

// The fake backend's game services (CFakeBackend.h): boosters and collaborations as the server keeps
// them. Lives need nothing of their own: their item transactions are tracked calls
// (AddTrackingServices in FakeBackendServices.h).

#include "testsupport/CFakeBackend.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
// Boosters: every unlock is answered with the booster unlocked and an amount of 0; the reports of
// boosters used are fire-and-forget.
struct CFakeBoosterService
{
    // The type id of every unlock answered, in order.
    std::vector<long long> unlocked;

    void Install(CFakeBackend& backend);
};

// Collaborations: the server's containers, each a list of {filled, friend id} slots. A
// synchronisation stores the containers it gets as they are; a get answers the containers asked for
// that the server has, in the order asked.
struct CFakeCollaborationService
{
    using Slots = std::vector<std::pair<bool, long long>>;
    std::map<int, Slots> containers;
    // The one parameter of every synchronisation and every get, as JSON text, in order.
    std::vector<std::string> synchronized;
    std::vector<std::string> requested;

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
