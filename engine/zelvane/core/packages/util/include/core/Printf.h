#pragma once

#include <cstdarg>
#include <cstddef>

// The C library's formatted printing and scanning, reached through these accessors: callers
// obtain the function and call it with their own arguments. After a bounded print into a buffer
// of size n, terminate the text with zvNullTerminateSnprintf(result, n, buffer) ("core/ZvStdLib.h"),
// which also covers truncation and errors.
using SprintfFunction = int (*)(char* buffer, const char* format, ...);
using SnprintfFunction = int (*)(char* buffer, std::size_t size, const char* format, ...);
using VSnprintfFunction = int (*)(char* buffer, std::size_t size, const char* format, va_list args);
using SscanfFunction = int (*)(const char* text, const char* format, ...);

SprintfFunction GetSprintf();
SnprintfFunction GetSnprintf();
VSnprintfFunction GetVSnprintf();
SscanfFunction GetSscanf();
