#pragma once

// Collects the log's lines while it lives (for tests and tools): installs itself as the sink on
// construction and restores the previous sink on destruction. While it lives the log keeps debug
// lines too (the console shows Info and above), so what a program says at debug level can be read
// back; the previous minimum level comes back with the previous sink.

#include "core/Log.h"

#include <mutex>
#include <string>
#include <vector>

class CLogCapture
{
public:
    struct SLine
    {
        Log::ELevel level;
        std::string channel;
        std::string message;
    };

    CLogCapture() : mPreviousMinimum(Log::GetMinimumLevel())
    {
        Log::SetSink(&CLogCapture::Receive, this, &mPreviousSink, &mPreviousUser);
        Log::SetMinimumLevel(Log::ELevel::Debug);
    }
    ~CLogCapture()
    {
        Log::SetMinimumLevel(mPreviousMinimum);
        Log::SetSink(mPreviousSink, mPreviousUser);
    }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::vector<SLine> Lines() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }

    // True when some line's message contains the text.
    bool Contains(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const SLine& line : mLines)
            if (line.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines.size();
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
    }

private:
    static void Receive(Log::ELevel level, const char* channel, const char* message, void* user)
    {
        CLogCapture* self = static_cast<CLogCapture*>(user);
        std::lock_guard<std::mutex> lock(self->mMutex);
        self->mLines.push_back(SLine{level, channel ? channel : "", message ? message : ""});
    }

    mutable std::mutex mMutex;
    std::vector<SLine> mLines;
    Log::ELevel mPreviousMinimum;
    Log::Sink mPreviousSink = nullptr;
    void* mPreviousUser = nullptr;
};
