// The engine configuration "sorvik-config.xml" over arbitrary bytes (in the fuzz folder): it
// loads whatever it holds, and the version it names is checked against the cached version file
// and saved, so that reading the file again finds no update.
#include "FuzzPersistence.h"
#include "testsupport/FuzzFolder.h"

#include "Common/Config.h"
#include "core/CMultiPathFileLocator.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    using Engine::Common::Config;
    static CMultiPathFileLocator* locator = [] {
        Log::SetSink(&Quiet, nullptr);
        auto* made = new CMultiPathFileLocator();
        made->AddPath(TestSupport::CFuzzFolder::Get().Path().c_str());
        return made;
    }();
    TestSupport::CFuzzFolder::Get().Write(Config::kConfigFileName, data, size);
    CFuzzPersistence persistence;
    Config* config = Config::Create(locator, &persistence);
    if (config == nullptr || !config->IsLoaded() || config->GetVersion() == nullptr)
    {
        __builtin_trap();
    }
    const std::string bundles = config->GetLanguageBundles();
    const std::string version = config->GetVersion()->GetPublicVersion();
    const int major = config->GetVersion()->GetMajor();
    (void)std::strlen(config->GetVersion()->GetInternalRevision());
    (void)std::strlen(config->GetVersion()->GetBuildString());

    Config* again = Config::Create(locator, &persistence);
    if (again == nullptr || Config::pInstance != again || again->GetVersion()->IsUpdate() ||
        bundles != again->GetLanguageBundles() || version != again->GetVersion()->GetPublicVersion() ||
        major != again->GetVersion()->GetMajor())
    {
        __builtin_trap();
    }
    Config::Destroy();
    return 0;
}
