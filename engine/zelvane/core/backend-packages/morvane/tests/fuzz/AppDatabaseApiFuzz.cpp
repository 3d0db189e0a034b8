// The app-database client's answer as the JSON-RPC sender hands it over, read by the app database,
// which asks for it when its table is stale; every app it then knows is looked up both ways.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/CVelkAppDb.h"

namespace
{
const Morvane::SVelkAppInfo kRows[] = {
    {5, "five:", "com.example.five"},
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.Place(Morvane::CVelkAppDb::mSaveFilename, nullptr, 0); // every input starts from a stale table
    Morvane::CVelkAppDb database(host.rpc, host.init, &host.persistence, static_cast<EPlatform>(1), &host.identity,
                                 &host.identity, &host.identity, &host.identity, Morvane::SVelkAppInfoTable{kRows, 1});
    database.Update();
    sender.AnswerAll(data, size);
    for (const Morvane::CVelkAppDb::SAppItem& item : database.GetApps())
    {
        const char* identifier = database.GetPlatformApplicationIdentifier(item.mApp);
        Morvane::VelkApp found = 0;
        if (identifier != nullptr)
            (void)database.GetVelkApp(identifier, found);
    }
    return 0;
}
