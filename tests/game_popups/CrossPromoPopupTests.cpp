// The cross-promotion popup and the coming-soon notice with the real scene director over the
// game's resources: the offer's label and image, the three reports to the cross-promotion manager,
// the one close, and the rule that only files of the offers' cache folder are shown.
#include "PopupFixture.h"

#include "BrantisBackend/Model/CrossPromotion.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "scenes/popups/coming_soon/component/InformationPopupComponentLogic.h"
#include "scenes/popups/cross_promo/component/CrossPromoPopupComponentLogic.h"
#include "utils/GameUtils.h"

#include <filesystem>

using namespace PopupTest;
using Logic = CrossPromoPopupComponentLogic;
namespace Promo = Game::Messages::CrossPromo;

namespace
{
// Shared by the tests of both popups through the two aliases below, which give each popup a suite
// name of its own. It builds offers, stores their image where the popup accepts it and records the
// reports.
class CrossPromoFixture : public PopupFixture
{
protected:
    CrossPromoFixture() : PopupFixture("cross_promo") {}
    void SetUp() override
    {
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        app->Watch<Promo::CrossPromoShown>("Shown");
        app->Watch<Promo::CrossPromoOpened>("Opened");
        app->Watch<Promo::CrossPromoPopupClosedByButton>("ClosedByButton");
        app->Watch<Promo::CrossPromoPopupClosedByKey>("ClosedByKey");
    }
    // An offer whose image the cross-promotion manager stored in its cache folder.
    static GenericParameters Offer(int mode, int kind, const std::string& image = StoredImage())
    {
        // The offer travels as one typed parameter. The tests vary the mode (1 reports a view, 2
        // does not) and the kind, which picks the label of the button.
        BrantisBackend::Model::CrossPromotion offer;
        offer.mPlacement = BrantisBackend::Model::CrossPromotionPlacement_BackToMap;
        offer.mMode = mode;
        offer.mCampaignKind = kind;
        offer.mBackgroundImagePath.Set(image.c_str());
        GenericParameters parameters;
        parameters.push_back(Engine::Common::MakeGenericParameter<BrantisBackend::Model::CrossPromotion>(offer));
        return parameters;
    }
    static std::string StoredImage()
    {
        // Built from the same two parts the popup checks a path against, so the stored image
        // passes the rule wherever the cache folder is on this machine.
        const std::string folder = Logic::CacheFolder() + Logic::kImageFolder;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "offer.png";
        // Any readable picture will do. The copy stays on disk after a run, and without
        // overwrite_existing the next copy would fail because the file is there.
        std::filesystem::copy_file(ZV_SOURCE_ROOT "/res/tex/popups/atlas_live_popups.png", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // Adds up the three ways out. The view report is left out, so a test that expects complete
    // silence has to add it.
    int Reports() const
    {
        return app->Count<Promo::CrossPromoOpened>() + app->Count<Promo::CrossPromoPopupClosedByButton>() +
               app->Count<Promo::CrossPromoPopupClosedByKey>();
    }
};

using CrossPromoPopup = CrossPromoFixture;
using ComingSoonPopup = CrossPromoFixture;
} // namespace

TEST(CrossPromoImage, OnlyFilesInsideTheOffersCacheFolderAreShown)
{
    const std::string cache = "/home/player/.cache/game/";
    // The rule works on the text of the path, so none of these files need exist. A path must begin
    // with the cache folder and crosspromo/ and name something after it. The row with crosspromox
    // shows that the folder name has to match up to its '/', and the one with /./ that a dot
    // segment is refused even where it would stay inside.
    const struct
    {
        const char* path;
        bool shown;
    } rows[] = {
        {"/home/player/.cache/game/crosspromo/offer.png", true},
        {"/home/player/.cache/game/crosspromo/2024/offer.png", true},
        {"/home/player/.cache/game/crosspromo/../secret.png", false},
        {"/home/player/.cache/game/crosspromo/./offer.png", false},
        {"/home/player/.cache/game/crosspromo/", false},
        {"/home/player/.cache/game/crosspromo", false},
        {"/home/player/.cache/game/offer.png", false},
        {"/home/player/.cache/game/crosspromox/offer.png", false},
        {"/etc/passwd", false},
        {"crosspromo/offer.png", false},
        {"http://images.example/offer.png", false},
        {"file:///home/player/.cache/game/crosspromo/offer.png", false},
        {"/home/player/.cache/game/crosspromo/a\\..\\..\\b.png", false},
        {"", false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(Logic::IsOfferImagePath(row.path, cache), row.shown) << row.path;
    }
    // An empty cache folder must not act as a prefix that fits everything: the path accepted in
    // the first row is refused here.
    EXPECT_FALSE(Logic::IsOfferImagePath("/home/player/.cache/game/crosspromo/offer.png", ""));
    EXPECT_TRUE(Logic::IsOfferImagePath("/c/crosspromo/offer.png", "/c")) << "a folder given without its '/'";
}

TEST_F(CrossPromoPopup, TheLabelReadsPlayNowForActionKindTwoAndDownloadOtherwise)
{
    const struct
    {
        // Only 2 gives the "play now" text. 0 and 1 are its neighbours, and 0xFFFFFF stands for a
        // value far outside the small numbers.
        int kind;
        const char* key;
    } rows[] = {{2, "playnow_xpromo_text_m"}, {0, "download_xpromo_text_m"}, {1, "download_xpromo_text_m"},
                {0xFFFFFF, "download_xpromo_text_m"}};
    for (const auto& row : rows)
    {
        auto* popup = Open<Logic>(SCENE_LAUNCH_POPUP_CROSS_PROMO, Offer(1, row.kind));
        ASSERT_NE(popup, nullptr) << row.kind;
        // The expected text is looked up through the same localisation as the popup's, so the test
        // holds in whatever language is loaded.
        EXPECT_EQ(Printed(popup, "textButton"), GameUtils::GetLocalizedText(row.key).GetText()) << row.kind;
        // The image is requested for every kind; the kind changes nothing but the label.
        EXPECT_TRUE(popup->RequestedImage());
        if (row.kind == 2)
        {
            RunSeconds(0.5f);
            SaveFrame("cross_promo_popup.png");
        }
        // The popup has to be gone before the next row opens its own, which the check of the stack
        // makes sure of.
        BackKey();
        RunSeconds(1.0f);
        ASSERT_TRUE(Stack().empty());
    }
}

TEST_F(CrossPromoPopup, ATakeoverReportsItsViewOnEachAppearanceAndADogEarNever)
{
    // Mode 1 is shown twice to tell "on each appearance" from "once per run"; mode 2 follows as
    // the one that reports no view.
    for (const int mode : {1, 1, 2})
    {
        auto* popup = Open<Logic>(SCENE_LAUNCH_POPUP_CROSS_PROMO, Offer(mode, 0));
        ASSERT_NE(popup, nullptr);
        Release(popup, popup->GetCloseButton());
        RunSeconds(1.0f);
    }
    // app is not cleared between the rounds, so these are totals: 2 views from the two takeovers,
    // and 3 closes because every mode reports its close button.
    EXPECT_EQ(app->Count<Promo::CrossPromoShown>(), 2);
    EXPECT_EQ(app->Count<Promo::CrossPromoPopupClosedByButton>(), 3);
}

TEST_F(CrossPromoPopup, EachWayOutReportsItsOwnChoiceOnceAndClosesOnePopup)
{
    enum EWay
    {
        Download,
        Close,
        Back
    };
    for (const EWay way : {Download, Close, Back})
    {
        SCOPED_TRACE(way);
        // The counts below are for one way out, so what the previous round recorded has to go
        // first.
        app->Clear();
        auto* popup = Open<Logic>(SCENE_LAUNCH_POPUP_CROSS_PROMO, Offer(1, 0));
        ASSERT_NE(popup, nullptr);
        // The buttons are tapped by their place on the screen, so the opening clip is given time
        // to bring them there.
        RunSeconds(0.5f);
        switch (way)
        {
        case Download: ASSERT_TRUE(Tap(popup, "buttonDownload", Game::ViewPorts::kPopupViewPort)); break;
        case Close: ASSERT_TRUE(Tap(popup, "closeButton", Game::ViewPorts::kPopupViewPort)); break;
        case Back: BackKey(); break;
        }
        // Later answers while the clip runs change nothing.
        Release(popup, popup->GetDownloadButton());
        // The closing clip is still running, so the popup can receive this press and the one
        // before it. The first answer has to stand: after Close, for example, the download count
        // must remain 0.
        BackKey();
        RunSeconds(1.0f);
        EXPECT_EQ(app->Count<Promo::CrossPromoOpened>(), way == Download ? 1 : 0);
        EXPECT_EQ(app->Count<Promo::CrossPromoPopupClosedByButton>(), way == Close ? 1 : 0);
        EXPECT_EQ(app->Count<Promo::CrossPromoPopupClosedByKey>(), way == Back ? 1 : 0);
        // Every way out asks the director for one close. A second one could take down whatever
        // popup lies beneath.
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(CrossPromoPopup, OnlyTheEndOfOnUnloadClosesItAndOnlyOnce)
{
    using Finished = Engine::Framework::Messages::RenderAnimationFinishedMessage;
    auto* popup = Open<Logic>(SCENE_LAUNCH_POPUP_CROSS_PROMO, Offer(1, 0));
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5f);
    Release(popup, popup->GetDownloadButton(), 0);
    // The ends of other clips are fed in by hand. After the download choice the popup waits for
    // its closing clip, and if it took the end of the button's own clip for that, it would vanish
    // in the middle of the animation.
    for (const char* clip : {"OnLoad", "OnDisappear", "ButtonOnRelease"})
    {
        Finished finished;
        finished.animation = Engine::Common::StringId(clip);
        SendTo(popup->GetOwnerEntity(), finished);
    }
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 0);
    Finished unload;
    unload.animation = Engine::Common::StringId("OnUnload");
    SendTo(popup->GetOwnerEntity(), unload);
    // The end is announced twice, and the second that follows gives the real clip time to end too,
    // yet one close is all that may be sent.
    SendTo(popup->GetOwnerEntity(), unload);
    RunSeconds(1.0f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(CrossPromoPopup, AnImageOutsideTheCacheIsNotShownAndTheButtonsStillWork)
{
    // Three ways to miss the folder: an absolute path elsewhere, a path that begins in the folder
    // and climbs out through "..", and a web address.
    for (const std::string& image : {std::string("/etc/passwd"), Logic::CacheFolder() + "crosspromo/../offer.png",
                                    std::string("http://images.example/offer.png")})
    {
        app->Clear();
        auto* popup = Open<Logic>(SCENE_LAUNCH_POPUP_CROSS_PROMO, Offer(1, 0, image));
        ASSERT_NE(popup, nullptr) << image;
        // The picture is dropped but the offer is kept: the popup opens without it, and the
        // download button still reports and closes.
        EXPECT_FALSE(popup->RequestedImage()) << image;
        Release(popup, popup->GetDownloadButton());
        RunSeconds(1.0f);
        EXPECT_EQ(app->Count<Promo::CrossPromoOpened>(), 1);
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(CrossPromoPopup, WithoutItsOfferItClosesAtOnceAndReportsNothing)
{
    // Posted directly and not through Open, since the popup does not stay open for a test to work
    // with.
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_CROSS_PROMO, GenericParameters(), false});
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    // Reports covers the three choices, and the view is added by hand; together they show that a
    // popup without an offer leaves no trace in the statistics.
    EXPECT_EQ(app->Count<Promo::CrossPromoShown>() + Reports(), 0);
}

TEST_F(ComingSoonPopup, CloseAcceptAndBackEachCloseItOnce)
{
    // 0 is the close button, 1 the accept button, 2 the back key.
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        app->Clear();
        auto* popup = Open<InformationPopupComponentLogic>(SCENE_LAUNCH_POPUP_COMING_SOON);
        ASSERT_NE(popup, nullptr);
        RunSeconds(0.5f);
        if (way == 0)
        {
            SaveFrame("coming_soon_popup.png");
            ASSERT_TRUE(Tap(popup, "close_btn", Game::ViewPorts::kPopupViewPort));
        }
        else if (way == 1)
        {
            ASSERT_TRUE(Tap(popup, "accept_btn", Game::ViewPorts::kPopupViewPort));
        }
        else
        {
            BackKey();
        }
        // One more back key while the popup is on its way out. In the third round it is the second
        // in a row, and it must not close anything again.
        BackKey();
        RunSeconds(1.0f);
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
        EXPECT_TRUE(Stack().empty());
    }
}
