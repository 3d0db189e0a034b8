// Feeds arbitrary bytes to the JSON reader. The input is copied into a buffer of exactly its size
// (no terminating zero) so that any read past the end is caught. Whatever tree comes out must
// encode to text that reads back to the same tree.
#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
    {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1));
    if (bytes == nullptr)
    {
        return 0;
    }
    if (size > 0)
    {
        std::memcpy(bytes, data, size);
    }
    const unsigned char* input = size > 0 ? bytes : bytes + 1; // an empty input points past its buffer

    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, input, static_cast<int>(size));
    if (const Json::CJsonNode* root = parser.GetRoot())
    {
        CString text = Json::CJsonEncoder::Encode(*root);
        if (text.mText == nullptr)
        {
            __builtin_trap();
        }
        Json::CJsonParser again;
        if (!Json::CJsonReader::Read(again, reinterpret_cast<const unsigned char*>(text.mText),
                                     text.GetSize()) ||
            again.GetRoot() == nullptr)
        {
            __builtin_trap();
        }
        CString second = Json::CJsonEncoder::Encode(*again.GetRoot());
        if (second.mText == nullptr || std::strcmp(text.mText, second.mText) != 0)
        {
            __builtin_trap();
        }
    }
    std::free(bytes);
    return 0;
}
