#pragma once

#include "platform/CPlatformFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder per test, also used as the resource bundle root so that relative resource
// names resolve inside it. Removed, and the folder overrides reset, at the end of the test.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zv_filesystem_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = std::string(pattern) + "/";
        CPlatformFolders::ResetToDefaults();
        CPlatformFolders::SetBundleRoot(mRoot.c_str());
    }

    void TearDown() override
    {
        CPlatformFolders::ResetToDefaults();
        std::error_code ignored;
        std::filesystem::permissions(mRoot, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(mRoot, ignored);
    }

    // Writes bytes to root + relative, creating folders on the way; returns the full path.
    std::string WriteFile(const std::string& relative, const std::string& bytes)
    {
        const std::string path = mRoot + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr)
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::string bytes;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            return "<missing>";
        }
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        {
            bytes.append(buffer, n);
        }
        std::fclose(file);
        return bytes;
    }

    // Names of the entries of a folder, sorted.
    static std::string ListFolder(const std::string& path)
    {
        std::string names;
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(path))
        {
            entries.push_back(entry.path().filename().string());
        }
        std::sort(entries.begin(), entries.end());
        for (const std::string& entry : entries)
        {
            names += entry + ";";
        }
        return names;
    }

    std::string mRoot;
};
