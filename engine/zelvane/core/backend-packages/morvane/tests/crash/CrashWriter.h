#pragma once

// The writer of the crash-consistency test: the backend client's real state and cache writers,
// with stand-ins for the network, writing each of their files over and over in two versions.

#include "../OfflineHost.h"
#include "../fuzz/ApiAnswers.h"

#include "core/CCrossVelkAppShareManager.h"
#include "core/IFileSystem.h"
#include "core/JsonRpc.h"
#include "morvane/CCDNContentProvider.h"
#include "morvane/CFileDownloader.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CTimeManager.h"
#include "morvane/CVelkAppDb.h"
#include "morvane/ProductManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"
#include "morvane/VirtualCurrencyManager.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformFolders.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace CrashTest
{
using Morvane::CCDNContentProvider;
using Morvane::CFileDownloader;

constexpr int kContents = 20;

class CNoSender : public JsonRpc::ISender
{
public:
    void SetRpcStatisticsListener(JsonRpc::IRpcStatisticsListener*) override {}
    void SetJsonRpcErrorHandler(JsonRpc::IJsonRpcErrorHandler*) override {}
    int AddRequest(const JsonRpc::CRequest&, JsonRpc::IResponseListener*) override { return ++mId; }
    void RemoveRequest(int) override {}
    void RemoveListener(JsonRpc::IResponseListener*) override {}
    void SendAll(bool) override {}
    int mId = 0;
};

using CNoHttp = OfflineHost::CKeptHttp;

class CNoFiles : public Morvane::IStaticFileManager
{
public:
    bool IsRefreshed() const override { return false; }
    void Refresh(IRefreshListener*, long long) override {}
    void GetFileStatus(const char*, const char*, SFileStatus& status) const override { status.mStatus = 0; }
};

class CNoDownloads : public Morvane::IFileDownloader
{
public:
    void Update() override {}
    int RequestDownload(const char*, Morvane::IFileDownloadListener*, long long) override { return -1; }
    const char* RequestFromCache(const char*) override { return nullptr; }
};

class CHome : public IFileSystem
{
public:
    explicit CHome(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    std::string mHome;
};

class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return 0; }
    long long GetSecsSince1970() const override { return mSecs; }
    long long mSecs = 1700000000;
};

class CNobody : public Morvane::ICoreUserIdProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return 0; }
};

class CSignedOut : public Morvane::ISignInSourceProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(3); }
};

class COfflineCurrency : public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    void AddSoftCurrencyOfflineDelta(int, const char*, Morvane::TransactionType, int) override {}
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, Morvane::TransactionType,
                                     Morvane::TransactionSubType) override
    {
    }
};

// The product list's price and the app database's app name in the two versions.
inline int ProductPrice(int version)
{
    return version == 0 ? 5 : 6;
}
inline const char* AppName(int version)
{
    return version == 0 ? "Five" : "Six";
}

// The account names and session keys the account and credential files alternate between.
inline const char* AccountName(int version)
{
    return version == 0 ? "Wren" : "Ash";
}
inline const char* SessionKey(int version)
{
    return version == 0 ? "session-a" : "session-b";
}

// The two contents every file alternates between: long enough that a write takes several steps.
std::string Content(int version)
{
    std::string text;
    const char mark = version == 0 ? 'a' : 'b';
    for (int i = 0; text.size() < 24 * 1024; ++i)
    {
        text += mark;
        text += std::to_string(i);
        text += ',';
    }
    return text;
}

// One process's writer: every round writes each file once more, in the versions 0, 1, 0, ...
class CWriter
{
public:
    explicit CWriter(const std::string& folder)
        : mFolder(folder), mPersistence(folder.c_str(), false), mHome(folder),
          mCache((folder + "cache").c_str(), mHttp, mPersistence, nullptr, &mClock)
    {
        mInit.mSender = &mSender;
        mInit.mIdGenerator = &mIds;
        mTimeApi = std::make_unique<Morvane::AppTimeApi>(mInit);
        mTime = std::make_unique<Morvane::CTimeManager>(mRpc, mClock, *mTimeApi, mHome, mNobody);
        Morvane::SRpcEndpoint endpoint;
        endpoint.mHost = "cdn.example";
        endpoint.mPort = 80;
        mCdn = std::make_unique<CCDNContentProvider>(mNoFiles, mNoDownloads, mIds, endpoint, folder.c_str(), nullptr,
                                                     false, (folder + "cache").c_str());
        mCurrency = std::make_unique<Morvane::CVirtualCurrencyManager>(nullptr, mNobody, mSignedOut, mRpc, mInit,
                                                                       mPersistence, "crash-test-secret");
        // The shared store finds its folder when it is made: inside the test's folder.
        CPlatformFolders::SetUserDataFolder((folder + "shared/").c_str());
        mShared = std::make_unique<CCrossVelkAppShareManager>();
        mCredentials = std::make_unique<CPlatformCredentialStore>((folder + "keys/").c_str());
        mAccounts = std::make_unique<Morvane::COstrelAccountStorage>(mPersistence, mRealClock, *mShared, *mCredentials,
                                                                     "ostrel.dat");
        // The product manager and the app database are signed in, over a sender that answers.
        mAnsweredInit.mSender = &mAnswers;
        mAnsweredInit.mIdGenerator = &mIds;
        mSignedIn.mSessionKey = "key-1001";
        mIdentity.mUser = 1001;
        mProductApi = std::make_unique<Morvane::AppProductApi>(mAnsweredInit);
        CVector<Morvane::CProductPackage> builtIn;
        builtIn.PushBack(Morvane::CProductPackage(kGold, 5, 0, 5, 0));
        mProducts = std::make_unique<Morvane::CProductManager>(nullptr, nullptr, mOfflineCurrency, builtIn,
                                                               mProductApi.get(), mSignedIn, mPersistence, mIdentity,
                                                               mIdentity, mIdentity, mIdentity, mIdentity, false);
        mAppDb = std::make_unique<Morvane::CVelkAppDb>(mSignedIn, mAnsweredInit, &mPersistence, static_cast<EPlatform>(1),
                                                       &mIdentity, &mIdentity, &mIdentity, &mIdentity);
    }

    static constexpr int kSteps = 11;
    static constexpr Morvane::ProductPackageType kGold = static_cast<Morvane::ProductPackageType>(8001);

    // One write of one file, in the version of round.
    void Step(int step, long long round)
    {
        const int version = static_cast<int>(round % 2);
        const std::string& text = version == 0 ? mA : mB;
        switch (step)
        {
        case 0:
            mPersistence.SaveText("state", text.c_str(), static_cast<unsigned int>(text.size()), 0);
            break;
        case 1:
            mTime->onGetServerTimeSuccess(0, 1000 + version);
            break;
        case 2:
        {
            // A download as the HTTP client makes it: the part file is written piece by piece, then
            // the answer goes to the downloader, which replaces the cached file. Each round is 10 s
            // later than the one before, so the entry is stale again and the index is due.
            mClock.mSecs = 1700000000 + 10 * round;
            mCache.RequestDownload("http://cdn.example/file.bin", nullptr, 0);
            if (mHttp.mLast == nullptr)
                return;
            std::FILE* part = std::fopen(mHttp.mPath.c_str(), "wb");
            if (part != nullptr)
            {
                for (size_t at = 0; at < text.size(); at += 4096)
                    std::fwrite(text.data() + at, 1, std::min<size_t>(4096, text.size() - at), part);
                std::fclose(part);
            }
            Http::CResponseHeader header;
            header.SetResponseCode(200);
            header.AddFieldValue("Cache-Control", "max-age=5");
            mCache.OnDownloadFileResponse(*mHttp.mLast, header, Http::CResponse::EStatus_Success, mHttp.mPath.c_str(),
                                          mHttp.mId);
            break;
        }
        case 3:
            mClock.mSecs = 1700000000 + 10 * round;
            mCache.Update(); // the index
            break;
        case 5:
            // Signed out, every change is also the pending offline change: both stay equal.
            mCurrency->AddSoftCurrencyOfflineDelta(version == 0 ? 1 : -1, "crash", static_cast<Morvane::TransactionType>(0), 0);
            break;
        case 6:
            mAccounts->SetUserName(mAccounts->GetActiveOstrelAccount(), AccountName(version));
            break;
        case 7:
            (void)mCredentials->Set("session", SessionKey(version));
            break;
        case 8:
        {
            // "products.dat": the list the backend answers, in the version's price.
            const std::string price = std::to_string(ProductPrice(version));
            const std::string answer = "{\"result\":[{\"productPackageTypeId\":8001,\"hardCurrencyPrice\":" + price +
                                       ",\"softCurrencyPrice\":0,\"listHardCurrencyPrice\":" + price +
                                       ",\"listSoftCurrencyPrice\":0,\"displayProducts\":[{\"itemTypeId\":9001}]}]}";
            mProducts->RefreshProductList();
            mAnswers.AnswerAll(reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
            break;
        }
        case 9:
        {
            // "pendingpurchases.dat": a purchase queued, then answered and taken off the queue.
            static const std::string answer =
                "{\"result\":{\"productPackageTypeId\":8001,\"itemTypeIdToDeliver\":[9001],\"status\":\"OK\",\"message\":\"\"}}";
            mProducts->PurchaseFromVelk(kGold, static_cast<Morvane::VirtualCurrency>(2), "crash", 77);
            if (version == 0)
                mAnswers.AnswerAll(reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
            break;
        }
        case 10:
        {
            // "velkappdb.dat": a day later the table is stale and fetched again, in the version's name.
            mIdentity.mSecs += 2 * 86400;
            const std::string answer = std::string("{\"result\":{\"appDbDto\":{\"items\":[{\"an\":\"") +
                                       AppName(version) + "\",\"dt\":\"five:\",\"un\":\"five\",\"id\":5}]}}}";
            mAppDb->Update();
            mAnswers.AnswerAll(reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
            break;
        }
        default:
        {
            Morvane::ICDNContentProvider::SContent content;
            std::string name = "c";
            name += std::to_string(round % kContents);
            mCdn->GetContent(name.c_str(), "fallback", content);
            break;
        }
        }
    }

    std::string mFolder;
    std::string mA = Content(0);
    std::string mB = Content(1);
    Morvane::CSDPersistenceManager mPersistence;
    CHome mHome;
    CClock mClock;
    CNobody mNobody;
    CNoSender mSender;
    CNoHttp mHttp;
    CNoFiles mNoFiles;
    CNoDownloads mNoDownloads;
    Morvane::CIdGenerator mIds;
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    CFileDownloader mCache;
    std::unique_ptr<Morvane::AppTimeApi> mTimeApi;
    std::unique_ptr<Morvane::CTimeManager> mTime;
    std::unique_ptr<CCDNContentProvider> mCdn;
    CSignedOut mSignedOut;
    Morvane::CTimeProvider mRealClock;
    std::unique_ptr<CCrossVelkAppShareManager> mShared;
    std::unique_ptr<Morvane::CVirtualCurrencyManager> mCurrency;
    std::unique_ptr<CPlatformCredentialStore> mCredentials;
    std::unique_ptr<Morvane::COstrelAccountStorage> mAccounts;
    ApiAnswers::CAnsweringSender mAnswers;
    Morvane::SApiInitData mAnsweredInit;
    Morvane::SRpcData mSignedIn;
    OfflineHost::CIdentity mIdentity;
    COfflineCurrency mOfflineCurrency;
    std::unique_ptr<Morvane::AppProductApi> mProductApi;
    std::unique_ptr<Morvane::CProductManager> mProducts;
    std::unique_ptr<Morvane::CVelkAppDb> mAppDb;
};

} // namespace CrashTest
