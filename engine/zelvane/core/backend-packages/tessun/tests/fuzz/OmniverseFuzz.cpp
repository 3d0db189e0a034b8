// The level document ("omniverse.json") over arbitrary bytes: the document manager takes the text
// from the static resources, the level-data provider reads {"levels": [...]} from it, and the
// level-data manager looks every level up. A second document (after two length bytes, the first
// is the rest) is loaded on top: when it does not parse, the earlier levels and their nodes stay
// and are walked again.
#include "core/CJsonNode.h"
#include "morvane/CStaticFileManager.h"
#include "tessun/Omniverse.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
class CResources : public Morvane::IStaticResourceProvider
{
public:
    void GetContent(const char*, const char*, CString* out) override { out->Set(mText.c_str(), static_cast<int>(mText.size())); }
    void InvalidateResource(const char*) override {}
    void Update() override {}
    void Refresh() override {}
    std::string mText;
};

class CPaths : public Tessun::IOmniverseManager::IOmniverseFilePathProvider
{
public:
    const char* GetLocalPath() override { return "omniverse.json"; }
    const char* GetRemotePath() override { return "omniverse.json"; }
};

long long Walk(const Json::CJsonNode* node, int depth)
{
    if (node == nullptr || depth > 64)
        return 0;
    long long count = 1;
    if (node->IsType(Json::CJsonNode::TYPE_ARRAY))
        for (const Json::CJsonNode* element : node->GetArrayElements())
            count += Walk(element, depth + 1);
    if (node->IsType(Json::CJsonNode::TYPE_OBJECT))
        for (const Json::CJsonNamedNode* member : node->GetObjectMembers())
            count += Walk(member->mValue, depth + 1);
    return count;
}

long long WalkLevels(const Tessun::CLevelDataManager& levels)
{
    long long count = 0;
    for (const Tessun::CLevelData* level : levels.GetAllLevelData())
    {
        const Tessun::CLevelData* found = levels.GetLevelData(level->GetId());
        if (found == nullptr || found->GetId() != level->GetId())
            __builtin_trap();
        count += Walk(level->GetLevel(), 0);
    }
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1u << 18)
        return 0;
    size_t firstSize = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    if (firstSize > size - 2)
        firstSize = size - 2;
    CResources resources;
    resources.mText.assign(reinterpret_cast<const char*>(data + 2), firstSize);
    CPaths paths;
    Tessun::COmniverseManager omniverse(paths, resources);
    Tessun::CLevelDataProvider provider("omniverse.json", "omniverse.json", resources);
    Tessun::CLevelDataManager levels(provider);
    levels.Initialize();
    long long count = WalkLevels(levels);
    resources.mText.assign(reinterpret_cast<const char*>(data + 2 + firstSize), size - 2 - firstSize);
    omniverse.Reload(true);
    provider.Reload(true);
    count += WalkLevels(levels);
    volatile long long sink = count + static_cast<long long>(omniverse.GetOmniverse() != nullptr);
    (void)sink;
    return 0;
}
