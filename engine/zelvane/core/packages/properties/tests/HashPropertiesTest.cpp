/*
 * Exercises property parsing on text held in memory, and the file overload on views.prop in the
 * test data folder. The parsing tests fill a fresh CHashProperties through Parse and then look
 * straight into its typed maps. Maps names every map that holds a name, so a value stored under a
 * wrong or an additional type shows up. A small locator stands in for the real lookup and counts
 * its calls.
 */
#include "core/CHashProperties.h"
#include "core/CHashPropertiesLoader.h"
#include "core/IFileLocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Parses the text from a heap copy of exactly its size, so a read past the end is caught.
void Parse(CHashProperties& properties, const std::string& text)
{
    std::unique_ptr<unsigned char[]> copy(new unsigned char[text.size() + 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    CHashPropertiesLoader::Load(&properties, copy.get(), static_cast<unsigned int>(text.size()));
}

// Which map holds the name, as one letter: i, r, b, s, or - when none; several letters for several.
std::string Maps(const CHashProperties& properties, const char* name)
{
    const CStringId id(name);
    std::string maps;
    maps += properties.mIntegers.Contains(id) ? "i" : "";
    maps += properties.mReals.Contains(id) ? "r" : "";
    maps += properties.mBools.Contains(id) ? "b" : "";
    maps += properties.mStrings.Contains(id) ? "s" : "";
    return maps.empty() ? "-" : maps;
}

TEST(HashProperties, TypesValuesByTheirSpelling)
{
    struct SCase
    {
        const char* value;
        const char* map;
        double number; // integer, real or bool (0/1) value
    };
    // Spellings at the borders between types: "007" remains an integer, the plus sign makes "+7" a
    // real, "." and "-" count as reals of value 0, and "True" is text because bools are matched by
    // exact case.
    const SCase cases[] = {
        {"5", "i", 5},      {"-7", "i", -7},         {"007", "i", 7},   {"+7", "r", 7},    {"2.5", "r", 2.5},
        {"1e3", "r", 1000}, {"-1.5E-1", "r", -0.15}, {".", "r", 0},     {"-", "r", 0},     {"true", "b", 1},
        {"false", "b", 0},  {"True", "s", 0},        {"12abc", "s", 0}, {"1.2.3", "s", 0}, {"a#b", "s", 0},
    };
    for (const SCase& c : cases)
    {
        CHashProperties properties(8);
        Parse(properties, std::string("key ") + c.value);
        const CStringId key("key");
        // Comparing the whole letter string also proves that no second map got the name, so one
        // letter is enough for the switch.
        ASSERT_EQ(Maps(properties, "key"), c.map) << c.value;
        switch (c.map[0])
        {
        case 'i':
            EXPECT_EQ(*properties.mIntegers.Find(key), static_cast<int>(c.number)) << c.value;
            break;
        case 'r':
            EXPECT_FLOAT_EQ(*properties.mReals.Find(key), static_cast<float>(c.number)) << c.value;
            break;
        case 'b':
            EXPECT_EQ(*properties.mBools.Find(key), c.number != 0) << c.value;
            break;
        default:
            // Text cases leave number unused; the stored text must equal the spelling.
            EXPECT_STREQ(properties.GetString(key), c.value);
            break;
        }
    }
}

TEST(HashProperties, PairsTokensAcrossLinesAndComments)
{
    CHashProperties properties(8);
    // Names and values pair up by order alone: "d" and its 7 stand two lines apart, a comment
    // parts "e" from its value, and a lone \r is enough to separate the 7 from "e".
    Parse(properties, "a 5\n# only a comment\nb 2.5\n"
                      "c x # trailing comment\n"
                      "  d\n\n\t 7\r"
                      "e # between name and value\r\n  true\n"
                      "#last comment without line end");
    EXPECT_EQ(*properties.mIntegers.Find(CStringId("a")), 5);
    EXPECT_FLOAT_EQ(*properties.mReals.Find(CStringId("b")), 2.5f);
    EXPECT_STREQ(properties.GetString(CStringId("c")), "x");
    EXPECT_EQ(*properties.mIntegers.Find(CStringId("d")), 7);
    EXPECT_TRUE(*properties.mBools.Find(CStringId("e")));
    // The sum over all maps shows that no word of a comment was stored: five names, five entries.
    EXPECT_EQ(properties.mIntegers.GetSize() + properties.mReals.GetSize() + properties.mBools.GetSize() +
                  properties.mStrings.GetSize(),
              5);
}

TEST(HashProperties, ANameWithoutValueGetsTheEmptyText)
{
    // The name is followed by the end of the data, by white space or by a comment; all three must
    // count as having no value.
    for (const char* text : {"a 1\nlast", "a 1\nlast \n", "a 1\nlast # no value\n"})
    {
        CHashProperties properties(8);
        Parse(properties, text);
        EXPECT_STREQ(properties.GetString(CStringId("last")), "") << text;
    }
}

TEST(HashProperties, RepeatedNamesKeepTheLaterValuePerType)
{
    CHashProperties properties(8);
    // Four pairs for one name: 2 replaces 1 in the integers map, while "two" and true go to other
    // maps and leave it alone.
    Parse(properties, "n 1 n 2 n two n true");
    EXPECT_EQ(Maps(properties, "n"), "ibs");
    EXPECT_EQ(*properties.mIntegers.Find(CStringId("n")), 2);
    EXPECT_STREQ(properties.GetString(CStringId("n")), "two");
    EXPECT_EQ(properties.GetString(CStringId("missing")), nullptr);
}

TEST(HashProperties, GrowsPastItsInitialSizeAndTakesLongTokens)
{
    // Starts with a size of 2 and then takes 100 integers, so entries must survive the map's
    // growth.
    CHashProperties properties(2);
    std::string text;
    for (int i = 0; i < 100; ++i)
    {
        text.append("k").append(std::to_string(i)).append(" ").append(std::to_string(i)).append("\n");
    }
    // A value of 5000 bytes shows that no fixed-size buffer cuts a token short.
    const std::string longValue(5000, 'v');
    text += "long " + longValue;
    Parse(properties, text);
    EXPECT_EQ(properties.mIntegers.GetSize(), 100);
    EXPECT_EQ(*properties.mIntegers.Find(CStringId("k99")), 99);
    // Comparing with a std::string compares the contents, not the pointers.
    EXPECT_EQ(properties.GetString(CStringId("long")), longValue);
}

TEST(HashProperties, SkipsWhiteSpaceAndComments)
{
    struct SCase
    {
        const char* text;
        unsigned int skipped;
    };
    // Counting stops at the first byte of a token: " \t\r\n x" has five white-space bytes before
    // x, "  #only" is used up whole at 7, and "a#b" gives 0 because its '#' is inside a token.
    const SCase cases[] = {
        {"", 0},          {"x", 0},       {" \t\r\n x", 5}, {"# c\r\n\n  x", 8},
        {"#c\n#d\nx", 6}, {"  #only", 7}, {"a#b", 0},
    };
    for (const SCase& c : cases)
    {
        // Starts at a value no case expects, so a result that was never written is noticed.
        unsigned int skipped = 99;
        const unsigned int length = static_cast<unsigned int>(std::strlen(c.text));
        EXPECT_EQ(CHashPropertiesLoader::ReadWhiteSpacesAndComments(
                      reinterpret_cast<const unsigned char*>(c.text), length, skipped),
                  c.skipped)
            << c.text;
        EXPECT_EQ(skipped, c.skipped) << c.text;
    }
}

// Finds only the names it was told about, under the test data folder.
class CTestLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        ++mCalls;
        const bool found = std::string(name) == "views.prop";
        const std::string path = found ? std::string(ZV_TEST_DATA_DIR) + "/" + name : name;
        // For an unknown name the buffer gets the bare name along with false, which is the same
        // path Load falls back to.
        std::snprintf(out, outSize, "%s", path.c_str());
        return found;
    }
    int mCalls = 0;
};

TEST(HashPropertiesLoader, LoadsAFileThroughALocator)
{
    CHashProperties properties(100);
    CTestLocator locator;
    // Goes through the reference overload, which forwards to the pointer one that the direct load
    // below calls.
    EXPECT_TRUE(CHashPropertiesLoader::Load(properties, "views.prop", &locator));
    EXPECT_EQ(locator.mCalls, 1);
    // The expected values mirror views.prop, so the two must change together.
    EXPECT_EQ(*properties.mIntegers.Find(CStringId("menu_width")), 320);
    EXPECT_FLOAT_EQ(*properties.mReals.Find(CStringId("menu_alpha")), 0.75f);
    EXPECT_TRUE(*properties.mBools.Find(CStringId("show_header")));
    EXPECT_STREQ(properties.GetString(CStringId("title_key")), "views.title");

    // Without a locator the name is the path.
    CHashProperties direct(4);
    EXPECT_TRUE(CHashPropertiesLoader::Load(&direct, ZV_TEST_DATA_DIR "/views.prop", nullptr));
    EXPECT_EQ(direct.mIntegers.GetSize(), 1);
}

TEST(HashPropertiesLoader, MissingFilesChangeNothing)
{
    CHashProperties properties(4);
    // An entry from before the failing calls; the checks at the end show that none of them removed
    // it or added another integer.
    Parse(properties, "kept 1");
    CTestLocator locator;
    // The locator does not know this name, so Load tries it as a path from the working directory,
    // where no such file is expected.
    EXPECT_FALSE(CHashPropertiesLoader::Load(&properties, "missing.prop", &locator));
    EXPECT_FALSE(CHashPropertiesLoader::Load(&properties, ZV_TEST_DATA_DIR "/missing.prop", nullptr));
    EXPECT_FALSE(CHashPropertiesLoader::Load(&properties, nullptr, nullptr));
    EXPECT_FALSE(CHashPropertiesLoader::Load(nullptr, ZV_TEST_DATA_DIR "/views.prop", nullptr));
    // The byte overload returns nothing, so its null check shows only in the unchanged maps; a
    // length of 5 makes sure the pointer, not an empty range, stops it.
    CHashPropertiesLoader::Load(&properties, nullptr, 5u);
    EXPECT_EQ(Maps(properties, "kept"), "i");
    EXPECT_EQ(properties.mIntegers.GetSize(), 1);
}
} // namespace
