/*
 * Formats printf-style text through a 512-byte stack buffer, so a result holds at most 511
 * characters and the rest is cut; a null format gives an empty string.
 */
#include "Common/String.h"

#include "core/Printf.h"
#include "core/ZvStdLib.h"

#include <cstdarg>

namespace Engine::Common
{
String String::Sprintf(const char* format, ...)
{
    constexpr int kBufferSize = 512;
    char buffer[kBufferSize];
    buffer[0] = 0;
    if (format != nullptr)
    {
        va_list args;
        va_start(args, format);
        const int written = GetVSnprintf()(buffer, kBufferSize, format, args);
        va_end(args);
        zvNullTerminateSnprintf(written, kBufferSize, buffer);
    }
    return String(buffer);
}
} // namespace Engine::Common
