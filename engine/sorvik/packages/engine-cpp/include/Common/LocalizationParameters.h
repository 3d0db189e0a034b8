#pragma once

#include "Common/String.h"
#include "Common/Vector.h"

namespace Engine::Common
{
// The values that replace the parameters of a localised text, in order.
class LocalizationParameters : public Vector<String>
{
public:
    LocalizationParameters() = default;
    explicit LocalizationParameters(const String& a) : Vector<String>{a} {}
    LocalizationParameters(const String& a, const String& b) : Vector<String>{a, b} {}
    LocalizationParameters(const String& a, const String& b, const String& c) : Vector<String>{a, b, c} {}
    LocalizationParameters(const String& a, const String& b, const String& c, const String& d)
        : Vector<String>{a, b, c, d}
    {
    }
};
} // namespace Engine::Common
