// The booster client's answers (an unlocked booster) as the JSON-RPC sender hands them over, read
// by the booster manager, which asks to unlock both of the document's boosters while signed in.
#include "ApiAnswers.h"
#include "GameServicesHost.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/AppProductApi.h"

#include <cstddef>
#include <cstdint>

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
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    host.Place(Tessun::CBoosterManager::mFilename, nullptr, 0, host.identity.mUser);
    GameServicesHost::CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CBoosterProvider provider(omniverse);
    GameServicesHost::CListeners listeners;
    Morvane::AppProductApi products(host.init);
    Tessun::CBoosterManager boosters(provider, host.persistence, host.rpc, host.init, host.identity, host.identity,
                                     host.identity, host.identity, &products, listeners);
    boosters.UnlockBooster(static_cast<Morvane::ItemType>(9154));
    boosters.UnlockBooster(static_cast<Morvane::ItemType>(9159));
    sender.AnswerAll(data, size);
    // Whatever the answers, both stay unlocked here and no record is added.
    if (boosters.GetBoosters().GetSize() != 2)
        __builtin_trap();
    for (const Tessun::AppBoosterDto* booster : boosters.GetBoosters())
        if (booster->GetAvailability() != Tessun::AppBoosterDto::kUnlocked)
            __builtin_trap();
    return 0;
}
