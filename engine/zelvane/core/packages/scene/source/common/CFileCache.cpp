/*
 * Copies files into a cache folder under names derived from their paths. The constructor builds
 * and creates the folder, and each copy request then hashes the source path, streams the data
 * across in chunks and reports which path to use. On a failed copy that is the original path, so
 * the result text is filled in either way once the arguments pass the check.
 */
#include "core/CFileCache.h"

#include "core/CDirUtil.h"
#include "core/CFile.h"
#include "core/IFileSystem.h"
#include "core/MD5.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"

#include <cstring>
#include <new>

namespace
{
constexpr int kMaxPath = 1024;
constexpr unsigned int kChunk = 0x20000;

void CopyCut(char* out, int outSize, const char* text)
{
    if (out == nullptr || outSize < 1)
    {
        return;
    }
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // Leaves one byte for the terminator: with outSize 5, "abcdefg" keeps 4 characters and the
    // zero goes to out[4].
    const size_t kept = length < static_cast<size_t>(outSize - 1) ? length : static_cast<size_t>(outSize - 1);
    if (kept > 0)
    {
        std::memcpy(out, text, kept);
    }
    out[kept] = 0;
}
} // namespace

CFileCache::CFileCache(IFileSystem* fileSystem)
{
    const char* cache = fileSystem != nullptr ? fileSystem->GetCacheDirectory() : nullptr;
    char folder[kMaxPath];
    // No separator is added between the parts, so the cache directory has to end with its own;
    // without one the folder is the relative "zv_fonts/".
    const int written = GetSnprintf()(folder, sizeof(folder), "%s%s", cache != nullptr ? cache : "", "zv_fonts/");
    zvNullTerminateSnprintf(written, sizeof(folder), folder);
    mFolder = folder;
    CDirUtil::CreateDirectory(folder);
}

bool CFileCache::CopyFileToCache(const char* path, char* result, int resultSize)
{
    if (path == nullptr || result == nullptr || resultSize < 1)
    {
        return false;
    }
    unsigned char digest[MD5::DIGEST_SIZE];
    // Hashes the path text, not the contents, so the same path always maps to the same target
    // name.
    MD5::GenerateMD5MessageDigest(reinterpret_cast<const unsigned char*>(path),
                                  static_cast<unsigned int>(std::strlen(path)), digest);
    // Two hex digits per digest byte, plus the terminator.
    char hex[MD5::DIGEST_SIZE * 2 + 1];
    MD5::ToHex(digest, MD5::DIGEST_SIZE, hex);
    char target[kMaxPath];
    const int written = GetSnprintf()(target, sizeof(target), "%s%s", GetFolder(), hex);
    zvNullTerminateSnprintf(written, sizeof(target), target);

    CFile source(path, CFile::EFileMode_Read);
    CFile copy(target, CFile::EFileMode_Write);
    bool copied = source.IsOpen() && copy.IsOpen();
    if (copied)
    {
        // Copies the source's size; a read that yields nothing before that ends the copy as a failure.
        const int size = source.GetSize();
        unsigned char* buffer = new (std::nothrow) unsigned char[kChunk];
        copied = buffer != nullptr && size >= 0;
        int done = 0;
        while (copied && done < size)
        {
            // The last chunk is cut to what remains: a 300000-byte file is read as 131072, 131072
            // and 37856. An empty file skips the loop and counts as copied.
            const unsigned int wanted = static_cast<unsigned int>(size - done) < kChunk
                                            ? static_cast<unsigned int>(size - done)
                                            : kChunk;
            const unsigned int read = source.Read(buffer, wanted);
            copied = read > 0 && copy.Write(buffer, read) == read;
            done += static_cast<int>(read);
        }
        delete[] buffer;
    }
    // Both files are closed before the caller learns the target's name.
    source.Close();
    copy.Close();
    if (!copied)
    {
        CopyCut(result, resultSize, path);
        return false;
    }
    CopyCut(result, resultSize, target);
    return true;
}
