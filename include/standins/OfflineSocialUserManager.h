#pragma once

#include "morvane/SocialUserManager.h"

#include <vector>

// The social users while there is no backend: no user is known, so every picture request is
// answered at once as for an unknown user, and the avatars show their frame without a picture.
namespace Standins
{
class OfflineSocialUserManager final : public Morvane::IAppSocialUserManager
{
public:
    void AddListener(Morvane::ISocialUserManagerListener* listener) override;
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override;
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return mCurrent; }
    void Refresh(int what) override;
    void RequestUserPicture(Morvane::CUserId user, const Morvane::CPictureSize& size) override;
    void RequestUserPicture(Morvane::CUserId user) override;

private:
    std::vector<Morvane::ISocialUserManagerListener*> mListeners;
    Morvane::CAppSocialUser mCurrent;
};
} // namespace Standins
