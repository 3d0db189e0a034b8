#pragma once

namespace Morvane
{
// The backend's id of a user, passed by value; 0 means no user yet. Files that belong to no user
// are kept under id 0.
using CCoreUserId = long long;

// Hands out the current user's id.
class ICoreUserIdProvider
{
public:
    virtual ~ICoreUserIdProvider() = default;
    virtual CCoreUserId GetCoreUserId() const = 0;
};
} // namespace Morvane
