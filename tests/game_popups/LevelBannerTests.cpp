// The level banner with the real scene director over the game's resources: its texts and icons
// per mode, count and kind, the tap that cuts it short, and what follows its end.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "Common/NumberFormat.h"
#include "datamodel/GameTypes.h"
#include "scenes/popups/swipe/component/SwipeComponentLogic.h"

using namespace PopupTest;
using Logic = SwipeComponentLogic;

namespace
{
using Engine::Common::MakeGenericParameter;
// The index is the mode number used by the cases below: 0 score, 1 collect, 2 rescue, 3 totem.
// Reordering the names would make the picture checks look at the wrong object.
constexpr const char* kModeObjects[] = {"score_mode", "collect_mode", "rescue_mode", "totem_mode"};

// Builds the banner's parameters by position: mode, level, count. Each is stored under its own
// type, so the count is made as unsigned int and the level as int.
GenericParameters Banner(int mode, int level, unsigned int count)
{
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<Game::DataModel::EGameModeType>(
        static_cast<Game::DataModel::EGameModeType>(mode)));
    parameters.push_back(MakeGenericParameter<int>(level));
    parameters.push_back(MakeGenericParameter<unsigned int>(count));
    return parameters;
}

class LevelBanner : public PopupFixture
{
protected:
    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("WinPopupScene", &CStandInScene<SCENE_LAUNCH_POPUP_WIN, &kOnDisappear>::Create);
    }
    void SetUp() override
    {
        PopupFixture::SetUp();
        // The base set-up can leave app null, so the watch is added only when there is one.
        if (app)
        {
            app->Watch<Director::ChangeScene>("ChangeScene");
        }
    }
    // Runs until the banner has closed itself (its clips take about two and a half seconds).
    void RunToTheEnd() { TicksUntil([this] { return app->Count<Director::ClosePopup>() > 0; }, 400); }
};
} // namespace

// Each case opens a banner for level 12. The start title carries the level, the success title does
// not. Counts 0 and 1 take the singular wording ("Rescue 0 critter"), while 2 and more take the
// plural.
TEST_F(LevelBanner, TextsAndIconsByKindModeAndCount)
{
    struct SCase
    {
        ESceneState state;
        int mode;
        unsigned int count;
        const char* title;
        std::string description;
    };
    // Expected numbers go through the engine's own formatter, so the cases don't repeat its
    // separator.
    const auto grouped = [](long long n) { return std::string(Engine::Common::ConvertNumberToStringWithThousandSeparators(n).GetText()); };
    const SCase cases[] = {
        {SCENE_LAUNCH_SWIPE_START_LEVEL, 1, 1, "Level 12", "Collect 1 treasure"},
        {SCENE_LAUNCH_SWIPE_START_LEVEL, 1, 3, "Level 12", "Collect 3 treasures"},
        {SCENE_LAUNCH_SWIPE_START_LEVEL, 0, 15000, "Level 12", "Score " + grouped(15000) + " points"},
        {SCENE_LAUNCH_SWIPE_START_LEVEL, 2, 0, "Level 12", "Rescue 0 critter"},
        {SCENE_LAUNCH_SWIPE_START_LEVEL, 3, 2, "Level 12", "Bring down 2 totems"},
        {SCENE_LAUNCH_SWIPE_SUCCESS, 2, 1, "Level complete!", "You rescued 1 critter"},
        {SCENE_LAUNCH_SWIPE_SUCCESS, 2, 3, "Level complete!", "You rescued 3 critters"},
        {SCENE_LAUNCH_SWIPE_SUCCESS, 1, 4, "Level complete!", "You collected every treasure"},
        {SCENE_LAUNCH_SWIPE_SUCCESS, 3, 4, "Level complete!", "You raised every totem"},
        {SCENE_LAUNCH_SWIPE_SUCCESS, 0, 2500, "Level complete!", "You scored " + grouped(2500) + " points"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.description);
        Logic* banner = Open<Logic>(c.state, Banner(c.mode, 12, c.count));
        ASSERT_NE(banner, nullptr);
        Tick(0.0f);
        EXPECT_EQ(Printed(banner, "title_swipe"), c.title);
        EXPECT_EQ(Printed(banner, "description_swipe"), c.description);
        const bool won = c.state == SCENE_LAUNCH_SWIPE_SUCCESS;
        EXPECT_EQ(Shown(banner, "super_pembo"), won);
        for (int mode = 0; mode < 4; ++mode)
        {
            // A picture shows on the start banner alone, and just the one of its mode. With mode 2
            // that is rescue_mode, while on a success banner all four stay hidden.
            EXPECT_EQ(Shown(banner, kModeObjects[mode]), !won && mode == c.mode) << kModeObjects[mode];
        }
        // The banner is closed and waited for until its logic is gone too. Otherwise the next case
        // could start with the previous banner still loaded.
        Post(Director::ClosePopup{false, 1, c.state});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    }
}

// The first parameter is an int where a mode is expected, so the 7 must not be read as mode 7. The
// mode stays at -1, the count at 0, and neither description nor picture shows.
TEST_F(LevelBanner, WithoutAModeOnlyTheTitleShows)
{
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<int>(7)); // no mode where it belongs
    Logic* banner = Open<Logic>(SCENE_LAUNCH_SWIPE_START_LEVEL, parameters);
    ASSERT_NE(banner, nullptr);
    Tick(0.0f);
    EXPECT_EQ(banner->GetValues().mode, -1);
    EXPECT_EQ(banner->GetValues().count, 0);
    EXPECT_TRUE(Shown(banner, "title_swipe"));
    EXPECT_FALSE(Shown(banner, "description_swipe"));
    for (const char* object : kModeObjects)
    {
        EXPECT_FALSE(Shown(banner, object)) << object;
    }
}

TEST_F(LevelBanner, APressOnTheCurtainEndsItAtOnceAndASecondChangesNothing)
{
    Logic* banner = Open<Logic>(SCENE_LAUNCH_SWIPE_START_LEVEL, Banner(0, 3, 900));
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->GetCurtainButton().IsAlive());
    // The press carries the curtain button's id, which is why the button has to be alive first.
    // The same message is sent twice.
    const Orvask::Messages::ButtonPressedMessage press{banner->GetCurtainButton().GetId()};
    SendTo(banner->GetOwnerEntity(), press); // during "OnLoad"
    EXPECT_TRUE(banner->IsClosing());
    SendTo(banner->GetOwnerEntity(), press);
    // "OnUnload" alone is left: well under the banner's full run.
    const int frames = TicksUntil([this] { return app->Count<Director::ClosePopup>() > 0; }, 400);
    // TicksUntil gives the frames it ran, up to 400. Staying under 40 shows that the press cut the
    // banner short instead of letting it run out.
    EXPECT_LT(frames, 40);
    // Runs about as long as the uncut banner would take, so a second close from its normal end or
    // from the second press would show up in the count.
    RunSeconds(2.5f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(LevelBanner, TheWonBannerAsksForTheMapAndTheWinPopupOnceTheStartBannerOnlyCloses)
{
    ASSERT_NE(Open<Logic>(SCENE_LAUNCH_SWIPE_START_LEVEL, Banner(1, 3, 5)), nullptr);
    RunToTheEnd();
    // Extra time after the close, so that a late request would still be counted.
    RunSeconds(0.5f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Count<Director::ChangeScene>(), 0);
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 1) << "only the banner's own opening";

    // Drops what the start banner left in the recorder, so the counts below belong to the success
    // banner.
    app->Clear();
    ASSERT_NE(Open<Logic>(SCENE_LAUNCH_SWIPE_SUCCESS, Banner(1, 3, 5)), nullptr);
    RunToTheEnd();
    RunSeconds(0.5f);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_SWIPE_SUCCESS);
    ASSERT_EQ(app->Count<Director::ChangeScene>(), 1);
    EXPECT_EQ(app->Last<Director::ChangeScene>().state, SCENE_LOAD_VOYRA_MAP);
    // One request is the banner's own opening and the other is the win popup's, so the last one
    // recorded is the one to look at.
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 2);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_WIN);
    EXPECT_TRUE(app->Last<Director::OpenPopup>().parameters.empty());
}

// The two lengths together fix the limit at 511 bytes. 255 two-byte characters make 510, and one
// more would be split. With a single "a" in front, 1 + 255 * 2 fills all 511.
TEST(LevelBannerText, CutToItsLimitOnACharacterBoundary)
{
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
    {
        umlauts += "\xC3\xA4"; // two bytes each
    }
    EXPECT_EQ(Logic::CutToLimit(umlauts).size(), 510u);
    EXPECT_EQ(Logic::CutToLimit("a" + umlauts).size(), 511u);
    // Text under the limit comes back unchanged.
    EXPECT_EQ(Logic::CutToLimit("short"), "short");
}
