#pragma once

// Switching the player's account from the account screens: signing in to an account (a known one
// gets the new details, an unknown one is added) and signing out to the generated account. Both
// make the account active and let the connection manager connect again with it. The password goes
// to the account manager only, whose storage keeps it in its secret store.

#include "morvane/CCoreUserId.h"

namespace Ostrel
{
struct SSystems;

class CAccountUtil
{
public:
    static void Login(SSystems* systems, const char* userName, const char* email, const char* password,
                      const char* avatarUrl, Morvane::CCoreUserId coreUserId);
    static void Logout(SSystems* systems);
};
} // namespace Ostrel
