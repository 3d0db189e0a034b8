#include "../RecordingSoundManager.h"
#include "core/CSounds.h"
#include "core/CSoundsLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string ListPath()
{
    static std::string path;
    if (path.empty())
    {
        char pattern[] = "/tmp/zv_fuzz_soundlist_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
        {
            std::abort();
        }
        close(fd);
        path = pattern;
    }
    return path;
}
} // namespace

// A sound list of arbitrary bytes, read as effects and as music, then loaded and played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ListPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
    {
        std::abort();
    }
    CRecordingSoundManager manager;
    CSounds sounds(&manager, 256);
    CSoundsLoader::LoadSound(sounds, path.c_str(), nullptr);
    CSoundsLoader::LoadMusic(sounds, path.c_str(), nullptr);
    sounds.LoadSounds();
    sounds.PlaySound(CStringId("a"), 1, 0.0f, 0.0f);
    sounds.PlayMusic({CStringId("a"), true, true, 0, 0.0f, 0.0f});
    return 0;
}
