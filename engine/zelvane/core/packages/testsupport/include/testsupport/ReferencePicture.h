#pragma once

// A frame a test saved, against its committed reference picture: the two are alike when at most
// one pixel in a hundred differs by more than 40 in a colour channel.

#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport
{
// The pixels (RGBA, first row first) whose worst colour channel differs by more than the tolerance;
// every pixel when the sizes differ.
inline long CountDifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                                 int channelTolerance = 40)
{
    if (a.size() != b.size())
    {
        return static_cast<long>(std::max(a.size(), b.size()) / 4);
    }
    long differing = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
    {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
        {
            worst = std::max(worst, std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])));
        }
        differing += worst > channelTolerance ? 1 : 0;
    }
    return differing;
}

// The frame of width by height pixels, saved at `saved`, against the reference picture at
// `reference`; a missing reference fails and names the new picture to look at and commit.
inline void ExpectLooksLikeReference(const std::vector<unsigned char>& pixels, int width, int height,
                                     const std::string& reference, const std::string& saved)
{
    int referenceWidth = 0;
    int referenceHeight = 0;
    std::vector<unsigned char> expected;
    ASSERT_TRUE(ReadPngFile(reference, referenceWidth, referenceHeight, expected))
        << "no reference " << reference << " (the new picture is " << saved << ")";
    ASSERT_EQ(referenceWidth, width) << reference;
    ASSERT_EQ(referenceHeight, height) << reference;
    const long differing = CountDifferingPixels(expected, pixels);
    EXPECT_LE(differing, static_cast<long>(width) * height / 100)
        << saved << " differs from " << reference << " in " << differing << " pixels";
}
} // namespace TestSupport
