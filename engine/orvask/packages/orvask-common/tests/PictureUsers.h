/*
 * Stands in for the social service, answering picture requests from a map the test fills. A
 * request with a size looks the user up and calls the listeners before it returns, so no Update or
 * later frame is needed. The other queries find no friends and do nothing. One record serves both
 * as the current user and as the user handed out with a picture, so its picture list changes with
 * each answered request.
 */
#pragma once

// The social users of the drawing tests: a user with a picture file gets it, sized as asked; any
// other user is unknown.

#include "morvane/SocialUserManager.h"

#include <map>
#include <string>
#include <vector>

namespace OrvaskTest
{
class CPictureUsers : public Morvane::IAppSocialUserManager
{
public:
    void AddListener(Morvane::ISocialUserManagerListener* listener) override
    {
        listeners.push_back(listener);
    }
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override
    {
        std::erase(listeners, listener);
    }
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return record; }
    int Refresh(ERefreshType) override { return 0; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    void GetAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetNonAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetAllFriends(CVector<Morvane::CUserId>&) const override {}
    int RequestUsers(const CVector<Morvane::CCoreUserId>&) override { return 0; }
    void Update() override {}
    void RequestUserPicture(Morvane::CUserId user, const Morvane::CPictureSize& size) override
    {
        // An entry with an empty path is treated like a missing one: both end in the unknown-user
        // failure.
        const auto picture = pictures.find(user.GetId());
        // The loop runs over a copy, since a listener may add or remove itself inside its
        // callback, which would invalidate iterators of the member vector.
        for (auto* listener : std::vector(listeners))
        {
            if (picture != pictures.end() && !picture->second.empty())
            {
                // Cleared first, so the record holds just the picture of this request and none
                // from an earlier user or size.
                record.mPictures.Clear();
                Morvane::CAppSocialUser::SPicture sized{size, CString(), CString()};
                sized.mPath.Set(picture->second.c_str());
                record.mPictures.PushBack(sized);
                listener->OnUserPictureAvailable(user, record, size);
            }
            else
            {
                listener->OnUserPictureLoadFailed(user, size, Morvane::ERequestPictureError_UnknownUser);
            }
        }
    }
    // Without a size the request fails even for a user who has a picture file.
    void RequestUserPicture(Morvane::CUserId user) override
    {
        for (auto* listener : std::vector(listeners))
        {
            listener->OnUserPictureLoadFailed(user, Morvane::ERequestPictureError_UnknownUser);
        }
    }

    std::vector<Morvane::ISocialUserManagerListener*> listeners;
    Morvane::CAppSocialUser record;
    std::map<long long, std::string> pictures; // by user id
};
} // namespace OrvaskTest
