/*
 * Exercises the path of translated text: CSV rows are parsed into a CLocalizationSystem, and a
 * lookup by key fills in named placeholders. Problems show up as marker text in the output, so
 * most checks compare plain strings. The file tests add the XML lists that choose which CSV files
 * belong to a locale, and write what they need into a temporary folder. How a failed load treats
 * data already present differs between the loaders and is checked for each.
 */
#include "core/CLanguageCodeFileEndings.h"
#include "core/CLanguageCodeFileEndingsLoader.h"
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationParser.h"
#include "core/CLocalizationSystem.h"
#include "core/CLogCapture.h"
#include "core/CParameterizedStringUtil.h"
#include "core/CTranslationSystemLoader.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// size is the whole output buffer, terminator included, so at most size - 1 characters come back.
// The text is returned even when the lookup fails, which lets a test see the marker; found then
// tells the two cases apart.
std::string Lookup(const CLocalizationSystem& system, const char* key, const CLocalizationParameters& parameters,
                   int size = 1024, bool* found = nullptr)
{
    CVector<char> out;
    out.Resize(size);
    const bool ok = system.GetString(out, CStringId(key), parameters);
    if (found != nullptr)
    {
        *found = ok;
    }
    return out.GetData();
}

// Passes the exact byte count. Rows the parser refuses are simply absent from the returned system.
CLocalizationSystem Parse(const std::string& csv)
{
    CLocalizationSystem system(16);
    CLocalizationParser::ParseCsv(system, csv.data(), static_cast<unsigned int>(csv.size()));
    return system;
}
} // namespace

// The CSV dialect: each case is one table and the value its key then holds.
TEST(LocalizationParserTest, DialectCases)
{
    struct SCase
    {
        const char* csv;
        const char* key;
        const char* expected;
    };
    // Inside quotes a backslash is dropped and the next character kept as it is, so \n in the file
    // gives the letter n, while a real line break stays in the value. A comma inside quotes does
    // not end the field, a CRLF separates rows like a plain line feed, and a repeated key takes
    // the later value.
    const SCase cases[] = {
        {"\"A\",\"plain\"", "A", "plain"},
        {"\"A\",\"say \\\"hi\\\"\"", "A", "say \"hi\""},
        {"\"A\",\"one, two\"", "A", "one, two"},
        {"\"A\",\"back\\\\slash \\n\"", "A", "back\\slash n"},
        {"\"A\",\"two\nlines\"", "A", "two\nlines"},
        {"\"A\",\"first\"\r\n\"B\",\"second\"\r\n", "B", "second"},
        {"\"A\",\"old\"\n\"A\",\"new\"", "A", "new"},
        {"A,\"unquoted key\"", "A", "unquoted key"},
        // A space after the key's closing quote overwrites the key's first byte.
        {"\"GREETING\" ,\"spaced\"", " REETING", "spaced"},
        {"\"A\",\"\"", "A", ""},
    };
    for (const SCase& c : cases)
    {
        // A fresh system for each case, so a key such as A cannot be answered by an earlier table.
        const CLocalizationSystem system = Parse(c.csv);
        bool found = false;
        // found is checked as well because an empty value is a valid result, not a missing key.
        EXPECT_EQ(Lookup(system, c.key, CLocalizationParameters(), 1024, &found), c.expected) << c.csv;
        EXPECT_TRUE(found) << c.csv;
    }
    // The overwritten key is no longer found under its written name.
    EXPECT_EQ(Lookup(Parse("\"GREETING\" ,\"spaced\""), "GREETING", CLocalizationParameters()), "MISSING_KEY");
    // A line break before an unquoted key belongs to that key.
    EXPECT_EQ(Lookup(Parse("\"A\",\"1\"\nB,\"2\""), "\nB", CLocalizationParameters()), "2");
}

TEST(LocalizationParserTest, OverlongKeysAndValuesAreRefusedWithALogLine)
{
    // Each is one byte over the limit: 255 bytes for a key and 32767 for a value.
    const std::string longKey(256, 'k');
    const std::string longValue(32768, 'v');
    CLogCapture log;
    // The four rows are an overlong key, an overlong value, an ordinary row and a row exactly at
    // both limits. The good rows after the refused ones show that parsing carries on.
    CLocalizationSystem system = Parse("\"" + longKey + "\",\"x\"\n\"B\",\"" + longValue + "\"\n\"C\",\"kept\"\n\"" +
                                       std::string(255, 'k') + "\",\"" + std::string(32767, 'v') + "\"");
    EXPECT_FALSE(system.HasString(CStringId(longKey.c_str())));
    // The 255-byte prefix is a real key from the last row, so its presence proves nothing. What
    // must not happen is that the refused key was cut short and stored with its value x.
    EXPECT_FALSE(system.HasString(CStringId(longKey.substr(0, 255).c_str())) &&
                 Lookup(system, longKey.substr(0, 255).c_str(), CLocalizationParameters()) == "x");
    EXPECT_FALSE(system.HasString(CStringId("B")));
    EXPECT_EQ(Lookup(system, "C", CLocalizationParameters()), "kept");
    // Exactly at the limits is accepted.
    CVector<char> out;
    // out is left unsized and receives the whole value, whereas a vector sized beforehand, as in
    // Lookup, limits the text to its size.
    EXPECT_TRUE(system.GetString(out, CStringId(std::string(255, 'k').c_str()), CLocalizationParameters()));
    EXPECT_EQ(std::string(out.GetData()), std::string(32767, 'v'));
    // One line for each refused row.
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST(LocalizationSystemTest, ParametersByName)
{
    CLocalizationSystem system(16);
    system.AddString(CStringId("GREETING"), "Hello {name}, you have {count} lives");
    system.AddString(CStringId("PERCENT"), "100% sure, {n}%");
    system.AddString(CStringId("TWICE"), "{a}-{b}-{a}");
    system.AddString(CStringId("NINE"), "{1}{2}{3}{4}{5}{6}{7}{8}{9}|");
    system.AddString(CStringId("EMPTY"), "");
    system.AddString(CStringId("OPEN"), "left {open");
    system.AddString(CStringId("PRINTF"), "%s %d %n %x");

    // Parameters are matched by name, not by position: count is passed first although the text
    // uses name first.
    const CLocalizationParameter count(CStringId("count"), 3);
    const CLocalizationParameter name(CStringId("name"), "Ann");
    // A null text prints as nothing. That differs from a parameter that was not passed, which
    // prints (MISSING_PARAM).
    const CLocalizationParameter nullValue(CStringId("a"), static_cast<const char*>(nullptr));
    EXPECT_EQ(Lookup(system, "GREETING", CLocalizationParameters(count, name)), "Hello Ann, you have 3 lives");
    EXPECT_EQ(Lookup(system, "GREETING", CLocalizationParameters(name)), "Hello Ann, you have (MISSING_PARAM) lives");
    const CLocalizationParameter n(CStringId("n"), 50);
    // Percent signs in the stored text are ordinary characters, also directly after a placeholder.
    EXPECT_EQ(Lookup(system, "PERCENT", CLocalizationParameters(n)), "100% sure, 50%");
    const CLocalizationParameter b(CStringId("b"), "B");
    // One parameter serves each occurrence of its name, so both {a} come out empty around B.
    EXPECT_EQ(Lookup(system, "TWICE", CLocalizationParameters(b, nullValue)), "-B-");

    // Eight named slots are filled; the ninth placeholder prints nothing.
    const CLocalizationParameter p1(CStringId("1"), "a"), p2(CStringId("2"), "b"), p3(CStringId("3"), "c"),
        p4(CStringId("4"), "d"), p5(CStringId("5"), "e"), p6(CStringId("6"), "f"), p7(CStringId("7"), "g"),
        p8(CStringId("8"), "h");
    EXPECT_EQ(Lookup(system, "NINE", CLocalizationParameters(p1, p2, p3, p4, p5, p6, p7, p8)), "abcdefgh|");
    EXPECT_EQ(Lookup(system, "EMPTY", CLocalizationParameters()), "");
    // A brace that is not closed swallows the rest of the text, without a missing-parameter
    // marker.
    EXPECT_EQ(Lookup(system, "OPEN", CLocalizationParameters()), "left ");
    // Conversions other than the placeholders' own print as written.
    EXPECT_EQ(Lookup(system, "PRINTF", CLocalizationParameters()), "%s %d %n %x");

    bool found = true;
    EXPECT_EQ(Lookup(system, "UNKNOWN", CLocalizationParameters(), 1024, &found), "MISSING_KEY");
    EXPECT_FALSE(found);
    // The output never exceeds the buffer.
    EXPECT_EQ(Lookup(system, "GREETING", CLocalizationParameters(count, name), 6), "Hello");
    EXPECT_EQ(Lookup(system, "UNKNOWN", CLocalizationParameters(), 4), "MIS");
}

TEST(LocalizationSystemTest, RawTextWithParametersAndClear)
{
    const CLocalizationParameter score(CStringId("score"), 1200);
    CVector<char> out;
    CVector<char> scratch;
    // Fills placeholders in text passed directly, with no system or key involved.
    CParameterizedStringUtil::GetString(out, scratch, "Score: {score} (100%)", CLocalizationParameters(score));
    EXPECT_STREQ(out.GetData(), "Score: 1200 (100%)");

    CLocalizationSystem system(4);
    system.SetLocaleCode("de");
    system.AddString(CStringId("A"), "a");
    system.Clear();
    // Clear resets the locale code together with the strings.
    EXPECT_STREQ(system.GetLocaleCode(), "");
    EXPECT_EQ(system.GetNumStrings(), 0);
}

// GoogleTest builds a new fixture object for each test, so each one has its own folder object.
class LocalizationFilesTest : public ::testing::Test
{
protected:
    TestSupport::CTempFolder mFolder{"localization"};
};

TEST_F(LocalizationFilesTest, LanguageListAndMissingFiles)
{
    const std::string languages = mFolder.Write(
        "languages.xml", "<Languages><Language languageCode=\"en\" localizationFileEnding=\"\"/>"
                         "<Language languageCode=\"de\" localizationFileEnding=\"_de\" other=\"x\"/>"
                         "<Language languageCode=\"zh_TW_and_more_bytes\" localizationFileEnding=\"_zh\"/>"
                         "</Languages>");
    CLanguageCodeFileEndings table;
    // This entry must disappear: a load replaces the table instead of adding to it, which is why
    // three entries are expected and not four.
    table.AddTranslation("old", "_old");
    ASSERT_TRUE(CLanguageCodeFileEndingsLoader::Load(table, languages.c_str(), nullptr));
    ASSERT_EQ(table.GetEntries().GetSize(), 3);
    EXPECT_EQ(table.GetTranslationFileEndingForLocale("old"), nullptr);
    EXPECT_STREQ(table.GetTranslationFileEndingForLocale("de"), "_de");
    // An empty ending is a valid entry, while an unknown locale gives a null pointer.
    EXPECT_STREQ(table.GetTranslationFileEndingForLocale("en"), "");
    EXPECT_STREQ(table.GetTranslationFileEndingForLocale("zh_TW_and_more_"), "_zh"); // cut at 15 bytes
    // Locale codes are compared case-sensitively.
    EXPECT_EQ(table.GetTranslationFileEndingForLocale("DE"), nullptr);

    // A failed load still empties the table, so the earlier entries are gone.
    EXPECT_FALSE(CLanguageCodeFileEndingsLoader::Load(table, (mFolder.Path() + "none.xml").c_str(), nullptr));
    EXPECT_TRUE(table.GetEntries().IsEmpty());

    CLocalizationSystem system(4);
    system.AddString(CStringId("A"), "kept");
    // Unlike the table above, the system keeps its strings when the CSV file is missing or empty;
    // both count as failure.
    EXPECT_FALSE(CLocalizationParser::ParseCsv(&system, (mFolder.Path() + "none.csv").c_str(), nullptr));
    EXPECT_FALSE(CLocalizationParser::ParseCsv(&system, mFolder.Write("empty.csv", "").c_str(), nullptr));
    EXPECT_EQ(Lookup(system, "A", CLocalizationParameters()), "kept");
}

TEST_F(LocalizationFilesTest, TranslationListLoadsAndCycles)
{
    // The list names files without suffix or extension. The loader joins name, locale suffix and
    // ".csv", so "main" with "_en" reads main_en.csv.
    const std::string list = mFolder.Write(
        "translations.xml",
        "<Translations><TranslationFiles><TranslationFile filename=\"" + mFolder.Path() +
            "main\"/><TranslationFile filename=\"" + mFolder.Path() +
            "extra\"/></TranslationFiles>"
            "<Translations><Translation locale=\"en\" filenameSuffix=\"_en\"/>"
            "<Translation locale=\"de\" filenameSuffix=\"_de\"/>"
            "<Translation locale=\"fr\" filenameSuffix=\"_fr\"/></Translations></Translations>");
    mFolder.Write("main_en.csv", "\"HELLO\",\"Hello\"\n\"BYE\",\"Bye\"");
    mFolder.Write("extra_en.csv", "\"BYE\",\"Goodbye\"");
    // There is no extra_de.csv or extra_fr.csv, yet those locales must load: one absent file among
    // the listed ones does not fail the load.
    mFolder.Write("main_de.csv", "\"HELLO\",\"Hallo\"");
    mFolder.Write("main_fr.csv", "\"HELLO\",\"Bonjour\"");
    mFolder.Write("main.csv", "\"HELLO\",\"no suffix\"");

    CLocalizationSystem system(16);
    ASSERT_TRUE(CTranslationSystemLoader::Load(system, list.c_str(), "en", nullptr));
    EXPECT_STREQ(system.GetLocaleCode(), "en");
    EXPECT_EQ(Lookup(system, "BYE", CLocalizationParameters()), "Goodbye"); // later files replace

    // The next translation is found from the system's current locale code, in list order, and
    // wraps from the last to the first: en, de, fr, en, de.
    const char* expected[][2] = {{"de", "Hallo"}, {"fr", "Bonjour"}, {"en", "Hello"}, {"de", "Hallo"}};
    for (const auto& step : expected)
    {
        ASSERT_TRUE(CTranslationSystemLoader::LoadNextTranslation(system, list.c_str(), nullptr));
        EXPECT_STREQ(system.GetLocaleCode(), step[0]);
        EXPECT_EQ(Lookup(system, "HELLO", CLocalizationParameters()), step[1]);
    }

    // An unlisted locale: empty code, files without a suffix; next from there is the first entry.
    ASSERT_TRUE(CTranslationSystemLoader::Load(system, list.c_str(), "xx", nullptr));
    EXPECT_STREQ(system.GetLocaleCode(), "");
    // Of the files without a suffix only main.csv exists, so its text shows that the bare names
    // were used.
    EXPECT_EQ(Lookup(system, "HELLO", CLocalizationParameters()), "no suffix");
    ASSERT_TRUE(CTranslationSystemLoader::LoadNextTranslation(system, list.c_str(), nullptr));
    EXPECT_STREQ(system.GetLocaleCode(), "en");

    EXPECT_FALSE(CTranslationSystemLoader::Load(system, (mFolder.Path() + "none.xml").c_str(), "en", nullptr));
}
