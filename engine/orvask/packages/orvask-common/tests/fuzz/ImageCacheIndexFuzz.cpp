// The image cache's index over arbitrary bytes (in the fuzz folder's cache folder): reading it
// never deletes anything outside the cache folder, keeps only entries with a safe file type, and
// what it kept reads back the same from the index it writes.
#include "testsupport/FuzzFolder.h"

#include "Orvask/WWW/URLImageDownloader.h"
#include "core/IFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
class CCacheFolder : public IFileSystem
{
public:
    explicit CCacheFolder(std::string folder) : mFolder(std::move(folder)) {}
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }

private:
    std::string mFolder;
};

void Check(bool condition)
{
    if (!condition)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size > 1u << 16)
    {
        return 0;
    }
    static const std::string outside = folder.Write("keep.png", "keep", 4);
    static CCacheFolder files(folder.Path() + "cache/");
    folder.Write("cache/image_cache.json", data, size);

    Orvask::WWW::URLImageDownloader first;
    first.Init(&files, nullptr);
    Check(std::filesystem::exists(outside));
    for (const auto& entry : first.GetCache())
    {
        const char* type = entry.fileType.GetText();
        Check(type != nullptr && type[0] == '.' && std::strlen(type) <= 6 && std::strchr(type, '/') == nullptr);
    }
    const std::string text = Orvask::WWW::URLImageDownloader::IndexText(first.GetCache());
    folder.Write("cache/image_cache.json", text.data(), text.size());
    Orvask::WWW::URLImageDownloader second;
    second.Init(&files, nullptr);
    Check(second.GetCache().size() == first.GetCache().size());
    for (size_t i = 0; i < first.GetCache().size(); ++i)
    {
        const char* a = first.GetCache()[i].url.GetText();
        const char* b = second.GetCache()[i].url.GetText();
        Check(std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0);
        Check(std::strcmp(first.GetCache()[i].fileType.GetText(), second.GetCache()[i].fileType.GetText()) == 0);
    }
    return 0;
}
