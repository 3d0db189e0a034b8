#pragma once

// The cross-promotion manager as its fuzz targets make it: the cache folder the target names, ad
// identifiers that are there at once, a fixed clock, and the JSON-RPC sender the target gives
// (none for the saved files alone).

#include "core/CAdIdentifiersProvider.h"
#include "core/IFileSystem.h"
#include "morvane/ClientInfo.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "tessun/crosspromo/CrossPromoManager.h"

#include <string>

namespace CrossPromoHost
{
class CFileSystem : public IFileSystem
{
public:
    const char* GetHomeDirectory() override { return mCache.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mCache.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }
    std::string mCache;
};

class CDoneProvider : public AdIdentifiers::IAdIdentifiersProvider
{
public:
    void RequestAdIdentifiers() override {}
    void Update() override {}
    int GetAdRequestState() const override { return REQUEST_STATE_DONE; }
    const AdIdentifiers::SAdIdentifiers& GetAdIdentifiers() const override { return mIds; }
    AdIdentifiers::SAdIdentifiers mIds;
};

class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return 0; }
    long long GetSecsSince1970() const override { return 1700000000; }
};

struct SHost
{
    CFileSystem fileSystem;
    CDoneProvider provider;
    CClock clock;
    Morvane::SRpcData rpc;
    JsonRpc::ISender* sender = nullptr;
    Morvane::CIdGenerator ids;

    CrossPromo::CCrossPromoManager* Make()
    {
        return new CrossPromo::CCrossPromoManager(nullptr, sender, &fileSystem, nullptr, nullptr, nullptr, &ids, 1,
                                                  "", nullptr, rpc, "", static_cast<EPlatform>(1), 0, 0, nullptr,
                                                  &provider, &clock, nullptr);
    }
};
} // namespace CrossPromoHost
