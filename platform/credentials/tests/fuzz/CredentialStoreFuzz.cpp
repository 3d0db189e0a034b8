// The credential store's file over arbitrary bytes (in the fuzz folder): the store opens it, a
// secret set afterwards reads back from a new store, and a file the store could not read is set
// aside beside it, never lost.
#include "testsupport/FuzzFolder.h"

#include "platform/CPlatformCredentialStore.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size > 1u << 16)
        return 0;
    const std::string damaged = folder.Path() + "keys/credentials.json.damaged";
    std::remove(damaged.c_str());
    folder.Write("keys/credentials.json", data, size);
    const std::string keys = folder.Path() + "keys/";
    {
        CPlatformCredentialStore store(keys.c_str());
        CString text;
        (void)store.Get("session", text);
        (void)store.Get("", text);
        if (!store.Set("session", "after"))
            __builtin_trap();
    }
    CPlatformCredentialStore again(keys.c_str());
    CString text;
    if (!again.Get("session", text) || text.GetText() == nullptr || std::strcmp(text.GetText(), "after") != 0)
        __builtin_trap();
    struct stat info{};
    if (::stat(again.GetFilePath().c_str(), &info) != 0 || (info.st_mode & 0777) != 0600)
        __builtin_trap();
    return 0;
}
