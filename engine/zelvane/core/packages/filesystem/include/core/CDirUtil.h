#pragma once

class CDirUtil
{
public:
    // Creates one folder (mode 0777 before the umask); true on success, false when it exists
    // already or its parent is missing.
    static bool CreateDirectory(const char* path);
};
