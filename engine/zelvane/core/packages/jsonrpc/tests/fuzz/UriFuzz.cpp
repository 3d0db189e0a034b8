// Parses arbitrary text as a URI and reads every part; then escapes the text as one query
// parameter and parses it back inside a URL, where it must come out as it went in.
#include "core/CUri.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    // The parser reads a zero-terminated text: up to the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* input = text.c_str();
    const size_t length = std::strlen(input);

    Http::CUri uri;
    if (Http::CUriParser::Parse(input, uri))
    {
        size_t total = std::strlen(uri.GetScheme()) + std::strlen(uri.GetHost()) + std::strlen(uri.GetFile()) +
                       std::strlen(uri.GetFragment());
        for (const Http::CUri::SParameter& parameter : uri.GetParameters())
        {
            total += std::strlen(parameter.mName.mText) + std::strlen(parameter.mValue.mText);
        }
        // Every part is a piece of the text (unescaping only shortens).
        if (std::strcmp(uri.GetText(), input) != 0 || total > 2 * length)
        {
            __builtin_trap();
        }
    }
    else if (*uri.GetText() != 0 || *uri.GetScheme() != 0 || !uri.GetParameters().IsEmpty())
    {
        __builtin_trap();
    }

    std::vector<char> escaped(Http::CUri::EncodedSize(length));
    const int escapedLength =
        Http::CUri::EncodeUrlParameter(input, escaped.data(), static_cast<unsigned int>(escaped.size()));
    if ((length > 0 && escapedLength <= 0) || escaped[static_cast<size_t>(escapedLength)] != 0)
    {
        __builtin_trap();
    }
    // Too small a buffer leaves the empty text.
    if (length > 0)
    {
        std::vector<char> small(static_cast<size_t>(escapedLength));
        if (Http::CUri::EncodeUrlParameter(input, small.data(), static_cast<unsigned int>(small.size())) != 0 ||
            small[0] != 0)
        {
            __builtin_trap();
        }
    }
    const std::string url = std::string("zelvane://host/page?key=") + escaped.data() + "&next=1";
    Http::CUri back;
    if (!Http::CUriParser::Parse(url.c_str(), back) || back.GetParameters().GetSize() != 2 ||
        std::strcmp(back.GetParameters()[0].mValue.mText, input) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
