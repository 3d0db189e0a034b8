/*
 * Checks CUri's percent-encoding into a caller's buffer and CUriParser's splitting of a URL into
 * its parts. The encoding tests compare the returned length as well as the text; that length
 * leaves out the terminating zero. The parsing test uses one CUri for a good URL and then a bad
 * one.
 */
#include "core/CUri.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Http::CUri;
using Http::CUriParser;

TEST(UriTest, EncodeUrlParameterEscapesLikeAQueryParameter)
{
    struct SCase
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"abc-_.~09", "abc-_.~09"},
        {"a b", "a%20b"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"line\nbreak", "line%0Abreak"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const SCase& c : cases)
    {
        char buffer[64];
        const int length = CUri::EncodeUrlParameter(c.text, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.escaped) << c.text;
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.escaped))) << c.text;
    }
}

TEST(UriTest, EncodeUrlParameterNeverWritesPastTheBuffer)
{
    char buffer[8];
    // The fill makes a write beyond the 7 bytes the call is told about show up in buffer[7].
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(CUri::EncodeUrlParameter("a b c", buffer, 7), 0); // "a%20b%20c" needs 10 bytes
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(buffer[7], 'x');
    EXPECT_EQ(CUri::EncodeUrlParameter("a b", buffer, 6), 5); // exactly fits with its zero
    EXPECT_STREQ(buffer, "a%20b");
    EXPECT_EQ(CUri::EncodeUrlParameter("a", nullptr, 10), 0);
}

TEST(UriTest, ParseSplitsTheParts)
{
    CUri uri;
    ASSERT_TRUE(CUriParser::Parse("https://host.example/a/b.html?x=1&y=two%20words&z#frag", uri));
    EXPECT_STREQ(uri.GetScheme(), "https");
    EXPECT_STREQ(uri.GetHost(), "host.example");
    EXPECT_STREQ(uri.GetFile(), "b.html");
    EXPECT_STREQ(uri.GetFragment(), "frag");
    ASSERT_EQ(uri.GetParameters().GetSize(), 3);
    EXPECT_STREQ(uri.GetParameters()[1].mName.mText, "y");
    EXPECT_STREQ(uri.GetParameters()[1].mValue.mText, "two words");
    // A bare name without '=' still counts as a parameter, with an empty value.
    EXPECT_STREQ(uri.GetParameters()[2].mValue.mText, "");

    // The space in the host makes the parse fail. uri still holds the parts of the first URL here,
    // so the empty results prove that a failed parse clears them.
    EXPECT_FALSE(CUriParser::Parse("http://bad host/", uri));
    EXPECT_STREQ(uri.GetText(), "");
    EXPECT_STREQ(uri.GetHost(), "");
    EXPECT_EQ(uri.GetParameters().GetSize(), 0);
}
