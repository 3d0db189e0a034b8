/*
 * Opens, reads, measures and writes a file through one of two backends picked by the mode: a C
 * stream or a read-only mapping of the whole file. At most one of mStream and mMapping is set,
 * because Open refuses a second file, and the other methods test these pointers to choose their
 * path. Close clears both, so it may be called repeatedly, and the object can then be opened again
 * in the same mode.
 */
#include "core/CFile.h"

#include "core/CFileUtil.h"
#include "core/CString.h"
#include "core/ZvStdLib.h"
#include "platform/CPlatformFileHints.h"

#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const char* path, EFileMode mode, bool unused) : mMode(mode)
{
    // The result is dropped here; IsOpen tells afterwards whether the open succeeded.
    Open(path, unused);
}

CFile::~CFile()
{
    Close();
}

bool CFile::Open(const char* path, bool)
{
    if (IsOpen() || path == nullptr)
    {
        return false;
    }
    return mMode == EFileMode_MemoryMappedRead ? OpenMapping(path) : OpenStream(path);
}

bool CFile::OpenStream(const char* path)
{
    switch (mMode)
    {
    case EFileMode_Read:
    {
        CString native;
        CFileUtil::GetNativePath(path, native);
        mStream = std::fopen(native.GetText(), "rb");
        // The C library opens folders too; only files can be read.
        struct stat info = {};
        if (mStream != nullptr && (fstat(fileno(mStream), &info) != 0 || S_ISDIR(info.st_mode)))
        {
            std::fclose(mStream);
            mStream = nullptr;
        }
        break;
    }
    case EFileMode_Append:
        mStream = std::fopen(path, "ab");
        break;
    case EFileMode_Write:
        mStream = std::fopen(path, "wb");
        break;
    default:
        break;
    }
    return IsOpen();
}

bool CFile::OpenMapping(const char* path)
{
    CString native;
    CFileUtil::GetNativePath(path, native);
    // O_CLOEXEC keeps the descriptor from being inherited by a program started with exec.
    const int fd = ::open(native.GetText(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    // Parsed straight from memory once, front to back: ask for read-ahead.
    CPlatformFileHints::HintSequentialRead(fd);

    struct stat info = {};
    // A length of 0 cannot be mapped; lengths beyond an int cannot be told by GetSize.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 || info.st_size > INT_MAX)
    {
        ::close(fd);
        return false;
    }
    void* address = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so a null test would miss it.
    if (address == MAP_FAILED)
    {
        ::close(fd);
        return false;
    }
    mMapping = new SMemoryMapping;
    mMapping->fd = fd;
    mMapping->address = static_cast<const unsigned char*>(address);
    mMapping->length = static_cast<int>(info.st_size);
    mMapping->position = 0;
    return true;
}

void CFile::Close()
{
    if (mMapping != nullptr)
    {
        // munmap needs the address and length kept in mMapping, so this comes before the delete.
        munmap(const_cast<unsigned char*>(mMapping->address), static_cast<size_t>(mMapping->length));
        ::close(mMapping->fd);
        delete mMapping;
        mMapping = nullptr;
    }
    if (mStream != nullptr)
    {
        std::fclose(mStream);
        mStream = nullptr;
    }
}

bool CFile::IsOpen() const
{
    return mStream != nullptr || mMapping != nullptr;
}

int CFile::GetSize()
{
    if (mMapping != nullptr)
    {
        return mMapping->length;
    }
    if (mStream == nullptr)
    {
        return -1;
    }
    // The length is found by seeking to the end, so the position is saved first and restored
    // afterwards; asking for the size does not disturb reading.
    fpos_t position;
    if (std::fgetpos(mStream, &position) != 0)
    {
        return -1;
    }
    long size = -1;
    if (std::fseek(mStream, 0, SEEK_END) == 0)
    {
        size = std::ftell(mStream);
    }
    std::fsetpos(mStream, &position);
    // A file of 3,000,000,000 bytes gives -1, since its length does not fit an int.
    return (size < 0 || size > INT_MAX) ? -1 : static_cast<int>(size);
}

bool CFile::Seek(int offset)
{
    if (mMapping != nullptr)
    {
        if (offset < 0 || offset >= mMapping->length)
        {
            return false;
        }
        mMapping->position = offset;
        return true;
    }
    return mStream != nullptr && offset >= 0 && std::fseek(mStream, offset, SEEK_SET) == 0;
}

unsigned int CFile::Read(void* buffer, unsigned int n)
{
    if (buffer == nullptr || n == 0)
    {
        return 0;
    }
    if (mMapping != nullptr)
    {
        const unsigned int remaining = static_cast<unsigned int>(mMapping->length - mMapping->position);
        // With 10 bytes mapped and the position at 8, a request for 4 copies 2 and moves to 10;
        // the next read returns 0.
        const unsigned int count = n < remaining ? n : remaining;
        zvMemCpy(buffer, mMapping->address + mMapping->position, count);
        mMapping->position += static_cast<int>(count);
        return count;
    }
    if (mStream == nullptr || mMode != EFileMode_Read)
    {
        return 0;
    }
    // An item size of 1 makes fread count bytes, so a short read at the end of the file reports
    // exactly what arrived.
    return static_cast<unsigned int>(std::fread(buffer, 1, n, mStream));
}

unsigned int CFile::Write(const void* data, unsigned int n)
{
    // The stream test also turns away mapped files, which leaves the append and write modes.
    if (mStream == nullptr || data == nullptr || n == 0 || mMode == EFileMode_Read)
    {
        return 0;
    }
    // The count is what the stream accepted; some of it may stay buffered until Close.
    return static_cast<unsigned int>(std::fwrite(data, 1, n, mStream));
}

const unsigned char* CFile::GetMemoryMappedData() const
{
    return mMapping != nullptr ? mMapping->address : nullptr;
}
