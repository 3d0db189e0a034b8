#pragma once

#include <cassert>
#include <climits>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable array. Storage is an array made with array new (every slot default-
// constructed); elements move between arrays by assignment, so they may own memory. The first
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
            delete[] mData;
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
        delete[] mData;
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
    int PushBack(const T& value)
    {
        if (mSize == mCapacity)
        {
            if (IsElement(value))
            {
                T copy(value); // the growth moves the source
                return PushBack(std::move(copy));
            }
            if (!Grow())
            {
                return -1;
            }
        }
        mData[mSize] = value;
        return mSize++;
    }

    int PushBack(T&& value)
    {
        if (mSize == mCapacity)
        {
            if (IsElement(value))
            {
                T copy(std::move(value));
                return PushBack(std::move(copy));
            }
            if (!Grow())
            {
                return -1;
            }
        }
        mData[mSize] = std::move(value);
        return mSize++;
    }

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
        T* data = Allocate(n);
        if (data == nullptr)
        {
            return false;
        }
        MoveElements(data, mData, mSize);
        ReplaceStorage(data, n);
        return true;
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
        if (n > mCapacity)
        {
            T* data = Allocate(n);
            if (data == nullptr)
            {
                return false;
            }
            MoveElements(data, mData, GetSize() < n ? GetSize() : n);
            ReplaceStorage(data, n);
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

    int GetSize() const { return mSize; }
    int GetCapacity() const { return mCapacity; }
    bool IsEmpty() const { return mSize == 0; }
    bool IsStaticStorage() const { return mStaticStorage; }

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
    // Grows a full array: a new one of the grown capacity with the elements moved over. Kept out
    // of line so that the fast path of PushBack stays small.
    [[gnu::noinline]] bool Grow()
    {
        int capacity = GrownCapacity();
        T* data = capacity > 0 ? Allocate(capacity) : nullptr;
        if (data == nullptr)
        {
            return false;
        }
        MoveElements(data, mData, mSize);
        ReplaceStorage(data, capacity);
        return true;
    }

    bool IsElement(const T& value) const
    {
        std::less<const T*> before;
        return !before(&value, mData) && before(&value, mData + GetSize());
    }

    static T* Allocate(int n) { return new (std::nothrow) T[static_cast<unsigned long>(n)]; }

    static void AssignElements(T* to, const T* from, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            to[i] = from[i];
        }
    }

    static void MoveElements(T* to, T* from, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            to[i] = std::move(from[i]);
        }
    }

    // Capacity after a growth from a full array: 16 from nothing, else twice the size (capped at
    // the largest int; 0 when even that is reached).
    int GrownCapacity() const
    {
        if (mSize <= 0)
        {
            return 16;
        }
        if (mSize == INT_MAX)
        {
            return 0;
        }
        return mSize > INT_MAX / 2 ? INT_MAX : mSize * 2;
    }

    void ReplaceStorage(T* data, int capacity)
    {
        if (!mStaticStorage)
        {
            delete[] mData;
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
