#pragma once

#include "Common/SharedPtr.h"
#include "Common/Vector.h"

#include <cstddef>
#include <new>
#include <utility>

namespace Engine::Common
{
// The base of one positional, typed argument of a scene or entity creation function.
class IGenericParameter
{
public:
    virtual ~IGenericParameter() = default;
};

// One argument of type T. The receiver casts each element of the parameter list to the
// GenericParameter<T> it expects (GetParameter below does so safely).
template <typename T> class GenericParameter : public IGenericParameter
{
public:
    GenericParameter() = default;
    explicit GenericParameter(T value) : mValue(std::move(value)) {}

    T mValue{};
};

using GenericParameters = Vector<SharedPtr<IGenericParameter>>;

// A new parameter holding value (empty when memory ran out).
template <typename T> SharedPtr<IGenericParameter> MakeGenericParameter(T value)
{
    return SharedPtr<IGenericParameter>(new (std::nothrow) GenericParameter<T>(std::move(value)));
}

// The parameter at index when it exists and holds a T; null otherwise.
template <typename T>
const GenericParameter<T>* GetParameter(const GenericParameters& parameters, std::size_t index)
{
    if (index >= parameters.size())
    {
        return nullptr;
    }
    return dynamic_cast<const GenericParameter<T>*>(parameters[index].get());
}
} // namespace Engine::Common
