#pragma once

#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        ASSERT_FALSE(mFolder.Path().empty());
        mRoot = mFolder.Path();
        CPlatformFolders::ResetToDefaults();
        CPlatformFolders::SetBundleRoot(mRoot.c_str());
    }

    void TearDown() override { CPlatformFolders::ResetToDefaults(); }

    // Writes bytes to root + relative, creating folders on the way; returns the full path.
    std::string WriteFile(const std::string& relative, const std::string& bytes)
    {
        return mFolder.Write(relative, bytes);
    }

    static std::string ReadFile(const std::string& path) { return TestSupport::CTempFolder::Read(path); }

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

    TestSupport::CTempFolder mFolder{"filesystem"};
    std::string mRoot;
};
