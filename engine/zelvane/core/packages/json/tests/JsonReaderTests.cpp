/*
 * Checks the way from JSON text to a tree of nodes, and the tree builder by itself. Most tests
 * pass text through ReadJson, which runs the reader into the parser held by an SReadResult, and
 * then walk the nodes from the root. The JsonParser tests mostly hand events to the builder
 * directly, which reaches sequences such as an end without a begin. Nodes of a read tree live with
 * their parser, so a result must outlast every look at its tree. ASSERT guards pointers and
 * indexes that later lines rely on.
 */
#include "JsonTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using Json::CJsonNode;

namespace
{
// The argument is the exact nesting: 2 gives "[[]]". Depths 20 and 21 therefore fall on either
// side of the reader's limit.
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
} // namespace

TEST(JsonReader, AcceptsAndRejects)
{
    struct
    {
        const char* name;
        std::string text;
        // The two flags are independent. A rejected text still has a root once its opening bracket
        // was taken, and an accepted text has none when it holds no container: "[01]" gives false
        // and true, empty input true and false, a bare 5 false twice.
        bool read;
        bool root;
    } cases[] = {
        {"empty input", "", true, false},
        {"white space and comments", " /* nothing */ ", true, false},
        {"bare number", "5", false, false},
        {"bare string", "\"a\"", false, false},
        {"twenty nested arrays", Nested(20), true, true},
        {"twenty-one nested arrays", Nested(21), false, true},
        {"01", "[01]", false, true},
        {"0e1", "[0e1]", false, true},
        {"reals 0.5e3 1. 1.e2", "[0.5e3, 1., 1.e2]", true, true},
        {"comment between elements", "[1 /* c */, 2]", true, true},
        {"comment after an exponent", "[1e5/* c */]", false, true},
        {"raw tab in a string", "[\"a\tb\"]", false, true},
        {"escaped tab", "[\"a\\tb\"]", true, true},
        {"lone low surrogate", "[\"\\ude00\"]", false, true},
        {"cut short", "{\"a\":[1,", false, true},
    };
    for (const auto& c : cases)
    {
        // A new result for each case brings a new parser, so no tree carries over from the text
        // before.
        SReadResult r;
        ReadJson(c.text, r);
        EXPECT_EQ(r.read, c.read) << c.name;
        EXPECT_EQ(r.Root() != nullptr, c.root) << c.name;
    }
}

TEST(JsonReader, BuildsTheTree)
{
    SReadResult r;
    ReadJson(
        "{\"s\":\"a\\u0000b\",\"r\":0.5e3,\"i\":-0,\"big\":-9223372036854775808,\"t\":true,\"f\":false,"
        "\"n\":null,\"o\":{\"x\":{}},\"a\":[1,\"two\",[],3.5],\"s\":\"second\",\"u\":\"\\ud83d\\ude00\"}",
        r);
    ASSERT_TRUE(r.read);
    const CJsonNode* root = r.Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->mType, CJsonNode::TYPE_OBJECT);

    // Members in document order, duplicates kept; lookups find the first.
    const char* names[] = {"s", "r", "i", "big", "t", "f", "n", "o", "a", "s", "u"};
    // Eleven counts "s" twice. The size is asserted because the loop below indexes the list up to
    // 10.
    ASSERT_EQ(root->mMembers.GetSize(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_STREQ(root->mMembers[i]->GetName(), names[i]);
    }
    EXPECT_STREQ(root->GetObjectValue("s")->mString, "a"); // text up to the zero byte
    // Four bytes take in 'a', the zero, 'b' and the terminator, so this proves that the text after
    // the embedded zero is kept and is itself terminated.
    EXPECT_EQ(std::memcmp(root->GetObjectValue("s")->mString, "a\0b", 4), 0);
    EXPECT_EQ(root->GetObjectValue("r")->mType, CJsonNode::TYPE_REAL);
    EXPECT_EQ(root->GetObjectValue("r")->mReal, 500.0);
    // Without a point or exponent, -0 is an integer and its sign is lost; 0.5e3 above is a real
    // although its value is whole.
    EXPECT_EQ(root->GetObjectValue("i")->mType, CJsonNode::TYPE_INTEGER);
    EXPECT_EQ(root->GetObjectValue("i")->mInteger, 0);
    // The magnitude is one more than LLONG_MAX, so a reader that built the positive number first
    // and negated it afterwards would miss this value.
    EXPECT_EQ(root->GetObjectValue("big")->mInteger, LLONG_MIN);
    EXPECT_TRUE(root->GetObjectValue("t")->GetBool());
    EXPECT_EQ(root->GetObjectValue("f")->mType, CJsonNode::TYPE_BOOL);
    EXPECT_FALSE(root->GetObjectValue("f")->mBool);
    EXPECT_EQ(root->GetObjectValue("n")->mType, CJsonNode::TYPE_NULL);
    EXPECT_EQ(root->GetObjectValue("o")->GetObjectValue("x")->mType, CJsonNode::TYPE_OBJECT);
    // The surrogate pair d83d de00 joins to 0x10000 + (0x3d << 10) + 0x200 = 0x1F600, which takes
    // four bytes in UTF-8.
    EXPECT_STREQ(root->GetObjectValue("u")->mString, "\xF0\x9F\x98\x80");

    const CJsonNode* a = root->GetObjectValue("a");
    ASSERT_EQ(a->mType, CJsonNode::TYPE_ARRAY);
    ASSERT_EQ(a->mElements.GetSize(), 4);
    EXPECT_EQ(a->mElements[0]->mInteger, 1);
    EXPECT_STREQ(a->mElements[1]->mString, "two");
    EXPECT_EQ(a->mElements[2]->mElements.GetSize(), 0);
    EXPECT_EQ(a->mElements[3]->mReal, 3.5);
}

TEST(JsonReader, CutDocumentLeavesThePartialTree)
{
    // Cut after the element 1 and the first digit of the next: the array holds 1 only.
    SReadResult r;
    // A number is reported only when a later byte shows that it has ended. The input stops right
    // after the 2, so no event for it reaches the tree.
    ReadJson("[1, 2", r);
    EXPECT_FALSE(r.read);
    ASSERT_NE(r.Root(), nullptr);
    ASSERT_EQ(r.Root()->mElements.GetSize(), 1);
    EXPECT_EQ(r.Root()->mElements[0]->mInteger, 1);

    // A rejected byte keeps what came before it, including open containers.
    SReadResult s;
    // The closing brace is rejected because a comma came before it inside an array. By then the
    // comma has already ended the literal, so true is in the list while all three containers are
    // still open.
    ReadJson("{\"a\":\"x\",\"b\":{\"c\":[true,}", s);
    EXPECT_FALSE(s.read);
    ASSERT_NE(s.Root(), nullptr);
    EXPECT_STREQ(s.Root()->GetObjectValue("a")->mString, "x");
    const CJsonNode* c = s.Root()->GetObjectValue("b")->GetObjectValue("c");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->mElements.GetSize(), 1);
    EXPECT_TRUE(c->mElements[0]->mBool);
}

TEST(JsonReader, ReadsOnlyTheGivenLength)
{
    const unsigned char text[] = "[1][2]";
    Json::CJsonParser parser;
    // Three bytes cover "[1]" only. Reading on would meet a second top-level container, which is
    // an error, so success here shows that the length is respected.
    EXPECT_TRUE(Json::CJsonReader::Read(parser, text, 3));
    ASSERT_NE(parser.GetRoot(), nullptr);
    EXPECT_EQ(parser.GetRoot()->mElements.GetSize(), 1);

    Json::CJsonParser cut;
    // Two bytes give "[1", which has no wrong byte but is still open at the end, and that counts
    // as failure.
    EXPECT_FALSE(Json::CJsonReader::Read(cut, text, 2));

    Json::CJsonParser other;
    // A null text, a negative length and a null parser are each refused with false instead of
    // being followed.
    EXPECT_FALSE(Json::CJsonReader::Read(other, nullptr, 3));
    EXPECT_FALSE(Json::CJsonReader::Read(other, text, -1));
    EXPECT_FALSE(Json::CJsonReader::Read(static_cast<Json::IJsonParser*>(nullptr), text, 3));
    // The same parser was passed to two refused calls above; they must leave it able to read a
    // document and give a root.
    EXPECT_TRUE(Json::CJsonReader::Read(&other, text, 3));
    EXPECT_NE(other.GetRoot(), nullptr);
}

TEST(JsonParser, EventsThatDoNotFitInvalidateTheTree)
{
    using SJsonValue = Json::IJsonParser::SJsonValue;
    ZV_JSON_value one;
    one.vu.integer_value = 1;

    struct
    {
        const char* name;
        std::vector<SJsonValue> events;
    } cases[] = {
        {"mismatched end", {{ZV_JSON_T_ARRAY_BEGIN, nullptr}, {ZV_JSON_T_OBJECT_END, nullptr}}},
        {"end without begin", {{ZV_JSON_T_ARRAY_END, nullptr}}},
        {"scalar at the top", {{ZV_JSON_T_INTEGER, &one}}},
        {"second top-level container",
         {{ZV_JSON_T_ARRAY_BEGIN, nullptr},
          {ZV_JSON_T_ARRAY_END, nullptr},
          {ZV_JSON_T_OBJECT_BEGIN, nullptr}}},
        {"value event without value", {{ZV_JSON_T_ARRAY_BEGIN, nullptr}, {ZV_JSON_T_STRING, nullptr}}},
    };
    for (const auto& c : cases)
    {
        Json::CJsonParser parser;
        for (const SJsonValue& e : c.events)
        {
            parser.Parse(e);
        }
        // Being invalid differs from being unfinished: a tree cut short by the reader stays
        // reachable, while one event that does not fit takes the root away for good.
        EXPECT_FALSE(parser.IsValid()) << c.name;
        EXPECT_EQ(parser.GetRoot(), nullptr) << c.name;
        // Later events are ignored.
        parser.Parse({ZV_JSON_T_ARRAY_BEGIN, nullptr});
        EXPECT_FALSE(parser.IsValid()) << c.name;
    }
}

TEST(JsonParser, TreeLookedAtWhileItGrows)
{
    ZV_JSON_value one, two, key;
    one.vu.integer_value = 1;
    two.vu.integer_value = 2;
    key.vu.str.value = "k";
    key.vu.str.length = 1;

    Json::CJsonParser parser;
    parser.Parse({ZV_JSON_T_ARRAY_BEGIN, nullptr});
    parser.Parse({ZV_JSON_T_INTEGER, &one});
    parser.Parse({ZV_JSON_T_OBJECT_BEGIN, nullptr});
    parser.Parse({ZV_JSON_T_KEY, &key});
    parser.Parse({ZV_JSON_T_INTEGER, &two});
    // Both the array and the object inside it are open here. GetRoot has to show what was added so
    // far, "[1,{"k":2", with 2 already attached to its name.
    const CJsonNode* root = parser.GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->mElements.GetSize(), 2);
    EXPECT_EQ(root->mElements[0]->mInteger, 1);
    ASSERT_EQ(root->mElements[1]->mMembers.GetSize(), 1);
    EXPECT_EQ(root->mElements[1]->GetObjectValue("k")->mInteger, 2);

    // Building goes on after the look.
    parser.Parse({ZV_JSON_T_KEY, &key});
    parser.Parse({ZV_JSON_T_NULL, nullptr});
    parser.Parse({ZV_JSON_T_OBJECT_END, nullptr});
    parser.Parse({ZV_JSON_T_INTEGER, &two});
    parser.Parse({ZV_JSON_T_ARRAY_END, nullptr});
    // The root node keeps its address while the tree grows, so a pointer taken earlier stays
    // usable and shows the new values after this call.
    ASSERT_EQ(parser.GetRoot(), root);
    ASSERT_EQ(root->mElements.GetSize(), 3);
    ASSERT_EQ(root->mElements[1]->mMembers.GetSize(), 2);
    // Both members are named "k" and a lookup by name finds the first, so the second is reached by
    // its index.
    EXPECT_EQ(root->mElements[1]->mMembers[1]->mValue->mType, CJsonNode::TYPE_NULL);
    EXPECT_EQ(root->mElements[2]->mInteger, 2);

    // A tree left open is freed whole with the parser (checked by the leak checker).
    Json::CJsonParser open;
    open.Parse({ZV_JSON_T_ARRAY_BEGIN, nullptr});
    open.Parse({ZV_JSON_T_ARRAY_BEGIN, nullptr});
    open.Parse({ZV_JSON_T_STRING, &key});
    open.Parse({ZV_JSON_T_OBJECT_END, nullptr}); // mismatched: the tree becomes invalid
    EXPECT_EQ(open.GetRoot(), nullptr);
}

TEST(JsonParser, ReadTreeTakesNewValuesAndOutlivesNothing)
{
    // Values added to a read tree join its storage and grow its lists past their read size; a
    // child the tree does not take stays the caller's and outlives the parser.
    CJsonNode* loose = nullptr;
    {
        SReadResult r;
        ReadJson("{\"list\":[1,2],\"name\":\"x\"}", r);
        ASSERT_TRUE(r.read);
        CJsonNode* root = r.parser.GetRoot();
        CJsonNode* list = root->GetObjectValue("list");
        // The list grows from 2 to 102 elements. The root goes from 2 members to 102, all the new
        // ones named "n", and "inner" makes it 103; the lookup of "n" below gives the first, 0.
        for (int i = 0; i < 100; ++i)
        {
            ASSERT_NE(list->AddArrayValue("item"), nullptr);
            ASSERT_NE(root->AddObjectValue("n", i), nullptr);
        }
        // The returned node is the attached child itself, so what is added to it shows up when
        // looked up from the root.
        CJsonNode* inner = root->AddObjectValue("inner", CJsonNode::TYPE_OBJECT);
        inner->AddObjectValue("deep", true);
        EXPECT_EQ(list->mElements.GetSize(), 102);
        EXPECT_EQ(list->mElements[1]->mInteger, 2);
        EXPECT_STREQ(list->mElements[101]->GetString(), "item");
        EXPECT_EQ(root->mMembers.GetSize(), 103);
        EXPECT_EQ(root->GetObjectValue("n")->mInteger, 0);
        EXPECT_TRUE(root->GetObjectValue("inner")->GetObjectValue("deep")->GetBool());

        // Deleting a member taken out of a read tree is safe; its memory goes with the parser.
        Json::CJsonNamedNode* first = root->mMembers[0];
        // The member has to leave the list before it is deleted, or the tree would keep a pointer
        // to a destroyed node. The later members move down, which puts "name" at index 0.
        ASSERT_TRUE(root->mMembers.RemoveAt(0));
        delete first;
        EXPECT_STREQ(root->mMembers[0]->GetName(), "name");

        loose = root->GetObjectValue("name")->AddArrayValue(7); // not an array: not attached
        ASSERT_NE(loose, nullptr);
    }
    // The parser was destroyed at the end of the block above. A node that was never attached has
    // its own storage, so it can still be read and must be deleted here.
    EXPECT_EQ(loose->mInteger, 7);
    delete loose;
}

// Documents of megabytes give back more storage than a thread keeps for the next ones; what it
// keeps and what it frees must never be storage a live document still uses.
TEST(JsonReader, LargeDocumentsReadOneAfterAnotherStayIntact)
{
    // The salt sets the values apart: element 2 holds k = 6 with salt 3 and k = 14 with salt 7, so
    // storage overwritten by another document shows up as a wrong number.
    const auto document = [](int count, int salt)
    {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
        {
            text += (i > 0 ? ",{\"k\":" : "{\"k\":") + std::to_string(i * salt) + ",\"s\":\"item " +
                    std::to_string(i) + "\"}";
        }
        return text + "]";
    };
    const auto check = [](const SReadResult& r, int count, int salt)
    {
        // A failed ASSERT returns from this lambda only; the test itself goes on with its next
        // document.
        ASSERT_TRUE(r.read);
        const CJsonNode* root = r.Root();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->mElements.GetSize(), count);
        // The step of 997 samples 61 elements spread over 60000, up to index 59820; with ten
        // elements only the first is looked at.
        for (int i = 0; i < count; i += 997)
        {
            EXPECT_EQ(root->mElements[i]->GetObjectValue("k")->mInteger, static_cast<long long>(i) * salt);
            EXPECT_EQ(std::string(root->mElements[i]->GetObjectValue("s")->mString),
                      "item " + std::to_string(i));
        }
    };
    constexpr int kCount = 60000;
    // This document stays alive through all the rounds and is checked last, after others have
    // taken and given back storage around it.
    SReadResult kept;
    ReadJson(document(kCount, 3), kept);
    for (int round = 0; round < 3; ++round)
    {
        SReadResult passing;
        // The sizes are 60000, 30000 and 20000 elements. Both documents of a round are destroyed
        // at its end, so the next round starts with storage just handed back.
        ReadJson(document(kCount / (round + 1), 7), passing);
        check(passing, kCount / (round + 1), 7);
        SReadResult small;
        ReadJson(document(10, 5), small);
        check(small, 10, 5);
    }
    check(kept, kCount, 3);
}
