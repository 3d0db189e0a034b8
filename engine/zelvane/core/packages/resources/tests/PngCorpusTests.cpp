// Runs the PNG decoder over the PNG files installed on this machine (icons, documentation images):
// real-world files of every kind the encoders out there produce. None may crash or read past its
// end; the counts of decoded and rejected files go to the test output.
#include "core/CPngDecoder.h"
#include "core/ImageUtil.h"
#include "core/ZvStdLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const size_t kMaxFiles = 2000;
const std::uintmax_t kMaxFileSize = 8u << 20;

std::vector<std::string> FindPngFiles(const char* root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end && paths.size() < kMaxFiles;
         it.increment(error))
    {
        std::error_code ignored;
        if (it->path().extension() == ".png" && it->is_regular_file(ignored) &&
            it->file_size(ignored) <= kMaxFileSize)
        {
            paths.push_back(it->path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}
} // namespace

TEST(PngCorpus, DecodesOrRejectsEveryInstalledPng)
{
    const std::vector<std::string> paths = FindPngFiles("/usr/share");
    if (paths.empty())
    {
        GTEST_SKIP() << "no PNG files under /usr/share";
    }
    size_t decoded = 0;
    size_t rejected = 0;
    unsigned int checksum = 0;
    for (const std::string& path : paths)
    {
        std::ifstream file(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        bytes.shrink_to_fit(); // exactly the file, so a read past it is caught
        const CImage image = CPngDecoder::Decode(bytes.empty() ? nullptr : bytes.data(),
                                                 static_cast<unsigned int>(bytes.size()));
        if (image.mData == nullptr)
        {
            ++rejected;
            continue;
        }
        ++decoded;
        EXPECT_LE(image.mWidth, ImageUtil::GetMaxImageSize()) << path;
        EXPECT_LE(image.mHeight, ImageUtil::GetMaxImageSize()) << path;
        // Touch the last byte of the buffer, as the upload will read it.
        const unsigned long long size =
            ImageUtil::CalculateDataSize(image.mFormat, image.mWidth, image.mHeight);
        ASSERT_GT(size, 0u) << path;
        checksum += image.mData[size - 1];
        zvFree(image.mData);
    }
    std::printf("PNG corpus: %zu files, %zu decoded, %zu rejected (checksum %u)\n", paths.size(), decoded,
                rejected, checksum);
    RecordProperty("decoded", static_cast<int>(decoded));
    RecordProperty("rejected", static_cast<int>(rejected));
    EXPECT_GT(decoded, 0u);
}
