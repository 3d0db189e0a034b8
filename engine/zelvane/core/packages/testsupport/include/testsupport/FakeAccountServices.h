#pragma once

// The fake backend's account service (CFakeBackend.h): sign-in that makes users with generated
// e-mails and session keys, and every account call answered as the test sets it.

#include "testsupport/CFakeBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace TestSupport
{
struct CFakeAccountService
{
    struct SUser
    {
        long long coreUserId = 0;
        std::string password;
    };

    // The "result" (JSON text) of an "AppOstrelApi.<method>" by method name, e.g. "setName";
    // a method not listed answers its default: {"status":"OK"} for the changes and checks,
    // {"status":1,"avatars":[]} for the avatars, {"status":1} for the password e-mail,
    // {"status":"EMAIL_UNUSED"} for the status check, {"status":"LOGIN"} for a merge, true for
    // the basics switch and null for a message.
    std::map<std::string, std::string> results;
    // Methods answered with a JSON-RPC error instead.
    std::set<std::string> failing;
    // "connect" with the e-mail "@GENERATE@" makes a user with the next id, the e-mail
    // "u<id>" + emailPostfix and the session key "key-<id>" ("NEW_USER"); a known e-mail with
    // its password signs in ("LOGIN"), with another password it is refused ("ERR_WRONG_PASSWORD").
    long long nextCoreUserId = 1001;
    std::string emailPostfix = "@mail.test.invalid";
    std::map<std::string, SUser> users; // by e-mail

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
