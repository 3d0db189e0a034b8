#pragma once

// What the tests of the backend client's composition root and of the libraries built over it share:
// the root's folders inside the temporary folder, a security profile, a locale, product definitions
// and a stand-in store tracker, and init data for the loopback server.

#include "core/HttpInterfaces.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/ProductDefinitionsProvider.h"
#include "morvane/TransactionIdProvider.h"

#include <filesystem>
#include <memory>
#include <string>

namespace RootTestUtil
{
using namespace Morvane;

class CFolders : public IFileSystem
{
public:
    explicit CFolders(const std::string& root)
        : mHome(root + "home/"), mNonSynced(root + "home/nosync/"), mCache(root + "cache/")
    {
        std::filesystem::create_directories(mNonSynced);
        std::filesystem::create_directories(mCache);
    }
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mNonSynced.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }
    std::string CrashReport() const { return mNonSynced + "crashreport.txt"; }

    std::string mHome, mNonSynced, mCache;
};

class CProfile : public Http::ISecurityProfile
{
public:
    bool CheckCertificateIntegrity() const override { return true; }
    bool CheckCertificateHostname() const override { return true; }
    const char* GetCertificatePemFileFilePath() const override { return ""; }
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return language.c_str(); }
    const char* GetCountryCode() override { return country.c_str(); }
    std::string language = "en";
    std::string country = "US";
};

class CDefinitions : public IProductDefinitionsProvider
{
public:
    const CVector<SProductDefinition>& GetProductDefinitions() const override { return mDefinitions; }
    CVector<SProductDefinition> mDefinitions;
};

// Stands in for the store tracker of the package above; keeps what the root made it from.
class CFakeStoreTracker : public IStoreTrackerHolder, public ITransactionIdProvider
{
public:
    explicit CFakeStoreTracker(const SStoreTrackerArgs& args) : mArgs(args) {}
    CStoreTracker* GetStoreTracker() override { return nullptr; }
    ITransactionIdProvider& GetTransactionIdProvider() override { return *this; }
    const char* GetTransactionId() override { return "tx-1"; }
    SStoreTrackerArgs mArgs;
};

// Init data for a backend on the loopback server's port; the screen must outlive them.
inline CMorvaneSystemsBuilder::SBuilderInitData InitData(int port, const int* screen,
                                                        const Http::ISecurityProfile* profile)
{
    CMorvaneSystemsBuilder::SBuilderInitData init;
    init.mAppId = 17;
    init.mHost = "127.0.0.1";
    init.mPath = "rpc";
    init.mPort = port;
    init.mScreenSize = screen;
    init.mPlatform = static_cast<EPlatform>(4);
    init.mSubPlatform = ESubPlatform_0;
    init.mBuildString = "1.2.3";
    init.mTrackingLogFileName = "tracking.dat";
    init.mSecurityProfile = profile;
    init.mEngineVersion = "4.1";
    init.mVirtualCurrencySecret = "test-secret-0016";
    return init;
}

// A creation function that makes a stand-in store tracker; where points at it once made.
inline StoreTrackerCreateFunction FakeStoreTrackers(CFakeStoreTracker** where = nullptr)
{
    return [where](const SStoreTrackerArgs& args) {
        auto tracker = std::make_unique<CFakeStoreTracker>(args);
        if (where != nullptr)
            *where = tracker.get();
        return std::unique_ptr<IStoreTrackerHolder>(std::move(tracker));
    };
}
} // namespace RootTestUtil
