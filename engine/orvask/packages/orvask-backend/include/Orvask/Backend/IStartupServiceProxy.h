#pragma once

#include "morvane/CCoreUserId.h"

namespace Orvask::Backend
{
// The backend's start-up data as the game reaches it. The running game's proxy is handed out by
// the facade (Context::GetStartupServiceProxy); without a backend there is none.
class IStartupServiceProxy
{
public:
    virtual ~IStartupServiceProxy() = default;
    // The signed-in user's core user id.
    virtual Morvane::CCoreUserId GetCoreUserId() const = 0;
    // The install id of this installation.
    virtual const char* GetInstallId() const = 0;
    // The sign-in source of the current session.
    virtual int GetSignInSourceId() const = 0;
};
} // namespace Orvask::Backend
