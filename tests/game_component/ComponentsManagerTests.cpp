/*
 * Checks the components of the game flow entity: their order, how a campaign status turns into
 * started and finished messages, and how the first-run funnel reports its checkpoints. The
 * campaign and funnel fixtures put their managers in place before Harness::SetUp builds the
 * components and remove them after Harness::TearDown, so the components never outlive what they
 * use. The tests then run frames or send messages and compare what the recorder or the fake
 * tracking collected.
 */
#include "GameFlowHarness.h"

#include "Framework/PersistanceManager.h"
#include "backend/ICampaignManager.h"
#include "component/CampaignManagerComponentLogic.h"
#include "component/FTUXTrackingFunnelComponentLogic.h"
#include "component/GameRoundComponentLogic.h"
#include "component/LevelManagerComponentLogic.h"
#include "component/TutorialFlowComponentLogic.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

namespace
{
using namespace Game::Messages;

using ComponentsManagerTest = GameFlowTest::Harness;

TEST_F(ComponentsManagerTest, TheEntityHoldsTheFlowComponentsInOrder)
{
    ASSERT_TRUE(entity.IsAlive());
    std::vector<std::string> kinds;
    for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
    {
        auto* implementation = component.GetImplementation();
        // The first matching cast names the component. An unknown kind becomes "other", so an
        // added, missing or moved component shows up by its position in the failed comparison.
        kinds.push_back(dynamic_cast<GameRoundComponentLogic*>(implementation)           ? "round"
                        : dynamic_cast<LevelManagerComponentLogic*>(implementation)      ? "level"
                        : dynamic_cast<TutorialFlowComponentLogic*>(implementation)      ? "tutorial"
                        : dynamic_cast<CampaignManagerComponentLogic*>(implementation)   ? "campaign"
                        : dynamic_cast<FTUXTrackingFunnelComponentLogic*>(implementation) ? "funnel"
                                                                                          : "other");
    }
    const std::vector<std::string> expected = {"round", "level", "tutorial", "campaign", "funnel"};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(LevelManagerComponentLogic::GetFireworkScore(), 2000);
}

// The status is handed out by reference, so a test that edits the field changes what the next
// frame reads.
class ScriptedCampaign : public ICampaignManager
{
public:
    void Update() override {}
    const MobileCampaignStatus& GetMobileCampaignStatus() const override { return status; }
    SalesCampaignType GetCurrentCampaignType() override { return SALES_CAMPAIGN_DEFAULT; }
    int GetCurrentSalesDisccount() override { return 0; }
    MobileCampaignStatus status;
};

class CampaignTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<ScriptedCampaign>();
        // The raw pointer is taken before the move empties the owner. It stays usable until
        // CampaignManagerSingleton::TearDown.
        campaign = owned.get();
        CampaignManagerSingleton::SetUp(std::move(owned));
        Harness::SetUp();
        recorder->Watch<CampaignManager::MobileCampaignStarted>("started");
        recorder->Watch<CampaignManager::MobileCampaignFinished>("finished");
    }
    void TearDown() override
    {
        Harness::TearDown();
        CampaignManagerSingleton::TearDown();
    }
    ScriptedCampaign* campaign = nullptr;
};

TEST_F(CampaignTest, StatusChangesBecomeOneMessageEach)
{
    Frame(); // the component joins the frame
    // Only a change against the previous frame speaks: the first false matches the starting state,
    // the first true gives "started", its repeat nothing, the next false "finished", and the last
    // one nothing.
    const bool statuses[] = {false, true, true, false, false};
    std::vector<std::string> perFrame;
    for (bool status : statuses)
    {
        campaign->status.mIsValid = status;
        recorder->Clear();
        Frame();
        Deliver();
        perFrame.push_back(recorder->Order().empty() ? "-" : recorder->Order()[0]);
    }
    const std::vector<std::string> expected = {"-", "started", "-", "finished", "-"};
    EXPECT_EQ(perFrame, expected);
}

// With no manager installed GetInstance still returns an object, with an invalid status and no
// discount, so callers need no null check. This relies on CampaignTest::TearDown having removed
// its own manager.
TEST(CampaignSingletonTest, ANullManagerUntilOneIsSetUp)
{
    ICampaignManager* none = CampaignManagerSingleton::GetInstance();
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->GetMobileCampaignStatus().mIsValid);
    EXPECT_EQ(none->GetCurrentSalesDisccount(), 0);
}


// The funnel over a cache folder that outlives one run of the components.
class FunnelTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PersistenceSlot::Inject(new Engine::Framework::IPersistanceManager()));
        // Pointed at the temporary folder before the harness builds the components, so their first
        // read or write already lands there.
        PersistenceSlot::Get()->Initialize(&files);
        Harness::SetUp();
    }
    void TearDown() override
    {
        Harness::TearDown();
        PersistenceSlot::DestroySingleton();
    }
    // A second run: the components made anew over the same cache folder.
    void Restart()
    {
        // Only the harness is cycled. The persistence manager, the folder and the fake services
        // stay, which is why the second run can find what the first one stored.
        Harness::TearDown();
        Harness::SetUp();
    }
    void Event(int event, int value) { Send(FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{event, value}); }

    using PersistenceSlot = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>;
    TestSupport::CTempFolder cache{"funnel"};
    // Declaration order matters: it takes its path from the cache member above, and each fake
    // below likewise precedes the slot that points to it.
    TestSupport::OneFolderFileSystem files{cache.Path()};
    GameFlowTest::FakeTracking tracking;
    GameFlowTest::Installed<Orvask::Backend::ITrackingServiceProxy> installedTracking{&tracking};
    GameFlowTest::FakeProgression progression;
    GameFlowTest::Installed<Orvask::Backend::IProgressionService> installedProgression{&progression};
};

TEST_F(FunnelTest, OnlyTheFirstRunReports)
{
    progression.currentLevel = 1;
    // The player's level picks the prefix and the value becomes a suffix: level 1 with value 12
    // gives "FUX_NEW_USER LEVEL_START_12", while level 5 with -1 gives "FUX_USER CONTEXT_READY".
    Event(9, 12);
    progression.currentLevel = 5;
    Event(0, -1);
    Event(20, -1); // outside the table
    Event(-1, -1);
    const std::vector<std::string> expected = {"FUX_NEW_USER LEVEL_START_12", "FUX_USER CONTEXT_READY"};
    EXPECT_EQ(tracking.calls, expected);
    EXPECT_EQ(TestSupport::CTempFolder::Read(cache.Path() + "firstGameExecution.json"), "true");

    // The stored file now marks the first run as done, so the same events that were reported
    // before stay silent.
    Restart();
    tracking.calls.clear();
    Event(9, 12);
    Event(0, -1);
    EXPECT_TRUE(tracking.calls.empty());
}

TEST(FunnelTableTest, CheckpointsAreNamesWithTheirValue)
{
    // Fills the table that Checkpoint reads; this test has no fixture to build the components.
    FTUXTrackingFunnelComponentLogic::RegisterFTUXEvents();
    EXPECT_STREQ(FTUXTrackingFunnelComponentLogic::Checkpoint(19, -1).GetText(),
                 "FACEBOOK_CONNECTED_WITH_LEVEL_GREATER_THAN_ONE");
    // Only -1 means "no value"; other negatives are appended. The lowest int is written as a
    // subtraction because 2147483648 does not fit in an int.
    EXPECT_STREQ(FTUXTrackingFunnelComponentLogic::Checkpoint(19, -2147483647 - 1).GetText(),
                 "FACEBOOK_CONNECTED_WITH_LEVEL_GREATER_THAN_ONE_-2147483648");
    // The double underscore is expected: one belongs to the checkpoint's name, the other joins the
    // value to it.
    EXPECT_STREQ(FTUXTrackingFunnelComponentLogic::Checkpoint(12, 3).GetText(), "TUTORIAL_STEP__3");
    // An index outside the table gives a null text, not an empty one.
    EXPECT_EQ(FTUXTrackingFunnelComponentLogic::Checkpoint(20, -1).GetText(), nullptr);
}
} // namespace
