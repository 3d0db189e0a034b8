/*
 * Makes an account the active one on login and logout. Both paths find the entry for a core user
 * id, or add it, and pass it to a shared step that activates it and, when that succeeds,
 * disconnects from the social network. The systems must carry a social adapter with an account
 * manager; the connection manager may be null.
 */
#include "Ostrel/AccountUtil.h"

#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"

#include "core/Log.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccounts.h"

namespace Ostrel
{
namespace
{
bool Set(const char* text)
{
    return text != nullptr && text[0] != 0;
}

void Activate(SSystems* systems, const Morvane::IOstrelAccount* account)
{
    Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
    // A null account takes the warning path as well: the test short-circuits before the
    // dereference, and the connection is left alone.
    if (account == nullptr || !accounts->SetActiveOstrelAccount(
                                  *account, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged))
    {
        ZV_LOG_WARNING("ostrel", "the account to switch to is not listed");
        return;
    }
    if (systems->connectionManager != nullptr)
    {
        systems->connectionManager->DisconnectFromSocialNetwork();
    }
}
} // namespace

void CAccountUtil::Login(SSystems* systems, const char* userName, const char* email, const char* password,
                         const char* avatarUrl, Morvane::CCoreUserId coreUserId)
{
    Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
    const Morvane::IOstrelAccount* account = accounts->GetOstrelAccountForCoreUserId(coreUserId);
    if (account != nullptr)
    {
        // Blank values keep the stored ones; an email without a password, or the reverse, changes
        // neither.
        if (Set(email) && Set(password))
        {
            accounts->SetEmailAndPassword(*account, email, password);
        }
        if (Set(userName))
        {
            accounts->UpdateUserName(*account, userName);
        }
        if (Set(avatarUrl))
        {
            accounts->UpdateSelectableAvatarUrl(*account, avatarUrl);
        }
    }
    else
    {
        account = accounts->AddOstrelAccount(userName, email, password, coreUserId, avatarUrl);
    }
    Activate(systems, account);
}

void CAccountUtil::Logout(SSystems* systems)
{
    Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
    // Core user id 0 is the signed-out entry, so logging out activates that entry and removes
    // nothing.
    const Morvane::IOstrelAccount* account = accounts->GetOstrelAccountForCoreUserId(0);
    if (account == nullptr)
    {
        account = accounts->AddOstrelAccount(nullptr, nullptr, nullptr, 0, nullptr);
    }
    Activate(systems, account);
}
} // namespace Ostrel
