#pragma once

// The account system as the account screens reach it: the account manager's contracts
// (morvane/OstrelAccounts.h), the social user manager (morvane/SocialUserManager.h), and names
// for the kinds of account IOstrelAccount::GetAccountType reports.

#include "morvane/AppOstrelApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "morvane/SocialUserManager.h"

namespace Morvane
{
// The values of IOstrelAccount::GetAccountType.
enum EOstrelAccountType : int
{
    EOstrelAccountType_Incomplete = 0, // no user name or no avatar
    EOstrelAccountType_Weak = 1,       // a generated e-mail, or no password of the user's own
    EOstrelAccountType_Full = 2,       // its own e-mail and password
};
} // namespace Morvane
