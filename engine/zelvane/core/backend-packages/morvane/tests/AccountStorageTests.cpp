#include "AccountTestUtil.h"

#include "core/CCrossVelkAppShareManager.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

using AccountTest::CAccountSystem;
using AccountTest::CNoListener;
using Morvane::COstrelAccount;

namespace
{
// Notes every notice an account gives.
class CNotices : public Morvane::IOstrelAccountModifiedListener
{
public:
    void OnOstrelAccountModified(bool coreUserIdChanged, const Morvane::IOstrelAccount&) override
    {
        mNotices.push_back(coreUserIdChanged);
    }
    std::vector<bool> mNotices;
};

TEST(OstrelAccountTest, IsNameSetTellsChosenNamesFromGeneratedOnes)
{
    const struct
    {
        const char* name;
        bool set;
    } cases[] = {
        {"", false},        {"NEW_ACCOUNT", false}, {"velk123", false}, {"velk", true},
        {"velk-123", true}, {"velkabc", true},      {"Wren", true},     {"velk12a", true},
    };
    CNoListener nobody;
    for (const auto& c : cases)
    {
        COstrelAccount account(nobody, c.name, "a@b.c", "pw", 0, "");
        EXPECT_EQ(account.IsNameSet(), c.set) << c.name;
    }
}

TEST(OstrelAccountTest, AccountTypeFollowsNameAvatarEmailAndThePasswordBit)
{
    Morvane::SetOstrelGeneratedEmailPostfix(AccountTest::kEmailPostfix);
    CNoListener nobody;
    COstrelAccount noAvatar(nobody, "Wren", "wren@example.org", "pw", 5, "");
    EXPECT_EQ(noAvatar.GetAccountType(), 0);
    COstrelAccount generatedName(nobody, "velk77", "wren@example.org", "pw", 5, "http://a/1.png");
    EXPECT_EQ(generatedName.GetAccountType(), 0);
    COstrelAccount generatedEmail(nobody, "Wren", "u5@mail.test.invalid", "pw", 5, "http://a/1.png");
    EXPECT_EQ(generatedEmail.GetAccountType(), 1);
    COstrelAccount marker(nobody, "Wren", "@GENERATE@", "pw", 5, "http://a/1.png");
    EXPECT_EQ(marker.GetAccountType(), 1);
    EXPECT_FALSE(marker.IsConnected());
    COstrelAccount full(nobody, "Wren", "wren@example.org", "pw", 5, "http://a/1.png");
    EXPECT_EQ(full.GetAccountType(), 2); // id above 0: every updated bit
    COstrelAccount fresh(nobody, "Wren", "wren@example.org", "pw", 0, "http://a/1.png");
    EXPECT_EQ(fresh.GetAccountType(), 1); // no bits: the password is not the player's own
    fresh.UpdateUserPassword("chosen");
    EXPECT_EQ(fresh.GetAccountType(), 2);
    Morvane::SetOstrelGeneratedEmailPostfix(nullptr);
}

TEST(OstrelAccountTest, OnlyTheUpdateSettersMarkBitsAndTemporalCredentialsConsolidateOrGo)
{
    CNotices notices;
    COstrelAccount account(notices, "Wren", "old@example.org", "old", 0, "");
    EXPECT_EQ(account.GetUpdatedBits(), 0);
    account.SetTemporalEmail("new@example.org");
    account.SetTemporalPassword("new");
    account.SetCoreUserId(0);
    EXPECT_EQ(account.GetUpdatedBits(), 0);
    EXPECT_TRUE(account.HasTemporalCredentials());
    account.SetCoreUserId(8);
    EXPECT_EQ(notices.mNotices, (std::vector<bool>{false, false, false, true}));

    account.ConsolidateTemporalCredentials(true);
    EXPECT_STREQ(account.GetUserEmail(), "new@example.org");
    EXPECT_STREQ(account.GetUserPassword(), "new");
    EXPECT_STREQ(account.GetTemporalEmail(), "");
    EXPECT_FALSE(account.HasTemporalCredentials());
    EXPECT_EQ(account.GetUpdatedBits(), 0);

    account.SetTemporalEmail("other@example.org");
    notices.mNotices.clear();
    account.ConsolidateTemporalCredentials(false);
    EXPECT_STREQ(account.GetUserEmail(), "new@example.org");
    EXPECT_STREQ(account.GetTemporalEmail(), "");
    EXPECT_EQ(notices.mNotices.size(), 1u); // only the one non-empty temporal text was emptied

    account.UpdateUserName("Wren2");
    account.UpdateSelectableAvatarUrl("http://a/2.png");
    EXPECT_EQ(account.GetUpdatedBits(), 8 | 4);
    account.UpdateUserEmail("x@example.org");
    account.UpdateUserPassword("x");
    EXPECT_EQ(account.GetUpdatedBits(), 15);
}

class AccountStorageTest : public ::testing::Test
{
protected:
    ~AccountStorageTest() override { CPlatformFolders::SetUserDataFolder(nullptr); }
    std::string Home() const { return mFolder.Path() + "accounts/"; }
    // A file as an older start left it, through the persistence manager.
    void WriteFile(const std::string& json) const
    {
        mFolder.Write("accounts/.keep", "");
        Morvane::CSDPersistenceManager persistence(Home().c_str(), false);
        ASSERT_TRUE(persistence.SaveText("ostrel.dat", json.c_str(), 0, 0));
    }
    CAccountSystem& System()
    {
        if (!mSystem)
            mSystem = std::make_unique<CAccountSystem>(Home(), mInit, mRpc);
        return *mSystem;
    }

    TestSupport::CTempFolder mFolder{"accounts"};
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    std::unique_ptr<CAccountSystem> mSystem;
};

TEST_F(AccountStorageTest, ACleanDeviceHasOneNewActiveAccountAndAnEmptySharedEntry)
{
    CAccountSystem& system = System();
    ASSERT_EQ(system.mStorage->GetAccountCount(), 1);
    const Morvane::IOstrelAccount& active = system.mManager->GetActiveOstrelAccount();
    EXPECT_EQ(&active, &system.mStorage->GetAccount(0));
    EXPECT_STREQ(active.GetUserName(), "NEW_ACCOUNT");
    EXPECT_STREQ(active.GetUserEmail(), "@GENERATE@");
    EXPECT_EQ(active.GetCoreUserId(), 0);
    const std::string password = active.GetUserPassword();
    ASSERT_EQ(password.size(), 10u);
    EXPECT_EQ(password.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    // The key orders of the file and the shared entry; the file never holds the password.
    EXPECT_EQ(system.FileText(),
              "{\"fileVersion\":1,\"activeAccountUserId\":0,\"accounts\":[{\"userName\":\"NEW_ACCOUNT\","
              "\"userEmail\":\"@GENERATE@\",\"userPassword\":\"\",\"coreUserId\":0,\"selectableAvatarUrl\":\"\","
              "\"updatedBits\":0,\"temporalEmail\":\"\",\"temporalPassword\":\"\"}]}");
    EXPECT_EQ(system.SharedText(), "{\"sharedStorageVersion\":1,\"accounts\":[]}");
    EXPECT_EQ(system.mManager->GetCoreUserId(), 0);

    // The generated password lives on in the credential store.
    system.Close();
    system.Open();
    EXPECT_EQ(system.mManager->GetActiveOstrelAccount().GetUserPassword(), password);
}

TEST_F(AccountStorageTest, AFileOfAnotherVersionIsIgnoredAndARecordWithoutEmailIsNotConnected)
{
    WriteFile("{\"fileVersion\":2,\"activeAccountUserId\":5,\"accounts\":[{\"userName\":\"Wren\",\"coreUserId\":5}]}");
    {
        CAccountSystem& system = System();
        ASSERT_EQ(system.mStorage->GetAccountCount(), 1);
        EXPECT_EQ(system.mStorage->GetAccount(0).GetCoreUserId(), 0);
    }
    mSystem.reset();
    WriteFile("{\"fileVersion\":1,\"activeAccountUserId\":5,\"accounts\":[{\"userName\":\"Wren\",\"coreUserId\":5,"
              "\"updatedBits\":\"x\"},7,{\"coreUserId\":\"9\"}]}");
    CAccountSystem& system = System();
    // 5, the record whose id is no integer (id 0), and nothing for the element that is no object.
    ASSERT_EQ(system.mStorage->GetAccountCount(), 2);
    const Morvane::IOstrelAccount& active = system.mManager->GetActiveOstrelAccount();
    EXPECT_EQ(active.GetCoreUserId(), 5);
    EXPECT_STREQ(active.GetUserEmail(), "@GENERATE@");
    EXPECT_FALSE(active.IsConnected());
    EXPECT_EQ(system.mStorage->GetAccount(1).GetCoreUserId(), 0);
}

TEST_F(AccountStorageTest, TheSharedEntryKeepsOtherAppsAccountsAndTakesTheLocalOnes)
{
    CPlatformFolders::SetUserDataFolder((Home() + "shared/").c_str());
    {
        CCrossVelkAppShareManager other;
        other.SetValue("OstrelAccounts",
                       "{\"sharedStorageVersion\":1,\"accounts\":[{\"userName\":\"theirs-5\",\"coreUserId\":5},"
                       "{\"userName\":\"theirs-7\",\"coreUserId\":7}]}");
    }
    WriteFile("{\"fileVersion\":1,\"activeAccountUserId\":7,\"accounts\":[{\"userName\":\"mine-7\",\"coreUserId\":7,"
              "\"userPassword\":\"pw7\"},{\"userName\":\"mine-9\",\"coreUserId\":9}]}");
    CAccountSystem& system = System();
    const std::string shared = system.SharedText();
    const size_t five = shared.find("theirs-5");
    const size_t seven = shared.find("mine-7");
    const size_t nine = shared.find("mine-9");
    EXPECT_NE(five, std::string::npos) << shared;
    EXPECT_EQ(shared.find("theirs-7"), std::string::npos) << shared;
    EXPECT_LT(five, seven);
    EXPECT_LT(seven, nine);
    // The shared entry keeps its passwords for the other apps; the file does not.
    EXPECT_NE(shared.find("\"userPassword\":\"pw7\""), std::string::npos);
    EXPECT_EQ(system.FileText().find("pw7"), std::string::npos);
    EXPECT_EQ(system.mManager->GetCoreUserId(), 7);
}

TEST_F(AccountStorageTest, AnOldFilesPasswordMovesToTheCredentialStoreAndSurvivesARestart)
{
    WriteFile("{\"fileVersion\":1,\"activeAccountUserId\":5,\"accounts\":[{\"userName\":\"Wren\",\"userEmail\":"
              "\"wren@example.org\",\"userPassword\":\"old-secret\",\"coreUserId\":5,\"temporalEmail\":\"t@e.org\","
              "\"temporalPassword\":\"temp-secret\"}]}");
    CAccountSystem& system = System();
    EXPECT_STREQ(system.mManager->GetActiveOstrelAccount().GetUserPassword(), "old-secret");
    const std::string file = system.FileText();
    EXPECT_EQ(file.find("secret"), std::string::npos) << file;
    system.Close();
    system.Open();
    const Morvane::IOstrelAccount& active = system.mManager->GetActiveOstrelAccount();
    EXPECT_STREQ(active.GetUserPassword(), "old-secret");
    EXPECT_STREQ(active.GetTemporalPassword(), "temp-secret");
    EXPECT_EQ(TestSupport::CTempFolder::Read(Home() + "keys/credentials.json").find("old-secret") != std::string::npos,
              true);
}

// The real persistence manager, whose writes can be made to fail, counting them.
class CFlakyPersistence : public Morvane::CSDPersistenceManager
{
public:
    using CSDPersistenceManager::CSDPersistenceManager;
    bool SaveText(const char* name, const char* data, unsigned int size, Morvane::CCoreUserId id) const override
    {
        ++mSaves;
        return !mFail && CSDPersistenceManager::SaveText(name, data, size, id);
    }
    mutable int mSaves = 0;
    bool mFail = false;
};

TEST_F(AccountStorageTest, LoadingWritesNothingAndAFailedFileWriteSkipsTheSharedEntry)
{
    WriteFile("{\"fileVersion\":1,\"activeAccountUserId\":5,\"accounts\":[{\"userName\":\"Wren\",\"coreUserId\":5},"
              "{\"userName\":\"Other\",\"coreUserId\":0}]}");
    CPlatformFolders::SetUserDataFolder((Home() + "shared/").c_str());
    CFlakyPersistence persistence(Home().c_str(), false);
    CCrossVelkAppShareManager shared;
    CPlatformCredentialStore credentials((Home() + "keys/").c_str());
    Morvane::CTimeProvider clock;
    Morvane::COstrelAccountStorage storage(persistence, clock, shared, credentials, "ostrel.dat");
    EXPECT_EQ(persistence.mSaves, 1); // only making account 5 active
    CNotices listener;
    storage.AddAccountModifiedListener(&listener);

    CString before;
    shared.GetValue("OstrelAccounts", before);
    persistence.mFail = true;
    storage.SetUserName(storage.GetActiveOstrelAccount(), "Renamed");
    CString after;
    shared.GetValue("OstrelAccounts", after);
    EXPECT_STREQ(before.GetText(), after.GetText());
    EXPECT_EQ(listener.mNotices, std::vector<bool>{false}); // the change itself is still told
    persistence.mFail = false;
    storage.SetUserName(storage.GetActiveOstrelAccount(), "Renamed again");
    shared.GetValue("OstrelAccounts", after);
    EXPECT_NE(std::string(after.GetText()).find("Renamed again"), std::string::npos);

    // Refused additions change nothing.
    EXPECT_EQ(storage.AddOstrelAccount("x", nullptr, nullptr, 5, nullptr), nullptr);
    EXPECT_EQ(storage.AddOstrelAccount("x", "@GENERATE@", nullptr, 6, nullptr), nullptr);
    EXPECT_EQ(storage.GetAccountCount(), 2);
    storage.RemoveAccountModifiedListener(&listener);
}
} // namespace
