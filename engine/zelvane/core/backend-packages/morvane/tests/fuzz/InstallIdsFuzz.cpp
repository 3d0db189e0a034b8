// The installation's ids ("velkapp_startup.dat") over arbitrary bytes: the store reads them; a file
// that is no JSON object is set aside before anything replaces it, and the ids saved afterwards
// read back the same in a store started afresh.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/InstallIds.h"
#include "morvane/StateFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::string Text(const CString& text)
{
    return text.mText != nullptr ? std::string("=") + text.mText : "null";
}

std::string Describe(const Morvane::CInstallIdStore& store)
{
    return Text(store.GetStoredInstallId()) + " " + Text(store.GetVendorInstallId()) + " " +
           Text(store.GetPreviousInstallId());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    const char* name = Morvane::CInstallIdStore::mFilename;
    host.Place(name, data, size);
    const std::string placed = host.Text(name);
    const std::string text = placed.substr(0, std::strlen(placed.c_str())); // up to a zero byte
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.data(), static_cast<int>(text.size()), parser);
    const bool damaged = !text.empty() && (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT));

    Morvane::CInstallIdStore store(&host.persistence);
    if (damaged == host.Text((std::string(name) + ".damaged").c_str()).empty())
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    store.UpdateAndSave(nullptr, nullptr, "current", size % 2 == 0 ? "previous" : nullptr);
    if (std::strcmp(store.GetInstallId(), "current") != 0)
        __builtin_trap();
    Morvane::CInstallIdStore again(&host.persistence);
    if (Describe(again) != Describe(store))
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
