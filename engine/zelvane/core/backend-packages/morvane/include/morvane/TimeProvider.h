#pragma once

namespace Morvane
{
// The device's clocks as the backend client reads them.
class ITimeProvider
{
public:
    virtual ~ITimeProvider() = default;
    // Milliseconds of the monotonic clock.
    virtual long long GetMs() const = 0;
    // Wall-clock seconds since 1970.
    virtual long long GetSecsSince1970() const = 0;
};

// The core library's clocks.
class CTimeProvider : public ITimeProvider
{
public:
    long long GetMs() const override;
    long long GetSecsSince1970() const override;
};
} // namespace Morvane
