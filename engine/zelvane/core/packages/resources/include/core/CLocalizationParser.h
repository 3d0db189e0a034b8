#pragma once

class CLocalizationSystem;
class IFileLocator;

// Reads translation tables: entries of a quoted key and a quoted value, "KEY","Value", where a
// backslash makes the next byte literal and line breaks inside a value belong to it.
class CLocalizationParser
{
public:
    static constexpr int MAX_KEY_LENGTH = 255;
    static constexpr int MAX_VALUE_LENGTH = 32767;

    // Locates and reads the file into the system; false for a missing or empty file (the system
    // keeps what it had).
    static bool ParseCsv(CLocalizationSystem* system, const char* name, IFileLocator* locator);
    // Adds every entry of the bytes; a later entry of a key replaces the earlier one. An entry whose
    // key is longer than MAX_KEY_LENGTH or whose value is longer than MAX_VALUE_LENGTH bytes is
    // refused whole, with a log line.
    static void ParseCsv(CLocalizationSystem& system, const char* data, unsigned int length);
};
