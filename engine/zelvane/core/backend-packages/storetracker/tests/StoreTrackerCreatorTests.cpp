// The store tracker made by the backend client's root through its creation function.

#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/ProductManager.h"
#include "platform/CPlatformFolders.h"
#include "storetracker/CStoreTracker.h"
#include "storetracker/StoreTrackerCreator.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Builds a whole root with the real creation function and looks at the tracker it hands back. The
// tracker's id must start with the install id that the same root reports, which shows that the
// root passed its own provider on.
TEST(StoreTrackerCreator, TheRootMakesTheStoreTrackerAndItsTransactionIdsCarryTheInstallId)
{
    TestSupport::CLoopbackHttpServer server;
    TestSupport::CTempFolder folder{"store-tracker-root"};
    // This setting is shared by the whole process, so it points into the temporary folder for this
    // test and is put back at the end.
    CPlatformFolders::SetUserDataFolder((folder.Path() + "shared/").c_str());
    RootTestUtil::CFolders folders{folder.Path()};
    RootTestUtil::CProfile profile;
    RootTestUtil::CLocale locale;
    RootTestUtil::CDefinitions definitions;
    ClientServicesTest::CDevice device;
    const int screen[2] = {800, 600};
    const Morvane::CMorvaneSystemsBuilder::SBuilderInitData init =
        RootTestUtil::InitData(server.Port(), screen, &profile);
    CVector<Morvane::CProductPackage> packages;
    Morvane::CMorvaneSystemsBuilder builder(init, &folders, &device, &locale);
    builder.WithVelkConnection(nullptr, nullptr, server.Url("/firststart").c_str(), nullptr, nullptr, true)
        .WithVirtualCurrencyManager(nullptr)
        .WithStoreTracker(&definitions, true, false, Morvane::CreateStoreTracker)
        .WithProductManager(&packages, nullptr, nullptr, false);
    std::unique_ptr<Morvane::CMorvaneSystems> root(builder.Build());
    ASSERT_NE(root, nullptr);
    Morvane::CStoreTracker* tracker = root->GetStoreTracker();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(root->GetProductManager(), nullptr);
    const std::string installId = root->GetInstallIdProvider()->GetInstallId();
    // An empty install id would make the next check pass for any transaction id.
    ASSERT_FALSE(installId.empty());
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix. The seconds that follow depend on the clock and are not compared.
    EXPECT_EQ(std::string(tracker->GetTransactionId()).rfind(installId, 0), 0u);
    // The root goes first, while the user data folder it was built with is still set.
    root.reset();
    CPlatformFolders::SetUserDataFolder(nullptr);
}
