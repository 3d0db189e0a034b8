#pragma once

// The contract every manager of the game-services library shares, and the listener of the
// providers that rebuild their definitions from the omniverse.

namespace Tessun
{
class IBaseManager
{
public:
    virtual ~IBaseManager() = default;
    // Called once, after every manager exists: derived state that needs the peers is computed here.
    virtual void Initialize() = 0;
};

class IProviderListener
{
public:
    virtual ~IProviderListener() = default;
    virtual void OnDataReloaded() = 0;
};
} // namespace Tessun
