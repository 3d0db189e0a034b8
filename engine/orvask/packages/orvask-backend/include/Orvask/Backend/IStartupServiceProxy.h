#pragma once

namespace Orvask::Backend
{
// The backend's start-up data as the game reaches it. The running game's proxy is handed out by
// the facade (Context::GetStartupServiceProxy); without a backend there is none.
class IStartupServiceProxy
{
public:
    virtual ~IStartupServiceProxy() = default;
};
} // namespace Orvask::Backend
