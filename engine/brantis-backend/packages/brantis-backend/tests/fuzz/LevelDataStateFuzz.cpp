// The level-data provider's state ("OBS-level-data-provider-state.dat": the downloaded archive, its
// version and remote path, whether the server may send new ones) over arbitrary bytes: the state
// reads it, saves it and a state read afresh holds the same. A file that is no JSON object is set
// aside and the defaults hold.
#include "ServiceStateHost.h"
#include "testsupport/FuzzFolder.h"

#include "BrantisBackend/Provider/LevelData/LevelDataProviderParts.h"

#include <string>

namespace
{
using BrantisBackend::Provider::LevelData::LevelDataProviderPersistentState;

std::string Describe(const LevelDataProviderPersistentState& state)
{
    return std::string(state.GetDownloadedFilename()) + "|" + std::to_string(state.GetDownloadedFileVersion()) + "|" +
           state.GetDownloadedRemotePath() + "|" + (state.GetRemoteRefreshEnabled() ? "on" : "off");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    ServiceStateHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    const char* name = LevelDataProviderPersistentState::kStateFilename;
    const bool damaged = host.Place(name, data, size);
    LevelDataProviderPersistentState state(host.host.persistence);
    state.Load();
    if (damaged != host.SetAside(name))
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    if (damaged && Describe(state) != Describe(LevelDataProviderPersistentState(host.host.persistence)))
        __builtin_trap(); // a damaged file gives the defaults
    state.Save();
    LevelDataProviderPersistentState again(host.host.persistence);
    again.Load();
    if (Describe(again) != Describe(state))
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
