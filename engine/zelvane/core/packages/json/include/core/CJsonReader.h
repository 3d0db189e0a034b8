#pragma once

#include "core/IJsonParser.h"

namespace Json
{
// Runs the tokenizer over a JSON text (nesting depth 20, comments allowed) and hands every event
// to a parser.
class CJsonReader
{
public:
    // Reads exactly length bytes of data (no terminating zero needed, nothing beyond is read).
    // True when the whole text is one complete document or only white space and comments;
    // false for null data, a negative length, or a text that is broken or cut short. The parser
    // keeps whatever it built from the events before a failure.
    static bool Read(IJsonParser& parser, const unsigned char* data, int length);
    static bool Read(IJsonParser* parser, const unsigned char* data, int length);
};
} // namespace Json
