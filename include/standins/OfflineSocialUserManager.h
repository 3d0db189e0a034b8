#pragma once

#include "morvane/SocialUserManager.h"

#include <vector>

// The social users while there is no backend: no user is known, so every picture request is
// answered at once as for an unknown user, and the avatars show their frame without a picture;
// a users request fails at once.
namespace Standins
{
class OfflineSocialUserManager final : public Morvane::IAppSocialUserManager
{
public:
    void AddListener(Morvane::ISocialUserManagerListener* listener) override;
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override;
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return mCurrent; }
    int Refresh(ERefreshType type) override;
    int RequestUsers(const CVector<Morvane::CCoreUserId>& ids) override;
    void Update() override {}
    void RequestUserPicture(Morvane::CUserId user, const Morvane::CPictureSize& size) override;
    void RequestUserPicture(Morvane::CUserId user) override;
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    void GetAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetNonAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetAllFriends(CVector<Morvane::CUserId>&) const override {}

private:
    std::vector<Morvane::ISocialUserManagerListener*> mListeners;
    Morvane::CAppSocialUser mCurrent;
};
} // namespace Standins
