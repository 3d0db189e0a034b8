/*
 * Pins down how UTF-8 text is decoded, counted and indexed, by the static calls of
 * CUtf8StringHelper and by CUtf8StringIterator, which keeps a character index and a byte position
 * between calls. Several tests share kMixed, whose characters take 1, 2, 3, 4 and 1 bytes and so
 * start at bytes 0, 1, 3, 6 and 10. Decoding gives code 0 at the terminator, at an invalid lead
 * byte and at a sequence cut short. For a position past the end the two differ: the helper answers
 * -1, the iterator 0.
 */
#include "core/CUtf8StringHelper.h"
#include "core/CUtf8StringIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using SCharCode = CUtf8StringHelper::SCharCode;

// "a", e-acute (2 bytes), euro sign (3 bytes), G clef (4 bytes), "z".
static const char kMixed[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9Ez";

TEST(Utf8Helper, DecodesEachSequenceLength)
{
    struct SCase
    {
        const char* text;
        SCharCode expected;
    };
    // Each expected pair is the code and the bytes used: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 in
    // 2 bytes. Whatever cannot be decoded gives {0, 1}, the same as an empty text, while the
    // overlong zero differs from it by its length of 2.
    const SCase cases[] = {
        {"", {0, 1}},
        {"A", {0x41, 1}},
        {"\x7F", {0x7F, 1}},
        {"\xC3\xA9", {0xE9, 2}},
        {"\xE2\x82\xAC", {0x20AC, 3}},
        {"\xF0\x9D\x84\x9E", {0x1D11E, 4}},
        {"\xC0\x80", {0, 2}},          // overlong forms decode as they come
        {"\xED\xA0\x80", {0xD800, 3}}, // so do surrogates
        {"\x80", {0, 1}},              // stray continuation byte as lead
        {"\xBF\x61", {0, 1}},
        {"\xF8\x80\x80\x80\x80", {0, 1}}, // no 5-byte forms
        {"\xFF", {0, 1}},
        {"\xC3", {0, 1}}, // cut short by the end of the text
        {"\xE2\x82", {0, 1}},
        {"\xF0\x9D\x84", {0, 1}},
    };
    for (const SCase& c : cases)
    {
        // PrintToString escapes unprintable bytes, so a failure shows which sequence it was.
        EXPECT_EQ(CUtf8StringHelper::GetCharCode(c.text), c.expected) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(CUtf8StringHelper::GetCharCode(nullptr), (SCharCode{0, 1}));
}

TEST(Utf8Helper, CountsAndPositionsByLeadBytes)
{
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(kMixed), 5);
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(""), 0);
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(nullptr), 0);
    // The two continuation bytes are skipped, but 0xFF counts although it cannot be decoded: every
    // byte that is not a continuation byte starts a character.
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters("\x80\x80\x61\xFF"), 2);

    const int positions[] = {0, 1, 3, 6, 10};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(CUtf8StringHelper::GetCharPosition(kMixed, i), positions[i]) << i;
    }
    // Index 5 would be the terminator at byte 11, which is not a character and so has no position.
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(kMixed, 5), -1);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(kMixed, 100), -1);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(kMixed, -1), -1);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition("", 0), -1);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(nullptr, 0), -1);
}

TEST(Utf8Helper, GetCharCodeByIndex)
{
    const SCharCode expected[] = {{'a', 1}, {0xE9, 2}, {0x20AC, 3}, {0x1D11E, 4}, {'z', 1}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(CUtf8StringHelper::GetCharCode(kMixed, i), expected[i]) << i;
    }
    // An index past the end gives the same pair as a null text, so the result alone does not tell
    // them apart.
    EXPECT_EQ(CUtf8StringHelper::GetCharCode(kMixed, 5), (SCharCode{0, 1}));
    EXPECT_EQ(CUtf8StringHelper::GetCharCode(nullptr, 0), (SCharCode{0, 1}));
}

TEST(Utf8Iterator, GetNextCharWalksAndStopsAtTheEnd)
{
    CUtf8StringIterator it(kMixed);
    // The second zero shows that the end is lasting: further calls stay there and keep returning
    // 0.
    const unsigned int expected[] = {'a', 0xE9, 0x20AC, 0x1D11E, 'z', 0, 0};
    for (unsigned int code : expected)
    {
        EXPECT_EQ(it.GetNextChar(), code);
    }
    EXPECT_EQ(it.GetCharIndex(), 5);
    // 1 + 2 + 3 + 4 + 1 bytes lead to the terminator at offset 11, and the extra call has not
    // moved beyond it.
    EXPECT_EQ(it.GetBytePosition(), 11);
}

TEST(Utf8Iterator, InvalidLeadByteEndsTheWalk)
{
    // The walk stops in front of 0xFF, so the 'b' behind it is never reached and the index stays
    // at 1.
    CUtf8StringIterator it("\x61\xFF\x62");
    EXPECT_EQ(it.GetNextChar(), 0x61u);
    EXPECT_EQ(it.GetNextChar(), 0u);
    EXPECT_EQ(it.GetNextChar(), 0u);
    EXPECT_EQ(it.GetCharIndex(), 1);
}

TEST(Utf8Iterator, CutSequenceNeverReadsPastTheTerminator)
{
    // Exactly-sized heap copies so that AddressSanitizer sees any read past the zero.
    const char* texts[] = {"a\xC3", "a\xE2\x82", "a\xF0\x9D\x84", "\xF0", "\xE2"};
    for (const char* text : texts)
    {
        // The extra byte is the terminator, which makes it the last byte of the allocation.
        const size_t size = std::strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        std::memcpy(copy.get(), text, size);
        // The cut sequence is character 1 in the texts that begin with 'a' and character 0 in the
        // others.
        const bool startsWithA = text[0] == 'a';

        CUtf8StringIterator walk(copy.get());
        if (startsWithA)
        {
            EXPECT_EQ(walk.GetNextChar(), static_cast<unsigned int>('a'));
        }
        EXPECT_EQ(walk.GetNextChar(), 0u);

        // A fresh iterator makes the lookup by index start at the beginning, not where the walk
        // above stopped.
        CUtf8StringIterator byIndex(copy.get());
        EXPECT_EQ(byIndex.GetCharCode(startsWithA ? 1 : 0), 0u);
        EXPECT_EQ(byIndex.GetCharCode(5), 0u);
    }
}

TEST(Utf8Iterator, GetCharCodeWalksForwardAndRewinds)
{
    // The order of these calls matters, because each one starts from the position the previous one
    // left behind.
    CUtf8StringIterator it(kMixed);
    EXPECT_EQ(it.GetCharCode(2), 0x20ACu);
    EXPECT_EQ(it.GetCharIndex(), 2);
    EXPECT_EQ(it.GetBytePosition(), 3);
    EXPECT_EQ(it.GetCharCode(2), 0x20ACu); // asking again does not move
    EXPECT_EQ(it.GetCharCode(4), static_cast<unsigned int>('z'));
    EXPECT_EQ(it.GetBytePosition(), 10);
    EXPECT_EQ(it.GetCharCode(1), 0xE9u); // rewinds
    EXPECT_EQ(it.GetBytePosition(), 1);
    EXPECT_EQ(it.GetCharCode(0), static_cast<unsigned int>('a'));
    EXPECT_EQ(it.GetCharCode(5), 0u);
    EXPECT_EQ(it.GetCharCode(9), 0u);
    // The calls before this one ran off the end, so index 3 is found only by starting again from
    // the front.
    EXPECT_EQ(it.GetCharCode(3), 0x1D11Eu);
    EXPECT_EQ(it.GetCharCode(-1), 0u);
}

TEST(Utf8Iterator, GetCharPositionIsZeroPastTheEnd)
{
    CUtf8StringIterator it(kMixed);
    const int positions[] = {0, 1, 3, 6, 10};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(it.GetCharPosition(i), positions[i]) << i;
    }
    // 0 is also the position of character 0, so a caller must check the index by other means; the
    // helper's -1 is unambiguous.
    EXPECT_EQ(it.GetCharPosition(5), 0);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(kMixed, 5), -1);
    EXPECT_EQ(it.GetCharPosition(42), 0);
    EXPECT_EQ(it.GetCharPosition(3), 6); // rewinds after running off the end
    EXPECT_EQ(it.GetCharPosition(-2), 0);
}

TEST(Utf8Iterator, CountNumCharsDoesNotMove)
{
    CUtf8StringIterator it(kMixed);
    it.GetNextChar();
    // The count covers the whole text, including the 'a' already passed, and the next read still
    // gives character 1.
    EXPECT_EQ(it.CountNumChars(), 5);
    EXPECT_EQ(it.GetCharIndex(), 1);
    EXPECT_EQ(it.GetNextChar(), 0xE9u);

    // A null text behaves like an empty one in each call.
    CUtf8StringIterator none(nullptr);
    EXPECT_EQ(none.CountNumChars(), 0);
    EXPECT_EQ(none.GetNextChar(), 0u);
    EXPECT_EQ(none.GetCharCode(0), 0u);
    EXPECT_EQ(none.GetCharPosition(0), 0);
}
