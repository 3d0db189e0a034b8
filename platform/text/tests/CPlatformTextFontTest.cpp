#include "platform/CPlatformTextFont.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlatformTextFontTest, MeasuresWrapsAndDrawsCjkAndBadText)
{
    const Platform::CPlatformTextFont font("Helvetica", 20.0f);
    ASSERT_TRUE(font.IsValid());
    const Platform::CPlatformTextFont::SSize one = font.Measure("Hello", 1024, 1024);
    EXPECT_GT(one.width, 30);
    const Platform::CPlatformTextFont::SSize two = font.Measure("Hello world", 70, 1024);
    EXPECT_LE(two.width, 70);
    EXPECT_EQ(two.height, 2 * one.height);
    // A word wider than the constraint breaks between its characters.
    const Platform::CPlatformTextFont::SSize broken = font.Measure("Unbreakableword", 40, 1024);
    EXPECT_LE(broken.width, 40);
    EXPECT_GT(broken.height, one.height);
    // Lines beyond the height are left out.
    EXPECT_LE(font.Measure("a\nb\nc\nd", 1024, one.height * 2).height, one.height * 2);

    // Ideographs come from the host's CJK font and cover pixels.
    const char* cjk = "\xe4\xb8\xad\xe6\x96\x87";
    const Platform::CPlatformTextFont::SSize size = font.Measure(cjk, 1024, 1024);
    ASSERT_GT(size.width, 20);
    std::string bitmap(static_cast<size_t>(size.width * size.height), '\0');
    font.Draw(cjk, size.width, size.height, reinterpret_cast<unsigned char*>(bitmap.data()), size.width, size.height);
    int covered = 0;
    for (char c : bitmap)
    {
        covered += c != 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 40);

    // Invalid bytes draw the replacement character; nothing is written outside the bitmap.
    std::string tiny(16, '\0');
    font.Draw("\xff\xfe\xc3", 400, 400, reinterpret_cast<unsigned char*>(tiny.data()), 4, 4);
    EXPECT_GT(font.Measure("\xff", 1024, 1024).width, 0);
}
