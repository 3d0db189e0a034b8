/*
 * Checks the avatar bar, the user info and the avatar carousel inside menus loaded for the test.
 * The fixture puts a scripted user and account in place before the menus load, because the
 * components show them from the start. The tests then call the components' callbacks directly,
 * advance time with Update() and read back texts, visibility, sprites and scale. One test draws
 * the carousel into a render target and compares pixels, so it also covers what the scene looks
 * like.
 */
#include "MenuHost.h"

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/Widgets/HorizontalCarousel.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Ostrel::CComponentAvatarBar;
using Ostrel::CComponentAvatarCarousel;
namespace Names = Ostrel::SceneObjectNames;

namespace
{
// A missing object, a missing text component and a null text all give an empty string, so a test
// can compare without checking pointers first.
std::string Printed(const CSceneObject* object)
{
    const CSceneObjectText* text = object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "";
}

// A missing object counts as hidden. Only the object's own setting is read here, not that of its
// parents.
bool Shown(const CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}

Morvane::SOstrelAvatar Selectable(const char* url)
{
    Morvane::SOstrelAvatar avatar;
    avatar.mUrl = url;
    return avatar;
}

// Both the user's picture and the download the tests expect, so the two can be compared.
constexpr const char* kMine = "http://avatars.invalid/mine.png";
} // namespace

class AvatarMenuComponentTest : public COstrelMenuHost
{
public:
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        // A skip inside the base SetUp() only returns from that function, so this one has to
        // notice it and stop before it touches the menus.
        if (IsSkipped())
        {
            return;
        }
        mUsers.user.mName = "Ada";
        mUsers.user.mPictureUrl = kMine;
        mAccount.email = "ada@example.org";
        // The scripted manager holds a pointer, so a test can change mAccount.email later and the
        // next refresh picks it up.
        mAccounts.stored = &mAccount;
        // User and account have to be set before this call, as the first test expects their texts
        // without any refresh.
        LoadTestMenus();
        ASSERT_NE(Menu("Account"), nullptr);
        ASSERT_NE(Menu("Welcome"), nullptr);
        ASSERT_NE(Menu("Avatars"), nullptr);
    }
    CComponentAvatarBar* Bar(const char* menu)
    {
        return Menu(menu)->GetComponent<CComponentAvatarBar>(CStringId("AvatarBar"));
    }
    CSceneObject* Find(const char* menu, const CStringId& name) { return Menu(menu)->GetRoot()->Find(name); }
    // Lets the adapter hand out the pictures its downloads asked for.
    void Downloads()
    {
        mAdapter->Update();
        mAdapter->Update();
    }

    OstrelTest::CScriptedAccount mAccount{42};
};

// The Account menu shows the account's address while the Welcome menu replaces it with a fixed
// text, and a refresh must keep that difference.
TEST_F(AvatarMenuComponentTest, TheBarShowsTheUserAndTheAccountsEmailOrItsOverrideAlsoAfterARefresh)
{
    EXPECT_EQ(Printed(Find("Account", Names::UsernameTextPortrait)), "Ada");
    EXPECT_EQ(Printed(Find("Account", Names::UsernameTextLandscape)), "Ada");
    EXPECT_EQ(Printed(Find("Account", Names::EmailAddressTextPortrait)), "ada@example.org");
    EXPECT_EQ(Printed(Find("Welcome", Names::EmailAddressTextPortrait)), "Welcome!");

    mAccount.email = "changed@example.org";
    mUsers.user.mName = "Bea";
    const Morvane::ISocialUserManagerListener::SRefreshStatus ok;
    // A status left as constructed counts as a success. Welcome takes over the new name here but
    // keeps its own text in place of the address.
    Bar("Welcome")->OnRefreshCompleted(ok);
    Bar("Account")->OnRefreshCompleted(ok);
    EXPECT_EQ(Printed(Find("Welcome", Names::EmailAddressTextLandscape)), "Welcome!");
    EXPECT_EQ(Printed(Find("Welcome", Names::UsernameTextPortrait)), "Bea");
    EXPECT_EQ(Printed(Find("Account", Names::EmailAddressTextLandscape)), "changed@example.org");
    // A failed refresh changes nothing.
    mUsers.user.mName = "Cid";
    Morvane::ISocialUserManagerListener::SRefreshStatus failed;
    failed.mFailed = true;
    Bar("Account")->OnRefreshCompleted(failed);
    // The name is Cid by now, so still reading Bea shows that a failed refresh does not touch the
    // texts.
    EXPECT_EQ(Printed(Find("Account", Names::UsernameTextPortrait)), "Bea");
}

// Both orientations have their own copies of the texts, so the mode has to set the visibility of
// each pair.
TEST_F(AvatarMenuComponentTest, WelcomeModeShowsTheWelcomeTextsInsteadOfTheEmailAndLandscapeSwapsTheContent)
{
    for (const CStringId& name : {Names::WelcomeSubtitlePortrait, Names::WelcomeSubtitleLandscape,
                                  Names::WelcomeParagraphPortrait, Names::WelcomeParagraphLandscape})
    {
        EXPECT_TRUE(Shown(Find("Welcome", name)));
        EXPECT_FALSE(Shown(Find("Account", name)));
    }
    // These objects do carry the text "Welcome!", as the test above reads it, yet they stay hidden
    // in this mode.
    EXPECT_FALSE(Shown(Find("Welcome", Names::EmailAddressTextPortrait)));
    EXPECT_FALSE(Shown(Find("Welcome", Names::EmailAddressTextLandscape)));
    EXPECT_TRUE(Shown(Find("Account", Names::EmailAddressTextPortrait)));

    // Wider than tall selects the landscape content, and the switch must work in both directions.
    Bar("Account")->OnScreenSizeChanged(Math::CVector2i(960, 640), Math::CVector2i(960, 640));
    EXPECT_FALSE(Shown(Find("Account", Names::AvatarContentPortrait)));
    EXPECT_TRUE(Shown(Find("Account", Names::AvatarContentLandscape)));
    Bar("Account")->OnScreenSizeChanged(Math::CVector2i(640, 960), Math::CVector2i(640, 960));
    EXPECT_TRUE(Shown(Find("Account", Names::AvatarContentPortrait)));
}

TEST_F(AvatarMenuComponentTest, TheUsersPictureArrivesInBothVariantsAndOtherPicturesChangeNothing)
{
    CComponentAvatarBar* bar = Bar("Account");
    // The sprites can only be made once the file is there, so both stay null until Downloads().
    bar->SetAvatar(kMine); // not on the device yet: its download starts
    EXPECT_EQ(bar->GetPortraitSprite(), nullptr);
    Ostrel::SOstrelAvatar other;
    other.url = "http://avatars.invalid/other.png";
    // The file is a real picture, so the different address is the only reason for the bar to
    // ignore it.
    other.localPath = mDownloader.file.c_str();
    bar->OnSelectableAvatarAvailable(other);
    EXPECT_EQ(bar->GetPortraitSprite(), nullptr);

    Downloads(); // the adapter tells its avatar listeners
    ASSERT_NE(bar->GetPortraitSprite(), nullptr);
    ASSERT_NE(bar->GetLandscapeSprite(), nullptr);
    EXPECT_EQ(bar->GetPortraitSprite()->GetParent(), Find("Account", Names::AvatarPortrait));
    EXPECT_EQ(bar->GetLandscapeSprite()->GetParent(), Find("Account", Names::AvatarLandscape));
    // One download serves the portrait and the landscape sprite.
    EXPECT_EQ(mDownloader.requests, std::vector<std::string>{kMine});

    // The user info shows what the flow sets, and its picture once it is in.
    auto* info = Menu("Avatars")->GetComponent<Ostrel::CComponentUserInfo>(CStringId("UserInfo"));
    ASSERT_NE(info, nullptr);
    Ostrel::CComponentUserInfo::SUserInfo user;
    user.userName = "Dan";
    user.email = "dan@example.org";
    user.avatarUrl = kMine;
    info->SetUserInfo(user);
    EXPECT_EQ(Printed(Find("Avatars", Names::UserInfoUserName)), "Dan");
    EXPECT_EQ(Printed(Find("Avatars", Names::UserInfoEmail)), "dan@example.org");
    // The sprite is there without another Downloads(), because the picture already reached the
    // device for the bar.
    ASSERT_NE(info->GetSprite(), nullptr);
    EXPECT_EQ(info->GetSprite()->GetParent(), Find("Avatars", Names::UserInfoAvatar));
}

class AvatarMenuComponentCarouselTest : public AvatarMenuComponentTest
{
public:
    void SetUp() override
    {
        AvatarMenuComponentTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        mCarousel = Menu("Avatars")->GetComponent<CComponentAvatarCarousel>(CStringId("AvatarCarousel"));
        ASSERT_NE(mCarousel, nullptr);
        // The size is given before Show(), so each carousel test starts in portrait at 640 by 960.
        mCarousel->OnScreenSizeChanged(Math::CVector2i(640, 960), Math::CVector2i(640, 960));
    }
    float ScaleX() const { return mCarousel->GetSceneObject()->GetTransformation().GetScale().x; }

    CComponentAvatarCarousel* mCarousel = nullptr;
};

TEST_F(AvatarMenuComponentCarouselTest, TheCarouselStaysInvisibleAQuarterSecondThenGrowsToFullSizeBySecondOne)
{
    mCarousel->Show();
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    float elapsed = 0.0f;
    // Four steps of 0.05 s end at 0.2 s, still short of the quarter second in which nothing may
    // show.
    while (elapsed < 0.2f)
    {
        mCarousel->Update(Frame(0.05f), nullptr);
        elapsed += 0.05f;
        EXPECT_FLOAT_EQ(ScaleX(), 0.0f) << elapsed;
    }
    mCarousel->Update(Frame(0.1f), nullptr); // 0.3 s: growing from 80 %
    EXPECT_GT(ScaleX(), 0.8f);
    EXPECT_LT(ScaleX(), 1.0f);
    // Seven more steps of 0.1 s lead from 0.3 s to 1.0 s, where the growth has to be complete.
    for (int i = 0; i < 7; ++i)
    {
        mCarousel->Update(Frame(0.1f), nullptr);
    }
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f); // 1.0 s
    EXPECT_FLOAT_EQ(mCarousel->GetAppearProgress(), 1.0f);
}

TEST_F(AvatarMenuComponentCarouselTest, OneSpritePerAvatarAndSelectionEventsUntilTheSelectedAvatarIsCentred)
{
    // The selection may be made before the list has arrived.
    mCarousel->SetSelectedAvatarUrl("http://avatars.invalid/c.png");
    mCarousel->OnSelectableAvatarsRequested({Selectable("http://avatars.invalid/a.png"),
                                             Selectable("http://avatars.invalid/b.png"),
                                             Selectable("http://avatars.invalid/c.png")});
    ASSERT_EQ(mCarousel->GetItems().GetSize(), 3);
    Ostrel::SOstrelAvatar picture;
    picture.url = "http://avatars.invalid/b.png";
    picture.localPath = mDownloader.file.c_str();
    mCarousel->OnSelectableAvatarAvailable(picture);
    CSceneObject* sprite = mCarousel->GetItems()[1].sprite;
    ASSERT_NE(sprite, nullptr);
    // Announcing the same picture twice must keep the existing sprite. The children are counted as
    // well, since a second texture could be added without the item pointing to it.
    mCarousel->OnSelectableAvatarAvailable(picture);
    EXPECT_EQ(mCarousel->GetItems()[1].sprite, sprite);
    CSceneObject* avatar = mCarousel->GetItems()[1].element->GetSceneObject()->Find(Names::Avatar);
    int sprites = 0;
    for (CSceneObject* child : avatar->GetChildren())
    {
        sprites += child->GetName() == CComponentAvatarCarousel::kAvatarTexture ? 1 : 0;
    }
    EXPECT_EQ(sprites, 1);
    EXPECT_EQ(mCarousel->GetItems()[0].sprite, nullptr);

    // Every frame tells the flow until c is in the centre, then nothing more.
    mCarousel->SetSelectedAvatarUrl("http://avatars.invalid/a.png");
    int frames = 0;
    // The limit of 600 frames, 10 s at this step, ends the test if the selection never settles.
    while (mCarousel->IsSelectionPending() && frames < 600)
    {
        mCarousel->Update(Frame(1.0f / 60.0f), &flow);
        ++frames;
        ASSERT_FALSE(flow.events.empty());
    }
    EXPECT_FALSE(mCarousel->IsSelectionPending());
    EXPECT_EQ(flow.events.back(), "avatar http://avatars.invalid/a.png");
    // Exactly one event per frame. Take() also empties the list, so the next check sees only what
    // the 30 further frames add.
    EXPECT_EQ(static_cast<int>(flow.Take().size()), frames);
    for (int i = 0; i < 30; ++i)
    {
        mCarousel->Update(Frame(1.0f / 60.0f), &flow);
    }
    EXPECT_TRUE(flow.Take().empty());
}

TEST_F(AvatarMenuComponentCarouselTest, TheDownloadedPicturesAreDrawnInTheirItemsTheCentredOneBrightest)
{
    const char* urls[] = {"http://avatars.invalid/a.png", "http://avatars.invalid/b.png",
                          "http://avatars.invalid/c.png"};
    mCarousel->OnSelectableAvatarsRequested({Selectable(urls[0]), Selectable(urls[1]), Selectable(urls[2])});
    for (const char* url : urls)
    {
        Ostrel::SOstrelAvatar picture;
        picture.url = url;
        picture.localPath = mDownloader.file.c_str();
        mCarousel->OnSelectableAvatarAvailable(picture);
    }
    mCarousel->Show();
    CSceneObject* root = Menu("Avatars")->GetRoot();
    // Drawing starts from the top of the scene, which may lie above the root of the menu.
    while (root->GetParent() != nullptr)
    {
        root = root->GetParent();
    }
    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    CSceneCamera camera;
    SetUpCamera(camera, kWidth, kHeight);
    // 90 frames of 1/30 s make 3 s, well past the one second in which the carousel grows.
    for (int frame = 0; frame < 90; ++frame)
    {
        mCarousel->Update(Frame(1.0f / 30.0f), nullptr);
        Draw(*root, camera, 1.0f / 30.0f);
    }
    SaveFrame(target, kWidth, kHeight, "avatar_carousel_pictures");

    // The middle of each picture is the portrait's face: skin in the centre of the wheel, darker
    // and fainter beside it, and never the backdrop or the template's stand-in picture.
    struct SFace
    {
        float x;
        SRgba colour;
    };
    std::vector<SFace> faces;
    for (const auto& item : mCarousel->GetItems())
    {
        ASSERT_NE(item.sprite, nullptr);
        const CAABB3D& bound = item.sprite->GetWorldBound();
        // The middle of the sprite's bound is used directly as a pixel position, which relies on
        // the camera mapping one unit to one pixel.
        const float x = (bound.min.x + bound.max.x) / 2;
        faces.push_back({x, target.Pixel(static_cast<int>(x), static_cast<int>((bound.min.y + bound.max.y) / 2))});
    }
    // Sorted by distance from 320, the middle of the 640 wide screen, so the first face is the
    // centred one whatever its place in the list.
    std::sort(faces.begin(), faces.end(),
              [](const SFace& a, const SFace& b) { return std::fabs(a.x - 320) < std::fabs(b.x - 320); });
    EXPECT_NEAR(faces[0].x, 320, 2);
    // The margin of 12 per channel leaves room for filtering and blending.
    EXPECT_NEAR(faces[0].colour.r, 240, 12);
    EXPECT_NEAR(faces[0].colour.g, 190, 12);
    EXPECT_NEAR(faces[0].colour.b, 140, 12);
    EXPECT_LT(faces[1].colour.r, faces[0].colour.r);
    EXPECT_GT(faces[1].colour.r, faces[1].colour.b); // still a face, not the light backdrop
}

TEST_F(AvatarMenuComponentCarouselTest, TheLoadingIconFadesOutOnceTheListArrivesAlsoWhenItIsEmpty)
{
    mCarousel->Show();
    for (int i = 0; i < 60; ++i)
    {
        mCarousel->Update(Frame(1.0f / 60.0f), nullptr);
    }
    EXPECT_FLOAT_EQ(mCarousel->GetLoadingIconAlpha(), 1.0f); // the list has not come
    // An empty list is still an answer: the icon waits for the call, not for avatars.
    mCarousel->OnSelectableAvatarsRequested({});
    // The two steps add up to 0.75 s. In between the icon must be partly faded, which shows that
    // it does not vanish at once.
    mCarousel->Update(Frame(0.375f), nullptr);
    EXPECT_GT(mCarousel->GetLoadingIconAlpha(), 0.0f);
    EXPECT_LT(mCarousel->GetLoadingIconAlpha(), 1.0f);
    mCarousel->Update(Frame(0.375f), nullptr);
    EXPECT_FLOAT_EQ(mCarousel->GetFadeProgress(), 1.0f);
    EXPECT_FLOAT_EQ(mCarousel->GetLoadingIconAlpha(), 0.0f);
}
