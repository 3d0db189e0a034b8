#pragma once

// The application's writable folders. Every path ends with '/'.
class IFileSystem
{
public:
    virtual ~IFileSystem() = default;

    // Where state files live.
    virtual const char* GetHomeDirectory() = 0;
    // A folder below home whose files the platform does not back up; home when it is missing
    // and cannot be created.
    virtual const char* GetNonSyncedHomeDirectory() = 0;
    // Where cached files live.
    virtual const char* GetCacheDirectory() = 0;
};
