#include "ScriptedAchievements.h"

#include "Ostrel/ProfileCard.h"
#include "Ostrel/Systems.h"

#include "core/CHashProperties.h"
#include "core/CHashPropertiesLoader.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CWebView.h"
#include "core/CWebViewManager.h"
#include "core/CWebViewPlatform.h"
#include "platform/CHostRunLoop.h"
#include "platform/CHostUrlOpener.h"
#include "platform/CHostWebView.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
// Records the page's frame changes and passes everything on to the real web view.
class CWatchedWebView : public CWebView
{
public:
    // Recorded before it is passed on, so the length of moves is the number of calls the
    // controller made. The values are fractions of the screen, not pixels.
    void RepositionEmbedded(float x, float y, float width, float height) override
    {
        moves.push_back({x, y, width, height});
        CWebView::RepositionEmbedded(x, y, width, height);
    }
    void OpenEmbedded(const char* url, float x, float y, float width, float height, IWebViewMessageListener* listener,
                      bool show) override
    {
        opened.push_back({x, y, width, height});
        CWebView::OpenEmbedded(url, x, y, width, height, listener, show);
    }
    struct SFrame
    {
        float x, y, w, h;
    };
    std::vector<SFrame> moves;
    std::vector<SFrame> opened;
};

class ProfileCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mBundle.Path().empty());
        mBundle.Write("res_output/card/index.html", "<html><body>card</body></html>");
        CPlatformFolders::SetBundleRoot(mBundle.Path().c_str());
        CHostWindow::Get().SetRootSize(1000, 800);
        // These flags are static and outlive a single web view, so a test before this one could
        // leave them set.
        CWebView::mOpened = false;
        CWebView::mVisible = false;
        // mWebView takes ownership; mWeb is only a second, typed way to the same object for
        // reading the records, and must not be used after TearDown has reset the owner.
        mWeb = new CWatchedWebView();
        mWebView = SP<IWebView>(mWeb);
        mModel = SP<Ostrel::CAchievementModel>(new Ostrel::CAchievementModel(&mManager));
        mCard = std::make_unique<Ostrel::CProfileCardController>(mModel, mWebView, "card/index.html");
    }
    void TearDown() override
    {
        // The card goes first, as it was built on the model and the web view; the model goes while
        // mManager, which it points to, still exists.
        mCard.reset();
        mModel.Reset();
        mWebView.Reset();
        CPlatformFolders::ResetToDefaults();
    }
    CHostWebView* Page() { return mWeb->GetPlatform().GetManager().GetEmbeddedWebView(); }
    // Turns the run loop until the page has loaded (the bridge takes messages only from it then).
    bool WaitLoaded()
    {
        // Gives up after 2000 turns of 2 ms, about four seconds. A page that is missing gives
        // false, the same as one that is still loading.
        for (int i = 0; i < 2000 && Page() != nullptr && Page()->IsLoading(); ++i)
        {
            CHostRunLoop::Main().RunOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Page() != nullptr && !Page()->IsLoading();
    }
    std::vector<std::string> Sent() { return Page() != nullptr ? Page()->GetEvaluatedScripts() : std::vector<std::string>{}; }

    TestSupport::CTempFolder mBundle{"profile_card"};
    OstrelTest::CScriptedManager mManager;
    CWatchedWebView* mWeb = nullptr;
    SP<IWebView> mWebView;
    SP<Ostrel::CAchievementModel> mModel;
    std::unique_ptr<Ostrel::CProfileCardController> mCard;
};

TEST_F(ProfileCardTest, TextsWaitForTheReadyMessageAndThenGoOutInOrder)
{
    mCard->Load(42, 3);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(mManager.calls, std::vector<std::string>{"sync"});
    EXPECT_FALSE(mCard->IsVisible()); // opened hidden
    mCard->Show();
    EXPECT_TRUE(mCard->IsVisible());
    mCard->SendMessage(CString("{\"a\":1}"));
    mCard->SendMessage(CString("{\"b\":2}"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mCard->GetNumQueuedMessages(), 2);

    // Other messages change nothing; the page's "ready" through the bridge sends the queue.
    Page()->Navigate("zelvane://OtherSpace/ready");
    Page()->Navigate("zelvane://OstrelProfile/close");
    Page()->Navigate("zelvane://OstrelProfile");
    // Three near misses came in: another name space, another message, and no message at all. None
    // of them may open the queue.
    EXPECT_FALSE(mCard->IsReady());
    EXPECT_TRUE(Sent().empty());
    Page()->Navigate("zelvane://OstrelProfile/ready");
    EXPECT_TRUE(mCard->IsReady());
    EXPECT_EQ(mCard->GetNumQueuedMessages(), 0);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_NE(Sent()[0].find("'OstrelProfile', 'set-data'"), std::string::npos) << Sent()[0];
    EXPECT_NE(Sent()[0].find("a"), std::string::npos);
    EXPECT_NE(Sent()[1].find("b"), std::string::npos);

    // Once ready, at once; a failed update sends nothing, a good one sends the list's JSON.
    mCard->SendMessage(CString("{\"c\":3}"));
    // Two scripts came from the queue, and this third one went out without waiting in it.
    EXPECT_EQ(Sent().size(), 3u);
    mCard->OnAchievementsUpdated(false);
    EXPECT_EQ(Sent().size(), 3u);
    mCard->OnAchievementsUpdated(true);
    ASSERT_EQ(Sent().size(), 4u);
    EXPECT_NE(Sent()[3].find("achievementList"), std::string::npos) << Sent()[3];

    // Loading again waits for the page once more.
    mCard->Load(42, 3);
    EXPECT_FALSE(mCard->IsReady());
    mCard->Hide();
    EXPECT_FALSE(mCard->IsVisible());
}

TEST_F(ProfileCardTest, AMovedObjectRepositionsThePageOneUpdateLaterAndAZeroScreenCoversTheScreen)
{
    mCard->Load(42, 3);
    ASSERT_EQ(mWeb->opened.size(), 1u);
    // No object is bound yet at this point, so the page opens over the whole screen.
    EXPECT_FLOAT_EQ(mWeb->opened[0].x, 0.0f);
    EXPECT_FLOAT_EQ(mWeb->opened[0].w, 1.0f);
    EXPECT_FLOAT_EQ(mWeb->opened[0].h, 1.0f);

    CSceneObject root;
    CSceneObject viewport;
    CMesh mesh(SP<CMeshData>(CQuadFactory::CreateQuadUV(0, 0, 500, 400, 0, 0, 0, 1, 1, false, true, true, false)));
    root.AddSceneObject(&viewport);
    viewport.SetMesh(&mesh);
    viewport.GetTransformation().SetTranslation(Math::CVector3f(100, 200, 0));
    // Carries the new translation through the scene tree; the card would otherwise read the old
    // bounds.
    root.Update(false);
    mCard->BindToObjectBounds(&viewport);
    mCard->OnScreenSizeChanged(Math::CVector2i(1000, 800), Math::CVector2i(1000, 800));

    mCard->Update();
    EXPECT_TRUE(mWeb->moves.empty()); // seen, not moved yet
    mCard->Update();
    ASSERT_EQ(mWeb->moves.size(), 1u);
    // The quad is 500 by 400 at (100, 200) on a screen of 1000 by 800: 100/1000 = 0.1, 200/800 =
    // 0.25, 500/1000 = 0.5 and 400/800 = 0.5. The page frame turns the width back into 0.5 * 1000
    // = 500 pixels, using the root size from SetUp.
    EXPECT_FLOAT_EQ(mWeb->moves[0].x, 0.1f);
    EXPECT_FLOAT_EQ(mWeb->moves[0].y, 0.25f);
    EXPECT_FLOAT_EQ(mWeb->moves[0].w, 0.5f);
    EXPECT_FLOAT_EQ(mWeb->moves[0].h, 0.5f);
    EXPECT_EQ(Page()->frame.width, 500);
    mCard->Update();
    mCard->Update();
    EXPECT_EQ(mWeb->moves.size(), 1u); // unchanged: no calls

    viewport.GetTransformation().SetTranslation(Math::CVector3f(0, 0, 0));
    root.Update(false);
    mCard->Update();
    // A second move is held back for one update just like the first.
    EXPECT_EQ(mWeb->moves.size(), 1u);
    mCard->Update();
    ASSERT_EQ(mWeb->moves.size(), 2u);
    EXPECT_FLOAT_EQ(mWeb->moves[1].x, 0.0f);

    // Without a screen size the page covers the whole screen.
    mCard->OnScreenSizeChanged(Math::CVector2i(0, 0), Math::CVector2i(0, 0));
    // The viewport is still bound here, but a share of a zero size cannot be worked out, so its
    // bounds are passed over.
    const Ostrel::CProfileCardController::SRect whole = mCard->NormalisedRect();
    EXPECT_FLOAT_EQ(whole.x, 0.0f);
    EXPECT_FLOAT_EQ(whole.y, 0.0f);
    EXPECT_FLOAT_EQ(whole.w, 1.0f);
    EXPECT_FLOAT_EQ(whole.h, 1.0f);
}

TEST_F(ProfileCardTest, TheCardKeepsItsOwnAddressAndLeavesTheModelWhenItGoes)
{
    std::string address = "card/index.html";
    auto card = std::make_unique<Ostrel::CProfileCardController>(mModel, mWebView, address.c_str());
    // Changes the caller's string before Load. A card that had kept only the pointer would no
    // longer find card/index.html.
    address.assign("elsewhere/nothing.html");
    card->Load(1, 3);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_NE(Page()->GetDocumentUrl().find("card/index.html"), std::string::npos) << Page()->GetDocumentUrl();
    // Only this card goes; the one from SetUp still shares the model and the web view. The calls
    // below have no expectations of their own: they pass if no listener that has been destroyed is
    // called.
    card.reset();
    // The model outlives the card: its update reaches nobody that is gone.
    mManager.listener->OnAchievementsRefreshed(true);
    mManager.listener->OnAchievementDatasRefreshed(true);
    CVector<Tessun::CAchievementData> none;
    mManager.listener->OnGetAchievmentDataForUserSuccess(1, &none);
}

// The terms link opens the address of the views' settings through the system's opener.
class ProfileCardTermsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        mRecord = mFolder.Path() + "opened";
        // The script writes its arguments, one to a line, into a temporary file and then renames
        // it. Opened() polls for the final name, so it cannot read a half-written record.
        const std::string script = mFolder.Write(
            "opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + mRecord + ".tmp' && mv '" + mRecord + ".tmp' '" +
                          mRecord + "'\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        CHostUrlOpener::SetOpenerProgram(script.c_str());
    }
    // Takes the script out of use before mFolder, which holds it, is destroyed.
    void TearDown() override { CHostUrlOpener::SetOpenerProgram(nullptr); }
    std::string Opened() const
    {
        // The record appears some time after the call, so this looks up to 500 times at 10 ms
        // intervals, about five seconds. Read gives "<missing>" as long as the file is not there.
        for (int i = 0; i < 500; ++i)
        {
            const std::string text = TestSupport::CTempFolder::Read(mRecord);
            if (text != "<missing>")
            {
                return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "<never opened>";
    }
    TestSupport::CTempFolder mFolder{"terms_opener"};
    std::string mRecord;
};

TEST_F(ProfileCardTermsTest, OpenEulaUrlOpensTheTermsAddressOfTheViewsSettings)
{
    CMultiPathFileLocator locator;
    // Reads the settings from the source tree, so the addresses checked are the real ones and not
    // test data.
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    CHashProperties properties(100);
    ASSERT_TRUE(CHashPropertiesLoader::Load(properties, "ostrel-views/views.prop", &locator));
    const char* terms = properties.GetString(Ostrel::ViewsProperties::termsUrl);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(std::string(terms).rfind("https://", 0), 0u);
    const char* card = properties.GetString(Ostrel::ViewsProperties::profileCardUrl);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(std::string(card).rfind("https://", 0), 0u);

    Ostrel::SSystems systems;
    Ostrel::OpenEulaUrl(&systems); // no settings: nothing, no crash
    systems.properties = &properties;
    Ostrel::OpenEulaUrl(&systems);
    // The opener writes a line for each argument, so this also shows that the address was the only
    // one.
    EXPECT_EQ(Opened(), std::string(terms) + "\n");
}
} // namespace
