// The static resources' index ("static-resources.dat") over arbitrary bytes: the provider reads it;
// every resource it keeps has a content file named from its url (never a name the index gave that
// reaches another folder), no two share one, each is found by its url, asking for its content
// fetches it or answers the stored copy, and the index it saves reads back the same. An index that
// is no JSON list is set aside.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/StateFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::vector<std::string> Urls(const std::string& text)
{
    std::vector<std::string> urls;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.data(), static_cast<int>(text.size()), parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY))
        return urls;
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        const Json::CJsonNode* url = element != nullptr ? element->GetObjectValue("url") : nullptr;
        if (url != nullptr && url->GetString() != nullptr)
            urls.push_back(url->GetString());
    }
    return urls;
}

std::string Describe(const Morvane::CStaticResourceProvider& provider, const std::vector<std::string>& urls)
{
    std::string out;
    for (const std::string& url : urls)
    {
        const Morvane::CStaticResource* resource = provider.Find(url.c_str());
        if (resource != nullptr)
            out += url + "=" + resource->mLocalFilename.GetText() + "/" + resource->mLocalChecksum.GetText() + "/" +
                   resource->mRemoteChecksum.GetText() + "\n";
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    const char* name = Morvane::CStaticResourceProvider::mSaveFilename;
    host.Place(name, data, size);
    const std::string placed = host.Text(name);
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(placed.data(), static_cast<int>(placed.size()), parser);
    const bool damaged = !placed.empty() && (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY));
    const std::vector<std::string> urls = Urls(placed);

    OfflineHost::CKeptHttp http;
    std::string held;
    {
        Morvane::CStaticResourceProvider provider(host.persistence, host.rpc, &http, host.init);
        if (damaged == host.Text((std::string(name) + ".damaged").c_str()).empty())
            __builtin_trap(); // a damaged index was not set aside, or a sound one was
        std::set<std::string> files, seen;
        for (const std::string& url : urls)
        {
            const Morvane::CStaticResource* resource = provider.Find(url.c_str());
            if (resource == nullptr || !seen.insert(url).second)
                continue;
            const char* file = resource->mLocalFilename.GetText();
            if (std::strncmp(file, "static_resource_", 16) != 0 || std::strchr(file, '/') != nullptr ||
                !files.insert(file).second)
                __builtin_trap(); // a content file the url does not name, or one held twice
            CString content;
            provider.GetContent(url.c_str(), "fallback.txt", &content);
        }
        provider.InvalidateResource(urls.empty() ? "none" : urls.front().c_str());
        held = Describe(provider, urls);
    }
    // A provider started afresh reads the index the first one left.
    Morvane::CStaticResourceProvider again(host.persistence, host.rpc, &http, host.init);
    if (!host.Text(name).empty() && Describe(again, urls) != held)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
