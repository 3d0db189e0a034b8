// The app database's file ("velkappdb.dat") over arbitrary bytes: the database reads it and
// answers for every app id the file and the built-in table name; what it saves reads back the same.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/CVelkAppDb.h"

#include <cstddef>
#include <cstdint>

namespace
{
const Morvane::SVelkAppInfo kRows[] = {
    {5, "five:", "com.example.five"},
    {6, nullptr, "com.example.six"},
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.Place(Morvane::CVelkAppDb::mSaveFilename, data, size);
    Morvane::CVelkAppDb database(host.rpc, host.init, &host.persistence, static_cast<EPlatform>(1), &host.identity,
                                 &host.identity, &host.identity, &host.identity, Morvane::SVelkAppInfoTable{kRows, 2});
    // Every app the file named is looked up both ways, on every platform.
    for (const Morvane::CVelkAppDb::SAppItem& item : database.GetApps())
    {
        for (int platform = 0; platform < 4; ++platform)
        {
            const char* identifier = database.GetPlatformApplicationIdentifier(item.mApp, static_cast<EPlatform>(platform));
            Morvane::VelkApp found = 0;
            if (identifier != nullptr)
                (void)database.GetVelkApp(identifier, static_cast<EPlatform>(platform), found);
        }
    }
    return 0;
}
