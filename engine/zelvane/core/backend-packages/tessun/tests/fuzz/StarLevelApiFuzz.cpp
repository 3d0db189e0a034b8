// The star-level client's answers (the levels the backend holds, a synchronisation done, a level's
// top list) as the JSON-RPC sender hands them over, read by the star-level manager, which records
// a score, synchronises, asks for the levels and for level 1's top list while signed in and
// connected. Stars never fall and stay 0 to 3.
#include "ApiAnswers.h"
#include "GameServicesHost.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/CClientVersionChecker.h"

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
    for (const char* name : {Tessun::CStarLevelManager::mFilenameProgression, Tessun::CStarLevelManager::mFilenamePendingSyncs})
        host.Place(name, nullptr, 0, host.identity.mUser);
    GameServicesHost::CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CStarLevelProvider provider(omniverse);
    Morvane::CClientFlavourProvider flavour(host.identity, 1);
    GameServicesHost::CListeners listeners;
    listeners.connected = true;
    Tessun::CStarLevelManager manager(host.rpc, host.init, provider, host.persistence, host.identity, host.identity,
                                      host.identity, flavour, host.identity, listeners, listeners);
    manager.Initialize();
    manager.UpdateLevel(1, 5000, -1);
    manager.InvalidateLevels();
    manager.GetLevelToplist(1, listeners);
    sender.AnswerAll(data, size);
    manager.UpdateLevel(2, 150, -1);
    sender.AnswerAll(data, size);
    const Tessun::CStarLevel* first = manager.GetLevel(1);
    if (first == nullptr || first->stars < 2)
        __builtin_trap(); // a won level lost stars
    for (const Tessun::CStarLevel& level : manager.GetLevels())
        if (level.stars < 0 || level.stars > 3)
            __builtin_trap();
    return 0;
}
