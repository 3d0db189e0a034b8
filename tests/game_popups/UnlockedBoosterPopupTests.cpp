// The unlocked-booster popup with the real scene director over the game's resources: picture, name
// and description from the booster's catalogue row (the fallback row without a parameter or for a
// value outside the catalogue), and the ok button or the back key closing it with one
// BoosterUnlockedPopupCLosed.
#include "PopupFixture.h"

#include <algorithm>

#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "core/CMaterial.h"
#include "scenes/popups/unlocked_booster/component/UnlockedBoosterPopupComponentLogic.h"

using namespace PopupTest;
using Game::BoosterConstants::EBooster;

namespace
{
// Opens the unlocked-booster popup with different launch parameters, reads back what it draws and
// prints, and closes it again. The fixture starts the recording of BoosterUnlockedPopupCLosed in
// SetUp, before a popup is open, so the tests can count the closings at the end. One test walks a
// table of parameters and leaves through the back key; the other taps ok and checks the order of
// the messages.
class UnlockedBoosterPopup : public PopupFixture
{
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        // The watch goes through app, so it is skipped when the base SetUp has left app null.
        if (app)
        {
            app->Watch<Director::BoosterUnlockedPopupCLosed>("BoosterUnlockedPopupCLosed");
        }
    }
    // Whether the picture draws the texture of that name.
    static bool Draws(const Popups::PopupComponentLogic* popup, const char* texture)
    {
        const CMaterial* material = GameAssets::Material(
            GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), "booster_default"));
        auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
        // The material, its texture list and the resource manager are checked first, so a picture
        // without a texture gives false and does not crash. The match is on the texture that the
        // manager returns for the name.
        return material != nullptr && !material->mTextures.IsEmpty() && resources != nullptr &&
               material->mTextures[0].mTexture == resources->GetTexture(texture);
    }
};

GenericParameters Booster(EBooster booster)
{
    GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<EBooster>(booster));
    return parameters;
}
} // namespace

TEST_F(UnlockedBoosterPopup, ShowsTheCatalogueRow)
{
    struct Case
    {
        const char* what;
        GenericParameters parameters;
        const char* texture;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {"no parameter", GenericParameters(), "tex/common/booster_base.png", "", ""},
        {"five moves", Booster(EBooster(2)), "tex/common/booster_5.png", "Extra moves", "Gives you 5 more moves."},
        {"dynamite", Booster(EBooster(8)), "tex/common/booster_dynamite.png", "Dynamite",
         "Blows up the diamonds around it. You get 1."},
        {"outside the catalogue", Booster(EBooster(0xFFFFFF)), "tex/common/booster_base.png", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* popup = Open<UnlockedBoosterPopupComponentLogic>(SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER, c.parameters);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Draws(popup, c.texture));
        EXPECT_EQ(Printed(popup, "boosters_name"), c.name);
        EXPECT_EQ(Printed(popup, "description"), c.description);
        RunSeconds(0.5f);
        // The pointer difference is the index of the case, so the frames are saved as
        // unlocked_booster_0.png to unlocked_booster_3.png.
        SaveFrame(std::string("unlocked_booster_") + std::to_string(&c - cases) + ".png");
        BackKey();
        RunSeconds(1.5f);
        // The next case opens the same popup and needs an empty stack, so a popup that stays open
        // ends the test here.
        ASSERT_TRUE(Stack().empty());
    }
    // The records are not cleared between the cases: four cases with one closing each make 4.
    EXPECT_EQ(app->Count<Director::BoosterUnlockedPopupCLosed>(), 4) << "the back key closes it as ok does";
}

TEST_F(UnlockedBoosterPopup, OkClosesItsOwnStateOnce)
{
    auto* popup = Open<UnlockedBoosterPopupComponentLogic>(SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER, Booster(EBooster(8)));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kPopupViewPort));
    // The back key follows the tap at once, while the popup is still leaving. The counts of 1
    // below show that it adds no second close.
    BackKey();
    RunSeconds(1.5f);
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER);
    EXPECT_EQ(app->Count<Director::BoosterUnlockedPopupCLosed>(), 1);
    const std::vector<std::string>& order = app->Order();
    // The second search starts at the close request. If there is no ClosePopup, close is already
    // order.end(), the second search finds nothing either, and the expectation fails.
    const auto close = std::find(order.begin(), order.end(), "ClosePopup");
    EXPECT_NE(std::find(close, order.end(), "BoosterUnlockedPopupCLosed"), order.end()) << "after the close request";
}
