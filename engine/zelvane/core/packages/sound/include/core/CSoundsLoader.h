#pragma once

class CSounds;
class IFileLocator;

// Reads a sound-list file into a catalogue: a root element "Sounds" whose "Sound" children carry a
// "name" and a "filename" (resolved through the locator when one is given). A later entry with the
// same name replaces the earlier file; a file with another root adds nothing.
class CSoundsLoader
{
public:
    // As effects, through CSounds::AddSound; false when the file has no "Sounds" root.
    static bool LoadSound(CSounds& sounds, const char* listFile, IFileLocator* locator);
    // As music, through CSounds::AddMusic.
    static bool LoadMusic(CSounds& sounds, const char* listFile, IFileLocator* locator);
};
