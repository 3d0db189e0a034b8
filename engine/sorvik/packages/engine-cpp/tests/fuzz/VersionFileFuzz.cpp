// The cached version file "version.json" and the public version text over arbitrary bytes: a
// version that found itself an update saves its state, after which the same version is not an
// update any more; the numbers of a version text are read whatever it holds.
#include "FuzzPersistence.h"

#include "Common/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    using Engine::Common::Version;
    CFuzzPersistence persistence;
    persistence.SetCachedFile(Version::kVersionFileName, data, size);
    {
        const Version version("2.14.3", "r1234", "build", &persistence);
        const Version again("2.14.3", "r1234", "build", &persistence);
        if (again.IsUpdate() || (version.IsUpdate() && persistence.GetCachedFile(Version::kVersionFileName) == nullptr))
        {
            __builtin_trap();
        }
    }
    // The bytes as the public version text, against the file just saved for 2.14.3.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Version version(text.c_str(), text.c_str(), nullptr, &persistence);
    const Version again(text.c_str(), nullptr, nullptr, &persistence);
    if (again.IsUpdate() || again.GetMajor() != version.GetMajor() || again.GetMinor() != version.GetMinor() ||
        again.GetHotFix() != version.GetHotFix())
    {
        __builtin_trap();
    }
    const Version plain(text.c_str(), nullptr, nullptr);
    if (plain.IsUpdate() || plain.GetMajor() != version.GetMajor())
    {
        __builtin_trap();
    }
    return 0;
}
