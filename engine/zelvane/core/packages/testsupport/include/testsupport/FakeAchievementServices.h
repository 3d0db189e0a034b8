#pragma once

// The fake backend's achievement and deferral services (CFakeBackend.h), as the server keeps them.

#include "testsupport/CFakeBackend.h"

#include <map>
#include <string>
#include <vector>

namespace TestSupport
{
// Achievements: the definitions as JSON text and each user's progress. A balance increase adds the
// counts it gets to the signed-in user's records (capped by nothing: the server trusts the client)
// and answers that user's records; a start sets the start time to now on the server's clock.
struct CFakeAchievementService
{
    struct SRecord
    {
        long long startTime = 0;
        std::map<int, int> counts; // trigger -> count
    };
    // The "result" of getAllAchievements.
    std::string achievementsJson = "[]";
    std::map<long long, std::map<long long, SRecord>> users; // core user id -> achievement id -> record
    long long signedInUser = 0;
    long long now = 1700000000;

    void Install(CFakeBackend& backend);
    // The user's records as the JSON array the service answers.
    std::string DatasJson(long long user) const;
};

// Deferrals: the start time of each deferral the server knows. A synchronisation stores every
// record it gets, except that a record not started (-1) is started now on the server's clock
// unless the server has started it already; it answers the server's records of the ids it got. A get
// answers the records of the ids asked for that the server knows, in the order asked.
struct CFakeDeferralService
{
    std::map<int, long long> starts;
    long long now = 1700000000;

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
