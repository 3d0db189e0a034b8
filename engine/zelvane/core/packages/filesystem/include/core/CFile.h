#pragma once

#include "core/IFile.h"

#include <cstdio>

// A file handle: a buffered C-library stream for reading, appending or writing, or a read-only
// memory mapping of the whole file. Read paths (modes 0 and 3) are resolved inside the
// application's resource bundle first (CFileUtil::GetNativePath); write paths are used as given.
// The destructor closes the file.
class CFile : public IFile
{
public:
    enum EFileMode
    {
        EFileMode_Read = 0,             // fopen "rb" of the bundle-resolved path
        EFileMode_Append = 1,           // fopen "ab"
        EFileMode_Write = 2,            // fopen "wb": creates or truncates
        EFileMode_MemoryMappedRead = 3, // the bundle-resolved path mapped whole, read-only
    };

    // Stores the mode and opens path at once; the bool is accepted for callers and unused.
    CFile(const char* path, EFileMode mode, bool unused = false);
    ~CFile() override;

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens path in the file's mode; false when a file is already open or the open fails.
    bool Open(const char* path, bool unused = false);

    void Close() override;
    bool IsOpen() const override;
    int GetSize() override;
    bool Seek(int offset) override;
    unsigned int Read(void* buffer, unsigned int n) override;

    // Writes n bytes (append and write modes); returns the count written.
    unsigned int Write(const void* data, unsigned int n);

    // The mapped bytes in memory-mapped mode, else null.
    const unsigned char* GetMemoryMappedData() const;

    EFileMode GetMode() const { return mMode; }

private:
    // An open mapping: the descriptor, the mapped bytes, their length and the read position.
    struct SMemoryMapping
    {
        int fd = -1;
        const unsigned char* address = nullptr;
        int length = 0;
        int position = 0;
    };

    bool OpenStream(const char* path);
    bool OpenMapping(const char* path);

    std::FILE* mStream = nullptr;
    SMemoryMapping* mMapping = nullptr;
    EFileMode mMode;
};
