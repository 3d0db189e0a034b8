#include "AccountStack.h"
#include "ScriptedAccounts.h"

#include "Ostrel/AccountUtil.h"
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"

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

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string ReadAll(const std::string& path)
{
    // Read in binary so the bytes are compared as they are stored; a file that cannot be opened
    // gives an empty string and so holds no match.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// The real account manager and its storage in the temporary folder, its service client over the
// real HTTP client and JSON-RPC sender answered by the fake backend on the loopback server.
class OstrelViewsAccountUtil : public ::testing::Test, public OstrelTest::CAccountStack
{
protected:
    OstrelViewsAccountUtil()
    {
        mAdapter = std::make_unique<Ostrel::CSocialAdapter>(mManager.get(), &mConnection, &mDownloader, &mTicks);
        mSystems.socialAdapter = mAdapter.get();
        mSystems.connectionManager = &mConnection;
    }
    // This body runs before the destructor of CAccountStack, so the adapter goes while the manager
    // it points to still exists.
    ~OstrelViewsAccountUtil() override { mAdapter.reset(); }
    // The files holding the text, each "<path> <mode>" with the path below the folder.
    std::vector<std::string> FilesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.Path()))
        {
            if (entry.is_regular_file() && ReadAll(entry.path().string()).find(text) != std::string::npos)
            {
                const auto perms = std::filesystem::status(entry.path()).permissions();
                // One permission bit for group or others is enough to make a file shared: 0600 is
                // private, 0640 is not.
                const bool privateFile = (perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) ==
                                         std::filesystem::perms::none;
                // The first part is the name of the directory that directly holds the file, so a
                // match in keys/ with mode 0600 reads "keys private".
                found.push_back(entry.path().parent_path().filename().string() + (privateFile ? " private" : " shared"));
            }
        }
        return found;
    }
    const Morvane::IOstrelAccount& Active() const { return mManager->GetActiveOstrelAccount(); }

    OstrelTest::CScriptedConnection mConnection;
    OstrelTest::CImmediateDownloader mDownloader;
    OstrelTest::CTicking mTicks;
    std::unique_ptr<Ostrel::CSocialAdapter> mAdapter;
    Ostrel::SSystems mSystems;
};

TEST_F(OstrelViewsAccountUtil, LoginAddsOrUpdatesTheAccountAndLogoutSwitchesToTheGeneratedOne)
{
    // An unknown core user is added with the details and becomes active; the password stays secret.
    Ostrel::CAccountUtil::Login(&mSystems, "Kestrel", "kit@example.org", "pw-secret-77", nullptr, 77);
    EXPECT_EQ(Active().GetCoreUserId(), 77);
    EXPECT_STREQ(Active().GetUserEmail(), "kit@example.org");
    EXPECT_STREQ(Active().GetUserName(), "Kestrel");
    for (const std::string& file : FilesWith("pw-secret-77"))
    {
        EXPECT_NE(file.find(" private"), std::string::npos) << file;
        // rfind with position 0 can match only at the start, so it answers 0 exactly when the
        // entry begins with "accounts".
        EXPECT_NE(file.rfind("accounts", 0), 0u) << "the password is in the account file";
    }

    // A known one gets the new name through the backend.
    mService.results["setName"] = "{\"status\":\"OK\"}";
    Ostrel::CAccountUtil::Login(&mSystems, "Wren Two", nullptr, nullptr, nullptr, 40);
    // The switch to account 40 is immediate, while its new name shows only after the backend has
    // answered, hence the pump below.
    EXPECT_EQ(Active().GetCoreUserId(), 40);
    ASSERT_TRUE(PumpUntil([&] { return std::string(Active().GetUserName()) == "Wren Two"; }));

    Ostrel::CAccountUtil::Logout(&mSystems);
    EXPECT_EQ(Active().GetCoreUserId(), 0);
    EXPECT_EQ(Active().GetAccountType(), Morvane::EOstrelAccountType_Incomplete) << Active().GetUserEmail();
    const Morvane::IOstrelAccount* generated = &Active();
    // A second logout keeps the generated account.
    Ostrel::CAccountUtil::Login(&mSystems, nullptr, nullptr, nullptr, nullptr, 40);
    // Account 40 was active again, so this logout really switches; the same address afterwards
    // shows that the generated account was reused and not replaced by a new one.
    Ostrel::CAccountUtil::Logout(&mSystems);
    EXPECT_EQ(&Active(), generated);
}
