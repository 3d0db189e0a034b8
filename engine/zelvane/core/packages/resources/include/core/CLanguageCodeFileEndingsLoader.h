#pragma once

class CLanguageCodeFileEndings;
class IFileLocator;

class CLanguageCodeFileEndingsLoader
{
public:
    // Replaces the table's entries with one per "Language" element of the file ("languageCode" and
    // "localizationFileEnding", each up to 15 bytes); a missing file leaves the table empty.
    static bool Load(CLanguageCodeFileEndings& table, const char* name, IFileLocator* locator);
};
