#include "core/CStaticVector.h"
#include "core/CString.h"
#include "core/CVector.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
CVector<int> MakeSequence(int count)
{
    CVector<int> v;
    for (int i = 0; i < count; ++i)
    {
        v.PushBack(i);
    }
    return v;
}

bool Equals(const CString& s, const char* text)
{
    return s.GetText() != nullptr && std::strcmp(s.GetText(), text) == 0;
}
} // namespace

TEST(CVector, GrowthStartsAt16AndDoubles)
{
    CVector<int> v;
    EXPECT_EQ(v.GetCapacity(), 0);
    EXPECT_EQ(v.GetData(), nullptr);
    EXPECT_EQ(v.PushBack(5), 0);
    EXPECT_EQ(v.GetCapacity(), 16);
    for (int i = 1; i < 16; ++i)
    {
        EXPECT_EQ(v.PushBack(i), i);
    }
    EXPECT_EQ(v.GetCapacity(), 16);
    EXPECT_EQ(v.PushBack(16), 16);
    EXPECT_EQ(v.GetCapacity(), 32);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[16], 16);

    // After Reserve the doubling continues from the reserved capacity.
    CVector<int> r;
    r.Reserve(5);
    EXPECT_EQ(r.GetCapacity(), 5);
    for (int i = 0; i < 6; ++i)
    {
        r.PushBack(i);
    }
    EXPECT_EQ(r.GetCapacity(), 10);
    r.Reserve(3); // never shrinks
    EXPECT_EQ(r.GetCapacity(), 10);
    EXPECT_EQ(r.GetSize(), 6);
}

// Shrinking keeps the elements, plain or not; inline storage and an empty vector keep their room.
TEST(CVector, ShrinkToSizeKeepsTheElementsAndOnlyOwnedRoom)
{
    CVector<int> plain;
    plain.Reserve(100);
    for (int i = 0; i < 7; ++i)
    {
        plain.PushBack(i * 3);
    }
    EXPECT_TRUE(plain.ShrinkToSize());
    EXPECT_EQ(plain.GetCapacity(), 7);
    ASSERT_EQ(plain.GetSize(), 7);
    EXPECT_EQ(plain[6], 18);
    plain.PushBack(21); // growth goes on from the shrunk capacity
    EXPECT_EQ(plain.GetCapacity(), 14);

    CVector<CVector<int>> nested;
    nested.Reserve(8);
    nested.PushBack(plain);
    EXPECT_TRUE(nested.ShrinkToSize());
    EXPECT_EQ(nested.GetCapacity(), 1);
    EXPECT_EQ(nested[0].GetSize(), 8);
    EXPECT_EQ(nested[0][7], 21);

    CVector<int> empty;
    empty.Reserve(4);
    EXPECT_TRUE(empty.ShrinkToSize());
    EXPECT_EQ(empty.GetCapacity(), 4);

    CStaticVector<int, 8> inline_;
    inline_.PushBack(1);
    EXPECT_TRUE(inline_.ShrinkToSize());
    EXPECT_EQ(inline_.GetCapacity(), 8);
    EXPECT_TRUE(inline_.IsStaticStorage());
}

TEST(CVector, ResizeResetsNewElementsAndKeepsOldOnes)
{
    CVector<int> v = MakeSequence(10);
    v.Resize(3);
    EXPECT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v.GetCapacity(), 16);
    v.Resize(6); // within the capacity: the old values 3..5 are reset anyway
    for (int i = 3; i < 6; ++i)
    {
        EXPECT_EQ(v[i], 0);
    }
    EXPECT_EQ(v[2], 2);

    v.Resize(20); // past the capacity: exactly n
    EXPECT_EQ(v.GetCapacity(), 20);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[19], 0);

    EXPECT_FALSE(v.Resize(-1));
    EXPECT_EQ(v.GetSize(), 20);
    EXPECT_TRUE(v.Resize(0));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.GetCapacity(), 20);
}

TEST(CVector, InsertRemoveAndFind)
{
    CVector<int> v;
    EXPECT_TRUE(v.Insert(0, 2));
    EXPECT_TRUE(v.Insert(0, 0));
    EXPECT_TRUE(v.Insert(1, 1));
    EXPECT_TRUE(v.Insert(3, 3));
    EXPECT_FALSE(v.Insert(5, 9));
    EXPECT_FALSE(v.Insert(-1, 9));
    ASSERT_EQ(v.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i], i);
    }
    EXPECT_EQ(v.Find(3), 3);
    EXPECT_EQ(v.Find(7), -1);

    EXPECT_TRUE(v.RemoveAt(1));
    EXPECT_FALSE(v.RemoveAt(3));
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    v.PopBack();
    EXPECT_EQ(v.Back(), 2);

    // Inserting through a full vector grows it by the same rule as PushBack.
    CVector<int> full = MakeSequence(16);
    EXPECT_TRUE(full.Insert(8, 100));
    EXPECT_EQ(full.GetCapacity(), 32);
    EXPECT_EQ(full[8], 100);
    EXPECT_EQ(full[9], 8);
    EXPECT_EQ(full[16], 15);
}

TEST(CVector, OwnElementAsSourceSurvivesGrowthAndShift)
{
    CVector<CString> v;
    for (int i = 0; i < 16; ++i)
    {
        v.PushBack(CString(i == 0 ? "first" : "x"));
    }
    v.PushBack(v[0]); // grows while the source lives in the old array
    EXPECT_TRUE(Equals(v[16], "first"));
    v.Insert(0, v[16]); // the shift moves the source
    EXPECT_TRUE(Equals(v[0], "first"));
    EXPECT_TRUE(Equals(v[1], "first"));
    EXPECT_TRUE(Equals(v[17], "first"));
}

// Plain elements are grown with realloc, which may free the old array: a source inside it must
// be read first. The large struct is passed by reference, the int by value.
TEST(CVector, OwnPlainElementAsSourceSurvivesGrowth)
{
    struct SBig
    {
        int values[8];
    };
    CVector<int> ints = MakeSequence(16);
    EXPECT_EQ(ints.PushBack(ints[3]), 16);
    EXPECT_EQ(ints.GetCapacity(), 32);
    EXPECT_EQ(ints[16], 3);
    EXPECT_EQ(ints[15], 15);

    CVector<SBig> bigs;
    for (int i = 0; i < 16; ++i)
    {
        bigs.PushBack(SBig{{i, i, i, i, i, i, i, 100 + i}});
    }
    EXPECT_EQ(bigs.PushBack(bigs[5]), 16);
    EXPECT_EQ(bigs[16].values[7], 105);
    EXPECT_EQ(bigs[15].values[0], 15);

    // Inline storage is never handed to realloc: the elements are copied out of it.
    CStaticVector<int, 2> inlineInts;
    inlineInts.PushBack(7);
    inlineInts.PushBack(8);
    EXPECT_EQ(inlineInts.PushBack(inlineInts[0]), 2);
    EXPECT_FALSE(inlineInts.IsStaticStorage());
    EXPECT_EQ(inlineInts.GetCapacity(), 4);
    EXPECT_EQ(inlineInts[1], 8);
    EXPECT_EQ(inlineInts[2], 7);
}

TEST(CVector, CopiesOwnTheirElements)
{
    CVector<CString> a;
    a.Reserve(20);
    a.PushBack(CString("one"));
    a.PushBack(CString("two"));

    CVector<CString> b(a);
    EXPECT_EQ(b.GetCapacity(), 20);
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_NE(b[0].GetText(), a[0].GetText());
    EXPECT_TRUE(Equals(b[1], "two"));

    CVector<CString> c;
    c.PushBack(CString("gone"));
    c = a; // takes the other's capacity and size
    EXPECT_EQ(c.GetCapacity(), 20);
    EXPECT_EQ(c.GetSize(), 2);
    EXPECT_TRUE(Equals(c[0], "one"));
    CVector<CString>& self = c;
    c = self;
    EXPECT_TRUE(Equals(c[1], "two"));

    CVector<CString> empty;
    c = empty;
    EXPECT_EQ(c.GetCapacity(), 0);
    EXPECT_EQ(c.GetSize(), 0);

    CVector<CString> moved(std::move(a));
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_TRUE(Equals(moved[0], "one"));
}

TEST(CStaticVector, StartsOnInlineStorage)
{
    CStaticVector<int, 4> v;
    EXPECT_TRUE(v.IsStaticStorage());
    EXPECT_EQ(v.GetCapacity(), 4);
    EXPECT_EQ(v.GetSize(), 0);
    const char* self = reinterpret_cast<const char*>(&v);
    const char* data = reinterpret_cast<const char*>(v.GetData());
    EXPECT_TRUE(data > self && data < self + sizeof(v));
}

TEST(CStaticVector, AssignmentWithinNStaysInline)
{
    CStaticVector<CString, 4> v;
    const CString* inlineData = v.GetData();
    CVector<CString> source;
    source.PushBack(CString("a"));
    source.PushBack(CString("b"));
    source.PushBack(CString("c"));

    v = source;
    EXPECT_EQ(v.GetData(), inlineData);
    EXPECT_TRUE(v.IsStaticStorage());
    EXPECT_EQ(v.GetCapacity(), 4);
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_TRUE(Equals(v[2], "c"));

    CStaticVector<CString, 4> copy(v);
    EXPECT_TRUE(copy.IsStaticStorage());
    EXPECT_NE(copy.GetData(), v.GetData());
    EXPECT_TRUE(Equals(copy[0], "a"));

    CStaticVector<CString, 4> moved(std::move(copy));
    EXPECT_TRUE(moved.IsStaticStorage());
    EXPECT_TRUE(Equals(moved[1], "b"));
}

// Growth or assignment past N moves the elements to the heap; nothing is written past the
// inline storage (the address sanitizer would report it).
TEST(CStaticVector, GrowthPastNMovesToTheHeap)
{
    CStaticVector<CString, 2> v;
    v.PushBack(CString("a"));
    v.PushBack(CString("b"));
    EXPECT_TRUE(v.IsStaticStorage());
    EXPECT_EQ(v.PushBack(CString("c")), 2);
    EXPECT_FALSE(v.IsStaticStorage());
    EXPECT_EQ(v.GetCapacity(), 4);
    EXPECT_TRUE(Equals(v[0], "a"));
    EXPECT_TRUE(Equals(v[2], "c"));

    CStaticVector<int, 2> w;
    EXPECT_TRUE(w.Insert(0, 1));
    EXPECT_TRUE(w.Insert(0, 0));
    EXPECT_TRUE(w.Insert(2, 2));
    EXPECT_FALSE(w.IsStaticStorage());
    EXPECT_EQ(w[2], 2);

    CStaticVector<int, 2> assigned;
    assigned = MakeSequence(5);
    EXPECT_FALSE(assigned.IsStaticStorage());
    EXPECT_EQ(assigned.GetCapacity(), 16);
    EXPECT_EQ(assigned[4], 4);

    CStaticVector<int, 2> resized;
    EXPECT_TRUE(resized.Resize(3));
    EXPECT_FALSE(resized.IsStaticStorage());
    EXPECT_EQ(resized.GetCapacity(), 3);
}
