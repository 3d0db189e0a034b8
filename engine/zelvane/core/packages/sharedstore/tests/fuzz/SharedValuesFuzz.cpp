// The shared store over arbitrary bytes as its file "shared-values.json" (in the fuzz folder, as
// the user's data folder): every value the file holds reads, storing a value keeps every other
// one, and a removed value is gone.
#include "testsupport/FuzzFolder.h"

#include "core/CCrossVelkAppShareManager.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CSharedKeyValueStore.h"
#include "core/CString.h"
#include "core/Log.h"
#include "platform/CPlatformFolders.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Discards each log message, so damaged inputs don't flood the fuzzer's output.
void Quiet(Log::ELevel, const char*, const char*, void*) {}

// Names leaves this key out, because the run overwrites and removes it and its old value could not
// be expected to survive.
constexpr const char* kKey = "zv-fuzz-key";

// The names of the file's values, as far as it reads as a store file.
std::vector<std::string> Names(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    Json::CJsonParser parser;
    // The cast to int cannot overflow: the caller has already turned away inputs above 65536
    // bytes.
    Json::CJsonReader::Read(parser, data, static_cast<int>(size));
    const Json::CJsonNode* root = parser.GetRoot();
    const Json::CJsonNode* values = root != nullptr ? root->GetObjectValue("values") : nullptr;
    if (values != nullptr && values->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        for (const Json::CJsonNamedNode* member : values->GetObjectMembers())
        {
            // At most 64 names are kept, which bounds the reads per input. A duplicate name may be
            // listed twice; that is harmless, since both entries are compared with the manager's
            // own answer.
            if (names.size() < 64 && std::strcmp(member->GetName(), kKey) != 0)
            {
                names.emplace_back(member->GetName());
            }
        }
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once, on the first input, so the sink and the data folder are set before a store is
    // used.
    static const TestSupport::CFuzzFolder& folder = [] () -> const TestSupport::CFuzzFolder& {
        Log::SetSink(&Quiet, nullptr);
        CPlatformFolders::SetUserDataFolder(TestSupport::CFuzzFolder::Get().Path().c_str());
        return TestSupport::CFuzzFolder::Get();
    }();
    if (size > 1u << 16)
    {
        return 0;
    }
    folder.Write(std::string(CCrossVelkAppShareManager::GetSharedServiceName()) + "/shared-values.json", data, size);

    const std::vector<std::string> names = Names(data, size);
    CCrossVelkAppShareManager manager;
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& name : names)
    {
        CString value;
        manager.GetValue(name.c_str(), value);
        // A name whose value reads as null is dropped; the later check covers just what was
        // readable before the write.
        if (value.mText != nullptr)
        {
            before.emplace_back(name, value.mText);
        }
    }

    // Takes up to 64 bytes, and c_str() ends at the first zero byte: input 41 00 42 stores "A".
    // The comparison below stops at the same place.
    const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    manager.SetValue(kKey, text.c_str());
    CString stored;
    manager.GetValue(kKey, stored);
    if (stored.mText == nullptr || std::strcmp(stored.mText, text.c_str()) != 0)
    {
        // Trapping ends the process, which makes the fuzzer report this input as a crash.
        __builtin_trap();
    }
    for (const auto& [name, value] : before)
    {
        CString again;
        manager.GetValue(name.c_str(), again);
        if (again.mText == nullptr || value != again.mText)
        {
            __builtin_trap();
        }
    }

    // A second object on the same service name works on what the manager wrote. Setting null
    // removes the key: Set must succeed and Get must then return false.
    CSharedKeyValueStore store(CCrossVelkAppShareManager::GetSharedServiceName());
    CString gone;
    if (!store.Set(kKey, nullptr) || store.Get(kKey, gone))
    {
        __builtin_trap();
    }
    return 0;
}
