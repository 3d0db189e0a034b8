// The collaboration client's answers (the containers the backend holds, a synchronisation done)
// as the JSON-RPC sender hands them over, read by the collaboration manager, which fills a slot
// and synchronises while signed in. An answer only fills empty slots: the friend stays, and the
// document's container keeps its three slots.
#include "ApiAnswers.h"
#include "GameServicesHost.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"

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
    host.Place(Tessun::CCollaborationManager::mFilenameContainers, nullptr, 0, host.identity.mUser);
    host.Place(Tessun::CCollaborationManager::mFilenamePendingSyncs, nullptr, 0, host.identity.mUser);
    GameServicesHost::CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CCollaborationProvider provider(omniverse);
    GameServicesHost::CListeners listeners;
    Tessun::CCollaborationManager manager(host.rpc, host.init, provider, host.persistence, host.identity, listeners);
    manager.Initialize();
    manager.AddFriendCollaboration(12, 501);
    manager.ForceSyncWithServer();
    sender.AnswerAll(data, size);
    manager.ForceSyncWithServer();
    sender.AnswerAll(data, size);
    const Tessun::CCollaborationContainer* container = manager.GetCollaborationContainer(12);
    if (container == nullptr || container->slots.GetSize() != 3 || !manager.HasFriendCollaboration(12, 501))
        __builtin_trap();
    return 0;
}
