#pragma once

#include "core/CData.h"
#include "core/IFileData.h"

class CFile;

// A whole file in memory, read into an owned buffer or served from a read-only memory mapping.
// A missing or empty file gives no data (size 0, null bytes, not loaded). The bytes carry no
// terminating zero; readers bound their scans by GetSize().
class CFileData : public IFileData
{
public:
    CFileData() = default;
    // Loads at once; the first bool is accepted for callers and unused.
    CFileData(const char* path, bool unused, bool memoryMap);
    ~CFileData() override;

    CFileData(const CFileData&) = delete;
    CFileData& operator=(const CFileData&) = delete;

    // Loads path, replacing what was loaded before; true when bytes were loaded.
    bool LoadFile(const char* path, bool unused, bool memoryMap);

    unsigned int GetSize() const override;
    const unsigned char* GetData() override;
    bool IsLoaded() const override;
    void Release() override;

private:
    CFile* mMappedFile = nullptr;
    CData mData;
};
