#pragma once

#include <sys/select.h>

namespace Http
{
// A wake-up for a thread waiting in select: a pipe whose two ends do not block.
class CSelectSemaphore
{
public:
    CSelectSemaphore();
    ~CSelectSemaphore();
    CSelectSemaphore(const CSelectSemaphore&) = delete;
    CSelectSemaphore& operator=(const CSelectSemaphore&) = delete;

    // False when the pipe could not be made.
    bool IsValid() const { return mRead >= 0; }
    // Writes "wakeup" and a zero byte; a full pipe drops them (the reader wakes anyway).
    void Produce();
    // Reads 8 bytes at a time until nothing is left.
    void Consume();
    void AddToSet(fd_set& set) const;
    bool IsSet(const fd_set& set) const;
    int GetDescriptor() const { return mRead; }

private:
    int mRead = -1;
    int mWrite = -1;
};
} // namespace Http
