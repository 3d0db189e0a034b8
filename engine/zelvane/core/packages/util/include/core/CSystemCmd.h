#pragma once

// The runner of host commands. This platform runs none: Run never starts a process.
class CSystemCmd
{
public:
    static void Run(const char* command, int);
};
