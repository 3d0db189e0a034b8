// Feeds arbitrary bytes to the packed-buffer inflater: it must fail cleanly or hand back exactly the
// declared number of bytes.
#include "core/CCompressedDataUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned int length = 0;
    unsigned char* out = CCompressedDataUtil::UncompressData(data, static_cast<unsigned int>(size), length);
    if (out == nullptr && length != 0)
    {
        std::abort();
    }
    if (out != nullptr && length > 0)
    {
        volatile unsigned char last = out[length - 1]; // the whole buffer is readable
        (void)last;
    }
    delete[] out;
    return 0;
}
