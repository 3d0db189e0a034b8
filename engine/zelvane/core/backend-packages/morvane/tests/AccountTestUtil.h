#pragma once

// The account system as the tests build it: the real storage over the per-user persistence in the
// temporary folder, the shared store and the credential store in that folder too, the account
// service client over the test's sender and the real manager.

#include "core/CCrossVelkAppShareManager.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/COstrelAccountManager.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/OstrelConstants.h"
#include "morvane/TimeProvider.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformFolders.h"

#include <memory>
#include <string>
#include <vector>

namespace AccountTest
{
inline constexpr const char* kEmailPostfix = "@mail.test.invalid";

// An account outside any list: its changes go nowhere.
class CNoListener : public Morvane::IOstrelAccountModifiedListener
{
public:
    void OnOstrelAccountModified(bool, const Morvane::IOstrelAccount&) override {}
};

// The real manager; it notes every outcome of the sign-in code's consolidations.
class CManager : public Morvane::COstrelAccountManager
{
public:
    using COstrelAccountManager::COstrelAccountManager;
    void ConsolidateTemporalCredentials(const Morvane::IOstrelAccount& account, bool valid) override
    {
        mConsolidations.push_back(valid);
        COstrelAccountManager::ConsolidateTemporalCredentials(account, valid);
    }
    std::vector<bool> mConsolidations;
};

// Every store below folder; the user data folder points there while the system lives.
class CAccountSystem
{
public:
    CAccountSystem(const std::string& folder, const Morvane::SApiInitData& init, const Morvane::SRpcData& rpc)
        : mFolder(folder), mInit(init), mRpc(rpc)
    {
        CPlatformFolders::SetUserDataFolder((folder + "shared/").c_str());
        Morvane::SetOstrelGeneratedEmailPostfix(kEmailPostfix);
        Open();
    }
    ~CAccountSystem()
    {
        Close();
        CPlatformFolders::SetUserDataFolder(nullptr);
        Morvane::SetOstrelGeneratedEmailPostfix(nullptr);
    }

    // A restart: everything is built again from the files.
    void Open()
    {
        mShared = std::make_unique<CCrossVelkAppShareManager>();
        mCredentials = std::make_unique<CPlatformCredentialStore>((mFolder + "keys/").c_str());
        mStorage = std::make_unique<Morvane::COstrelAccountStorage>(mPersistence, mClock, *mShared, *mCredentials,
                                                                    "ostrel.dat");
        mApi = std::make_unique<Morvane::AppOstrelApi>(mInit);
        mManager = std::make_unique<CManager>(*mStorage, *mApi, mRpc, nullptr);
    }
    void Close()
    {
        mManager.reset();
        mApi.reset();
        mStorage.reset();
        mCredentials.reset();
        mShared.reset();
    }
    std::string FileText() const
    {
        CString text;
        return mPersistence.LoadText("ostrel.dat", text, 0) && text.GetText() != nullptr ? text.GetText() : "";
    }
    std::string SharedText() const
    {
        CString text;
        mShared->GetValue(Morvane::COstrelAccountStorage::mAccountSharedKey, text);
        return text.GetText() != nullptr ? text.GetText() : "";
    }

    std::string mFolder;
    Morvane::SApiInitData mInit;
    const Morvane::SRpcData& mRpc;
    Morvane::CTimeProvider mClock;
    Morvane::CSDPersistenceManager mPersistence{mFolder.c_str(), false};
    std::unique_ptr<CCrossVelkAppShareManager> mShared;
    std::unique_ptr<CPlatformCredentialStore> mCredentials;
    std::unique_ptr<Morvane::COstrelAccountStorage> mStorage;
    std::unique_ptr<Morvane::AppOstrelApi> mApi;
    std::unique_ptr<CManager> mManager;
};
} // namespace AccountTest
