// The tuning values' file "debug-parameters.json" over arbitrary bytes (in the fuzz folder): every
// member of the file is read as text, integer, real and switch; a member that is no text gives
// the default, and a name the file does not hold gives it too.
#include "testsupport/FuzzFolder.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CMultiPathFileLocator.h"
#include "debug/DebugParameters.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static CMultiPathFileLocator* locator = [] {
        auto* made = new CMultiPathFileLocator();
        made->AddPath(TestSupport::CFuzzFolder::Get().Path().c_str());
        return made;
    }();
    TestSupport::CFuzzFolder::Get().Write(Game::DebugParameters::k_ConfigFile, data, size);

    std::vector<std::string> names;
    {
        Json::CJsonParser parser;
        Json::CJsonReader::Read(parser, data, static_cast<int>(size));
        const Json::CJsonNode* root = parser.GetRoot();
        if (root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            for (const Json::CJsonNamedNode* member : root->GetObjectMembers())
            {
                if (names.size() < 64)
                {
                    names.emplace_back(member->GetName());
                }
            }
        }
    }

    Game::DebugParameters::Create(locator);
    const Game::DebugParameters* parameters = Game::DebugParameters::ms_pInstance;
    if (parameters == nullptr)
    {
        __builtin_trap();
    }
    names.emplace_back("zv-fuzz-absent-name");
    for (const std::string& name : names)
    {
        static const char* const kDefault = "default";
        const char* text = parameters->GetString(name.c_str(), kDefault);
        const int integer = parameters->GetInteger(name.c_str(), -7);
        const float real = parameters->GetFloat(name.c_str(), -7.5f);
        const bool on = parameters->GetBoolean(name.c_str(), true);
        if (text == nullptr)
        {
            __builtin_trap();
        }
        if (text == kDefault && (integer != -7 || real != -7.5f || !on))
        {
            __builtin_trap(); // a name without a text value gives every default
        }
        (void)Game::DebugParameters::ReadInteger(name.c_str(), 0);
        (void)Game::DebugParameters::ReadFloat(name.c_str(), 0.0f);
    }
    Game::DebugParameters::Destroy();
    return 0;
}
