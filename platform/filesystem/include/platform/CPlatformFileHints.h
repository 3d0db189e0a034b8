#pragma once

// Access-pattern hints for open files, so the kernel can read ahead of sequential readers.
// Hints are advisory: failures are ignored and nothing else about the file changes.
class CPlatformFileHints
{
public:
    // The whole file behind fd will be read once from start to end, soon.
    static void HintSequentialRead(int fd);
};
