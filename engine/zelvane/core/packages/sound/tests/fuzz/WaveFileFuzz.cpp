#include "core/CWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads the image through every getter and touches every sample byte the reader hands out, so a
// read past the image shows as an overflow.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so the sanitizer sees the real end.
    std::vector<unsigned char> image(data, data + size);
    CWaveFile wave(image.data(), static_cast<unsigned int>(image.size()));
    unsigned int sum = 0;
    for (unsigned int i = 0; i < wave.GetDataSize(); ++i)
    {
        sum += wave.GetData()[i];
    }
    (void)wave.GetLength();
    return static_cast<int>(sum & 0);
}
