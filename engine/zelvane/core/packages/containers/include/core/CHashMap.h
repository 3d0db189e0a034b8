#pragma once

#include "core/CPrimeNumbers.h"
#include "core/CStringId.h"
#include "core/CVector.h"

#include <climits>
#include <type_traits>
#include <utility>

// Hash functions a map recognises by address: a map built with one of them computes the hash
// inline instead of calling through its function pointer. Both return the key itself.
namespace HashMapHash
{
// An integer or enum key as an unsigned value of its own width (so an int key never exceeds 32
// bits); for keys that are already well spread, such as ids.
template <typename K>
    requires((std::is_integral_v<K> && !std::is_same_v<K, bool>) || std::is_enum_v<K>)
unsigned long Identity(K key)
{
    if constexpr (std::is_enum_v<K>)
    {
        return static_cast<unsigned long>(static_cast<std::make_unsigned_t<std::underlying_type_t<K>>>(key));
    }
    else
    {
        return static_cast<unsigned long>(static_cast<std::make_unsigned_t<K>>(key));
    }
}

// A name's id, which is already a hash.
inline unsigned long StringId(CStringId id)
{
    return id.GetId();
}
} // namespace HashMapHash

// A chained hash map that owns just two arrays: one head index per bucket (-1 for an empty
// bucket) and the densely packed entries, chained by index. New entries go to the end of the
// entry array and to the end of their chain, so until something is removed the entries are in
// insertion order and callers may walk them by index. A removal moves the last entry into the
// freed place.
//
// The bucket of a key is hash(key) modulo the bucket count. Built with a size, the map starts
// with the smallest prime not below it as bucket count; with the grow flag set it doubles its
// buckets when an insertion finds the entry count at 80 % of them.
template <typename K, typename V> class CHashMap
{
public:
    typedef unsigned long (*HashFunction)(K);

    struct SEntry
    {
        K key;
        V value;
        int next; // following entry of the same chain, -1 at the end
    };

    CHashMap(HashFunction hash, int size, bool grow) : mGrow(grow), mHash(hash)
    {
        int buckets = static_cast<int>(CPrimeNumbers::GetLargerPrime(size > 0 ? size : 0));
        if (!mBuckets.Resize(buckets))
        {
            // Out of memory for the requested size: fall back to the smallest table.
            buckets = static_cast<int>(CPrimeNumbers::GetLargerPrime(0));
            mBuckets.Resize(buckets);
        }
        FillHeads();
        mEntries.Reserve(buckets);
    }

    CHashMap(const CHashMap&) = default;
    CHashMap& operator=(const CHashMap&) = default;

    // The moved-from map is left empty with the smallest table, ready for use.
    CHashMap(CHashMap&& other) noexcept
        : mGrow(other.mGrow), mBuckets(std::move(other.mBuckets)), mEntries(std::move(other.mEntries)),
          mHash(other.mHash)
    {
        other.Reserve(static_cast<int>(CPrimeNumbers::GetLargerPrime(0)));
    }
    CHashMap& operator=(CHashMap&& other) noexcept
    {
        if (this != &other)
        {
            mGrow = other.mGrow;
            mBuckets = std::move(other.mBuckets);
            mEntries = std::move(other.mEntries);
            mHash = other.mHash;
            other.Reserve(static_cast<int>(CPrimeNumbers::GetLargerPrime(0)));
        }
        return *this;
    }

    // The value of key; a default-constructed value is inserted first when the key is absent.
    V& operator[](const K& key)
    {
        if (mBuckets.IsEmpty() && !Reserve(static_cast<int>(CPrimeNumbers::GetLargerPrime(0))))
        {
            return Scratch();
        }
        unsigned long hash = HashOf(key);
        int bucket = BucketOf(hash);
        int last = -1;
        for (int i = mBuckets[bucket]; i >= 0; i = mEntries[i].next)
        {
            if (mEntries[i].key == key)
            {
                return mEntries[i].value;
            }
            last = i;
        }

        int count = mEntries.GetSize();
        int bucketCount = mBuckets.GetSize();
        if (mGrow && count >= static_cast<int>(static_cast<float>(bucketCount) * 0.8f) &&
            bucketCount <= INT_MAX / 2 && Reserve(2 * bucketCount))
        {
            bucket = BucketOf(hash);
            last = -1;
            for (int i = mBuckets[bucket]; i >= 0; i = mEntries[i].next)
            {
                last = i;
            }
        }

        if (mEntries.PushBack(SEntry{key, V(), -1}) < 0)
        {
            return Scratch();
        }
        if (last < 0)
        {
            mBuckets[bucket] = count;
        }
        else
        {
            mEntries[last].next = count;
        }
        return mEntries[count].value;
    }

    // The value of key, or null when the key is absent; never inserts.
    V* Find(const K& key)
    {
        int i = FindIndex(key);
        return i >= 0 ? &mEntries[i].value : nullptr;
    }
    const V* Find(const K& key) const
    {
        int i = FindIndex(key);
        return i >= 0 ? &mEntries[i].value : nullptr;
    }
    bool Contains(const K& key) const { return FindIndex(key) >= 0; }

    // Index of the key's entry, -1 when absent.
    int FindIndex(const K& key) const
    {
        if (mBuckets.IsEmpty())
        {
            return -1;
        }
        for (int i = mBuckets[BucketOf(HashOf(key))]; i >= 0; i = mEntries[i].next)
        {
            if (mEntries[i].key == key)
            {
                return i;
            }
        }
        return -1;
    }

    // Rebuilds the map with exactly n buckets, keeping the entries and the order of every chain.
    // Refused (false, map unchanged) when n is below 1 or below the entry count, or when memory
    // ran out.
    bool Reserve(int n)
    {
        if (n < 1 || n < mEntries.GetSize())
        {
            return false;
        }
        // Entries first: a failure there leaves the buckets untouched.
        if (!mEntries.Reserve(n) || !mBuckets.Resize(n))
        {
            return false;
        }
        FillHeads();
        // Linking at the chain heads from the last entry to the first leaves every chain in
        // entry order, as appending each entry to its chain in index order would.
        for (int i = mEntries.GetSize() - 1; i >= 0; --i)
        {
            int bucket = BucketOf(HashOf(mEntries[i].key));
            mEntries[i].next = mBuckets[bucket];
            mBuckets[bucket] = i;
        }
        return true;
    }

    // Removes the key's entry; the last entry moves into its place. False when the key is absent.
    bool Remove(const K& key)
    {
        if (mBuckets.IsEmpty())
        {
            return false;
        }
        int bucket = BucketOf(HashOf(key));
        int previous = -1;
        int index = mBuckets[bucket];
        while (index >= 0 && !(mEntries[index].key == key))
        {
            previous = index;
            index = mEntries[index].next;
        }
        if (index < 0)
        {
            return false;
        }
        Relink(bucket, previous, mEntries[index].next);

        int lastIndex = mEntries.GetSize() - 1;
        if (index != lastIndex)
        {
            mEntries[index] = std::move(mEntries[lastIndex]);
            // Redirect the link that pointed at the moved entry's old place.
            int movedBucket = BucketOf(HashOf(mEntries[index].key));
            int link = mBuckets[movedBucket];
            if (link == lastIndex)
            {
                mBuckets[movedBucket] = index;
            }
            else
            {
                while (mEntries[link].next != lastIndex)
                {
                    link = mEntries[link].next;
                }
                mEntries[link].next = index;
            }
        }
        // Drop the vacated slot; what it owned is released now rather than on reuse.
        mEntries.PopBack();
        return true;
    }

    // Empties the map; both arrays stay allocated.
    void Clear()
    {
        FillHeads();
        mEntries.Clear();
    }

    int GetSize() const { return mEntries.GetSize(); }
    bool IsEmpty() const { return mEntries.IsEmpty(); }
    int GetBucketCount() const { return mBuckets.GetSize(); }
    int GetEntryCapacity() const { return mEntries.GetCapacity(); }
    bool IsAutoGrow() const { return mGrow; }

    // The entries in their array order, for walking the map by index.
    const SEntry& GetEntry(int index) const { return mEntries[index]; }
    const K& GetKeyAt(int index) const { return mEntries[index].key; }
    V& GetValueAt(int index) { return mEntries[index].value; }
    const V& GetValueAt(int index) const { return mEntries[index].value; }

    const SEntry* begin() const { return mEntries.begin(); }
    const SEntry* end() const { return mEntries.end(); }

private:
    // The hash of key: computed inline for the recognised hash functions, else through the
    // function pointer.
    [[gnu::always_inline]] unsigned long HashOf(const K& key) const
    {
        if constexpr (std::is_same_v<K, CStringId>)
        {
            if (mHash == &HashMapHash::StringId) [[likely]]
            {
                return HashMapHash::StringId(key);
            }
        }
        else if constexpr (requires { HashMapHash::Identity<K>(key); })
        {
            if (mHash == &HashMapHash::Identity<K>) [[likely]]
            {
                return HashMapHash::Identity<K>(key);
            }
        }
        return mHash(key);
    }

    // Out of memory: a scratch value that belongs to no key, so callers still get a reference.
    static V& Scratch()
    {
        static V sScratch;
        sScratch = V();
        return sScratch;
    }

    // Unsigned remainder of the hash by the bucket count; 32-bit division when the hash fits,
    // which gives the same result faster (and is all a recognised hash of a small key needs).
    int BucketOf(unsigned long hash) const
    {
        const unsigned int count = static_cast<unsigned int>(mBuckets.GetSize());
        if (hash <= 0xFFFFFFFFul) [[likely]]
        {
            return static_cast<int>(static_cast<unsigned int>(hash) % count);
        }
        return static_cast<int>(hash % count);
    }

    void FillHeads()
    {
        int* heads = mBuckets.GetData();
        for (int i = 0, n = mBuckets.GetSize(); i < n; ++i)
        {
            heads[i] = -1;
        }
    }

    // Points the link before an unlinked entry (the bucket head or the previous entry) at next.
    void Relink(int bucket, int previous, int next)
    {
        if (previous < 0)
        {
            mBuckets[bucket] = next;
        }
        else
        {
            mEntries[previous].next = next;
        }
    }

    bool mGrow;
    CVector<int> mBuckets;
    CVector<SEntry> mEntries;
    HashFunction mHash;
};
