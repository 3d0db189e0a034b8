/*
 * Checks how CTokenizer cuts text into words, numbers and quoted strings, and what the
 * printf-family accessors return when their output is cut. Most tokenizer inputs go through
 * Tokens, which drains a tokenizer into a list of tagged strings; a test that needs a shorter
 * length or a null text builds the tokenizer itself. The formatting tests pass the returned length
 * on to zvNullTerminateSnprintf, so that a cut result still ends in a zero.
 */
#include "core/CTokenizer.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Renders each token as "w:text", "n:value" or "q:text" so that a sequence compares as one list.
std::vector<std::string> Tokens(const std::string& text)
{
    CTokenizer tokenizer(text.data(), static_cast<unsigned int>(text.size()));
    std::vector<std::string> out;
    // The bound turns a tokenizer that never reports its end into a failure instead of a hang. The
    // end token takes a pass too, so an input may give at most 99 tokens.
    for (int guard = 0; guard < 100; ++guard)
    {
        CTokenizer::SToken token = tokenizer.GetNextToken();
        switch (token.mType)
        {
        case CTokenizer::TOKEN_NONE:
            EXPECT_EQ(token.mText, nullptr);
            EXPECT_EQ(token.mLength, 0);
            EXPECT_EQ(token.mValue, 0.0f);
            return out;
        case CTokenizer::TOKEN_WORD:
            out.push_back("w:" + std::string(token.mText, token.mLength));
            break;
        case CTokenizer::TOKEN_NUMBER:
            EXPECT_EQ(token.mText, nullptr);
            // std::to_string writes six decimals, so 2.5 becomes "n:2.500000"; the expected lists
            // build their numbers with the same call.
            out.push_back("n:" + std::to_string(token.mValue));
            break;
        case CTokenizer::TOKEN_TEXT:
            out.push_back("q:" + std::string(token.mText, token.mLength));
            break;
        default:
            ADD_FAILURE() << "type " << token.mType;
            return out;
        }
    }
    ADD_FAILURE() << "no end token";
    return out;
}

using List = std::vector<std::string>;
} // namespace

TEST(CTokenizerTest, SplitsWordsNumbersAndQuotedText)
{
    // The quoted text loses its quotes but keeps its space, and "-x" is a word although it begins
    // like a negative number.
    EXPECT_EQ(Tokens("a \"b c\" 2.5 -x"), (List{"w:a", "q:b c", "n:" + std::to_string(2.5f), "w:-x"}));
    EXPECT_EQ(Tokens("  \t\r\n key\t1e2\n\"multi\nline\"  "),
              (List{"w:key", "n:" + std::to_string(100.0f), "q:multi\nline"}));
    EXPECT_EQ(Tokens(""), List{});
    EXPECT_EQ(Tokens(" \n\t "), List{});
}

TEST(CTokenizerTest, UnmatchedOrEmptyQuotesAreWords)
{
    EXPECT_EQ(Tokens("\"\" x"), (List{"w:\"\"", "w:x"}));
    // With no closing quote the opening one is an ordinary character, so the space splits the text
    // as usual.
    EXPECT_EQ(Tokens("\"open words"), (List{"w:\"open", "w:words"}));
    EXPECT_EQ(Tokens("a\"b c\""), (List{"w:a\"b", "w:c\""})); // a quote inside a word is part of it
}

TEST(CTokenizerTest, StaysWithinTheGivenLength)
{
    // The length bounds everything, also a closing quote that lies beyond it.
    const char text[] = "\"ab\" cd";
    // Three bytes cover the opening quote, a and b; the closing quote at index 3 is out of range,
    // so the text counts as unmatched.
    CTokenizer tokenizer(text, 3);
    CTokenizer::SToken token = tokenizer.GetNextToken();
    ASSERT_EQ(token.mType, CTokenizer::TOKEN_WORD);
    EXPECT_EQ(std::string(token.mText, token.mLength), "\"ab");
    EXPECT_EQ(tokenizer.GetNextToken().mType, CTokenizer::TOKEN_NONE);

    // A null text ends at once, whatever length comes with it.
    CTokenizer empty(nullptr, 10);
    EXPECT_EQ(empty.GetNextToken().mType, CTokenizer::TOKEN_NONE);
}

TEST(PrintfTest, AccessorsReachTheCLibrary)
{
    char buffer[8];
    // The full text "Diamonds12345" has 13 characters, of which 7 fit before the terminator.
    int written = GetSnprintf()(buffer, sizeof(buffer), "Diamonds%d", 12345);
    zvNullTerminateSnprintf(written, sizeof(buffer), buffer);
    EXPECT_STREQ(buffer, "Diamond"); // cut at the buffer's last byte

    char wide[32];
    EXPECT_EQ(GetSprintf()(wide, "%s:%i", "a", 7), 3);
    EXPECT_STREQ(wide, "a:7");

    int a = 0;
    float b = 0.0f;
    EXPECT_EQ(GetSscanf()("12 3.5", "%d %f", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 3.5f);
}

namespace
{
int FormatV(char* buffer, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // size limits what is written, not what is returned: "ab-cd" in 4 bytes stores "ab-" and
    // returns 5.
    int written = GetVSnprintf()(buffer, size, format, args);
    va_end(args);
    zvNullTerminateSnprintf(written, size, buffer);
    return written;
}
} // namespace

TEST(PrintfTest, VSnprintfReportsTheFullLength)
{
    char buffer[4];
    EXPECT_EQ(FormatV(buffer, sizeof(buffer), "%s-%s", "ab", "cd"), 5);
    EXPECT_STREQ(buffer, "ab-");
}
