/*
 * Checks the zv functions that stand in for C library calls, with the cases where they add rules
 * of their own: null or empty input, a search for the zero character, and the place of the
 * terminator after a formatted write.
 */
#include "core/ZvStdLib.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ZvStdLib, StrRpBrkFindsTheLastOccurrence)
{
    const char* path = "dir/sub/file.png";
    EXPECT_EQ(zvStrRpBrk(path, '/'), path + 7);
    EXPECT_EQ(zvStrRpBrk(path, 'd'), path);
    EXPECT_EQ(zvStrRpBrk(path, 'x'), nullptr);
    // Unlike strrchr, a search for the zero character does not find the terminator.
    EXPECT_EQ(zvStrRpBrk(path, 0), nullptr);
    EXPECT_EQ(zvStrRpBrk("", '/'), nullptr);
    EXPECT_EQ(zvStrRpBrk(static_cast<const char*>(nullptr), '/'), nullptr);
}

TEST(ZvStdLib, NullTerminateSnprintfCoversTruncationAndErrors)
{
    struct SCase
    {
        int written;
        int size;
        int zeroAt;
    };
    // A length that fits puts the zero right behind the text, so 3 of 8 gives index 3. A length of
    // size or more, or a negative one, puts it in the last byte, so 20 of 8 and -1 of 8 both give
    // index 7.
    const SCase cases[] = {{3, 8, 3}, {0, 8, 0}, {7, 8, 7}, {8, 8, 7}, {20, 8, 7}, {-1, 8, 7}, {5, 1, 0}};
    for (const SCase& c : cases)
    {
        char buffer[8];
        for (char& b : buffer)
        {
            b = 'x';
        }
        zvNullTerminateSnprintf(c.written, c.size, buffer);
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(buffer[i] == 0, i == c.zeroAt) << c.written << "/" << c.size << " at " << i;
        }
    }
    char untouched[2] = {'x', 'x'};
    // With size 0, a write at size - 1 would land on untouched[0]; starting one byte in keeps such
    // a write inside the array, where it is noticed.
    zvNullTerminateSnprintf(1, 0, untouched + 1);
    zvNullTerminateSnprintf(1, 4, nullptr);
    EXPECT_EQ(untouched[0], 'x');
    EXPECT_EQ(untouched[1], 'x');
}

TEST(ZvStdLib, ForwardersKeepTheCLibraryResults)
{
    unsigned char block[4] = {1, 2, 3, 4};
    EXPECT_EQ(zvMemSet(block, 0x1AB, 3), block);
    EXPECT_EQ(block[0], 0xAB); // only the low byte of the value
    EXPECT_EQ(block[3], 4);
    EXPECT_EQ(zvMemCpy(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(zvMemCmp(nullptr, nullptr, 0), 0);

    EXPECT_EQ(zvStrLen("abc"), 3);
    EXPECT_LT(zvStrCmp("abc", "abd"), 0);
    EXPECT_EQ(zvStrnCmp("abcx", "abcy", 3), 0);
    EXPECT_EQ(zvStrCmpI("Hello", "hELLO"), 0);
    EXPECT_FLOAT_EQ(zvAtof("0.1"), 0.1f);
    EXPECT_EQ(zvAtoi("  -12abc"), -12);
    EXPECT_EQ(zvAtoi("abc"), 0);
    EXPECT_EQ(zgStrcspn("abc,def", ",;"), 3ul);

    char text[] = "a b";
    const char* constText = text;
    EXPECT_EQ(zvStrStr(constText, "b"), constText + 2);
    EXPECT_EQ(zvStrStr(text, "b"), text + 2);
    EXPECT_EQ(zvStrChr(text, ' '), text + 1);
    // Tokenizing overwrites the space with a zero, so it has to come after the searches in the
    // same text. The calls with null continue from there.
    EXPECT_STREQ(zvStrTok(text, " "), "a");
    EXPECT_STREQ(zvStrTok(nullptr, " "), "b");
    EXPECT_EQ(zvStrTok(nullptr, " "), nullptr);

    void* p = zvMalloc(4);
    p = zvReAlloc(p, 64);
    ASSERT_NE(p, nullptr);
    zvFree(p);
}
