// Runs the Base64 decoder and the tokenizer over arbitrary bytes (not zero-terminated): neither may
// read past the input nor write past its output.
#include "core/CBase64.h"
#include "core/CTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    int count = static_cast<int>(size);

    // The first byte picks the output size, so that truncation is exercised too.
    int outSize = size > 0 ? data[0] % 64 : 0;
    std::vector<char> out(outSize);
    int written = CBase64::Decode(outSize > 0 ? out.data() : nullptr, outSize, text, count);
    // -1 (a character outside the alphabet) leaves the output empty.
    if (written < -1 || (outSize > 0 && written >= outSize) || (outSize == 0 && written != 0) ||
        (written == -1 && out[0] != 0))
    {
        std::abort();
    }

    CTokenizer tokenizer(text, static_cast<unsigned int>(size));
    for (size_t guard = 0; guard <= size; ++guard)
    {
        CTokenizer::SToken token = tokenizer.GetNextToken();
        if (token.mType == CTokenizer::TOKEN_NONE)
        {
            return 0;
        }
        if (token.mText != nullptr && (token.mText < text || token.mText + token.mLength > text + size))
        {
            std::abort();
        }
    }
    std::abort(); // every call must consume at least one byte
}
