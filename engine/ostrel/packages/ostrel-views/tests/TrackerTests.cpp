#include "Ostrel/Tracker.h"

#include "morvane/COstrelAccountStorage.h"
#include "morvane/ClientInfo.h"
#include "morvane/Tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The funnel service as the tests script it: every call, with its fields in order.
class CScriptedFunnel : public Morvane::IAppOstrelViewsFunnelTracking
{
public:
    void trackOstrelViewsGuiFunnel2(const Morvane::SRpcData& rpcData, int signInSourceId,
                                    Morvane::CCoreUserId coreUserId, const char* installId,
                                    long long timeSeconds, int funnelTypeId, int checkpointId, int funnelId,
                                    int dialogueOpenedFromId) override
    {
        // Joins the fields in parameter order, so comparing one string checks the values and their
        // order together and shows two swapped integers.
        calls.push_back("funnel " + std::string(rpcData.mHost.GetText()) + " " +
                        std::to_string(signInSourceId) + " " + std::to_string(coreUserId) + " " + installId +
                        " " + std::to_string(timeSeconds) + " " + std::to_string(funnelTypeId) + " " +
                        std::to_string(checkpointId) + " " + std::to_string(funnelId) + " " +
                        std::to_string(dialogueOpenedFromId));
    }
    void trackOstrelViewsGuiInteraction2(const Morvane::SRpcData& rpcData, int signInSourceId,
                                         Morvane::CCoreUserId coreUserId, const char* installId,
                                         long long timeSeconds, int funnelId, int checkpointId,
                                         int guiElementId) override
    {
        // The order differs from the funnel call: here the funnel id comes before the checkpoint,
        // there it comes after.
        calls.push_back("interaction " + std::string(rpcData.mHost.GetText()) + " " +
                        std::to_string(signInSourceId) + " " + std::to_string(coreUserId) + " " + installId +
                        " " + std::to_string(timeSeconds) + " " + std::to_string(funnelId) + " " +
                        std::to_string(checkpointId) + " " + std::to_string(guiElementId));
    }
    std::vector<std::string> calls;
};

// Does nothing on a change; it exists because the account's constructor asks for a listener.
class CNoListener : public Morvane::IOstrelAccountModifiedListener
{
public:
    void OnOstrelAccountModified(bool, const Morvane::IOstrelAccount&) override {}
};

// An account outside any list, with the id the calls carry.
class CScriptedAccount : public CNoListener, public Morvane::COstrelAccount
{
public:
    // The listener base is listed first and so is already constructed when the account base
    // receives a reference to it. 7001 is the user id that returns in the expected calls.
    CScriptedAccount()
        : COstrelAccount(*static_cast<CNoListener*>(this), "wren", "wren@example.org", "secret", 7001, "")
    {
    }
};

class CScriptedAccounts : public Morvane::IOstrelActiveAccountProvider
{
public:
    const Morvane::IOstrelAccount* GetActiveOstrelAccount() const override { return active; }
    // Tests set this directly; null stands for no active account.
    const Morvane::IOstrelAccount* active = nullptr;
};

class CInstallIds : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
};

class CSignInSource : public Morvane::ISignInSourceProvider
{
public:
    // The value 3 is the first number after the host in the expected calls.
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(3); }
};

// Drops requests and counts publishing, so a test can tell sending a call from publishing.
class CPublisher : public Morvane::ITracker
{
public:
    int AddRequest(const JsonRpc::CRequest&, Morvane::ITrackingLog::EPriority) override { return 0; }
    int PublishTracking() override
    {
        ++published;
        return 0;
    }
    int published = 0;
};

// A constant clock, so the time in the recorded calls can be written out in the expected text.
long long FixedTime()
{
    return 1700000000;
}

struct STrackerFixture
{
    // The host and the active account are set after the tracker is built, yet the calls are
    // expected to carry them, so the tracker has to look them up when it sends.
    STrackerFixture() : tracker(funnel, rpc, accounts, installIds, signIn, &publisher, &FixedTime)
    {
        rpc.mHost.Set("backend.test");
        accounts.active = &account;
    }
    // The funnel id as the calls carry it.
    std::string Id() const { return std::to_string(tracker.GetFunnelId()); }

    CScriptedFunnel funnel;
    Morvane::SRpcData rpc;
    CScriptedAccount account;
    CScriptedAccounts accounts;
    CInstallIds installIds;
    CSignInSource signIn;
    CPublisher publisher;
    // Declared last because it is built from the members above: they exist before it and are
    // destroyed after it.
    Ostrel::CTracker tracker;
};
} // namespace

TEST(OstrelTracker, SendsNothingBeforeAFunnelOrAnInteractionBeforeACheckpoint)
{
    STrackerFixture f;
    // Without a funnel the checkpoint is dropped and not kept for later, as the interaction sent
    // after the start still finds none.
    f.tracker.TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_InitialShown);
    f.tracker.TrackInteraction(Morvane::OstrelViewsFunnelGuiElement_TopBar);
    EXPECT_TRUE(f.funnel.calls.empty());
    f.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
    f.tracker.TrackInteraction(Morvane::OstrelViewsFunnelGuiElement_TopBar); // no checkpoint in it yet
    EXPECT_TRUE(f.funnel.calls.empty());
}

TEST(OstrelTracker, AFunnelOpenedFromTheChangeUsernamePopupKeepsFourAndElseUsesTwo)
{
    STrackerFixture fromMenu;
    // No source was set, so the funnel falls back to 2.
    fromMenu.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_WeakAccount);
    EXPECT_EQ(fromMenu.tracker.GetOpenedFrom(), 2);

    STrackerFixture fromPopup;
    // The source has to be set before the start, which keeps it and does not put the default back.
    fromPopup.tracker.SetOpenedFromId(Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername);
    fromPopup.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_WeakAccount);
    EXPECT_EQ(fromPopup.tracker.GetOpenedFrom(), 4);
    // The id is random to the test, so just its range is checked: from 0 up to one below the
    // largest 32-bit int.
    EXPECT_GE(fromPopup.tracker.GetFunnelId(), 0);
    EXPECT_LT(fromPopup.tracker.GetFunnelId(), 0x7FFFFFFF);
}

TEST(OstrelTracker, TheTwoCallsCarryTheirFieldsInTheBackendsOrder)
{
    STrackerFixture f;
    f.tracker.SetOpenedFromId(Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername);
    f.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_WeakAccount);
    f.tracker.TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WeakAccountShown);
    f.tracker.TrackInteraction(Morvane::OstrelViewsFunnelGuiElement_TopBar);
    // Kept now, because stopping the funnel below changes the id. In the expected text, 2 100 and
    // 4 are type, checkpoint and source; the interaction ends with checkpoint 100 and element 2.
    const std::string id = f.Id();
    // sign-in source, core user id, install id, time, then the funnel's ids.
    EXPECT_EQ(f.funnel.calls, (std::vector<std::string>{
                                  "funnel backend.test 3 7001 install-1 1700000000 2 100 " + id + " 4",
                                  "interaction backend.test 3 7001 install-1 1700000000 " + id + " 100 2",
                              }));

    // A new funnel id; type, checkpoint and source stay.
    f.tracker.StopThisFunnel();
    f.accounts.active = nullptr; // no active account: user 0
    // Still sent after the stop, since the checkpoint stays; the id is read again for the expected
    // text.
    f.tracker.TrackInteraction(Morvane::OstrelViewsFunnelGuiElement_TopBar);
    EXPECT_EQ(f.funnel.calls.back(),
              "interaction backend.test 3 0 install-1 1700000000 " + f.Id() + " 100 2");
    EXPECT_EQ(f.tracker.GetFunnelType(), 2);

    // Tracking alone publishes nothing; that takes the explicit call.
    EXPECT_EQ(f.publisher.published, 0);
    f.tracker.PublishTracking();
    EXPECT_EQ(f.publisher.published, 1);
}
