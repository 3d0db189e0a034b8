#pragma once

#include <cstdint>
#include <typeinfo>

namespace Engine::Common
{
// The run-time identity of a message type. Ordered by a fixed integer key of the type's
// descriptor (the address of its name), which is stable for the program's run; only the
// consistency of the order matters.
class TypeInfo
{
public:
    TypeInfo() = default;
    TypeInfo(const std::type_info& info) : mInfo(&info) {}

    template <typename M> static TypeInfo Of() { return TypeInfo(typeid(M)); }

    // 0 for a default-constructed TypeInfo.
    std::uintptr_t GetKey() const
    {
        return mInfo != nullptr ? reinterpret_cast<std::uintptr_t>(mInfo->name()) : 0;
    }
    const std::type_info* Get() const { return mInfo; }
    const char* GetName() const { return mInfo != nullptr ? mInfo->name() : ""; }

    bool operator==(const TypeInfo& other) const { return GetKey() == other.GetKey(); }
    bool operator<(const TypeInfo& other) const { return GetKey() < other.GetKey(); }

private:
    const std::type_info* mInfo = nullptr;
};
} // namespace Engine::Common
