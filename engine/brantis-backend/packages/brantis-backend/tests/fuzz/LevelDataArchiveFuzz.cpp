// A downloaded level-data archive over arbitrary bytes (in the fuzz folder): it is unpacked into a
// folder of the fuzz folder, which afterwards holds nothing but plain files.
#include "testsupport/FuzzFolder.h"

#include "BrantisBackend/Provider/LevelDataProvider.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size > 1u << 16)
        return 0;
    const std::string archive = folder.Write("level-data.zip", data, size);
    const std::string target = folder.Path() + "level-data";
    const int result = BrantisBackend::Provider::LevelDataProvider::Unzip(archive.c_str(), target);
    if (result < 0 || result > BrantisBackend::Provider::LevelDataProvider::UnzipEntryRefused)
        std::abort();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(target, error))
    {
        // Everything unpacked lies directly in the target folder.
        if (!entry.is_regular_file() || entry.path().parent_path() != std::filesystem::path(target))
            std::abort();
    }
    if (std::filesystem::exists(folder.Path() + "escape.json"))
        std::abort();
    return 0;
}
