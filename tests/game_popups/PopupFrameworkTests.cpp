// The popup frame with the real scene director over the game's resources: a popup shows nothing
// before its own WillAppear, is covered and uncovered, acts once per closing, is ended by the
// time-out when its disappear clip never reports, and its scene is unloaded once it is closed.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "core/CLogCapture.h"
#include "scenes/popups/yes_no_popup/component/YesNoPopupComponentLogic.h"

using namespace PopupTest;

namespace
{
// A popup whose disappear clip is the spinner's turn, which loops and never reports an end.
class CNeverEndingLogic : public CStandInLogic
{
public:
    explicit CNeverEndingLogic(unsigned long scope) : CStandInLogic(scope, SCENE_LAUNCH_POPUP_COMING_SOON, Look()) {}

private:
    static Popups::SPopupLook Look()
    {
        Popups::SPopupLook look;
        look.root = "spinner";
        look.appear = nullptr;
        look.disappear = "Rotate";
        look.curtain = false;
        return look;
    }
};

class CNeverEnding : public Popups::PopupScene
{
public:
    CNeverEnding(unsigned long scope, unsigned long id, unsigned int behaviour, const GenericParameters&)
        : PopupScene(scope, id, behaviour,
                     Popups::SPopupFiles{"scenes/popups/game_store/waiting_popup.xml",
                                         "scenes/popups/game_store/waiting_popup_layout.xml",
                                         Game::ViewPorts::kTopPopupsViewport})
    {
    }
    static Engine::Framework::IScene Create(unsigned long scope, unsigned long id, unsigned int behaviour,
                                            const GenericParameters& parameters)
    {
        return Make<CNeverEnding>(scope, id, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override
    {
        return Engine::Framework::IComponentLogic::Create<CNeverEndingLogic>(GetScopeId());
    }
};

class PopupFramework : public PopupFixture
{
protected:
    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create);
        SceneRegistry::SetCreationFunction("ComingSoonPopup", &CNeverEnding::Create);
    }
    // The object's own scale (the fast clips shrink a covered popup to 0.9 and bring it back).
    static float Scale(const Popups::PopupComponentLogic* popup, const char* object)
    {
        const auto found = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object);
        const CSceneObject* node = GameAssets::SceneNode(found);
        return node != nullptr ? node->GetOwnTransformation().GetScale().x : -1.0f;
    }
};
} // namespace

TEST_F(PopupFramework, APopupShowsOnlyOnItsOwnWillAppear)
{
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), false});
    // The frame that loads the scene: the popup exists, hidden, before the director announces it.
    TicksUntil([] { return Newest<CStandInLogic>() != nullptr; }, 10);
    CStandInLogic* shop = Newest<CStandInLogic>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShown());
    EXPECT_EQ(app->Count<Director::WillAppear>(), 0);
    auto* render = GameAssets::FindComponent<Engine::Framework::ComponentRender>(shop->GetOwnerEntity());
    ASSERT_NE(render, nullptr);
    ASSERT_FALSE(render->GetRenderables().empty());
    EXPECT_FALSE(render->GetRenderables()[0].GetImplementation()->IsVisible());
    TicksUntil([&] { return shop->IsShown(); }, 10);
    EXPECT_TRUE(shop->IsShown());
    EXPECT_TRUE(render->GetRenderables()[0].GetImplementation()->IsVisible());
    ASSERT_EQ(app->Count<Director::WillAppear>(), 1);
    EXPECT_EQ(app->Last<Director::WillAppear>().state, SCENE_LAUNCH_POPUP_GOLD_SHOP);
}

TEST_F(PopupFramework, CoveredAndUncoveredWithTheRealDirectorThenUnloadedOnClose)
{
    auto* question = Open<YesNoPopupComponentLogic>(SCENE_LAUNCH_POPUP_YES_NO);
    ASSERT_NE(question, nullptr);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(question, "LandscapeScene"), 1.0f);
    // A popup opened with hide current covers it: the fast clips play on its root and its curtain.
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(app->Count<Director::WillFastDisappear>(), 1);
    EXPECT_EQ(app->Last<Director::WillFastDisappear>().state, SCENE_LAUNCH_POPUP_YES_NO);
    RunSeconds(0.5f);
    EXPECT_NEAR(Scale(question, "LandscapeScene"), 0.9f, 1e-3f) << "covered: given way";
    EXPECT_EQ(Stack(), (std::vector<int>{36, 47}));
    // The shop closes (two back keys: one close); the question is on top again and comes back.
    BackKey();
    BackKey();
    RunSeconds(0.6f);
    EXPECT_EQ(Stack(), (std::vector<int>{47}));
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    ASSERT_EQ(app->Count<Director::WillFastAppear>(), 1);
    EXPECT_EQ(app->Last<Director::WillFastAppear>().state, SCENE_LAUNCH_POPUP_YES_NO);
    EXPECT_FLOAT_EQ(Scale(question, "LandscapeScene"), 1.0f) << "uncovered: back";
    EXPECT_EQ(Loaded<CStandInLogic>(), 0) << "the closed popup's scene is unloaded";
    EXPECT_GE(app->Count<Engine::Framework::Messages::SceneUnloaded>(), 1);
    EXPECT_FALSE(question->IsClosing()) << "the back keys went to the shop alone";
}

TEST_F(PopupFramework, ADisappearClipThatNeverReportsEndsAfterTheTimeout)
{
    CLogCapture log;
    CStandInLogic* popup = Open<CNeverEndingLogic>(SCENE_LAUNCH_POPUP_COMING_SOON);
    ASSERT_NE(popup, nullptr);
    BackKey();
    RunSeconds(Popups::PopupComponentLogic::kDisappearTimeoutSeconds - 0.2f);
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_COMING_SOON})) << "not before the time-out";
    RunSeconds(0.4f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_TRUE(log.Contains("did not end within 2.0 s"));
}

TEST_F(PopupFramework, OneCloseForOneClosingWhateverElseArrives)
{
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP);
    ASSERT_NE(shop, nullptr);
    Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
    finished.animation = Engine::Common::StringId("OnDisappear");
    // An end of the disappear clip before the popup closes is no close.
    SendTo(shop->GetOwnerEntity(), finished, 1);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 0);
    BackKey();
    // Its own end and two more reports of it, in the frames before the director has closed it.
    SendTo(shop->GetOwnerEntity(), finished, 0);
    SendTo(shop->GetOwnerEntity(), finished, 0);
    BackKey();
    RunSeconds(0.6f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_TRUE(Stack().empty());
}
