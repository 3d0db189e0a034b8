/*
 * Answers social user requests without a network, before the request call returns. A refresh
 * completes at once with a default status and its type, while user and picture requests are
 * reported to the listeners as failed.
 */
#include "standins/OfflineSocialUserManager.h"

#include <algorithm>

namespace Standins
{
void OfflineSocialUserManager::AddListener(Morvane::ISocialUserManagerListener* listener)
{
    // Null and repeated listeners are refused, so the loops below can call through the pointers
    // unchecked and reach each listener once.
    if (listener != nullptr && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
}

void OfflineSocialUserManager::RemoveListener(Morvane::ISocialUserManagerListener* listener)
{
    std::erase(mListeners, listener);
}

int OfflineSocialUserManager::Refresh(ERefreshType type)
{
    Morvane::ISocialUserManagerListener::SRefreshStatus status;
    status.mRefreshType = type;
    // The loops in this class walk a copy, since a callback may change mListeners; a listener
    // removed meanwhile is still called and must outlive the loop.
    for (Morvane::ISocialUserManagerListener* listener : std::vector(mListeners))
    {
        listener->OnRefreshCompleted(status);
    }
    return 0;
}

int OfflineSocialUserManager::RequestUsers(const CVector<Morvane::CCoreUserId>&)
{
    Morvane::ISocialUserManagerListener::SRequestUsersResponse response;
    response.mFailed = true;
    for (Morvane::ISocialUserManagerListener* listener : std::vector(mListeners))
    {
        listener->OnRequestUsersCompleted(response);
    }
    return 0;
}

void OfflineSocialUserManager::RequestUserPicture(Morvane::CUserId user, const Morvane::CPictureSize& size)
{
    for (Morvane::ISocialUserManagerListener* listener : std::vector(mListeners))
    {
        listener->OnUserPictureLoadFailed(user, size, Morvane::ERequestPictureError_UnknownUser);
    }
}

void OfflineSocialUserManager::RequestUserPicture(Morvane::CUserId user)
{
    for (Morvane::ISocialUserManagerListener* listener : std::vector(mListeners))
    {
        listener->OnUserPictureLoadFailed(user, Morvane::ERequestPictureError_UnknownUser);
    }
}
} // namespace Standins
