#pragma once

#include "BrantisBackend/Provider/LevelDataProvider.h"
#include "core/CString.h"
#include "tessun/Omniverse.h"

namespace BrantisBackend::Service
{
class ILevelDataService
{
public:
    virtual ~ILevelDataService() = default;
    // True when new level data is served from now on; the content definition is reloaded then.
    virtual bool Refresh() = 0;
    virtual void GetLevelHeaders(CString& out) = 0;
    virtual void GetLevelData(int level, CString& out) = 0;
};

// The game-facing face of the level-data provider.
class LevelDataService : public ILevelDataService
{
public:
    LevelDataService(Provider::ILevelDataProvider& provider, Tessun::IOmniverseManager& omniverse)
        : mProvider(provider), mOmniverse(omniverse)
    {
    }

    bool Refresh() override;
    void GetLevelHeaders(CString& out) override { mProvider.GetLevelHeaders(out); }
    void GetLevelData(int level, CString& out) override { mProvider.GetLevel(level, out); }

private:
    Provider::ILevelDataProvider& mProvider;
    Tessun::IOmniverseManager& mOmniverse;
};
} // namespace BrantisBackend::Service
