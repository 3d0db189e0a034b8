// The star-level files over arbitrary bytes: the stored progression ("level-progression.dat"),
// the records not yet synchronised ("pending-syncronizations.dat") and level 1's stored top list
// ("toplist.dat-1-<network>"). Input: two length bytes and the progression, two length bytes and
// the pending records, then the top list. The manager reads them over a three-level document;
// every level keeps 0 to 3 stars, and the top list, asked for while the backend
// fails, is read from its file. A file that is no list of levels is set aside.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/CClientVersionChecker.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/ProductTypes.h"
#include "tessun/Omniverse.h"
#include "tessun/starlevel/StarLevelManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
class CDocument : public Morvane::IStaticResourceProvider, public Tessun::IOmniverseManager::IOmniverseFilePathProvider
{
public:
    void GetContent(const char*, const char*, CString* out) override
    {
        out->Set(R"({"starlevel": {"1": [1000, 3000, 6000], "2": [100, 200, 300], "3": [10]}})");
    }
    void InvalidateResource(const char*) override {}
    void Update() override {}
    void Refresh() override {}
    const char* GetLocalPath() override { return "omniverse.json"; }
    const char* GetRemotePath() override { return "omniverse.json"; }
};

class CListener : public Tessun::IStarLevelManagerListener,
                  public Tessun::IGetLevelToplistListener,
                  public Morvane::IConnectionState
{
public:
    void OnLevelUnlocked(const Tessun::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>&) override {}
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent) override {}
    void OnGetLevelToplist(const Tessun::AppToplistDto& toplist) override { entries += toplist.GetEntries().GetSize(); }
    bool IsConnected() const override { return false; }
    int entries = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* progression = nullptr;
    const uint8_t* rest = nullptr;
    const uint8_t* pending = nullptr;
    const uint8_t* toplist = nullptr;
    size_t progressionSize = 0, restSize = 0, pendingSize = 0, toplistSize = 0;
    if (size > 1u << 17 || !OfflineHost::Split(data, size, progression, progressionSize, rest, restSize) ||
        !OfflineHost::Split(rest, restSize, pending, pendingSize, toplist, toplistSize))
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.Place(Tessun::CStarLevelManager::mFilenameProgression, progression, progressionSize);
    host.Place(Tessun::CStarLevelManager::mFilenamePendingSyncs, pending, pendingSize);
    const std::string toplistName =
        std::string(Tessun::CStarLevelManager::mFilenameToplist) + "-1-" +
        std::to_string(static_cast<int>(Morvane::getSignInNetworkFromSignInSource(host.identity.GetSignInSource())));
    host.Place(toplistName.c_str(), toplist, toplistSize);

    CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CStarLevelProvider provider(omniverse);
    Morvane::CClientFlavourProvider flavour(host.identity, 1);
    CListener listener;
    Tessun::CStarLevelManager manager(host.rpc, host.init, provider, host.persistence, host.identity, host.identity,
                                      host.identity, flavour, host.identity, listener, listener);
    for (const Tessun::CStarLevel& level : manager.GetLevels())
    {
        if (manager.GetLevelDefinition(level.levelId) == nullptr || level.stars < 0 || level.stars > 3)
            __builtin_trap();
    }
    manager.GetLevelToplist(1, listener);
    sender.AnswerAll(nullptr, 0);
    return 0;
}
