#pragma once

#include "core/CLocalizationParameter.h"
#include "core/CStaticVector.h"

#include <type_traits>

// Up to eight parameters of one lookup, in the order given; the parameters are the caller's.
class CLocalizationParameters : public CStaticVector<const CLocalizationParameter*, 8>
{
public:
    static constexpr int MAX_PARAMETERS = 8;

    CLocalizationParameters() = default;
    template <typename... T>
        requires(sizeof...(T) >= 1 && sizeof...(T) <= MAX_PARAMETERS &&
                 (std::is_same_v<T, CLocalizationParameter> && ...))
    explicit CLocalizationParameters(const T&... parameters)
    {
        (PushBack(&parameters), ...);
    }
};
