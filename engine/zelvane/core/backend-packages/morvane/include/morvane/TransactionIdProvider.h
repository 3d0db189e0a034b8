#pragma once

namespace Morvane
{
// The id that ties the tracking of one store purchase together.
class ITransactionIdProvider
{
public:
    virtual ~ITransactionIdProvider() = default;
    virtual const char* GetTransactionId() = 0;
};
} // namespace Morvane
