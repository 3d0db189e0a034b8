#include "core/CFileUtil.h"

#include "core/CString.h"
#include "core/IFileLocator.h"
#include "core/ZvStdLib.h"
#include "platform/CPlatformFolders.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

void CFileUtil::GetNativePath(const char* path, CString& out)
{
    if (path == nullptr)
    {
        out = "";
        return;
    }
    std::string bundlePath;
    if (CPlatformFolders::FindBundleResource(path, bundlePath))
    {
        out = bundlePath.c_str();
        return;
    }
    out = path;
}

bool CFileUtil::LocateOrKeep(IFileLocator* locator, const char* name, char* out, unsigned long outSize)
{
    if (out == nullptr || outSize == 0)
    {
        return false;
    }
    out[0] = 0;
    if (name == nullptr)
    {
        return false;
    }
    if (locator != nullptr && locator->Locate(name, out, outSize))
    {
        out[outSize - 1] = 0;
        return true;
    }
    unsigned long length = static_cast<unsigned long>(zvStrLen(name));
    if (length > outSize - 1)
    {
        length = outSize - 1;
    }
    zvMemCpy(out, name, length);
    out[length] = 0;
    return false;
}

bool CFileUtil::RemoveFile(const char* path)
{
    return path != nullptr && std::remove(path) == 0;
}

namespace
{
// Distinguishes temporary files of concurrent writers within one process.
std::atomic<unsigned int> gTemporaryCounter{0};

bool WriteAll(int fd, const unsigned char* bytes, unsigned int size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        if (written == 0)
        {
            return false;
        }
        bytes += written;
        size -= static_cast<unsigned int>(written);
    }
    return true;
}

// Makes the rename itself durable by flushing the folder that holds path (best effort: some
// file systems refuse to sync folders, which does not make the new content any less complete).
void SyncParentFolder(const char* path)
{
    const char* slash = zvStrrChr(path, '/');
    std::string folder =
        slash == nullptr ? std::string(".") : std::string(path, static_cast<size_t>(slash - path));
    if (folder.empty())
    {
        folder.push_back('/');
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Creates a new temporary file beside path; returns its descriptor and name, or -1.
int CreateTemporary(const char* path, char* name, size_t nameSize)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const int written = std::snprintf(name, nameSize, "%s.tmp-%ld-%u", path, static_cast<long>(getpid()),
                                          gTemporaryCounter.fetch_add(1));
        if (written < 0 || static_cast<size_t>(written) >= nameSize)
        {
            return -1; // the name would not fit: never write to a truncated one
        }
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
        {
            return fd;
        }
    }
    return -1;
}
} // namespace

bool CFileUtil::WriteFileAtomically(const char* path, const void* bytes, unsigned int size)
{
    if (path == nullptr || path[0] == 0 || (bytes == nullptr && size != 0))
    {
        return false;
    }
    char temporary[PATH_MAX];
    const int fd = CreateTemporary(path, temporary, sizeof(temporary));
    if (fd < 0)
    {
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat old = {};
    if (::stat(path, &old) == 0 && S_ISREG(old.st_mode))
    {
        (void)::fchmod(fd, old.st_mode & 07777);
    }

    bool ok = WriteAll(fd, static_cast<const unsigned char*>(bytes), size);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary, path) == 0;
    if (!ok)
    {
        ::unlink(temporary);
        return false;
    }
    SyncParentFolder(path);
    return true;
}

bool CFileUtil::ReplaceFile(const char* from, const char* to)
{
    if (from == nullptr || to == nullptr || from[0] == 0 || to[0] == 0)
    {
        return false;
    }
    // The bytes reach the disk before the name does, so that not even a power loss leaves the new
    // name over a part of the file.
    const int fd = ::open(from, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(from, to) != 0)
    {
        return false;
    }
    SyncParentFolder(to);
    return true;
}
