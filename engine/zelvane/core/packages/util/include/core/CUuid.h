#pragma once

// Random (version 4) UUIDs as canonical text: 36 hex digits and dashes in groups of 8-4-4-4-12.
class CUuid
{
public:
    static constexpr int TEXT_LENGTH = 36;

    // Writes a new UUID into out, cut to size - 1 characters and zero-terminated, and returns the
    // number of characters written (36 when out holds at least 37 bytes; 0 when size is below 1).
    static int GetUuid(char* out, int size);
};
