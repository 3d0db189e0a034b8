#pragma once

#include "Common/TypeInfo.h"
#include "core/CHashMap.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine::Common
{
// The header of one typed value kept on the heap: its type, how to destroy and copy the payload,
// and where the payload lies after the header.
struct VariantDataRunTimeSize
{
    TypeInfo type;
    void (*destroy)(void* payload) = nullptr;
    void (*copy)(void* target, const void* source) = nullptr;
    std::uint16_t payloadSize = 0;
    std::uint16_t extraBytes = 0;
    std::uint16_t alignment = 0;
    std::uint16_t payloadOffset = 0;

    void* Payload() { return reinterpret_cast<unsigned char*>(this) + payloadOffset; }
    const void* Payload() const { return reinterpret_cast<const unsigned char*>(this) + payloadOffset; }
};

// Named values of any copyable type, keyed by K (a name id). Each value lives in one heap block of
// its own, made by the first assignment; assigning a value of another type reuses the block when the
// new payload fits, and retypes it.
template <typename K> class VariantDataMap
{
public:
    // Owns one block (or none).
    class VariantDataHandle
    {
    public:
        VariantDataHandle() = default;
        VariantDataHandle(const VariantDataHandle& other) { CopyFrom(other); }
        VariantDataHandle(VariantDataHandle&& other) noexcept : mBlock(std::exchange(other.mBlock, nullptr)) {}
        VariantDataHandle& operator=(const VariantDataHandle& other)
        {
            if (this != &other)
            {
                Free();
                CopyFrom(other);
            }
            return *this;
        }
        VariantDataHandle& operator=(VariantDataHandle&& other) noexcept
        {
            if (this != &other)
            {
                Free();
                mBlock = std::exchange(other.mBlock, nullptr);
            }
            return *this;
        }
        ~VariantDataHandle() { Free(); }

        // False, keeping the old value, when memory ran out.
        template <typename T> bool Set(const T& value)
        {
            static_assert(std::is_copy_constructible_v<T>, "a stored value must be copyable");
            static_assert(sizeof(T) <= 0xFFFF && alignof(T) <= 0xFFFF, "a stored value must be small");
            if (mBlock != nullptr && mBlock->type == TypeInfo::Of<T>())
            {
                *static_cast<T*>(mBlock->Payload()) = value;
                return true;
            }
            if (mBlock != nullptr && mBlock->payloadSize >= sizeof(T) && mBlock->alignment >= alignof(T))
            {
                mBlock->destroy(mBlock->Payload());
                new (mBlock->Payload()) T(value);
                Retype<T>(*mBlock);
                return true;
            }
            VariantDataRunTimeSize* block = Allocate(sizeof(T), alignof(T));
            if (block == nullptr)
            {
                return false;
            }
            new (block->Payload()) T(value);
            Retype<T>(*block);
            Free();
            mBlock = block;
            return true;
        }

        // The value when it holds a T, else null.
        template <typename T> T* Get() const
        {
            return mBlock != nullptr && mBlock->type == TypeInfo::Of<T>() ? static_cast<T*>(mBlock->Payload())
                                                                          : nullptr;
        }

        bool IsEmpty() const { return mBlock == nullptr; }
        const VariantDataRunTimeSize* GetHeader() const { return mBlock; }

    private:
        template <typename T> static void Retype(VariantDataRunTimeSize& block)
        {
            block.type = TypeInfo::Of<T>();
            block.destroy = [](void* payload) { static_cast<T*>(payload)->~T(); };
            block.copy = [](void* target, const void* source) { new (target) T(*static_cast<const T*>(source)); };
        }

        static VariantDataRunTimeSize* Allocate(std::size_t size, std::size_t alignment)
        {
            const std::size_t align = alignment > alignof(VariantDataRunTimeSize) ? alignment
                                                                                  : alignof(VariantDataRunTimeSize);
            const std::size_t offset = (sizeof(VariantDataRunTimeSize) + align - 1) / align * align;
            void* memory = ::operator new(offset + size, std::align_val_t(align), std::nothrow);
            if (memory == nullptr)
            {
                return nullptr;
            }
            auto* block = new (memory) VariantDataRunTimeSize();
            block->payloadSize = static_cast<std::uint16_t>(size);
            block->alignment = static_cast<std::uint16_t>(align);
            block->payloadOffset = static_cast<std::uint16_t>(offset);
            return block;
        }

        void CopyFrom(const VariantDataHandle& other)
        {
            const VariantDataRunTimeSize* source = other.mBlock;
            if (source == nullptr)
            {
                return;
            }
            VariantDataRunTimeSize* block = Allocate(source->payloadSize, source->alignment);
            if (block == nullptr)
            {
                return;
            }
            source->copy(block->Payload(), source->Payload());
            block->type = source->type;
            block->destroy = source->destroy;
            block->copy = source->copy;
            mBlock = block;
        }

        void Free()
        {
            if (mBlock != nullptr)
            {
                mBlock->destroy(mBlock->Payload());
                const std::size_t align = mBlock->alignment;
                mBlock->~VariantDataRunTimeSize();
                ::operator delete(mBlock, std::align_val_t(align));
                mBlock = nullptr;
            }
        }

        VariantDataRunTimeSize* mBlock = nullptr;
    };

    VariantDataMap() : mValues(&Hash, 0, true) {}

    // False, keeping what was there, when memory ran out.
    template <typename T> bool Set(const K& key, const T& value) { return mValues[key].template Set<T>(value); }

    // The value under key when it holds a T, else null.
    template <typename T> T* Get(const K& key) const
    {
        const VariantDataHandle* handle = mValues.Find(key);
        return handle != nullptr ? handle->template Get<T>() : nullptr;
    }

    // The value under key when it holds a T, else fallback.
    template <typename T> T GetOr(const K& key, const T& fallback) const
    {
        const T* value = Get<T>(key);
        return value != nullptr ? *value : fallback;
    }

    bool Has(const K& key) const { return mValues.Contains(key); }
    bool Remove(const K& key) { return mValues.Remove(key); }
    void Clear() { mValues.Clear(); }
    int GetSize() const { return mValues.GetSize(); }

private:
    static unsigned long Hash(K key) { return static_cast<unsigned long>(key.GetId()); }

    CHashMap<K, VariantDataHandle> mValues;
};
} // namespace Engine::Common
