// The account client's answers (name, e-mail, password and avatar changes, the avatars, the
// password mail, a validation, an account status, a merge) as the JSON-RPC sender hands them
// over, read by the account manager of a signed-in player who asks for all of them. Every change
// ends answered, and a restart finds the player with the old or the new password.
#include "AccountTestUtil.h"
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    folder.Remove("accounts");
    OfflineHost::SHost host(folder.Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-40";
    AccountTest::CAccountSystem accounts(folder.Path() + "accounts/", host.init, host.rpc);
    Morvane::COstrelAccountManager& manager = *accounts.mManager;
    manager.SetNewUserDetails(manager.GetActiveOstrelAccount(), 40, "wren@example.org", "Wren");
    manager.SetEmailAndPassword(manager.GetActiveOstrelAccount(), "wren@example.org", "old-pw");

    const Morvane::IOstrelAccount& active = manager.GetActiveOstrelAccount();
    manager.UpdateUserName(active, "Kestrel");
    manager.UpdateUserEmail(active, "new@example.org");
    manager.UpdatePassword(active, "new-pw");
    manager.UpdateEmailAndPassword(active, "other@example.org", "new-pw");
    manager.UpdateSelectableAvatarUrl(active, "http://a/2.png");
    manager.RequestSelectableAvatars();
    manager.RequestSendRetreivePasswordEmail("wren@example.org");
    manager.ValidateEmailAndPassword("wren@example.org", "old-pw");
    manager.CheckAccountStatus("wren@example.org", "new@example.org");
    manager.MergeOstrelAccounts("wren@example.org", "old-pw", "other@example.org", "other-pw",
                                static_cast<Morvane::SignInSource>(22));
    sender.AnswerAll(data, size);
    if (manager.GetPendingUpdateCount() != 0)
        __builtin_trap(); // a change that waits for ever

    accounts.Close();
    accounts.Open();
    const Morvane::IOstrelAccount* player = accounts.mManager->GetOstrelAccountForCoreUserId(40);
    if (player == nullptr)
        __builtin_trap(); // the signed-in player was lost
    const std::string password = player->GetUserPassword() != nullptr ? player->GetUserPassword() : "";
    if (password != "old-pw" && password != "new-pw")
        __builtin_trap();
    return 0;
}
