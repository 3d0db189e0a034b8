/*
 * Wires an account manager to storage on disk and to a service client whose JSON-RPC calls go over
 * HTTP to a server in the same process. The constructor builds the parts from the bottom up,
 * because the later ones take references or pointers to the earlier ones, and the destructor takes
 * them down the other way round. A test starts a call through the manager and then runs
 * PumpUntil(), which sends what is queued and polls for answers until the expected effect shows.
 */
#pragma once

// The real account manager and its storage in a temporary folder, its service client over the real
// HTTP client and JSON-RPC sender answered by the fake backend on the loopback server.

#include "core/CCrossVelkAppShareManager.h"
#include "core/CHttpCurlAsyncSender.h"
#include "core/CJsonRpcSender.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/COstrelAccountManager.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/OstrelConstants.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeAccountServices.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace OstrelTest
{
class CAccountStack
{
public:
    // The client gives up on a request after timeoutSeconds.
    explicit CAccountStack(int timeoutSeconds = 10)
    {
        std::filesystem::create_directories(mFolder.Path() + "accounts/");
        mClient = Http::CHttpCurlAsyncSender::Create(4, nullptr);
        mSender = std::make_unique<JsonRpc::CSender>(*mClient, false, timeoutSeconds, nullptr);
        // mInit has to be complete before AppOstrelApi is built from it below.
        mInit.mSender = mSender.get();
        mInit.mIdGenerator = &mIds;
        mRpc.mHost = "127.0.0.1";
        mRpc.mPath = "rpc";
        mRpc.mPort = mServer.Port();
        mService.Install(mBackend);
        // This folder and the e-mail postfix below are set without any object of this stack, so
        // they would outlast it; the destructor sets both back to null.
        CPlatformFolders::SetUserDataFolder((mFolder.Path() + "shared/").c_str());
        Morvane::SetOstrelGeneratedEmailPostfix("@mail.test.invalid");
        mShared = std::make_unique<CCrossVelkAppShareManager>();
        mCredentials = std::make_unique<CPlatformCredentialStore>((mFolder.Path() + "keys/").c_str());
        mStorage = std::make_unique<Morvane::COstrelAccountStorage>(mPersistence, mClock, *mShared, *mCredentials,
                                                                    "ostrel.dat");
        mApi = std::make_unique<Morvane::AppOstrelApi>(mInit);
        mManager = std::make_unique<Morvane::COstrelAccountManager>(*mStorage, *mApi, mRpc, nullptr);
        // The account that is active after the start becomes core user 40 with a known address, so
        // tests can find it again by that id.
        mManager->SetNewUserDetails(mManager->GetActiveOstrelAccount(), 40, "wren@example.org", "Wren");
    }
    ~CAccountStack()
    {
        // The manager refers to the storage and the API, the API reaches the sender through mInit,
        // and the sender refers to the client, so each user goes before what it uses. Left to the
        // implicit member destruction, they would still exist when Destroy() runs.
        mManager.reset();
        mApi.reset();
        mStorage.reset();
        mCredentials.reset();
        mShared.reset();
        CPlatformFolders::SetUserDataFolder(nullptr);
        Morvane::SetOstrelGeneratedEmailPostfix(nullptr);
        mSender.reset();
        Http::CHttpCurlAsyncSender::Destroy();
    }
    // Sends and polls until done answers true; false after 15 s.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end)
        {
            // done() is asked after a send and a poll, so it sees the answers that this round
            // brought in.
            mSender->SendAll(false);
            mClient->Poll();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Members are built in the order of declaration: mServer must stay above mBackend and mFolder
    // above mPersistence, whose initialisers use them.
    TestSupport::CLoopbackHttpServer mServer;
    TestSupport::CTempFolder mFolder{"ostrel_accounts"};
    // A plain pointer, because Create() hands the client out and the static Destroy() ends it.
    Http::CHttpCurlAsyncSender* mClient = nullptr;
    std::unique_ptr<JsonRpc::CSender> mSender;
    Morvane::CIdGenerator mIds;
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CFakeAccountService mService;
    Morvane::CTimeProvider mClock;
    Morvane::CSDPersistenceManager mPersistence{(mFolder.Path() + "accounts/").c_str(), false};
    std::unique_ptr<CCrossVelkAppShareManager> mShared;
    std::unique_ptr<CPlatformCredentialStore> mCredentials;
    std::unique_ptr<Morvane::COstrelAccountStorage> mStorage;
    std::unique_ptr<Morvane::AppOstrelApi> mApi;
    std::unique_ptr<Morvane::COstrelAccountManager> mManager;
};
} // namespace OstrelTest
