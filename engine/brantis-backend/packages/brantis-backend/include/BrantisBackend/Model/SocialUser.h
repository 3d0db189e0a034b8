#pragma once

namespace BrantisBackend::Model
{
// The signed-in player as the social service knows them.
struct SocialUser
{
    long long mUserId = 0;
};
} // namespace BrantisBackend::Model
