// The dog-ear entity: its logic over the application's real message system (what it asks of its own
// render and what it tells the game), and on the title screen over the game's own resources with
// the cross-promotion holder, a network-growth service that offers a dog-ear and the offer's image
// in the image cache: the frame with the image in its corner is saved as
// <build>/frames/game_component/title_dog_ear.png, and a tap on it asks for the popup.
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "GameFlowHarness.h"
#include "GameScreen.h"
#include "Orvask/Backend/INetworkGrowthServiceProxy.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "Input/InputComponentManager.h"
#include "core/IFileSystem.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/crosspromo/ICrossPromoManagerEntity.h"
#include "entities/dogearpromo/DogEarPromoComponentLogic.h"
#include "entities/dogearpromo/IDogEarPromoEntity.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/mainscreen/MainScreenScene.h"

#include <string>
#include <vector>

namespace
{
namespace PromoMessages = Game::Messages::CrossPromo;
namespace RenderMessages = Engine::Framework::Messages;
using BrantisBackend::Model::CrossPromotion;

CrossPromotion Offer(int mode, const char* image)
{
    CrossPromotion offer;
    offer.mPlacement = BrantisBackend::Model::CrossPromotionPlacement_MainMenu;
    offer.mMode = mode;
    offer.mCampaignKind = 1;
    offer.mDogEarImagePath = image;
    return offer;
}

class DogEarLogicTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<PromoMessages::CrossPromoShown>("CrossPromoShown");
        recorder->Watch<PromoMessages::DogEarPromoClicked>("DogEarPromoClicked");
        dogEar = IDogEarPromoEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        ASSERT_TRUE(dogEar.IsAlive());
        own = std::make_unique<GameFlowTest::Recorder>(dogEar.GetMessageManager());
        own->Watch<RenderMessages::SetRenderObjectVisibility>("Visibility");
        own->Watch<RenderMessages::SetURLTexture>("Texture");
        own->Watch<RenderMessages::RenderPlayAnimationMessage>("Animation");
        Settle();
        logic = GameAssets::FindComponent<DogEarPromoComponentLogic>(dogEar);
        ASSERT_NE(logic, nullptr);
    }
    void TearDown() override
    {
        own.reset();
        dogEar = Engine::Framework::IEntity();
        Harness::TearDown();
    }
    // The message loop twice: what the dog-ear asks of its own manager while it handles a message
    // is delivered by the manager's next update.
    void Settle()
    {
        Deliver();
        Deliver();
    }
    template <typename M> void Broadcast(const M& message)
    {
        Send(message);
        Deliver();
    }
    template <typename M> void ToDogEar(unsigned long sender, const M& message)
    {
        dogEar.GetMessageManager().EmitMessage(sender, message);
        Settle();
    }
    // The visibility asked for last, and how many times it was asked.
    bool LastVisible() const { return own->Last<RenderMessages::SetRenderObjectVisibility>().visible; }
    int VisibilityRequests() const { return own->Count<RenderMessages::SetRenderObjectVisibility>(); }

    Engine::Framework::IEntity dogEar;
    std::unique_ptr<GameFlowTest::Recorder> own;
    DogEarPromoComponentLogic* logic = nullptr;
};

TEST_F(DogEarLogicTest, OnlyADogEarOfferWithItsImageShowsAndItStaysUntilItsRelease)
{
    // Made hidden, with its button.
    ASSERT_EQ(VisibilityRequests(), 1);
    EXPECT_FALSE(LastVisible());
    EXPECT_TRUE(logic->GetButton().IsAlive());
    EXPECT_NE(GameAssets::FindComponent<Orvask::ButtonHandler>(logic->GetButton()), nullptr);

    // A takeover, and a dog-ear whose image is not there yet, show nothing and report nothing.
    for (const CrossPromotion& offer : {Offer(1, "promo/dog_ear.png"), Offer(2, "")})
    {
        Broadcast(PromoMessages::CrossPromoFound{offer});
        ToDogEar(0, PromoMessages::ShowDogEar{});
        EXPECT_FALSE(logic->IsShowing());
    }
    EXPECT_EQ(own->Count<RenderMessages::SetURLTexture>(), 0);
    EXPECT_EQ(recorder->Count<PromoMessages::CrossPromoShown>(), 0);
    EXPECT_EQ(VisibilityRequests(), 1);

    Broadcast(PromoMessages::CrossPromoFound{Offer(2, "promo/dog_ear.png")});
    ASSERT_TRUE(logic->IsShowing());
    ASSERT_EQ(own->Count<RenderMessages::SetURLTexture>(), 1);
    const RenderMessages::SetURLTexture& texture = own->All<RenderMessages::SetURLTexture>().back();
    EXPECT_EQ(texture.renderObjectName, Engine::Common::StringId("dog_ear"));
    EXPECT_STREQ(texture.url.GetText(), "promo/dog_ear.png");
    EXPECT_FALSE(texture.flag);
    EXPECT_TRUE(LastVisible());
    ASSERT_EQ(own->Count<RenderMessages::RenderPlayAnimationMessage>(), 1);
    EXPECT_EQ(own->Last<RenderMessages::RenderPlayAnimationMessage>().animation, Engine::Common::StringId("Spawn"));
    EXPECT_EQ(own->Last<RenderMessages::RenderPlayAnimationMessage>().renderObjectName,
              Engine::Common::StringId("dog_ear"));

    // A later offer does not replace the shown one.
    Broadcast(PromoMessages::CrossPromoFound{Offer(2, "promo/other.png")});
    EXPECT_EQ(own->Count<RenderMessages::SetURLTexture>(), 1);
    EXPECT_STREQ(logic->GetOffer().mDogEarImagePath.mText, "promo/dog_ear.png");

    // Every showing of the owner is reported.
    ToDogEar(0, PromoMessages::ShowDogEar{});
    ToDogEar(0, PromoMessages::ShowDogEar{});
    EXPECT_EQ(recorder->Count<PromoMessages::CrossPromoShown>(), 2);

    Broadcast(RenderMessages::SystemScreenSizeChange{});
    EXPECT_TRUE(LastVisible());
    // Hidden, it is still the shown offer until the release, which changes no visibility.
    Broadcast(PromoMessages::HideDogEar{});
    EXPECT_FALSE(LastVisible());
    EXPECT_TRUE(logic->IsShowing());
    const int requests = VisibilityRequests();
    Broadcast(PromoMessages::CrossPromoReleased{});
    EXPECT_FALSE(logic->IsShowing());
    EXPECT_EQ(VisibilityRequests(), requests);
    ToDogEar(0, PromoMessages::ShowDogEar{});
    EXPECT_EQ(recorder->Count<PromoMessages::CrossPromoShown>(), 2);
    Broadcast(RenderMessages::SystemScreenSizeChange{});
    EXPECT_FALSE(LastVisible());
    // After the release the next offer shows.
    Broadcast(PromoMessages::CrossPromoFound{Offer(2, "promo/other.png")});
    EXPECT_TRUE(logic->IsShowing());
    EXPECT_STREQ(own->All<RenderMessages::SetURLTexture>().back().url.GetText(), "promo/other.png");
}

TEST_F(DogEarLogicTest, OnlyItsOwnButtonsReleaseIsATap)
{
    const unsigned long button = logic->GetButton().GetId();
    ToDogEar(button + 1000, Orvask::Messages::ButtonReleasedMessage{button});
    ToDogEar(0, Orvask::Messages::ButtonReleasedMessage{button});
    EXPECT_EQ(recorder->Count<PromoMessages::DogEarPromoClicked>(), 0);
    // The tap is passed on whether or not an offer shows: the holder decides.
    ToDogEar(button, Orvask::Messages::ButtonReleasedMessage{button});
    EXPECT_EQ(recorder->Count<PromoMessages::DogEarPromoClicked>(), 1);
}

// A network-growth service with one dog-ear offer for the main menu.
class DogEarOffer : public Orvask::Backend::INetworkGrowthServiceProxy
{
public:
    bool GetCrossPromotion(CrossPromotion& promotion) override
    {
        if (promotion.mPlacement != BrantisBackend::Model::CrossPromotionPlacement_MainMenu)
        {
            return false;
        }
        promotion.mMode = 2;
        promotion.mCampaignKind = 1;
        promotion.mDogEarImagePath = image.c_str();
        return true;
    }
    bool NotifyCrossPromotionEvent(const CrossPromotion&, ECrossPromotionEvent event) override
    {
        events.push_back(static_cast<int>(event));
        return true;
    }
    bool ReleaseCrossPromotion() override { return true; }
    bool IsPromotionApplicationInstalled(const CrossPromotion&) const override { return false; }

    std::string image;
    std::vector<int> events;
};

class DogEarOnTitle : public GameAssets::CGameScreen
{
protected:
    static constexpr const char* kImage = "crosspromo/offer_dog_ear.png";
    // The offer's picture: green, with a white band across its middle.
    static constexpr unsigned char kGreen[3] = {40, 176, 72};

    DogEarOnTitle() : CGameScreen("dog_ear_title") {}
    bool DrawsOffScreen() const override { return true; }

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
        // As the game's start-up does.
        ASSERT_NE(Engine::Framework::InputComponentManager::Get(), nullptr);
        Engine::Framework::InputComponentManager::Get()->EnableInputOnAllScopes();
        ASSERT_TRUE(Engine::Common::Singleton<EntitiesFactory*>::Inject(new EntitiesFactory()));
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::DogEarButton, &IDogEarPromoEntity::Create, false, 0);
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::CrossPromoManager, &ICrossPromoManagerEntity::Create,
                                               false, 0);
        // The downloaded image, where the service keeps it: in the image cache.
        const std::string cache = App().GetSystem()->GetFileSystem()->GetCacheDirectory();
        std::vector<unsigned char> texels(128 * 128 * 4);
        for (int y = 0; y < 128; ++y)
        {
            for (int x = 0; x < 128; ++x)
            {
                unsigned char* texel = &texels[(static_cast<std::size_t>(y) * 128 + x) * 4];
                const bool band = y >= 56 && y < 72;
                texel[0] = band ? 255 : kGreen[0];
                texel[1] = band ? 255 : kGreen[1];
                texel[2] = band ? 255 : kGreen[2];
                texel[3] = 255;
            }
        }
        std::filesystem::create_directories(cache + "/crosspromo");
        ASSERT_TRUE(WritePngFile(cache + "/" + kImage, 128, 128, texels));
        offer.image = kImage;
        recorder = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        recorder->Watch<PromoMessages::CrossPromoShown>("CrossPromoShown");
        recorder->Watch<PromoMessages::DogEarPromoClicked>("DogEarPromoClicked");
        recorder->Watch<PromoMessages::ShowCrossPromoPopup>("ShowCrossPromoPopup");
    }
    void TearDown() override
    {
        recorder.reset();
        holder = Engine::Framework::IEntity();
        CGameScreen::TearDown();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
    }

    DogEarOffer offer;
    GameFlowTest::Installed<Orvask::Backend::INetworkGrowthServiceProxy> offerSlot{&offer};
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    Engine::Framework::IEntity holder;
};

TEST_F(DogEarOnTitle, TheTitleShowsTheOffersImageInItsCornerAndATapAsksForThePopup)
{
    MainScreenSceneComponentLogic* title = Load<MainScreenSceneComponentLogic>("MainScreenScene", &MainScreenScene::Create);
    ASSERT_NE(title, nullptr);
    title->GetOwnerEntity().SetVisible(true);
    const Engine::Framework::IEntity dogEar = title->GetDogEar();
    ASSERT_TRUE(dogEar.IsAlive());
    holder = ICrossPromoManagerEntity::Create(0, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
    Ticks(2);
    Send(PromoMessages::CheckCrossPromo{BrantisBackend::Model::CrossPromotionPlacement_MainMenu}, 2);
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_MAIN_SCREEN}, 2);
    ASSERT_EQ(recorder->Count<PromoMessages::CrossPromoShown>(), 1);
    // The spawn clip to its end.
    Ticks(40);

    const auto image = GameAssets::Object<Engine::Framework::ComponentRender>(dogEar, "dog_ear");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsVisibleRecursive());
    const Engine::Framework::ScreenRect box = image->GetScreenRectRecursive(Game::ViewPorts::kHUDViewPort, 0.0f, true);
    const std::string png = SaveFrame("title_dog_ear.png");
    // In the top right corner, the offer's green above and below its white band.
    EXPECT_GT(box.left, kWidth / 2) << png;
    EXPECT_LT(box.top, kHeight / 4) << png;
    const int x = static_cast<int>((box.left + box.right) / 2);
    for (const int y : {static_cast<int>(box.top + (box.bottom - box.top) * 0.25f),
                        static_cast<int>((box.top + box.bottom) / 2),
                        static_cast<int>(box.top + (box.bottom - box.top) * 0.75f)})
    {
        const SRgba pixel = target->Pixel(x, y);
        const bool band = y == static_cast<int>((box.top + box.bottom) / 2);
        SCOPED_TRACE(png + " at " + std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(pixel.r, band ? 255 : kGreen[0], 16);
        EXPECT_NEAR(pixel.g, band ? 255 : kGreen[1], 16);
        EXPECT_NEAR(pixel.b, band ? 255 : kGreen[2], 16);
    }

    // A tap on the corner, through the input system.
    Engine::Input::TouchData touch;
    touch.id = 1;
    touch.phase = Engine::Input::TouchData::EPhase_Began;
    touch.position = Math::CVector2f(static_cast<float>(x), (box.top + box.bottom) / 2.0f);
    touch.previousPosition = touch.position;
    touch.startPosition = touch.position;
    host->QueueTouch(touch);
    Ticks(3);
    touch.phase = Engine::Input::TouchData::EPhase_Ended;
    host->QueueTouch(touch);
    Ticks(4);
    EXPECT_EQ(recorder->Count<PromoMessages::DogEarPromoClicked>(), 1);
    ASSERT_EQ(recorder->Count<PromoMessages::ShowCrossPromoPopup>(), 1);
    EXPECT_TRUE(recorder->Last<PromoMessages::ShowCrossPromoPopup>().fromDogEar);
    // Shown, then tapped.
    EXPECT_EQ(offer.events, (std::vector<int>{0, 1}));
}
} // namespace
