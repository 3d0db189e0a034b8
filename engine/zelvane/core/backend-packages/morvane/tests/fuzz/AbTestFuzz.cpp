// The A/B cases: the stored groups ("abtestgroups_<user>.dat", binary) and the A/B client's answer
// as the JSON-RPC sender hands it over. Input: two bytes (little-endian) giving the file's length,
// the file, then the answer. The manager reads the file, synchronises while connected and is asked
// for the group of every name; a manager started afresh reads the same groups.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/CAbSystem.h"
#include "morvane/CVelkConnectionManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CHome : public IFileSystem
{
public:
    explicit CHome(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    std::string mHome;
};

class COnline : public Morvane::IConnectionState, public Morvane::IAbTestManagerListener
{
public:
    bool IsConnected() const override { return true; }
    void OnSyncComplete() override { ++synced; }
    int synced = 0;
};

std::vector<int> Groups(Morvane::IAbTestManager& manager)
{
    std::vector<int> groups;
    for (const char* name : {"a", "b", "map_layout"})
    {
        groups.push_back(manager.GetUserAbCaseGroup(name));
        (void)manager.GetAbTestSource(name);
    }
    return groups;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const uint8_t* file = nullptr;
    const uint8_t* answer = nullptr;
    size_t fileSize = 0, answerSize = 0;
    if (size > 1u << 16 || !OfflineHost::Split(data, size, file, fileSize, answer, answerSize))
        return 0;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    OfflineHost::SHost host(folder.Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    folder.Write("abtestgroups_1001.dat", file, fileSize);
    CHome home(folder.Path());
    COnline online;
    CVector<CString> names;
    for (const char* name : {"a", "b", "map_layout"})
        names.PushBack(CString(name));
    const auto make = [&] {
        return std::unique_ptr<Morvane::IAbTestManager>(Morvane::CAbTestManagerFactory::CreateAbTestManager(
            names, home, host.init, host.identity, host.identity, host.identity, online, host.identity, host.rpc));
    };
    std::unique_ptr<Morvane::IAbTestManager> manager = make();
    manager->AddListener(&online);
    (void)Groups(*manager);
    manager->Update();
    sender.AnswerAll(answer, answerSize);
    const std::vector<int> groups = Groups(*manager);
    (void)manager->IsUserInAbCaseGroup("a", 1);
    manager->RemoveListener(&online);
    manager.reset();
    // What the answer left is what the next start reads (the answer's own groups are saved).
    std::unique_ptr<Morvane::IAbTestManager> again = make();
    if (Groups(*again) != groups)
        __builtin_trap();
    return 0;
}
