#pragma once

// The system's one log. Every diagnostic line goes through Log::Write (or the ZV_LOG_* macros),
// tagged with a level and a short channel name ("json", "render", "audio", ...). By default lines
// go to stderr as "[level] channel: message"; a sink set with Log::SetSink receives them instead
// (tests use CLogCapture). Writing is thread-safe: the HTTP worker logs from its own thread.

#include <cstdarg>

namespace Log
{
enum class ELevel
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3
};

// Receives one finished line (no trailing newline). Called under the log's lock.
using Sink = void (*)(ELevel level, const char* channel, const char* message, void* user);

// Replaces the sink; a null sink restores the default stderr sink. Returns the previous sink and
// its user pointer through the out-parameters when they are given.
void SetSink(Sink sink, void* user, Sink* previousSink = nullptr, void** previousUser = nullptr);

// Lines below this level are dropped before formatting (default: Info, Debug with ZV_LOG_DEBUG set
// at build time).
void SetMinimumLevel(ELevel level);
ELevel GetMinimumLevel();

// printf-style; a line longer than 4095 bytes is cut and ends with "...".
void Write(ELevel level, const char* channel, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void WriteV(ELevel level, const char* channel, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

const char* LevelName(ELevel level);
} // namespace Log

#define ZV_LOG_DEBUG(channel, ...) ::Log::Write(::Log::ELevel::Debug, channel, __VA_ARGS__)
#define ZV_LOG_INFO(channel, ...) ::Log::Write(::Log::ELevel::Info, channel, __VA_ARGS__)
#define ZV_LOG_WARNING(channel, ...) ::Log::Write(::Log::ELevel::Warning, channel, __VA_ARGS__)
#define ZV_LOG_ERROR(channel, ...) ::Log::Write(::Log::ELevel::Error, channel, __VA_ARGS__)
