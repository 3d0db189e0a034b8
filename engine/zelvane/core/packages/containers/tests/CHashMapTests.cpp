#include "core/CHashMap.h"
#include "core/CString.h"
#include "core/CStringIdHashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
unsigned long IdentityHash(int key)
{
    return static_cast<unsigned long>(static_cast<unsigned int>(key));
}

// Every key in one chain, to exercise chain links.
unsigned long CollidingHash(int)
{
    return 7;
}

// Checks the map's invariants: every entry index occurs in exactly one chain, the chain it is in
// starts at its key's bucket, and (until something is removed) chains run in entry order.
void ExpectConsistent(const CHashMap<int, int>& map, unsigned long (*hash)(int), bool inEntryOrder = true)
{
    std::vector<int> seen(map.GetSize(), 0);
    for (int i = 0; i < map.GetSize(); ++i)
    {
        const int key = map.GetKeyAt(i);
        EXPECT_EQ(map.FindIndex(key), i) << "key " << key;
        int next = map.GetEntry(i).next;
        if (next >= 0)
        {
            ASSERT_LT(next, map.GetSize());
            if (inEntryOrder)
            {
                EXPECT_GT(next, i) << "chains keep entry order";
            }
            EXPECT_EQ(hash(map.GetKeyAt(next)) % map.GetBucketCount(), hash(key) % map.GetBucketCount());
            ++seen[next];
        }
    }
    for (int i = 0; i < map.GetSize(); ++i)
    {
        EXPECT_LE(seen[i], 1) << "entry " << i << " linked twice";
    }
}
} // namespace

TEST(CHashMap, BucketCountIsTheNextPrime)
{
    struct Case
    {
        int size;
        int buckets;
    };
    for (Case c : {Case{0, 2}, Case{-5, 2}, Case{16, 17}, Case{20, 23}, Case{2070, 2081}})
    {
        CHashMap<int, int> map(IdentityHash, c.size, true);
        EXPECT_EQ(map.GetBucketCount(), c.buckets) << "size " << c.size;
        EXPECT_EQ(map.GetEntryCapacity(), c.buckets) << "size " << c.size;
        EXPECT_EQ(map.GetSize(), 0);
    }
}

TEST(CHashMap, GrowsAtEightyPercentToTwiceTheBuckets)
{
    CHashMap<int, int> map(IdentityHash, 16, true);
    for (int i = 0; i < 13; ++i)
    {
        map[i * 3] = i;
    }
    EXPECT_EQ(map.GetBucketCount(), 17);
    map[100] = 13; // 13 >= (int)(17 * 0.8)
    EXPECT_EQ(map.GetBucketCount(), 34);
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ(map.GetKeyAt(i), i * 3); // insertion order survives the rebuild
        EXPECT_EQ(map.GetValueAt(i), i);
    }
    EXPECT_EQ(map.GetKeyAt(13), 100);
    ExpectConsistent(map, IdentityHash);

    // Without the grow flag the bucket count never changes; chains just get longer.
    CHashMap<int, int> fixed(IdentityHash, 4, false);
    for (int i = 0; i < 200; ++i)
    {
        fixed[i] = -i;
    }
    EXPECT_EQ(fixed.GetBucketCount(), 5);
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_NE(fixed.Find(i), nullptr);
        EXPECT_EQ(*fixed.Find(i), -i);
    }
    ExpectConsistent(fixed, IdentityHash);
}

TEST(CHashMap, IndexInsertsDefaultAndFindNeverInserts)
{
    CHashMap<int, CString> map(IdentityHash, 8, true);
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_FALSE(map.Contains(3));
    EXPECT_EQ(map.GetSize(), 0);
    EXPECT_EQ(map[3].GetText(), nullptr); // default value
    EXPECT_EQ(map.GetSize(), 1);
    map[3] = "three";
    map[3] = "three again";
    EXPECT_EQ(map.GetSize(), 1);
    ASSERT_NE(map.Find(3), nullptr);
    EXPECT_STREQ(map.Find(3)->GetText(), "three again");

    map.Clear();
    EXPECT_EQ(map.GetSize(), 0);
    EXPECT_EQ(map.GetBucketCount(), 11);
    EXPECT_FALSE(map.Contains(3));
    EXPECT_EQ(map[3].GetText(), nullptr); // a reused slot starts from a default value again
}

TEST(CHashMap, RemoveMovesTheLastEntryIntoTheHole)
{
    for (auto hash : {IdentityHash, CollidingHash})
    {
        CHashMap<int, int> map(hash, 16, true);
        map[10] = 1;
        map[20] = 2;
        map[30] = 3;
        EXPECT_TRUE(map.Remove(20));
        ASSERT_EQ(map.GetSize(), 2);
        EXPECT_EQ(map.GetKeyAt(0), 10);
        EXPECT_EQ(map.GetKeyAt(1), 30);
        EXPECT_EQ(*map.Find(10), 1);
        EXPECT_EQ(*map.Find(30), 3);
        EXPECT_EQ(map.Find(20), nullptr);
        EXPECT_FALSE(map.Remove(20));
        EXPECT_TRUE(map.Remove(30)); // the last entry: nothing moves
        EXPECT_TRUE(map.Remove(10));
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_FALSE(map.Remove(10));
    }
}

TEST(CHashMap, ReserveRefusesBelowOneOrBelowTheEntryCount)
{
    CHashMap<int, int> map(IdentityHash, 16, true);
    for (int i = 0; i < 5; ++i)
    {
        map[i] = i;
    }
    EXPECT_FALSE(map.Reserve(0));
    EXPECT_FALSE(map.Reserve(-3));
    EXPECT_FALSE(map.Reserve(4));
    EXPECT_EQ(map.GetBucketCount(), 17);

    EXPECT_TRUE(map.Reserve(5)); // exactly n buckets, not rounded to a prime
    EXPECT_EQ(map.GetBucketCount(), 5);
    EXPECT_TRUE(map.Reserve(40));
    EXPECT_EQ(map.GetBucketCount(), 40);
    EXPECT_EQ(map.GetEntryCapacity(), 40);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(map.GetKeyAt(i), i);
        EXPECT_EQ(*map.Find(i), i);
    }

    CHashMap<int, int> empty(IdentityHash, 0, false);
    EXPECT_FALSE(empty.Reserve(0));
    EXPECT_TRUE(empty.Reserve(1));
    empty[9] = 9;
    EXPECT_EQ(*empty.Find(9), 9);
}

// Random inserts and removals against the standard map, with spread-out and colliding hashes,
// called through the pointer or (the engine's own identity) computed inline.
TEST(CHashMap, MatchesAReferenceMapUnderRandomEdits)
{
    for (auto hash : {IdentityHash, CollidingHash, &HashMapHash::Identity<int>})
    {
        for (bool grow : {true, false})
        {
            CHashMap<int, int> map(hash, 3, grow);
            std::unordered_map<int, int> reference;
            std::mt19937 random(42);
            for (int step = 0; step < 3000; ++step)
            {
                int key = static_cast<int>(random() % 300) - 50;
                if (random() % 3 == 0)
                {
                    EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
                }
                else
                {
                    map[key] = step;
                    reference[key] = step;
                }
            }
            ASSERT_EQ(map.GetSize(), static_cast<int>(reference.size()));
            for (const auto& [key, value] : reference)
            {
                ASSERT_NE(map.Find(key), nullptr);
                EXPECT_EQ(*map.Find(key), value);
            }
            ExpectConsistent(map, hash, false);
            // A rebuild puts every chain back in entry order.
            ASSERT_TRUE(map.Reserve(std::max(map.GetSize(), map.GetBucketCount() + 1)));
            ExpectConsistent(map, hash);
        }
    }
}

TEST(CHashMap, CopiesAndMovesKeepTheMapsUsable)
{
    CHashMap<int, CString> map(IdentityHash, 4, true);
    map[1] = "one";
    map[2] = "two";

    CHashMap<int, CString> copy(map);
    copy[1] = "uno";
    EXPECT_STREQ(map.Find(1)->GetText(), "one");

    CHashMap<int, CString> moved(std::move(map));
    EXPECT_STREQ(moved.Find(2)->GetText(), "two");
    EXPECT_EQ(map.GetSize(), 0);
    EXPECT_EQ(map.Find(2), nullptr);
    map[5] = "five"; // the moved-from map still works
    EXPECT_STREQ(map.Find(5)->GetText(), "five");
}

TEST(CStringIdHashMap, TheIdIsTheHash)
{
    CStringId name("textures/board.png");
    EXPECT_EQ(CStringIdHashMap<int>::HashFunction(name), name.GetId());

    CStringIdHashMap<int> map(20);
    EXPECT_EQ(map.GetBucketCount(), 23);
    EXPECT_TRUE(map.IsAutoGrow());
    map[name] = 4;
    map[CStringId("other")] = 5;
    EXPECT_EQ(*map.Find(CStringId("textures/board.png")), 4);
    EXPECT_EQ(map.Find(CStringId("missing")), nullptr);

    // Ids that differ by a multiple of the bucket count share a chain and are told apart.
    CStringIdHashMap<int> small(2, false);
    small[CStringId(3u)] = 3;
    small[CStringId(5u)] = 5;
    small[CStringId(7u)] = 7;
    EXPECT_EQ(*small.Find(CStringId(5u)), 5);
    EXPECT_EQ(small.GetEntry(0).next, 1);
    EXPECT_EQ(small.GetEntry(1).next, 2);
}
