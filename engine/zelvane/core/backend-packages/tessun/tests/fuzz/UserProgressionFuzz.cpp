// The friends' progression cache ("user-progression-cache.dat") over arbitrary bytes: the manager
// reads it at construction and answers a progression query for levels 1 to 3 from it (the backend
// failing every call), which saves the cache again.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "tessun/starlevel/UserProgression.h"

#include <cstddef>
#include <cstdint>

namespace
{
class CListener : public Tessun::IStarLevelUserProgressionManagerListener
{
public:
    void OnUsersPassed(const CVector<Tessun::CUserProgression>& users) override { count += users.GetSize(); }
    void OnGetUserProgression(const Tessun::CUserProgression&, const CVector<Tessun::CUserProgression>& friends) override
    {
        count += friends.GetSize();
    }
    void OnGetUserProgressionError() override { ++count; }
    int count = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    host.Place(Tessun::CStarLevelUserProgressionManager::mProgressionCacheFileName, data, size, host.identity.mUser);
    CListener listener;
    Tessun::CStarLevelUserProgressionManager manager(host.rpc, host.init, host.persistence, host.identity,
                                                     host.identity, listener);
    manager.GetUserProgression(1, 3);
    sender.AnswerAll(nullptr, 0);
    return 0;
}
