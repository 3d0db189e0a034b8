// "crashreport.txt" of arbitrary bytes (in the fuzz folder): the reader always finds it, every
// field it fills of a file without zero bytes is a part of the file (or the missing-info text), and
// removing it leaves none. A zero byte ends the text of its line.
#include "testsupport/FuzzFolder.h"

#include "core/IFileSystem.h"
#include "morvane/CrashReports.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
class CFuzzFileSystem : public IFileSystem
{
public:
    explicit CFuzzFileSystem(std::string folder) : mFolder(std::move(folder)) {}
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }

private:
    std::string mFolder;
};

bool PartOf(const std::string& file, const CString& field)
{
    const char* text = field.GetText();
    return text == nullptr || file.find(text) != std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size > 1u << 16)
        return 0;
    folder.Write("crashreport.txt", data, size);
    CFuzzFileSystem files(folder.Path());
    Morvane::SCrashInfo info;
    if (!Morvane::GetCrashInfo(info, &files))
        __builtin_trap();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::string other = info.mOther.GetText() != nullptr ? info.mOther.GetText() : "";
    const bool text = file.find('\0') == std::string::npos;
    if (text && (!PartOf(file, info.mGameVersion) || !PartOf(file, info.mOsVersion) || !PartOf(file, info.mBacktrace) ||
        (!PartOf(file, info.mOther) && other.rfind("Crash report missing info.", 0) != 0)))
        __builtin_trap();
    Morvane::RemoveCrashInfo(&files);
    if (Morvane::GetCrashInfo(info, &files))
        __builtin_trap();
    return 0;
}
