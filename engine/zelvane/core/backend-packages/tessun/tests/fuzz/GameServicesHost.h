#pragma once

// What the game services' fuzz targets share over the backend client's offline host: a fixed
// omniverse document (two star levels, one collaboration container of three slots, two
// boosters, one deferral), a connection state that the target sets, and listeners that only count.

#include "morvane/CStaticFileManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "tessun/Omniverse.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/starlevel/StarLevelManager.h"

namespace GameServicesHost
{
inline constexpr const char* kDocument =
    R"({"starlevel": {"1": [1000, 3000, 6000], "2": [100, 200, 300]}, "collaboration": {"12": 3},
        "boosterIds": [9154, 9159], "deferral": {"1": 60}})";

class CDocument : public Morvane::IStaticResourceProvider, public Tessun::IOmniverseManager::IOmniverseFilePathProvider
{
public:
    void GetContent(const char*, const char*, CString* out) override { out->Set(kDocument); }
    void InvalidateResource(const char*) override {}
    void Update() override {}
    void Refresh() override {}
    const char* GetLocalPath() override { return "omniverse.json"; }
    const char* GetRemotePath() override { return "omniverse.json"; }
};

class CListeners : public Tessun::IStarLevelManagerListener,
                   public Tessun::IGetLevelToplistListener,
                   public Tessun::ICollaborationManagerListener,
                   public Tessun::IBoosterManagerListener,
                   public Morvane::IConnectionState
{
public:
    void OnLevelUnlocked(const Tessun::CStarLevel&) override { ++heard; }
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>& users) override { heard += users.GetSize(); }
    void OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent) override { ++heard; }
    void OnGetLevelToplist(const Tessun::AppToplistDto& toplist) override { heard += toplist.GetEntries().GetSize(); }
    void OnCollaborationUnlocked(const Tessun::CCollaborationContainer&) override { ++heard; }
    void OnCollaborationSynchronizationEvent(Tessun::ICollaborationManagerListener::ESynchronizationEvent) override
    {
        ++heard;
    }
    void OnBoosterUnlocked(const Tessun::AppBoosterDto&) override { ++heard; }
    bool IsConnected() const override { return connected; }
    bool connected = false;
    int heard = 0;
};
} // namespace GameServicesHost
