#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport
{
// The one temporary folder of a fuzz target's process, "zv_fuzz_XXXXXX/" in $TMPDIR (else /tmp; a
// campaign may point it at a memory file system, for readers that sync every write): the files a target
// feeds to a reader that opens files by name are written here and nowhere else. Made at first use
// and removed with everything in it when the process exits normally (a crashing input leaves it
// behind, next to the crash's artefact). A folder that cannot be made, or a file that cannot be
// written, stops the process: a target that cannot place its input would test nothing.
class CFuzzFolder
{
public:
    static CFuzzFolder& Get()
    {
        static CFuzzFolder folder;
        return folder;
    }

    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    // The folder's absolute path, ending in "/".
    const std::string& Path() const { return mPath; }

    // Replaces Path() + relative with the bytes, making the folders on the way; the full path.
    std::string Write(const std::string& relative, const void* data, size_t size) const
    {
        const std::string path = mPath + relative;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "wb");
        if (file == nullptr)
        {
            Fail("cannot write", path);
        }
        const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
        if (std::fclose(file) != 0 || !written)
        {
            Fail("cannot finish writing", path);
        }
        return path;
    }
    std::string Write(const std::string& relative, const std::string& text) const
    {
        return Write(relative, text.data(), text.size());
    }

    // Removes Path() + relative (a file or a whole folder) when it exists.
    void Remove(const std::string& relative) const
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath + relative, ignored);
    }

private:
    CFuzzFolder()
    {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr && folder[0] == '/' ? folder : "/tmp") + "/zv_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
        {
            Fail("cannot make a temporary folder from", pattern);
        }
        mPath = pattern + "/";
    }

    ~CFuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    [[noreturn]] static void Fail(const char* what, const std::string& path)
    {
        std::fprintf(stderr, "fuzz folder: %s %s\n", what, path.c_str());
        std::abort();
    }

    std::string mPath;
};
} // namespace TestSupport
