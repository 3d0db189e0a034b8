// The account storage's file ("ostrel.dat") over arbitrary bytes: the storage reads it and always
// has an active account; a name given to that account is saved and a new storage reads it back,
// with one account per core user id. A file without an account list is set aside first.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CCrossVelkAppShareManager.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/TimeProvider.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformFolders.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

namespace
{
void CheckOneAccountPerUser(const Morvane::COstrelAccountStorage& storage)
{
    std::set<long long> users;
    for (int i = 0; i < storage.GetAccountCount(); ++i)
        if (!users.insert(storage.GetAccount(i).GetCoreUserId()).second)
            __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool folders = []
    {
        CPlatformFolders::SetUserDataFolder((TestSupport::CFuzzFolder::Get().Path() + "shared/").c_str());
        return true;
    }();
    (void)folders;
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.Place("ostrel.dat", data, size);
    const std::string keys = TestSupport::CFuzzFolder::Get().Path() + "keys/";
    CPlatformCredentialStore credentials(keys.c_str());
    Morvane::CTimeProvider clock;
    CCrossVelkAppShareManager shared;
    long long active = 0;
    {
        Morvane::COstrelAccountStorage storage(host.persistence, clock, shared, credentials, "ostrel.dat");
        CheckOneAccountPerUser(storage);
        const Morvane::IOstrelAccount& account = storage.GetActiveOstrelAccount();
        active = account.GetCoreUserId();
        storage.SetUserName(account, "Fuzzed Name");
    }
    Morvane::COstrelAccountStorage again(host.persistence, clock, shared, credentials, "ostrel.dat");
    CheckOneAccountPerUser(again);
    const Morvane::IOstrelAccount* account = again.GetOstrelAccountForCoreUserId(active);
    if (account == nullptr || std::strcmp(account->GetUserName(), "Fuzzed Name") != 0)
        __builtin_trap();
    return 0;
}
