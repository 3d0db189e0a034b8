#pragma once

#include "Common/Vector.h"

namespace Engine::Common
{
class TokenReader
{
public:
    // The token holds the text and its terminating zero (its size counts both).
    // Reads the characters of text from position up to the next separator (or the end) into token,
    // terminated, and moves position past them and the separator. False, with an empty token, when
    // position is at or beyond the end of text (or negative, or text is null) or when the token would
    // not fit in 255 characters and its terminator.
    static bool ReadToken(const char* text, int& position, char separator, StaticVector<char, 256>& token);
};
} // namespace Engine::Common
