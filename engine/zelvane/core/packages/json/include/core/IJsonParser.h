#pragma once

#include "core/JsonTokenizer.h"

namespace Json
{
// Receives the tokenizer's events from Json::CJsonReader, one call per event.
class IJsonParser
{
public:
    // One event: its type (a ZV_JSON_type) and the tokenizer's value, null for events without one.
    // String bytes stay valid only during the call.
    struct SJsonValue
    {
        int mType;
        const ZV_JSON_value* mValue;
    };

    virtual ~IJsonParser() = default;
    virtual void Parse(const SJsonValue& value) = 0;
};
} // namespace Json
