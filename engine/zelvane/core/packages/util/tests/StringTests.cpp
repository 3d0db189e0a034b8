/*
 * Tests a string class that owns its buffer and a set of text helpers that work on pointers and
 * lengths. The string keeps null apart from empty, copies the bytes it is given and hands its
 * buffer over on a move; the tests look at mText directly to see both content and pointer
 * identity. The helpers run mostly through tables of input and expected result, with null
 * pointers, zero lengths and slices that stop before their text does.
 */
#include "core/CString.h"
#include "core/StringUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

TEST(String, NullAndEmptyAreDifferentStates)
{
    const CString null;
    const CString fromNull(static_cast<const char*>(nullptr));
    const CString empty("");
    EXPECT_EQ(null.mText, nullptr);
    EXPECT_EQ(fromNull.mText, nullptr);
    ASSERT_NE(empty.mText, nullptr);
    EXPECT_STREQ(empty.mText, "");
    // Both sizes are 0, so only the pointer tells null from empty.
    EXPECT_EQ(null.GetSize(), 0);
    EXPECT_EQ(empty.GetSize(), 0);

    const CString nullCopy(null);
    const CString emptyCopy(empty);
    EXPECT_EQ(nullCopy.mText, nullptr);
    ASSERT_NE(emptyCopy.mText, nullptr);
    // Even an empty copy gets a buffer of its own.
    EXPECT_NE(emptyCopy.mText, empty.mText);
}

TEST(String, ConstructionAndCopyOwnTheirBytes)
{
    char source[] = "hello";
    CString s(source);
    CString prefix(source, 3);
    CString copy(s);
    // Changing the source afterwards shows that all three strings hold their own bytes.
    source[0] = 'j';
    EXPECT_STREQ(s.mText, "hello");
    EXPECT_STREQ(prefix.mText, "hel");
    EXPECT_EQ(prefix.GetSize(), 3);
    EXPECT_STREQ(copy.mText, "hello");
    EXPECT_NE(copy.mText, s.mText);
    // Null stays null even with a length, and nothing is read from it.
    EXPECT_EQ(CString(static_cast<const char*>(nullptr), 4).mText, nullptr);
}

TEST(String, SetWithTheHeldPointerChangesNothing)
{
    CString s("abc");
    const char* before = s.mText;
    s.Set(s.mText);
    // The pointer must be the same too: setting the held pointer does not even reallocate.
    EXPECT_EQ(s.mText, before);
    EXPECT_STREQ(s.mText, "abc");
}

TEST(String, SetFromInsideTheOwnBufferIsSafe)
{
    CString s("name.png");
    // The new text lies inside the buffer being replaced, so it must be copied before that buffer
    // is released. Offset 5 skips "name.".
    s.Set(s.mText + 5);
    EXPECT_STREQ(s.mText, "png");
    CString t("abcdef");
    t.Set(t.mText + 1, 3);
    EXPECT_STREQ(t.mText, "bcd");
    // The held pointer with a length is no no-op: it shortens "bcd" to "bc".
    t.Set(t.mText, 2);
    EXPECT_STREQ(t.mText, "bc");
}

TEST(String, SetNullMakesANullString)
{
    CString s("abc");
    s.Set(nullptr);
    EXPECT_EQ(s.mText, nullptr);
    EXPECT_EQ(s.GetSize(), 0);
    s.Set("xy", 2);
    // The string holds "xy" again at this point, so the null has to take effect despite the length
    // of 2.
    s.Set(nullptr, 2);
    EXPECT_EQ(s.mText, nullptr);
}

TEST(String, SetWithLengthCopiesExactlyThoseBytes)
{
    CString s;
    s.Set("abcdef", 4);
    EXPECT_STREQ(s.mText, "abcd");
    // Length 0 gives an empty string, not a null one.
    s.Set("abc", 0);
    ASSERT_NE(s.mText, nullptr);
    EXPECT_STREQ(s.mText, "");
    s.Set("abc", -3); // a negative length copies nothing
    ASSERT_NE(s.mText, nullptr);
    EXPECT_STREQ(s.mText, "");
}

TEST(String, AssignmentCopiesAndMoveTransfersTheBuffer)
{
    CString a("first");
    CString b;
    b = a;
    EXPECT_STREQ(b.mText, "first");
    EXPECT_NE(b.mText, a.mText);
    CString& self = b;
    // Here self is b itself, so releasing the old text before copying would lose it.
    b = self;
    EXPECT_STREQ(b.mText, "first");
    b = CString();
    EXPECT_EQ(b.mText, nullptr);

    // The address is noted before the move because a holds null afterwards; the same buffer then
    // passes through moved into b without a copy.
    const char* buffer = a.mText;
    CString moved(std::move(a));
    EXPECT_EQ(moved.mText, buffer);
    EXPECT_EQ(a.mText, nullptr);
    b = std::move(moved);
    EXPECT_EQ(b.mText, buffer);
    b = "text";
    EXPECT_STREQ(b.mText, "text");
}

TEST(StringUtilCopy, CopiesIntoANewArray)
{
    EXPECT_EQ(StringUtil::Copy(nullptr), nullptr);
    EXPECT_EQ(StringUtil::Copy(nullptr, 3), nullptr);
    char* whole = StringUtil::Copy("abc");
    char* part = StringUtil::Copy("abcdef", 2);
    EXPECT_STREQ(whole, "abc");
    EXPECT_STREQ(part, "ab");
    // The caller owns the returned arrays and releases them with delete[].
    delete[] whole;
    delete[] part;
}

TEST(StringUtilChars, EolAndWhiteSpace)
{
    for (int c = 0; c < 256; ++c)
    {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_EQ(StringUtil::IsEol(u), c == 10 || c == 13) << c;
        // Only tab, line feed, carriage return and space count; vertical tab and form feed do not,
        // unlike in isspace.
        EXPECT_EQ(StringUtil::IsWhiteSpace(u), c == 9 || c == 10 || c == 13 || c == 32) << c;
    }
}

TEST(StringUtilChars, HexDigitValue)
{
    const std::string lower = "0123456789abcdef";
    const std::string upper = "0123456789ABCDEF";
    for (unsigned int c = 0; c < 256; ++c)
    {
        const size_t inLower = lower.find(static_cast<char>(c));
        const size_t inUpper = upper.find(static_cast<char>(c));
        // The position in the digit string is the digit's value: 'b' and 'B' are both at 11. A
        // zero byte is found in neither string and gives -1.
        const int expected = inLower != std::string::npos   ? static_cast<int>(inLower)
                             : inUpper != std::string::npos ? static_cast<int>(inUpper)
                                                            : -1;
        EXPECT_EQ(StringUtil::HexDigitValue(c), expected) << c;
    }
    // Values beyond a byte are not digits, even when their low byte is one.
    EXPECT_EQ(StringUtil::HexDigitValue(0x141u), -1);
    EXPECT_EQ(StringUtil::HexDigitValue(static_cast<unsigned int>(-1)), -1);
}

struct SLexCase
{
    const char* text;
    bool isInt;
    bool isFloat;
};

TEST(StringUtilLex, IsIntAndIsFloat)
{
    // IsInt wants digits with at most a leading minus; a plus is refused. IsFloat checks the shape
    // only: a sign may stand at the start or right after the exponent letter, a second dot or
    // exponent fails, and no digit is required, so "-", "." and "e" pass.
    const SLexCase cases[] = {
        {"0", true, true},      {"123", true, true},    {"-5", true, true},    {"-", false, true},
        {"+5", false, true},    {"5-", false, false},   {"1e-5", false, true}, {"1.", false, true},
        {".", false, true},     {"e", false, true},     {"1E+5", false, true}, {"1.2.3", false, false},
        {"1e5e", false, false}, {"1e5E", false, false}, {"1 ", false, false},  {"abc", false, false},
        {"--1", false, false},  {"1-e", false, false},  {"-.5", false, true},  {"0x10", false, false},
    };
    for (const SLexCase& c : cases)
    {
        const int length = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(StringUtil::IsInt(c.text, length), c.isInt) << c.text;
        EXPECT_EQ(StringUtil::IsFloat(c.text, length), c.isFloat) << c.text;
    }
    // Only the given bytes count.
    EXPECT_TRUE(StringUtil::IsInt("12ab", 2));
    EXPECT_TRUE(StringUtil::IsFloat("1.5,2.5", 3));
    EXPECT_FALSE(StringUtil::IsInt("", 0));
    EXPECT_FALSE(StringUtil::IsFloat("", 0));
    // A negative length is treated like an empty slice, and null fails for any length.
    EXPECT_FALSE(StringUtil::IsFloat("1", -1));
    EXPECT_FALSE(StringUtil::IsInt(nullptr, 3));
    EXPECT_FALSE(StringUtil::IsFloat(nullptr, 3));
}

TEST(StringUtilBool, IsBoolAndGetBool)
{
    struct SCase
    {
        const char* text;
        int length;
        bool isBool;
        bool value;
    };
    // The length decides what is compared: "true" with 3 is "tru" and fails, while "falsey" with 5
    // is "false" and passes. GetBool gives false both for "false" and for text that is no bool, so
    // only IsBool tells these apart.
    const SCase cases[] = {
        {"true", 4, true, true},    {"false", 5, true, false}, {"True", 4, false, false},
        {"TRUE", 4, false, false},  {"tru", 3, false, false},  {"true", 3, false, false},
        {"yes", 3, false, false},   {"1", 1, false, false},    {"", 0, false, false},
        {"falsey", 5, true, false}, {"truex", 4, true, true},  {nullptr, 4, false, false},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::IsBool(c.text, c.length), c.isBool) << (c.text ? c.text : "null");
        EXPECT_EQ(StringUtil::GetBool(c.text, c.length), c.value) << (c.text ? c.text : "null");
    }
    // A slice that is not terminated is read only within its length.
    const char slice[4] = {'t', 'r', 'u', 'e'};
    EXPECT_TRUE(StringUtil::GetBool(slice, 4));
}

TEST(StringUtilNumbers, AtoiAndAtofReadAtMost63Bytes)
{
    EXPECT_EQ(StringUtil::Atoi("1234", 2), 12);
    EXPECT_EQ(StringUtil::Atoi("-17xyz", 6), -17);
    EXPECT_EQ(StringUtil::Atoi("abc", 3), 0);
    EXPECT_EQ(StringUtil::Atoi(nullptr, 3), 0);
    EXPECT_FLOAT_EQ(StringUtil::Atof("2.5e1", 5), 25.0f);
    // Three bytes are "1.2"; the 5 behind them must not reach the conversion.
    EXPECT_FLOAT_EQ(StringUtil::Atof("1.25", 3), 1.2f);

    // 63 zeros and a 7 make 64 characters. Read from the start, only zeros are within the limit;
    // one character later the 7 is the 63rd byte and counts.
    const std::string longDigits = std::string(63, '0') + "7";
    EXPECT_EQ(StringUtil::Atoi(longDigits.c_str(), 64), 0); // the 64th byte is cut off
    EXPECT_EQ(StringUtil::Atoi(longDigits.c_str() + 1, 63), 7);
}

TEST(StringUtilNumbers, Itoa)
{
    struct SCase
    {
        int value;
        unsigned int size;
        unsigned int base;
        const char* expected; // null: the call fails
    };
    // The size includes the terminator, so "-42" fits in 4 but not in 3. Only base 10 writes a
    // minus sign; in bases 16 and 2 the value -1 shows its 32-bit pattern. Bases run from 2 to 36.
    // The lowest int is written as a subtraction because 2147483648 does not fit an int.
    const SCase cases[] = {
        {-42, 4, 10, "-42"},
        {-42, 3, 10, nullptr},
        {255, 3, 16, "ff"},
        {255, 2, 16, nullptr},
        {-1, 9, 16, "ffffffff"},
        {-1, 40, 2, "11111111111111111111111111111111"},
        {0, 2, 10, "0"},
        {7, 1, 10, nullptr},
        {35, 2, 36, "z"},
        {-2147483647 - 1, 12, 10, "-2147483648"},
        {-2147483647 - 1, 11, 10, nullptr},
        {10, 8, 8, "12"},
        {5, 8, 1, nullptr},
        {5, 8, 0, nullptr},
        {5, 8, 37, nullptr},
    };
    for (const SCase& c : cases)
    {
        // Sizes in the table must stay within these 64 bytes, since Itoa is told c.size and not
        // the real capacity. The fill exposes a missing terminator.
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        const char* result = StringUtil::Itoa(c.value, buffer, c.size, c.base);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(result, nullptr) << c.value << " base " << c.base << " size " << c.size;
        }
        else
        {
            // On success the result is the start of the caller's buffer, even for short numbers.
            ASSERT_EQ(result, buffer) << c.value << " base " << c.base;
            EXPECT_STREQ(result, c.expected);
        }
    }
    EXPECT_EQ(StringUtil::Itoa(1, nullptr, 8, 10), nullptr);
}

TEST(StringUtilSearch, FindAndFindLast)
{
    struct SCase
    {
        const char* text;
        const char* pattern;
        int first;
        int last;
    };
    // Matches may overlap: "aa" in "aaaa" is found last at 2. An empty pattern is never found,
    // unlike with strstr, which returns the start of the text.
    const SCase cases[] = {
        {"abcabc", "ca", 2, 2}, {"abcabc", "ab", 0, 3}, {"abcabc", "abc", 0, 3},  {"abcabc", "x", -1, -1},
        {"abcabc", "", -1, -1}, {"", "a", -1, -1},      {"aaab", "aab", 1, 1},    {"ab", "abc", -1, -1},
        {"aaaa", "aa", 0, 2},   {nullptr, "a", -1, -1}, {"abc", nullptr, -1, -1}, {"abcabc", "abcabc", 0, 0},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::Find(c.text, c.pattern), c.first) << (c.text ? c.text : "null");
        EXPECT_EQ(StringUtil::FindLast(c.text, c.pattern), c.last) << (c.text ? c.text : "null");
    }
}

TEST(StringUtilSearch, StartsWithAndEndsWith)
{
    struct SCase
    {
        const char* text;
        const char* affix;
        bool starts;
        bool ends;
    };
    // A null affix or text acts as an empty string here, so null starts and ends with "" but not
    // with "a". An empty affix fits any text, in contrast to the empty pattern in Find.
    const SCase cases[] = {
        {"image.png", "image", true, false}, {"image.png", ".png", false, true},
        {"image.png", "", true, true},       {"", "", true, true},
        {"png", ".png", false, false},       {"image.png", "image.png", true, true},
        {"abc", "abcd", false, false},       {nullptr, "a", false, false},
        {nullptr, "", true, true},           {"abc", nullptr, true, true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::StartsWith(c.text, c.affix), c.starts) << (c.text ? c.text : "null");
        EXPECT_EQ(StringUtil::EndsWith(c.text, c.affix), c.ends) << (c.text ? c.text : "null");
    }
}
