/*
 * Supplies the parts around an HTTP transfer: a priority queue for waiting requests, a pipe that
 * wakes a thread blocked in select, gzip compression, and a lookup that yields a CA bundle path
 * the C library can open. The queue owns the requests it still holds, and Pop hands that ownership
 * to the caller. For the semaphore, a waiter calls AddToSet before select, then IsSet and Consume
 * after it, while Produce ends the wait.
 */
#include "core/CCertificateLoaderHelper.h"
#include "core/CCoDecZlib.h"
#include "core/CFile.h"
#include "core/CFileUtil.h"
#include "core/CRequestQueue.h"
#include "core/CSelectSemaphore.h"
#include "core/IFileLocator.h"
#include "core/IFileSystem.h"
#include "core/Log.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace Http
{
CRequestQueue::~CRequestQueue()
{
    for (SEntry& entry : mEntries)
    {
        delete entry.mRequest;
    }
}

// Walks back from the end past entries of strictly lower priority, so the queue stays sorted from
// high to low and equal priorities keep their order of arrival. Pushing a high entry onto [high,
// normal] puts it at index 1. The id counts pushes and says nothing about the position.
int CRequestQueue::Push(SEntry entry)
{
    entry.mRequestId = mNextId++;
    auto it = mEntries.end();
    while (it != mEntries.begin() && (it - 1)->mPriority < entry.mPriority)
    {
        --it;
    }
    const int id = entry.mRequestId;
    mEntries.insert(it, entry);
    return id;
}

// After the copy the entry leaves the queue, so the destructor no longer deletes its request; the
// caller has to.
bool CRequestQueue::Pop(SEntry& entry)
{
    if (mEntries.empty())
    {
        return false;
    }
    entry = mEntries.front();
    mEntries.pop_front();
    return true;
}

// A null listener matches every entry. The entries themselves stay queued, so their requests still
// run, only without anyone to tell.
void CRequestQueue::ClearListener(IResponseListener* listener)
{
    for (SEntry& entry : mEntries)
    {
        if (listener == nullptr || entry.mListener == listener)
        {
            entry.mListener = nullptr;
        }
    }
}

void CRequestQueue::ClearListener(int requestId)
{
    for (SEntry& entry : mEntries)
    {
        if (entry.mRequestId == requestId)
        {
            entry.mListener = nullptr;
        }
    }
}

CSelectSemaphore::CSelectSemaphore()
{
    int ends[2];
    if (pipe(ends) != 0)
    {
        ZV_LOG_ERROR("http", "could not make the wake-up pipe");
        return;
    }
    for (int end : ends)
    {
        // Both ends must not block: Produce would otherwise hang on a full pipe, and the loop in
        // Consume would hang once the pipe is drained.
        const int flags = fcntl(end, F_GETFL, 0);
        fcntl(end, F_SETFL, flags | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    mRead = ends[0];
    mWrite = ends[1];
}

CSelectSemaphore::~CSelectSemaphore()
{
    if (mRead >= 0)
    {
        close(mRead);
        close(mWrite);
    }
}

void CSelectSemaphore::Produce()
{
    if (mWrite >= 0)
    {
        static const char kWakeUp[7] = {'w', 'a', 'k', 'e', 'u', 'p', 0};
        const ssize_t written = write(mWrite, kWakeUp, sizeof(kWakeUp));
        (void)written; // a full pipe already holds a wake-up
    }
}

// Reads until the pipe is empty, so several Produce calls before one Consume count as a single
// wake-up.
void CSelectSemaphore::Consume()
{
    if (mRead < 0)
    {
        return;
    }
    char buffer[8];
    while (read(mRead, buffer, sizeof(buffer)) > 0)
    {
    }
}

void CSelectSemaphore::AddToSet(fd_set& set) const
{
    // An fd_set has room only for descriptors below FD_SETSIZE; FD_SET on a larger one would write
    // outside it.
    if (mRead >= 0 && mRead < FD_SETSIZE)
    {
        FD_SET(mRead, &set);
    }
}

bool CSelectSemaphore::IsSet(const fd_set& set) const
{
    return mRead >= 0 && mRead < FD_SETSIZE && FD_ISSET(mRead, &set);
}

// On success the caller owns out and must release it with delete[]; on failure out is null and
// outLength 0. Null input counts as empty and still gives a complete gzip stream.
bool CCoDecZlib::Compress(unsigned char*& out, unsigned int& outLength, const unsigned char* bytes,
                          unsigned int length)
{
    out = nullptr;
    outLength = 0;
    z_stream stream{};
    // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a gzip wrapper
    // instead of its own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        return false;
    }
    static const unsigned char kNothing = 0;
    stream.next_in = const_cast<unsigned char*>(bytes != nullptr ? bytes : &kNothing);
    stream.avail_in = bytes != nullptr ? length : 0;
    constexpr unsigned int kStep = 16384;
    std::vector<unsigned char> buffer;
    int result = Z_OK;
    do
    {
        const size_t before = buffer.size();
        buffer.resize(before + kStep);
        stream.next_out = buffer.data() + before;
        stream.avail_out = kStep;
        // Z_OK means that the output room ran out before the stream ended. An output of 20000
        // bytes takes two passes: 16384 bytes with Z_OK, then 3616 with Z_STREAM_END.
        result = deflate(&stream, Z_FINISH);
        buffer.resize(before + kStep - stream.avail_out);
    } while (result == Z_OK);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        return false;
    }
    out = new (std::nothrow) unsigned char[buffer.size()];
    if (out == nullptr)
    {
        return false;
    }
    std::memcpy(out, buffer.data(), buffer.size());
    outLength = static_cast<unsigned int>(buffer.size());
    return true;
}

// mPath is assigned only when a readable file is known, either the located one or a copy in the
// home directory; each failure returns before that.
CCertificateLoaderHelper::CCertificateLoaderHelper(IFileSystem& fileSystem, IFileLocator& fileLocator,
                                                   const char* fileName)
{
    char located[1024];
    if (fileName == nullptr || !fileLocator.Locate(fileName, located, sizeof(located)))
    {
        ZV_LOG_WARNING("http", "CA bundle %s not found", fileName != nullptr ? fileName : "(null)");
        return;
    }
    CFile file(located, CFile::EFileMode_Read);
    if (!file.IsOpen())
    {
        ZV_LOG_WARNING("http", "CA bundle %s cannot be opened", located);
        return;
    }
    CString native;
    CFileUtil::GetNativePath(located, native);
    if (native.mText != nullptr)
    {
        if (std::FILE* direct = std::fopen(native.mText, "rb"))
        {
            std::fclose(direct);
            mPath = native;
            return;
        }
    }
    // The bundle lives somewhere the C library cannot open (a packed file): copy its bytes out.
    const int size = file.GetSize();
    std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || (size > 0 && file.Read(bytes.data(), static_cast<unsigned int>(size)) != static_cast<unsigned int>(size)))
    {
        ZV_LOG_WARNING("http", "CA bundle %s cannot be read", located);
        return;
    }
    char copy[1024];
    std::snprintf(copy, sizeof(copy), "%s/%s", fileSystem.GetNonSyncedHomeDirectory(), fileName);
    CFile out(copy, CFile::EFileMode_Write);
    if (!out.IsOpen() || out.Write(bytes.data(), static_cast<unsigned int>(bytes.size())) != bytes.size())
    {
        ZV_LOG_WARNING("http", "CA bundle %s cannot be copied to %s", located, copy);
        return;
    }
    // Closed before mPath is set, so whoever opens the path does not meet a copy still open for
    // writing.
    out.Close();
    mPath = copy;
}
} // namespace Http
