#pragma once

class CHashProperties;
class IFileLocator;

// Reads property files into a CHashProperties. A file is a sequence of white-space separated tokens
// that pair up as name and value; '#' where a token could begin starts a comment up to the line end.
// A value's type follows from its spelling: integer, else real, else bool ("true"/"false"), else
// text. A name at the end without a value gets the empty text.
class CHashPropertiesLoader
{
public:
    // Loads the named file (located through locator when one is given; the name itself when the
    // locator does not find it) and parses it. False, changing nothing, when the file is missing or
    // empty.
    static bool Load(CHashProperties* properties, const char* name, IFileLocator* locator);
    static bool Load(CHashProperties& properties, const char* name, IFileLocator* locator)
    {
        return Load(&properties, name, locator);
    }

    // Parses length bytes (not necessarily zero-terminated) and stores every value, replacing a
    // value of the same type already stored under its name.
    static void Load(CHashProperties* properties, const unsigned char* data, unsigned int length);

    // The number of leading bytes that are white space or comments; skipped receives it too.
    static unsigned int ReadWhiteSpacesAndComments(const unsigned char* data, unsigned int length,
                                                   unsigned int& skipped);
};
