/*
 * Pins the exact 32-bit values of an FNV-1a hash and of the string ids built with it, partly at
 * compile time. The raw hash covers a given number of bytes and can continue from an earlier
 * value. The id hash also takes in a terminating zero, so the two differ for the same text.
 */
#include "core/CFnv.h"
#include "core/CStringId.h"

#include <gtest/gtest.h>

// Ids can be built at compile time from literals.
static_assert(CStringId::CalculateFNV("") == 0x050C5D1Fu);
static_assert(CStringId("abc").GetId() == 0x6A33DC51u);

TEST(Fnv, ReferenceValuesOverAsciiMatchTextbookFnv1a)
{
    EXPECT_EQ(CFnv::CalculateFNV("", 0), 0x811C9DC5u);
    EXPECT_EQ(CFnv::CalculateFNV("a", 1), 0xE40C292Cu);
    EXPECT_EQ(CFnv::CalculateFNV("abc", 3), 0x1A47E90Bu);
    EXPECT_EQ(CFnv::CalculateFNV("foobar", 6), 0xBF9CF968u);
}

TEST(Fnv, ContinuingAHashEqualsHashingAllBytesAtOnce)
{
    const char text[] = "texture_atlas_01";
    // Splits 0 and 16 leave one side empty, so an empty piece must pass the hash through.
    for (unsigned int split = 0; split <= 16; ++split)
    {
        const unsigned int head = CFnv::CalculateFNV(text, split);
        EXPECT_EQ(CFnv::CalculateFNV(head, text + split, 16 - split), CFnv::CalculateFNV(text, 16)) << split;
    }
    EXPECT_EQ(CFnv::CalculateFNV(0x12345678u, "xyz", 0), 0x12345678u);
}

TEST(Fnv, HighBytesAreSignExtendedBeforeTheXor)
{
    // One step with byte 0x80 XORs in 0xFFFFFF80, not 0x80.
    const char high[] = {static_cast<char>(0x80)};
    // The product wraps modulo 2^32, as the hash requires.
    EXPECT_EQ(CFnv::CalculateFNV(high, 1), (0x811C9DC5u ^ 0xFFFFFF80u) * 16777619u);
    EXPECT_NE(CFnv::CalculateFNV(high, 1), (0x811C9DC5u ^ 0x80u) * 16777619u);
}

struct SNameIdCase
{
    const char* name;
    unsigned int id;
};

TEST(StringId, ReferenceIdsIncludeTheTerminatingZero)
{
    // The empty name hashes one zero byte: the XOR changes nothing, and 0x811C9DC5 * 16777619
    // wraps to 0x050C5D1F.
    const SNameIdCase cases[] = {
        {"", 0x050C5D1Fu},
        {"abc", 0x6A33DC51u},
        {"\xC3\xA9", 0xBF32E7D3u}, // sign-extended bytes; unsigned bytes would give 0xF39567D3
    };
    for (const SNameIdCase& c : cases)
    {
        EXPECT_EQ(CStringId::CalculateFNV(c.name), c.id) << c.name;
        EXPECT_EQ(CStringId(c.name).GetId(), c.id) << c.name;
    }
    EXPECT_NE(CStringId::CalculateFNV("\xC3\xA9"), 0xF39567D3u);
}

TEST(StringId, NullNameIsTheZeroId)
{
    EXPECT_EQ(CStringId::CalculateFNV(nullptr), 0u);
    // Null wins over the length, so no bytes are read.
    EXPECT_EQ(CStringId::CalculateFNV(nullptr, 5), 0u);
    EXPECT_TRUE(CStringId(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CStringId().IsEmpty());
    EXPECT_FALSE(CStringId("").IsEmpty());
}

TEST(StringId, SliceFormEqualsTheNulTerminatedForm)
{
    // The byte after the slice is 'd', so the closing zero has to be mixed in without being read
    // from the text.
    EXPECT_EQ(CStringId::CalculateFNV("abcdef", 3), CStringId::CalculateFNV("abc"));
    EXPECT_EQ(CStringId::CalculateFNV("abcdef", 0), CStringId::CalculateFNV(""));
    EXPECT_EQ(CStringId("x\xC3\xA9yz", 3), CStringId("x\xC3\xA9"));
    const char* names[] = {"a", "DEFAULT_LAYER", "LoadingScreenScene", "\xE2\x82\xAC uro", "\xFF\x80"};
    for (const char* name : names)
    {
        unsigned int length = 0;
        while (name[length] != 0)
        {
            ++length;
        }
        EXPECT_EQ(CStringId::CalculateFNV(name, length), CStringId::CalculateFNV(name)) << name;
    }
}

TEST(StringId, ComparesAsPlainIntegers)
{
    const CStringId a("alpha");
    EXPECT_EQ(a, CStringId(CStringId::CalculateFNV("alpha")));
    EXPECT_NE(a, CStringId("beta"));
    // Order follows the id number, not the text.
    EXPECT_EQ(CStringId(5u) < CStringId(7), true);
    EXPECT_EQ(CStringId(0xFFFFFFFFu).GetId(), 0xFFFFFFFFu);
}
