#pragma once

// An open file that can be read from a position.
class IFile
{
public:
    virtual ~IFile() = default;

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The file's length in bytes, -1 when it is not open or the length cannot be told.
    virtual int GetSize() = 0;
    // Moves the read position to offset bytes from the start; false when that is not possible.
    virtual bool Seek(int offset) = 0;
    // Reads up to n bytes into buffer and returns how many were read.
    virtual unsigned int Read(void* buffer, unsigned int n) = 0;
};
