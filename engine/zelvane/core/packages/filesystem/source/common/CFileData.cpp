/*
 * Loads a whole file either by mapping it, with the open CFile kept in mMappedFile, or by copying
 * it into mData. LoadFile releases the previous content first, so at most one of the two holds
 * bytes; the accessors look at the mapping first and fall back to the buffer.
 */
#include "core/CFileData.h"

#include "core/CFile.h"

#include <new>

CFileData::CFileData(const char* path, bool unused, bool memoryMap)
{
    LoadFile(path, unused, memoryMap);
}

CFileData::~CFileData()
{
    Release();
}

namespace
{
// Reads the rest of an open file into a new buffer owned by data; false when nothing was read.
bool ReadWhole(CFile& file, CData& data)
{
    const int size = file.GetSize();
    // Covers both an empty file (0) and a length that cannot be told (-1).
    if (size <= 0)
    {
        return false;
    }
    unsigned char* bytes = new (std::nothrow) unsigned char[static_cast<unsigned int>(size)];
    if (bytes == nullptr)
    {
        return false;
    }
    const unsigned int count = file.Read(bytes, static_cast<unsigned int>(size));
    if (count == 0)
    {
        delete[] bytes;
        return false;
    }
    // The count really read becomes the size, so a short read exposes no unfilled bytes.
    data.Set(bytes, count, true);
    return true;
}
} // namespace

bool CFileData::LoadFile(const char* path, bool unused, bool memoryMap)
{
    Release();
    if (path == nullptr)
    {
        return false;
    }
    if (!memoryMap)
    {
        CFile file(path, CFile::EFileMode_Read, unused);
        return file.IsOpen() && ReadWhole(file, mData);
    }

    CFile* mapped = new CFile(path, CFile::EFileMode_MemoryMappedRead, unused);
    if (!mapped->IsOpen())
    {
        delete mapped;
        return false;
    }
    if (mapped->GetMemoryMappedData() != nullptr)
    {
        // The bytes belong to the mapping, so the CFile stays open until Release deletes it.
        mMappedFile = mapped;
        return true;
    }
    const bool read = ReadWhole(*mapped, mData);
    delete mapped;
    return read;
}

unsigned int CFileData::GetSize() const
{
    if (mMappedFile != nullptr)
    {
        return static_cast<unsigned int>(mMappedFile->GetSize());
    }
    return mData.GetSize();
}

const unsigned char* CFileData::GetData()
{
    return mMappedFile != nullptr ? mMappedFile->GetMemoryMappedData() : mData.GetData();
}

bool CFileData::IsLoaded() const
{
    return GetSize() != 0;
}

void CFileData::Release()
{
    // Deleting the CFile unmaps its bytes, so pointers obtained from GetData end here.
    delete mMappedFile;
    mMappedFile = nullptr;
    mData.Release();
}
