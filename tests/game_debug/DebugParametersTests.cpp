/*
 * Checks how debug parameters are read from a JSON file and when a caller's default is used
 * instead. The fixture writes the file into a temporary folder, points a locator at it and creates
 * the shared instance, so a test has to call Make before it reads a value.
 */
#include "core/CMultiPathFileLocator.h"
#include "debug/DebugParameters.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::DebugParameters;

// A store over a debug-parameter file with the given text (no file for null).
class DebugParametersTest : public ::testing::Test
{
protected:
    void Make(const char* text)
    {
        if (text != nullptr)
        {
            ASSERT_FALSE(folder.Write(DebugParameters::k_ConfigFile, text).empty());
        }
        locator.AddPath((folder.Path() + "/").c_str());
        DebugParameters::Create(&locator);
        ASSERT_NE(DebugParameters::ms_pInstance, nullptr);
    }
    // The instance is static and would otherwise outlive the fixture that owns the locator it was
    // created with.
    void TearDown() override { DebugParameters::Destroy(); }

    TestSupport::CTempFolder folder{"debugparameters"};
    CMultiPathFileLocator locator;
};

TEST_F(DebugParametersTest, ValuesAreReadOnlyFromStrings)
{
    // The default stands in for a missing name or a value that is not a string, not for text that
    // fails to parse: "abc" and "" read as 0, and "99999999999" is clamped to the largest int.
    Make(R"({"score_blockers": "20", "as_number": 20, "letters": "abc", "empty": "", "half": "0.5",
             "hundred": "1e2", "huge": "99999999999", "upper": "TRUE", "capital": "True", "text": "level_3.json"})");
    const DebugParameters& p = *DebugParameters::ms_pInstance;
    EXPECT_EQ(p.GetInteger("score_blockers", 10), 20);
    EXPECT_EQ(p.GetInteger("as_number", 10), 10) << "a JSON number is no value";
    EXPECT_EQ(p.GetInteger("letters", 10), 0);
    EXPECT_EQ(p.GetInteger("empty", 10), 0);
    EXPECT_EQ(p.GetInteger("missing", 10), 10);
    EXPECT_EQ(p.GetInteger("huge", 10), 2147483647);
    EXPECT_EQ(p.GetInteger(nullptr, 10), 10);
    EXPECT_FLOAT_EQ(p.GetFloat("half", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("hundred", 1.0f), 100.0f);
    EXPECT_FLOAT_EQ(p.GetFloat("letters", 1.0f), 0.0f);
    EXPECT_TRUE(p.GetBoolean("upper", false));
    // The default is true here, so false shows that "True" was found and read as off; "TRUE"
    // counts as on.
    EXPECT_FALSE(p.GetBoolean("capital", true));
    EXPECT_TRUE(p.GetBoolean("missing", true));
    EXPECT_STREQ(p.GetString("text", ""), "level_3.json");
    EXPECT_STREQ(p.GetString("as_number", "default"), "default");
}

TEST_F(DebugParametersTest, MissingOrUnusableFilesGiveTheDefaults)
{
    // The null case must come first, because the passes share one folder and a file written
    // earlier would still be there. The last text holds a complete member but no closing brace,
    // and even that member is not used.
    for (const char* text : {static_cast<const char*>(nullptr), "", "[\"score_blockers\", \"20\"]", "{\"score_blockers\": \"20\""})
    {
        SCOPED_TRACE(text != nullptr ? text : "no file");
        Make(text);
        EXPECT_EQ(DebugParameters::ms_pInstance->GetInteger("score_blockers", 10), 10);
        EXPECT_STREQ(DebugParameters::ms_pInstance->GetString("score_blockers", "d"), "d");
    }
}
} // namespace
