#pragma once

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable array. Storage is an array made with array new (every slot default-
// constructed); elements move between arrays by assignment, so they may own memory. Trivial
// types, which need neither, are kept in malloc'ed storage that grows with realloc. The first
// growth makes room for 16 elements and every later growth doubles the size. Elements beyond the
// size stay alive (not destroyed) until they are reused or the array is freed.
//
// When the static-storage flag is set the data points at storage the vector does not own (see
// CStaticVector); it is never freed, and a growth past it moves the elements to an owned array.
//
// Allocation failures never throw: the operation that needed memory changes nothing and reports
// false (or -1 from PushBack).

namespace ContainersInternal
{
// An int count held in a type of its own. A store into an array of ints cannot alias it, so the
// compiler may keep a vector's size in a register across element stores: a loop that fills a
// CVector<int> by index while testing GetSize() is vectorised instead of reloading the size after
// every element.
class CCount
{
public:
    constexpr CCount(int value = 0) : mValue(static_cast<Value>(value)) {}
    constexpr operator int() const { return static_cast<int>(mValue); }

    CCount& operator++() { return *this = *this + 1; }
    CCount& operator--() { return *this = *this - 1; }
    int operator++(int)
    {
        int old = *this;
        *this = old + 1;
        return old;
    }

private:
    enum class Value : int
    {
    };
    Value mValue;
};
} // namespace ContainersInternal

template <typename T> class CVector
{
public:
    CVector() = default;

    CVector(const CVector& other)
    {
        if (other.mCapacity > 0)
        {
            T* data = Allocate(other.mCapacity);
            if (data != nullptr)
            {
                AssignElements(data, other.mData, other.mSize);
                mData = data;
                mCapacity = other.mCapacity;
                mSize = other.mSize;
            }
        }
    }

    // Takes over the other's array; an array the other does not own is copied element by element.
    CVector(CVector&& other) noexcept
    {
        if (!other.mStaticStorage)
        {
            mData = other.mData;
            mCapacity = other.mCapacity;
            mSize = other.mSize;
            other.mData = nullptr;
            other.mCapacity = 0;
            other.mSize = 0;
        }
        else if (other.mCapacity > 0)
        {
            T* data = Allocate(other.mCapacity);
            if (data != nullptr)
            {
                MoveElements(data, other.mData, other.mSize);
                mData = data;
                mCapacity = other.mCapacity;
                mSize = other.mSize;
            }
            other.mSize = 0;
        }
    }

    ~CVector()
    {
        if (!mStaticStorage)
        {
            Free(mData);
        }
    }

    CVector& operator=(const CVector& other)
    {
        if (this == &other)
        {
            return *this;
        }
        if (mStaticStorage && other.mSize <= mCapacity)
        {
            // Storage we do not own is filled in place.
            AssignElements(mData, other.mData, other.mSize);
            mSize = other.mSize;
            return *this;
        }
        if (!mStaticStorage && mCapacity == other.mCapacity && mCapacity > 0)
        {
            // Same capacity as a fresh copy would have: reuse the array.
            AssignElements(mData, other.mData, other.mSize);
            mSize = other.mSize;
            return *this;
        }
        T* data = nullptr;
        if (other.mCapacity > 0)
        {
            data = Allocate(other.mCapacity);
            if (data == nullptr)
            {
                return *this;
            }
            AssignElements(data, other.mData, other.mSize);
        }
        ReplaceStorage(data, other.mCapacity > 0 ? other.GetCapacity() : 0);
        mSize = data != nullptr ? other.GetSize() : 0;
        return *this;
    }

    CVector& operator=(CVector&& other) noexcept
    {
        if (this == &other)
        {
            return *this;
        }
        if (mStaticStorage || other.mStaticStorage)
        {
            // One side's storage cannot change hands: move the elements instead.
            if (mStaticStorage && other.mSize <= mCapacity)
            {
                MoveElements(mData, other.mData, other.mSize);
                mSize = other.mSize;
            }
            else
            {
                T* data = other.mCapacity > 0 ? Allocate(other.mCapacity) : nullptr;
                if (other.mCapacity > 0 && data == nullptr)
                {
                    return *this;
                }
                MoveElements(data, other.mData, other.mSize);
                ReplaceStorage(data, other.mCapacity > 0 ? other.GetCapacity() : 0);
                mSize = other.mSize;
            }
            other.mSize = 0;
            return *this;
        }
        Free(mData);
        mData = other.mData;
        mCapacity = other.mCapacity;
        mSize = other.mSize;
        other.mData = nullptr;
        other.mCapacity = 0;
        other.mSize = 0;
        return *this;
    }

    // Appends a copy of value and returns its index (the old size); -1 when memory ran out.
    // The value may be an element of this vector.
    [[gnu::always_inline]] int PushBack(const T& value) { return Append(value); }
    [[gnu::always_inline]] int PushBack(T&& value) { return Append(std::move(value)); }

    // Inserts value before index (0 to size), shifting the later elements up by one. False for an
    // index out of range or when memory ran out. The value may be an element of this vector.
    bool Insert(int index, const T& value)
    {
        if (index < 0 || index > mSize)
        {
            return false;
        }
        T copy(value); // the growth or the shift below may move or overwrite the source
        if (mSize == mCapacity && !Grow())
        {
            return false;
        }
        for (int i = mSize; i > index; --i)
        {
            mData[i] = std::move(mData[i - 1]);
        }
        mData[index] = std::move(copy);
        ++mSize;
        return true;
    }

    // Removes the element at index, shifting the later ones down; the freed last slot is reset to a
    // default value so that whatever it held is released. False for an index out of range.
    bool RemoveAt(int index)
    {
        if (index < 0 || index >= mSize)
        {
            return false;
        }
        for (int i = index + 1; i < mSize; ++i)
        {
            mData[i - 1] = std::move(mData[i]);
        }
        --mSize;
        ResetSlot(mSize);
        return true;
    }

    // Removes the last element (nothing for an empty vector).
    void PopBack()
    {
        if (mSize > 0)
        {
            --mSize;
            ResetSlot(mSize);
        }
    }

    // Index of the first element equal to value, -1 when there is none.
    int Find(const T& value) const
    {
        for (int i = 0; i < mSize; ++i)
        {
            if (mData[i] == value)
            {
                return i;
            }
        }
        return -1;
    }

    // Makes room for n elements: a new array of exactly n when the capacity is smaller. The size
    // is unchanged. False only when memory ran out.
    bool Reserve(int n)
    {
        if (n <= mCapacity)
        {
            return true;
        }
        return Move(n, mSize);
    }

    // Sets the size to n. Growing past the capacity allocates exactly n; every element from the
    // old size to n - 1 is reset to a default value. Shrinking leaves the elements beyond the new
    // size as they are. False (nothing changed) for a negative n or when memory ran out.
    bool Resize(int n)
    {
        if (n < 0)
        {
            return false;
        }
        if (n == mSize)
        {
            return true;
        }
        if (n > mCapacity && !Move(n, GetSize() < n ? GetSize() : n))
        {
            return false;
        }
        for (int i = mSize; i < n; ++i)
        {
            mData[i] = T();
        }
        mSize = n;
        return true;
    }

    // Empties the vector; the storage and the elements in it are kept.
    void Clear() { mSize = 0; }

    // Gives back the room past the size, for a vector filled once and kept: an owned array of a
    // plain type shrinks in place. Storage the vector does not own, and an empty vector, are left
    // as they are. False only when memory ran out (nothing changed).
    bool ShrinkToSize()
    {
        if (mStaticStorage || mSize <= 0 || mSize >= mCapacity)
        {
            return true;
        }
        return Move(mSize, mSize);
    }

    int GetSize() const { return mSize; }
    int GetCapacity() const { return mCapacity; }
    bool IsEmpty() const { return mSize == 0; }
    bool IsStaticStorage() const { return mStaticStorage; }

    // Points the vector at storage it does not own whose first size elements are in use (capacity
    // at least size), freeing the array it owned. The storage must outlive the vector's use of it;
    // a growth past it moves the elements to an owned array, as for CStaticVector.
    void UseStorage(T* data, int capacity, int size)
    {
        ReplaceStorage(data, capacity);
        mStaticStorage = true;
        mSize = size;
    }

    T* GetData() { return mData; }
    const T* GetData() const { return mData; }

    T& operator[](int index)
    {
        assert(index >= 0 && index < mSize);
        return mData[index];
    }
    const T& operator[](int index) const
    {
        assert(index >= 0 && index < mSize);
        return mData[index];
    }

    T& Back()
    {
        assert(mSize > 0);
        return mData[mSize - 1];
    }
    const T& Back() const
    {
        assert(mSize > 0);
        return mData[mSize - 1];
    }

    T* begin() { return mData; }
    T* end() { return mData + mSize; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mSize; }

protected:
    // Points the vector at storage it does not own (capacity elements, none in use).
    void SetStaticStorage(T* data, int capacity)
    {
        mData = data;
        mCapacity = capacity;
        mSize = 0;
        mStaticStorage = true;
    }

private:
    // A freshly allocated array and its capacity; null data when memory ran out.
    struct SStorage
    {
        T* data;
        int capacity;
    };

    // The fast path stays inline and touches only the fields; the growth is a cold call that is
    // given the fields by value and hands back the new array. As the vector's address never
    // reaches an out-of-line call, a vector filled in a loop keeps its fields in registers.
    template <typename U> [[gnu::always_inline]] int Append(U&& value)
    {
        const int size = mSize;
        if (size == mCapacity) [[unlikely]]
        {
            SStorage grown;
            if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*))
            {
                // Small plain values travel in registers, so the caller's value stays there too.
                grown = GrowAndAppendValue(mData, size, !mStaticStorage, value);
            }
            else
            {
                grown = GrowAndAppend(mData, size, !mStaticStorage, std::forward<U>(value));
            }
            if (grown.data == nullptr)
            {
                return -1;
            }
            mData = grown.data;
            mCapacity = grown.capacity;
            mStaticStorage = false;
        }
        else
        {
            mData[size] = std::forward<U>(value);
        }
        mSize = size + 1;
        return size;
    }

    // A full array of size elements grown by the growth rule, with value assigned after them.
    // The value may be one of the elements: it is copied before the old array can go away, and
    // assigned before the elements are moved out of it.
    template <typename U>
    [[gnu::cold, gnu::noinline]] static SStorage GrowAndAppend(T* data, int size, bool owned, U&& value)
    {
        const int capacity = GrownCapacity(size);
        if (capacity <= 0)
        {
            return {nullptr, 0};
        }
        if constexpr (kPlain)
        {
            const T copy = value;
            T* grown = Extend(data, size, owned, capacity);
            if (grown != nullptr)
            {
                grown[size] = copy;
            }
            return {grown, grown != nullptr ? capacity : 0};
        }
        else
        {
            T* grown = Allocate(capacity);
            if (grown == nullptr)
            {
                return {nullptr, 0};
            }
            grown[size] = std::forward<U>(value);
            MoveElements(grown, data, size);
            if (owned)
            {
                Free(data);
            }
            return {grown, capacity};
        }
    }

    [[gnu::cold, gnu::noinline]] static SStorage GrowAndAppendValue(T* data, int size, bool owned, T value)
    {
        return GrowAndAppend(data, size, owned, value);
    }

    // A new array of capacity elements with the first count elements moved over; the old array
    // is freed when owned. Not marked cold: Reserve and Resize call it unconditionally, and the
    // code after a cold call would be laid out as cold too.
    [[gnu::noinline]] static SStorage Reallocate(T* data, int count, bool owned, int capacity)
    {
        T* moved = Extend(data, count, owned, capacity);
        return {moved, moved != nullptr ? capacity : 0};
    }

    // Storage of capacity elements holding the first count elements of data; data is freed
    // when owned. Null (data untouched) when memory ran out. An owned array of a plain type is
    // grown with realloc, which extends the block in place when it can and moves large blocks
    // by remapping their pages rather than copying them.
    static T* Extend(T* data, int count, bool owned, int capacity)
    {
        if constexpr (kPlain)
        {
            if (owned && data != nullptr)
            {
                return static_cast<T*>(std::realloc(data, BytesOf(capacity)));
            }
        }
        T* moved = Allocate(capacity);
        if (moved == nullptr)
        {
            return nullptr;
        }
        MoveElements(moved, data, count);
        if (owned)
        {
            Free(data);
        }
        return moved;
    }

    // Moves the first count elements to a new array of capacity elements. False when memory ran
    // out (nothing changed).
    bool Move(int capacity, int count)
    {
        SStorage moved = Reallocate(mData, count, !mStaticStorage, capacity);
        if (moved.data == nullptr)
        {
            return false;
        }
        mData = moved.data;
        mCapacity = moved.capacity;
        mStaticStorage = false;
        return true;
    }

    // Grows a full array by the growth rule. False when memory ran out (nothing changed).
    bool Grow()
    {
        const int capacity = GrownCapacity(mSize);
        return capacity > 0 && Move(capacity, mSize);
    }

    // Plain types (trivial, ordinarily aligned) live in malloc'ed storage: their elements need no
    // construction, and copying their bytes is what assigning them does. Other types live in
    // arrays made with array new, every slot default-constructed.
    static constexpr bool kPlain = std::is_trivial_v<T> && alignof(T) <= alignof(std::max_align_t);

    // The byte count of n elements; one that would overflow asks for the largest block, which
    // the allocator refuses.
    static size_t BytesOf(int n)
    {
        size_t bytes = 0;
        if (__builtin_mul_overflow(static_cast<size_t>(n), sizeof(T), &bytes))
        {
            return SIZE_MAX;
        }
        return bytes;
    }

    static T* Allocate(int n)
    {
        if constexpr (kPlain)
        {
            return static_cast<T*>(std::malloc(BytesOf(n)));
        }
        else
        {
            return new (std::nothrow) T[static_cast<unsigned long>(n)];
        }
    }

    static void Free(T* data)
    {
        if constexpr (kPlain)
        {
            std::free(data);
        }
        else
        {
            delete[] data;
        }
    }

    // Elements of a trivially copyable type are copied as a block, which is what assigning them
    // one by one amounts to.
    static void AssignElements(T* to, const T* from, int count)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (count > 0)
            {
                std::memcpy(to, from, static_cast<size_t>(count) * sizeof(T));
            }
        }
        else
        {
            for (int i = 0; i < count; ++i)
            {
                to[i] = from[i];
            }
        }
    }

    static void MoveElements(T* to, T* from, int count)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            AssignElements(to, from, count);
        }
        else
        {
            for (int i = 0; i < count; ++i)
            {
                to[i] = std::move(from[i]);
            }
        }
    }

    // Capacity after a growth from a full array: 16 from nothing, else twice the size (capped at
    // the largest int; 0 when even that is reached).
    static int GrownCapacity(int size)
    {
        if (size <= 0)
        {
            return 16;
        }
        if (size == INT_MAX)
        {
            return 0;
        }
        return size > INT_MAX / 2 ? INT_MAX : size * 2;
    }

    void ReplaceStorage(T* data, int capacity)
    {
        if (!mStaticStorage && mData != nullptr) // an empty vector has nothing to free: no call
        {
            Free(mData);
        }
        mData = data;
        mCapacity = capacity;
        mStaticStorage = false;
    }

    void ResetSlot(int index)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            mData[index] = T();
        }
    }

    T* mData = nullptr;
    ContainersInternal::CCount mCapacity = 0;
    ContainersInternal::CCount mSize = 0;
    bool mStaticStorage = false;
};
