/*
 * Checks the text the encoder makes from node trees: layout without white space, escapes, number
 * forms, and whether reading the text back gives the same values. EncodeText and EncodeReal turn a
 * node or a double into a std::string for comparison, and the round trip test joins the encoder
 * with ReadJson.
 */
#include "JsonTestUtil.h"
#include "core/CJsonEncoder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

using Json::CJsonEncoder;
using Json::CJsonNode;

namespace
{
std::string EncodeText(const CJsonNode& node)
{
    CString text = CJsonEncoder::Encode(node);
    // The fallback has angle brackets so that a missing text cannot pass for the word null, which
    // a null node encodes to.
    return text.mText != nullptr ? text.mText : "<null>";
}

std::string EncodeReal(double value)
{
    CJsonNode node(CJsonNode::TYPE_REAL);
    node.mReal = value;
    return EncodeText(node);
}
} // namespace

TEST(JsonEncoder, WritesCompactText)
{
    CJsonNode root(CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("a", "a/b");
    root.AddObjectValue("q\"k", 1); // names are escaped like strings
    root.AddObjectValue("n", -42LL);
    // The smallest long long has no positive counterpart in its type, so digits made by plain
    // negation would overflow.
    root.AddObjectValue("min", LLONG_MIN);
    root.AddObjectValue("t", true);
    root.AddObjectValue("f", false);
    root.AddObjectValue("z", CJsonNode::TYPE_NULL);
    root.AddObjectValue("s", CJsonNode::TYPE_STRING); // no text: the empty string
    root.AddObjectValue("o", CJsonNode::TYPE_OBJECT);
    CJsonNode* list = root.AddObjectValue("l", CJsonNode::TYPE_ARRAY);
    list->AddArrayValue(1);
    list->AddArrayValue(CJsonNode::TYPE_ARRAY);
    list->AddArrayValue(0.5);
    list->mElements.PushBack(nullptr); // a missing element is written as null

    const char* expected = "{\"a\":\"a\\/b\",\"q\\\"k\":1,\"n\":-42,\"min\":-9223372036854775808,\"t\":true,"
                           "\"f\":false,\"z\":null,\"s\":\"\",\"o\":{},\"l\":[1,[],0.5,null]}";
    EXPECT_EQ(EncodeText(root), expected);

    // Both forms into a string.
    CString a;
    // Starts with text to show that Encode replaces the content and does not append to it.
    CString b("old");
    EXPECT_TRUE(CJsonEncoder::Encode(root, a));
    EXPECT_TRUE(CJsonEncoder::Encode(b, root));
    EXPECT_STREQ(a.mText, expected);
    EXPECT_STREQ(b.mText, expected);

    EXPECT_EQ(EncodeText(CJsonNode(CJsonNode::TYPE_NULL)), "null");
}

TEST(JsonEncoder, Escapes)
{
    struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a/b", "a\\/b"},
        {"\"\\", "\\\"\\\\"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {"\x01\x1f\x0b", "\\u0001\\u001f\\u000b"},
        {"\x7f\xC3\xA9\xFF", "\x7f\xC3\xA9\xFF"}, // other bytes unchanged
        {"", ""},
    };
    for (const auto& c : cases)
    {
        CString escaped = CJsonEncoder::Escape(c.text);
        ASSERT_NE(escaped.mText, nullptr);
        EXPECT_STREQ(escaped.mText, c.escaped) << c.text;

        CJsonNode node(CJsonNode::TYPE_STRING);
        node.mString = new char[std::strlen(c.text) + 1];
        std::strcpy(node.mString, c.text);
        EXPECT_EQ(EncodeText(node), std::string("\"") + c.escaped + "\"");
    }
    // Null is taken as empty text. EXPECT_STREQ tells a null pointer from an empty string, so
    // mText itself must not be null.
    EXPECT_STREQ(CJsonEncoder::Escape(nullptr).mText, "");
}

// Whole values get .0 unless the form has an exponent: 1234567 gives 1234567.0, but 1e21 gives
// 1e+21. JSON has no form for infinities and NaN, so they become null.
TEST(JsonEncoder, Reals)
{
    struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {2.0, "2.0"}, // stays a real when read back
        {1234567.0, "1234567.0"},
        {1700000000.125, "1700000000.125"},
        {0.1, "0.1"},
        {-0.0, "-0.0"},
        {1e21, "1e+21"},
        {1e-7, "1e-07"},
        {INFINITY, "null"},
        {-INFINITY, "null"},
        {NAN, "null"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EncodeReal(c.value), c.text) << c.value;
    }
}

TEST(JsonEncoder, RoundTripsThroughTheReader)
{
    // Doubles come back bit for bit and as reals; integers stay integers.
    const double reals[] = {0.1,    1.0 / 3.0,          2.0,        1e-300, DBL_MAX, DBL_MIN,
                            5e-324, -1700000000.123456, 123456789.0};
    CJsonNode array(CJsonNode::TYPE_ARRAY);
    for (double d : reals)
    {
        array.AddArrayValue(d);
    }
    // The tenth element, after nine reals. A reader that took integers through a double would
    // round this one up to 2^63.
    array.AddArrayValue(LLONG_MAX);

    SReadResult r;
    ReadJson(EncodeText(array), r);
    ASSERT_TRUE(r.read);
    ASSERT_NE(r.Root(), nullptr);
    const CVector<CJsonNode*>& e = r.Root()->mElements;
    ASSERT_EQ(e.GetSize(), 10);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(e[i]->mType, CJsonNode::TYPE_REAL) << reals[i];
        // Compares the bytes, which is stricter than ==, where zeros of different sign would count
        // as equal.
        EXPECT_EQ(std::memcmp(&e[i]->mReal, &reals[i], sizeof(double)), 0) << reals[i];
    }
    EXPECT_EQ(e[9]->mType, CJsonNode::TYPE_INTEGER);
    EXPECT_EQ(e[9]->mInteger, LLONG_MAX);

    // A document read with white space and comments encodes compactly and reads back the same.
    const std::string text = "{ \"name\" : \"x\\u0001y\\\"z\" /* c */ , \"list\" : [ 1 , -2.5 , true , null "
                             ", { } ] , \"e\" : \"\\u00e9\" }";
    SReadResult first;
    ReadJson(text, first);
    ASSERT_TRUE(first.read);
    std::string compact = EncodeText(*first.Root());
    EXPECT_EQ(compact, "{\"name\":\"x\\u0001y\\\"z\",\"list\":[1,-2.5,true,null,{}],\"e\":\"\xC3\xA9\"}");
    SReadResult second;
    ReadJson(compact, second);
    ASSERT_TRUE(second.read);
    // Encoding the second tree must give the same bytes again, so compact text does not drift
    // through repeated reading and writing.
    EXPECT_EQ(EncodeText(*second.Root()), compact);
}
