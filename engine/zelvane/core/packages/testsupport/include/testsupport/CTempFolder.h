#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace TestSupport
{
// A fresh folder "/tmp/zv_<tag>_XXXXXX/" for the life of the object; the whole tree is removed on
// destruction, folders a test made read-only included. When the folder cannot be made, the current
// test fails and Path() is empty.
class CTempFolder
{
public:
    explicit CTempFolder(const std::string& tag)
    {
        std::string pattern = "/tmp/zv_" + tag + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
        {
            ADD_FAILURE() << "could not make a temporary folder from " << pattern;
            return;
        }
        mPath = pattern + "/";
    }

    ~CTempFolder()
    {
        if (mPath.empty())
        {
            return;
        }
        std::error_code ignored;
        MakeRemovable(mPath);
        std::filesystem::remove_all(mPath, ignored);
    }

    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder's absolute path, ending in "/".
    const std::string& Path() const { return mPath; }

    // Writes bytes to Path() + relative, creating the folders on the way; returns the full path.
    std::string Write(const std::string& relative, std::string_view bytes) const
    {
        return WriteBytes(relative, bytes.data(), bytes.size());
    }
    std::string Write(const std::string& relative, const std::vector<unsigned char>& bytes) const
    {
        return WriteBytes(relative, bytes.data(), bytes.size());
    }

    // The bytes of the file at path, or "<missing>" when it cannot be opened. A read error fails
    // the current test.
    static std::string Read(const std::string& path)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            return "<missing>";
        }
        std::string bytes;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        {
            bytes.append(buffer, n);
        }
        EXPECT_EQ(std::ferror(file), 0) << "could not read " << path;
        std::fclose(file);
        return bytes;
    }

private:
    // Every step is checked: a failure fails the current test (the returned path then names a
    // file that is missing or incomplete).
    std::string WriteBytes(const std::string& relative, const void* data, size_t size) const
    {
        const std::string path = mPath + relative;
        if (mPath.empty())
        {
            ADD_FAILURE() << "no temporary folder to write " << relative << " in";
            return path;
        }
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        EXPECT_FALSE(error) << "could not make the folders of " << path << ": " << error.message();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr) << "could not write " << path;
        if (file != nullptr)
        {
            if (size > 0)
            {
                EXPECT_EQ(std::fwrite(data, 1, size, file), size) << "short write to " << path;
            }
            EXPECT_EQ(std::fclose(file), 0) << "could not finish writing " << path;
        }
        return path;
    }

    // Gives the owner full rights on a folder and every folder below it, so remove_all can
    // enter and empty them. Symbolic links are not followed.
    static void MakeRemovable(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
        {
            if (it->symlink_status(ignored).type() == std::filesystem::file_type::directory)
            {
                MakeRemovable(it->path());
            }
        }
    }

    std::string mPath;
};
} // namespace TestSupport
