// The collaboration files over arbitrary bytes: the containers ("collaboration-containers.dat")
// and those not yet synchronised ("collaboration-pending-syncronizations.dat"). Input: two bytes
// (little-endian) giving the containers' length, the containers, then the pending ones. The
// manager reads both over the document's container of three slots; a friend and a purchase fill
// slots; a manager started afresh reads the same containers. A file that is no list of containers
// is set aside.
#include "GameServicesHost.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::vector<std::string> Containers(const Tessun::CollaborationContainers& map)
{
    std::vector<std::string> out;
    for (const auto& entry : map)
    {
        std::string text = std::to_string(entry.key) + "=" + std::to_string(entry.value.id) + ":";
        for (const Tessun::CCollaborationSlot& slot : entry.value.slots)
            text += (slot.filled ? "+" : "-") + std::to_string(slot.friendId) + ",";
        out.push_back(text);
    }
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const uint8_t* containers = nullptr;
    const uint8_t* pending = nullptr;
    size_t containersSize = 0, pendingSize = 0;
    if (size > 1u << 17 || !OfflineHost::Split(data, size, containers, containersSize, pending, pendingSize))
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.identity.mUser = 1001;
    host.Place(Tessun::CCollaborationManager::mFilenameContainers, containers, containersSize, host.identity.mUser);
    host.Place(Tessun::CCollaborationManager::mFilenamePendingSyncs, pending, pendingSize, host.identity.mUser);
    GameServicesHost::CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CCollaborationProvider provider(omniverse);
    GameServicesHost::CListeners listeners;
    Tessun::CCollaborationManager manager(host.rpc, host.init, provider, host.persistence, host.identity, listeners);
    manager.Initialize();
    for (const char* name :
         {Tessun::CCollaborationManager::mFilenameContainers, Tessun::CCollaborationManager::mFilenamePendingSyncs})
    {
        const bool setAside = !host.Text((std::string(name) + ".damaged").c_str(), host.identity.mUser).empty();
        const Tessun::CCollaborationContainer* container = manager.GetCollaborationContainer(12);
        if (setAside && name == Tessun::CCollaborationManager::mFilenameContainers &&
            (container == nullptr || container->slots.GetSize() != 3 || container->slots[0].filled))
            __builtin_trap(); // a damaged file gives the document's empty container
    }
    manager.AddFriendCollaboration(12, 501);
    manager.AddPurchasedCollaboration(12);
    if (manager.GetCollaborationContainer(12) != nullptr && manager.GetCollaborationContainer(12)->slots.GetSize() > 0 &&
        !manager.HasFriendCollaboration(12, 501) && !manager.GetCollaborationContainer(12)->slots[0].filled)
        __builtin_trap(); // an empty slot was not filled
    const std::vector<std::string> saved = Containers(manager.GetCollaborationContainers());
    const std::vector<std::string> savedPending = Containers(manager.GetPendingSynchronizations());
    Tessun::CCollaborationManager again(host.rpc, host.init, provider, host.persistence, host.identity, listeners);
    again.Initialize();
    if (Containers(again.GetCollaborationContainers()) != saved ||
        Containers(again.GetPendingSynchronizations()) != savedPending)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
