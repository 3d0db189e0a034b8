#include "../RecordingSoundManager.h"
#include "core/CSounds.h"
#include "core/CSoundsLoader.h"

#include "testsupport/CTempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{
// The run's own temporary folder, removed when the fuzzer exits.
const TestSupport::CTempFolder& Folder()
{
    static const TestSupport::CTempFolder folder("fuzz_soundlist");
    return folder;
}
} // namespace

// A sound list of arbitrary bytes, read as effects and as music, then loaded and played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Folder().Path().empty())
    {
        std::abort();
    }
    const std::string path =
        Folder().Write("sounds.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    std::error_code error;
    if (std::filesystem::file_size(path, error) != size || error)
    {
        std::abort(); // the input did not reach the file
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
