#pragma once

#include "core/IFileData.h"

// The unpacked content of a packed file (the unpacked size in decimal digits and a ':' within
// the first 16 bytes, then one zlib stream). The packed bytes are memory-mapped, inflated and
// released at once. A missing file or damaged data gives no data (size 0, not loaded).
class CCompressedFileData : public IFileData
{
public:
    // Loads at once; the bool is accepted for callers and unused.
    explicit CCompressedFileData(const char* path, bool unused = false);
    ~CCompressedFileData() override;

    CCompressedFileData(const CCompressedFileData&) = delete;
    CCompressedFileData& operator=(const CCompressedFileData&) = delete;

    unsigned int GetSize() const override { return mSize; }
    const unsigned char* GetData() override { return mData; }
    bool IsLoaded() const override { return mSize != 0; }
    void Release() override;

private:
    unsigned char* mData = nullptr;
    unsigned int mSize = 0;
    bool mOwns = false;
};
