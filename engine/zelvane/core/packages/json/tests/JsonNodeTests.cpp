/*
 * Checks how nodes behave when made directly, without the parser: building, lookup, getters and
 * freeing. The add methods return the new child, which lets a test fill nested containers or
 * change the child in place. One test covers who owns a child that could not be attached, and the
 * last moves trees between threads.
 */
#include "core/CJsonNode.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

using Json::CJsonNode;

TEST(JsonNode, BuildsObjects)
{
    CJsonNode root(CJsonNode::TYPE_OBJECT);
    char name[] = "text";
    root.AddObjectValue(name, "hello");
    name[0] = 'X'; // the name was copied
    root.AddObjectValue("part", "abcdef", 3);
    // The cast picks the const char* overload. A null text is stored as an empty string, as the
    // GetString check below shows.
    root.AddObjectValue("none", static_cast<const char*>(nullptr));
    root.AddObjectValue("int", -1);
    // 2^40 does not fit in 32 bits; cut to an int it would come back as 0.
    root.AddObjectValue("int64", 1LL << 40);
    root.AddObjectValue("real", 0.25);
    root.AddObjectValue("bool", true);
    CJsonNode* list = root.AddObjectValue("list", CJsonNode::TYPE_ARRAY);
    CJsonNode* inner = root.AddObjectValue("inner", CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("int", 2); // a duplicate; lookups find the first
    ASSERT_NE(list, nullptr);
    ASSERT_NE(inner, nullptr);
    inner->AddObjectValue("x", CJsonNode::TYPE_NULL);

    const char* names[] = {"text", "part", "none", "int", "int64", "real", "bool", "list", "inner", "int"};
    // Ten adds went to root, the second int included; x went into inner and does not count here.
    ASSERT_EQ(root.mMembers.GetSize(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_STREQ(root.mMembers[i]->GetName(), names[i]);
    }
    EXPECT_STREQ(root.GetObjectValue("text")->GetString(), "hello");
    EXPECT_STREQ(root.GetObjectValue("part")->GetString(), "abc");
    EXPECT_STREQ(root.GetObjectValue("none")->GetString(), "");
    EXPECT_EQ(root.GetObjectValue("int")->mType, CJsonNode::TYPE_INTEGER);
    EXPECT_EQ(root.GetObjectValue("int")->GetInteger(), -1); // sign-extended
    EXPECT_EQ(root.GetObjectValue("int64")->GetInteger(), 1LL << 40);
    EXPECT_EQ(root.GetObjectValue("real")->GetReal(), 0.25);
    EXPECT_TRUE(root.GetObjectValue("bool")->GetBool());
    EXPECT_EQ(root.GetObjectValue("list"), list);
    EXPECT_EQ(inner->GetObjectValue("x")->mType, CJsonNode::TYPE_NULL);

    EXPECT_EQ(root.GetObjectValue("Text"), nullptr); // exact comparison
    EXPECT_EQ(root.GetObjectValue("missing"), nullptr);
    EXPECT_EQ(root.GetObjectValue(nullptr), nullptr);
    EXPECT_EQ(list->GetObjectValue("text"), nullptr); // not an object
}

TEST(JsonNode, BuildsArrays)
{
    CJsonNode array(CJsonNode::TYPE_ARRAY);
    array.AddArrayValue("a");
    array.AddArrayValue("bc", 1);
    array.AddArrayValue(static_cast<const char*>(nullptr));
    array.AddArrayValue(INT_MIN);
    array.AddArrayValue(LLONG_MAX);
    array.AddArrayValue(1.5);
    array.AddArrayValue(false);
    array.AddArrayValue(CJsonNode::TYPE_OBJECT)->AddObjectValue("k", 1);

    const CVector<CJsonNode*>& e = array.GetArrayElements();
    ASSERT_EQ(e.GetSize(), 8);
    EXPECT_STREQ(e[0]->mString, "a");
    EXPECT_STREQ(e[1]->mString, "b");
    EXPECT_STREQ(e[2]->mString, "");
    EXPECT_EQ(e[3]->mInteger, static_cast<long long>(INT_MIN));
    EXPECT_EQ(e[4]->mInteger, LLONG_MAX);
    EXPECT_EQ(e[5]->mReal, 1.5);
    EXPECT_EQ(e[6]->mType, CJsonNode::TYPE_BOOL);
    EXPECT_EQ(e[7]->GetObjectValue("k")->mInteger, 1);
}

// An add on a node of the wrong kind still makes and returns the child but does not link it in, so
// deleting the parent does not free it. A caller that ignores the result in that case leaks the
// child.
TEST(JsonNode, AddingToTheWrongKindLeavesTheChildToTheCaller)
{
    CJsonNode text(CJsonNode::TYPE_STRING);
    CJsonNode array(CJsonNode::TYPE_ARRAY);
    CJsonNode object(CJsonNode::TYPE_OBJECT);

    CJsonNode* a = text.AddArrayValue(5);
    CJsonNode* b = object.AddArrayValue("x");
    CJsonNode* c = array.AddObjectValue("k", CJsonNode::TYPE_OBJECT);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->mInteger, 5);
    EXPECT_EQ(array.mElements.GetSize(), 0);
    EXPECT_EQ(object.mMembers.GetSize(), 0);
    delete a; // unattached: they belong to the caller
    delete b;
    delete c;
}

TEST(JsonNode, GettersOfOtherTypesGiveEmptyValues)
{
    CJsonNode text(CJsonNode::TYPE_STRING);
    CJsonNode integer(CJsonNode::TYPE_INTEGER);
    EXPECT_EQ(text.GetString(), nullptr); // a fresh string node has no text
    EXPECT_EQ(integer.GetString(), nullptr);
    EXPECT_EQ(text.GetInteger(), 0);
    EXPECT_EQ(text.GetReal(), 0.0);
    EXPECT_FALSE(integer.GetBool());
    // The list getters return a list for other types too, an empty one, so callers can loop
    // without testing the type first.
    EXPECT_EQ(integer.GetObjectMembers().GetSize(), 0);
    EXPECT_EQ(integer.GetArrayElements().GetSize(), 0);
    EXPECT_EQ(CJsonNode(CJsonNode::TYPE_REAL).mReal, 0.0);
    EXPECT_FALSE(CJsonNode(CJsonNode::TYPE_BOOL).mBool);
}

TEST(JsonNode, NodesMayBeMadeAndFreedOnDifferentThreads)
{
    CJsonNode* tree = nullptr;
    // tree is captured by reference so that the thread can set it. join waits for the thread to
    // end, which orders its writes before the reads below.
    std::thread([&tree] {
        tree = new CJsonNode(CJsonNode::TYPE_ARRAY);
        for (int i = 0; i < 5000; ++i)
        {
            // Element i ends up holding i + 1, so index 4999 must hold 5000.
            tree->AddArrayValue(i)->mInteger += 1;
        }
    }).join();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->mElements.GetSize(), 5000);
    EXPECT_EQ(tree->mElements[4999]->mInteger, 5000);
    delete tree;

    CJsonNode* object = new CJsonNode(CJsonNode::TYPE_OBJECT);
    for (int i = 0; i < 5000; ++i)
    {
        object->AddObjectValue("k", i);
    }
    // The reverse direction: built on the test's thread and freed on another. The 5000 members
    // share the name k, since duplicates are kept.
    std::thread([object] { delete object; }).join();

    // Cells left behind by ended threads are used again.
    for (int round = 0; round < 2; ++round)
    {
        std::thread([] {
            // The array is local to the lambda, so its destructor frees the tree on this thread
            // before the thread ends. The second round starts after the first has been joined.
            CJsonNode array(CJsonNode::TYPE_ARRAY);
            for (int i = 0; i < 5000; ++i)
            {
                array.AddArrayValue(CJsonNode::TYPE_OBJECT)->AddObjectValue("x", true);
            }
            EXPECT_TRUE(array.mElements[123]->GetObjectValue("x")->GetBool());
        }).join();
    }
}
