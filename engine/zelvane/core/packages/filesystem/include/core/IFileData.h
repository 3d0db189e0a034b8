#pragma once

// The whole content of a file in memory. The bytes carry no terminating zero: every reader
// bounds its scan by GetSize().
class IFileData
{
public:
    virtual ~IFileData() = default;

    virtual unsigned int GetSize() const = 0;
    // The bytes, or null when nothing is loaded.
    virtual const unsigned char* GetData() = 0;
    // Whether there are bytes (GetSize() is not 0).
    virtual bool IsLoaded() const = 0;
    // Frees the bytes; the data is empty afterwards.
    virtual void Release() = 0;
};
