#pragma once

#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <string>
#include <vector>

// Reads text from a heap buffer of exactly its size (no terminating zero), so that a read past
// the end shows up under AddressSanitizer.
struct SReadResult
{
    bool read = false;
    Json::CJsonParser parser;
    const Json::CJsonNode* Root() const { return parser.GetRoot(); }
};

inline void ReadJson(const std::string& text, SReadResult& result)
{
    std::vector<unsigned char> bytes(text.begin(), text.end());
    static unsigned char empty = 0;
    result.read = Json::CJsonReader::Read(result.parser, bytes.empty() ? &empty : bytes.data(),
                                          static_cast<int>(bytes.size()));
}
