/*
 * Formats each line into a stack buffer and hands it to one process-wide sink, stderr unless
 * replaced. WriteV checks the atomic minimum and formats without the lock, then holds it for the
 * sink call. SetSink takes the same lock, so a sink is never called with another sink's user
 * pointer.
 */
#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Log
{
namespace
{
void StderrSink(ELevel level, const char* channel, const char* message, void*)
{
    std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), channel, message);
}

// Recursive, so a sink that logs on its own thread does not deadlock. The local static is built on
// first use, so logging also works during static initialisation.
std::recursive_mutex& Mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

Sink gSink = &StderrSink;
void* gUser = nullptr;
#ifdef ZV_LOG_DEBUG_LINES
std::atomic<int> gMinimum{static_cast<int>(ELevel::Debug)};
#else
std::atomic<int> gMinimum{static_cast<int>(ELevel::Info)};
#endif
} // namespace

void SetSink(Sink sink, void* user, Sink* previousSink, void** previousUser)
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    if (previousSink)
        *previousSink = gSink;
    if (previousUser)
        *previousUser = gUser;
    gSink = sink ? sink : &StderrSink;
    gUser = sink ? user : nullptr;
}

void SetMinimumLevel(ELevel level) { gMinimum.store(static_cast<int>(level)); }

ELevel GetMinimumLevel() { return static_cast<ELevel>(gMinimum.load()); }

void Write(ELevel level, const char* channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteV(level, channel, format, args);
    va_end(args);
}

void WriteV(ELevel level, const char* channel, const char* format, va_list args)
{
    if (static_cast<int>(level) < gMinimum.load() || !format)
        return;
    char line[4096];
    int written = std::vsnprintf(line, sizeof(line), format, args);
    if (written < 0)
    {
        // The buffer can't be relied on after a formatting error, so the raw format is logged
        // instead.
        std::snprintf(line, sizeof(line), "(unformattable log line: %s)", format);
    }
    else if (static_cast<size_t>(written) >= sizeof(line))
    {
        // The four bytes go to indices 4092 to 4095: three dots and the terminating zero.
        std::memcpy(line + sizeof(line) - 4, "...", 4);
    }
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    gSink(level, channel ? channel : "", line, gUser);
}

const char* LevelName(ELevel level)
{
    switch (level)
    {
    case ELevel::Debug: return "debug";
    case ELevel::Info: return "info";
    case ELevel::Warning: return "warning";
    case ELevel::Error: return "error";
    }
    return "?";
}
} // namespace Log
