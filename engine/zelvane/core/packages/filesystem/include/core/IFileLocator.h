#pragma once

// Turns a resource name into a readable path.
class IFileLocator
{
public:
    virtual ~IFileLocator() = default;

    // Writes the readable path of the named resource into out (at most outSize bytes including
    // the terminating zero) and returns true; false when the resource is not found.
    virtual bool Locate(const char* name, char* out, unsigned long outSize) = 0;
};
