#pragma once

// The writer of the backend services' crash-consistency test: the real lives service, the
// local-notification manager (ServiceStateHost.h) and the level-data provider's state writing
// their files over and over.

#include "ServiceStateHost.h"

#include "BrantisBackend/Provider/LevelData/LevelDataProviderParts.h"

#include <memory>
#include <string>

namespace ServiceStateCrash
{
// A notification text long enough that a write takes several steps.
inline std::string Body(long long round)
{
    return "round " + std::to_string(round) + " " + std::string(3000, 'n');
}

// The downloaded archive's name of a round (its version is the round's).
inline std::string Archive(long long round)
{
    return "/cache/" + std::string(2000, 'a') + "/levels_" + std::to_string(round) + ".zip";
}

class CWriter
{
public:
    explicit CWriter(const std::string& folder)
        : mHost(folder), mLives(mHost), mService(mLives.Make()), mLevelData(mHost.host.persistence)
    {
        mLevelData.Load();
    }

    static constexpr int kSteps = 3;

    // One write of one service's file in round's version.
    void Step(int step, long long round)
    {
        if (step == 0)
        {
            // The switch turned, and unlimited lives that end a second later each round.
            mHost.host.identity.mSecs = 1700000000 + round;
            mService->ToggleNotifications();
            mService->AddUnlimitedLivesTime(1);
            return;
        }
        if (step == 2)
        {
            mLevelData.SetDownloadedFilename(Archive(round).c_str());
            mLevelData.SetDownloadedFileVersion(static_cast<int>(round));
            mLevelData.SetRemoteRefreshEnabled(round % 2 == 0);
            mLevelData.Save();
            return;
        }
        // The collaboration notification registered in this round's text, or none.
        auto& notifications = mLives.notifications;
        notifications.CancelNotificationsOfType(BrantisBackend::Model::ENotificationType_Collaboration, 0);
        if (round % 2 == 0)
        {
            BrantisBackend::Model::Notification n;
            n.notificationType = BrantisBackend::Model::ENotificationType_Collaboration;
            n.secondsFromNow = 3600;
            n.title = "Unlocked";
            n.body = Body(round).c_str();
            notifications.RegisterNotification(n);
        }
    }

    ServiceStateHost::SHost mHost;
    ServiceStateHost::SLives mLives;
    std::unique_ptr<BrantisBackend::Service::LifeService> mService;
    BrantisBackend::Provider::LevelData::LevelDataProviderPersistentState mLevelData;
};
} // namespace ServiceStateCrash
