// The lives file ("lifedto.dat") over arbitrary bytes: the manager reads it, regenerates, gains and
// loses lives; a manager started afresh reads the same count. A file that is no JSON object is set
// aside and the lives start full.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/AppProductApi.h"
#include "tessun/life/LifeManager.h"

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
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.identity.mUser = 1001;
    const char* name = Tessun::CLifeManager::mFilename;
    host.Place(name, data, size, host.identity.mUser);
    const std::string damaged = std::string(name) + ".damaged";
    Morvane::AppProductApi products(host.init);
    {
        Tessun::CLifeManager lives(host.rpc, 5, 1800, host.persistence, host.identity, host.identity, host.identity,
                                   host.identity, products, static_cast<Morvane::ItemType>(9000));
        const bool setAside = !host.Text(damaged.c_str(), host.identity.mUser).empty();
        if (setAside && (lives.GetLives() != 5 || lives.IsImmortal()))
            __builtin_trap(); // a damaged file gives the lives of no file
        lives.GetLives();
        (void)lives.GetTimeToNextRegeneration();
        host.identity.mSecs += 4000;
        lives.AddLives(1, "fuzz");
        lives.RemoveLives(2);
        const int count = lives.GetLives();
        const long long wait = lives.GetTimeToNextRegeneration();
        Tessun::CLifeManager again(host.rpc, 5, 1800, host.persistence, host.identity, host.identity, host.identity,
                                   host.identity, products, static_cast<Morvane::ItemType>(9000));
        if (again.GetLives() != count || again.GetTimeToNextRegeneration() != wait)
            __builtin_trap(); // what was saved is not what is read back
    }
    return 0;
}
