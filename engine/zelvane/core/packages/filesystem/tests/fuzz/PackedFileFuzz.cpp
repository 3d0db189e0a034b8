// Feeds arbitrary bytes to the packed-file reader, both straight to the inflater and through a
// memory-mapped file, and checks that both agree and that an accepted result is complete.
#include "core/CCompressedDataUtil.h"
#include "core/CCompressedFileData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// One in-memory file reused for every input; the reader opens it by its /proc path.
int PackedFile(char* path, size_t size)
{
    static int fd = memfd_create("packed", 0);
    std::snprintf(path, size, "/proc/self/fd/%d", fd);
    return fd;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
    {
        return 0;
    }
    unsigned int length = 0;
    unsigned char* direct =
        CCompressedDataUtil::UncompressData(data, static_cast<unsigned int>(size), length);
    if (direct == nullptr && length != 0)
    {
        std::abort(); // a failure must report length 0
    }
    if (direct != nullptr)
    {
        volatile unsigned char sink = 0;
        for (unsigned int i = 0; i < length; ++i)
        {
            sink = sink ^ direct[i]; // every reported byte must be readable
        }
    }

    char path[64];
    const int fd = PackedFile(path, sizeof(path));
    if (fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size))
    {
        CCompressedFileData file(path);
        const unsigned int expected = direct != nullptr ? length : 0;
        if (file.GetSize() != expected || file.IsLoaded() != (expected != 0))
        {
            std::abort();
        }
    }
    delete[] direct;
    return 0;
}
