// The win popup (state 26) and the lose popup (state 27) over the real scene director, the game's
// resources and the service fakes: their texts, the stars with their sounds, the buttons' ways out
// with the map's requests, the retry over the refill-lives popup, and the music.
#include "RecordedAudio.h"
#include "StartLevelFamily.h"

#include "Common/NumberFormat.h"
#include "scenes/popups/lose_popup/LoosePopupScene.h"
#include "scenes/popups/win_popup/WinPopupScene.h"
#include "utils/GameUtils.h"

#include <algorithm>

using namespace PopupTest;
namespace VM = Game::Messages::VoyraMap;
namespace CP = Game::Messages::CrossPromo;
using Win = WinPopupSceneComponentLogic;
using Lose = LoosePopupSceneComponentLogic;

namespace
{
// Plays whole visits to the win and lose popups: a level is written, the popup is opened with its
// result, a button, the back key or a clip's end is fed in, and the recorded messages are
// compared. The fixture adds message watches, a fixed number format and an optional audio recorder
// to the start-level family's fixture. Messages and sounds pile up during a test, so tests that
// loop over cases clear what they compare at the start of a round. Four aliases give the one
// fixture a suite name for each popup and its music.
class WinLoseFixture : public StartLevelFamilyFixture
{
protected:
    WinLoseFixture() : StartLevelFamilyFixture("win_lose_popups") {}

    void SetUp() override
    {
        StartLevelFamilyFixture::SetUp();
        // When the base SetUp has left app null, the watches below would go through a null
        // pointer, so the rest is skipped.
        if (!app)
        {
            return;
        }
        // The expected texts contain grouped numbers, such as 12500 printed as "12,500", so the
        // separator is fixed here. TearDown sets it back to empty names, because the setting is
        // global and would reach later tests.
        Engine::Common::SetThousandSeparatorLocale("us", "en");
        app->Watch<VM::RequestPopup>("RequestPopup");
        app->Watch<VM::AdvanceVoyraLevel>("Advance");
        app->Watch<CP::ShowCrossPromoPopup>("CrossPromo");
        app->Watch<Game::Messages::StartLevelPopup::StartLevelPopupClosed>("StartLevelClosed");
    }
    void TearDown() override
    {
        // The recorder was built on the host's locator, so it is released before the base class
        // tears its own things down.
        audio.reset();
        StartLevelFamilyFixture::TearDown();
        Engine::Common::SetThousandSeparatorLocale("", "");
    }
    void RecordAudio() { audio = std::make_unique<CRecordedAudio>(host->Locator()); }
    std::vector<std::string> Stars() const
    {
        std::vector<std::string> stars;
        for (const std::string& name : audio->Effects())
        {
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "Star_0" passes, and a name with "Star_" further in does not.
            if (name.rfind("Star_", 0) == 0)
            {
                stars.push_back(name);
            }
        }
        return stars;
    }
    // The labels of these messages in the order they went out.
    std::vector<std::string> Sequence(std::initializer_list<const char*> labels) const
    {
        std::vector<std::string> out;
        for (const std::string& label : app->Order())
        {
            // The lambda compares the text, not the pointers. Repeats are kept, so a message sent
            // twice appears twice in the result and breaks an exact comparison.
            if (std::find_if(labels.begin(), labels.end(), [&](const char* l) { return label == l; }) != labels.end())
            {
                out.push_back(label);
            }
        }
        return out;
    }

    // Null until a test calls RecordAudio. Stars() uses it without a check, so RecordAudio has to
    // come first.
    std::unique_ptr<CRecordedAudio> audio;
};

using WinPopup = WinLoseFixture;
using WinPopupMusic = WinLoseFixture;
using LosePopup = WinLoseFixture;
using LosePopupMusic = WinLoseFixture;
} // namespace

// Each round opens the popup with 0, 1 or 3 stars and lets it run for two seconds. The popup has
// two layouts that both play their clips, so an exact list of sounds shows that a star sounds once
// and not once per layout.
TEST_F(WinPopup, StarsLandOneAfterTheOtherWithTheirSoundsAndOneChainForBothVariants)
{
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {}}, {1, {"Star_0"}}, {3, {"Star_0", "Star_1", "Star_2"}}};
    RecordAudio();
    for (const auto& [stars, sounds] : cases)
    {
        // Drops the sounds of the round before; otherwise the round with three stars would also
        // list the "Star_0" of the round with one.
        audio->Clear();
        services->WriteLevel(5, "reachTargetScore", 0, 500);
        Win* popup = OpenWith<Win>(SCENE_LAUNCH_POPUP_WIN, 5, 12500, stars);
        ASSERT_NE(popup, nullptr) << stars;
        // Both variants' "OnAppear" end; every "PlayStar" ends on both copies of a star.
        RunSeconds(2.0f);
        EXPECT_EQ(Stars(), sounds) << stars;
        EXPECT_EQ(popup->GetStarsAnimated(), stars);
        for (int star = 0; star < 3; ++star)
        {
            // With one star, star 0 is expected to be shown and stars 1 and 2 are not; with none,
            // all three stay hidden.
            EXPECT_EQ(ShownOnBoth(popup, Win::kStarNames[star]), star < stars) << stars << " " << star;
        }
        EXPECT_TRUE(ShownOnBoth(popup, "level_completed"));
        EXPECT_FALSE(ShownOnBoth(popup, "Level_failed"));
        EXPECT_FALSE(ShownOnBoth(popup, "booster_group"));
        EXPECT_EQ(PrintedOn(popup, "landscape", "number_level_completed"), "Level 5");
        EXPECT_EQ(PrintedOn(popup, "portrait", "number_score_text"), "Your score: 12,500");
        EXPECT_EQ(PrintedOn(popup, "landscape", "play_text"), "Continue");
        Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_CLOSE);
        RunSeconds(0.8f);
        ASSERT_TRUE(Stack().empty()) << stars;
    }
}

// The popup is opened without a level, so its "OnAppear" ends while there are no stars to show.
// SetLevel then brings 3 stars, and an end of "PlayStar" is reported for a star that never
// started. The number to show changes to 3, but the chain does not start late.
TEST_F(WinPopup, ALateSetLevelOrAStrayStarEndStartsNoStar)
{
    Win* popup = Open<Win>(SCENE_LAUNCH_POPUP_WIN);
    ASSERT_NE(popup, nullptr);
    RunSeconds(1.0f); // "OnAppear" has ended on both roots
    Send(Game::Messages::StartLevelPopup::SetLevel{5, 900, 3, true}, 2);
    Finished(popup, "PlayStar", "star2_completed");
    RunSeconds(1.0f);
    EXPECT_EQ(popup->GetStarsToShow(), 3);
    EXPECT_EQ(popup->GetStarsAnimated(), 0);
    EXPECT_FALSE(ShownOnBoth(popup, "star1_completed"));
}

TEST_F(WinPopup, EveryWayOutClosesAdvancesAndAsksForCrossPromotionOnceAndContinueAsksForTheNextStart)
{
    enum class Way
    {
        Close,
        Back,
        Continue,
    };
    struct Case
    {
        const char* what;
        Way way;
        int level;
        int requests;
    };
    // Continue on level 330 expects the same closing messages as the other ways out, but no
    // request for a next level.
    const Case cases[] = {{"close", Way::Close, 5, 0},
                          {"back", Way::Back, 5, 0},
                          {"continue", Way::Continue, 5, 1},
                          {"continue on the last level", Way::Continue, 330, 0}};
    for (const Case& test : cases)
    {
        // The counts and the sequence below are per case, so the messages of the round before have
        // to go, including those of its opening and closing.
        app->Clear();
        services->WriteLevel(test.level, "reachTargetScore", 0, 500);
        Win* popup = OpenWith<Win>(SCENE_LAUNCH_POPUP_WIN, test.level, 900, 1);
        ASSERT_NE(popup, nullptr) << test.what;
        RunSeconds(0.5f);
        switch (test.way)
        {
        case Way::Close: Release(popup, FamilyLogic::kPortrait, FamilyLogic::BUTTON_CLOSE); break;
        case Way::Back: BackKey(); break;
        case Way::Continue: Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_PLAY); break;
        }
        // A second release while it closes changes nothing.
        Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_PLAY);
        RunSeconds(0.8f);
        EXPECT_TRUE(Stack().empty()) << test.what;
        EXPECT_EQ(app->Count<VM::RequestPopup>(), test.requests) << test.what;
        if (test.requests > 0)
        {
            // Continue is told apart from the lose popup's retry by this number: 6 here, 7 there.
            EXPECT_EQ(app->Last<VM::RequestPopup>().request, 6);
        }
        // An exact comparison, so it checks two things at once: each of the three messages went
        // out once, and the close came before the advance and the cross promotion.
        EXPECT_EQ(Sequence({"ClosePopup", "Advance", "CrossPromo"}),
                  (std::vector<std::string>{"ClosePopup", "Advance", "CrossPromo"}))
            << test.what;
        EXPECT_FALSE(app->Last<CP::ShowCrossPromoPopup>().fromDogEar);
        if (test.way == Way::Back)
        {
            // Leaving with the back key must also bring the current placement back to one whose
            // name begins with "Map".
            EXPECT_EQ(std::string(services->placement.GetCurrentPlacement()).rfind("Map", 0), 0u)
                << services->placement.GetCurrentPlacement();
        }
    }
}

TEST_F(WinPopupMusic, PassedOnEveryAppearanceThenTheMapsMusicAndNoReloadWhileMusicIsOff)
{
    RecordAudio();
    Win* popup = OpenWith<Win>(SCENE_LAUNCH_POPUP_WIN, 5, 900, 1);
    ASSERT_NE(popup, nullptr);
    Tick();
    ASSERT_FALSE(audio->Music().empty());
    EXPECT_EQ(audio->Music().back(), "GamePassedMusic");
    // A popup announced over it starts the level-passed music again.
    audio->Clear();
    // Only the announcement is posted; no second popup is opened. The win popup reacts to the
    // message itself.
    Post(Director::WillAppear{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE});
    Ticks(2);
    EXPECT_EQ(audio->Music(), (std::vector<std::string>{"GamePassedMusic"}));
    // Once it has played, the map's music follows, and keeps playing.
    audio->Clear();
    audio->EndMusic();
    // Five frames pass but one entry is expected, so the map's music is started once and not again
    // on each frame.
    Ticks(5);
    EXPECT_EQ(audio->Music(), (std::vector<std::string>{"VoyraMapMusic"}));
    // Another scene going: the map's music again.
    audio->Clear();
    Post(Director::WillDisappear{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE});
    Ticks(2);
    EXPECT_EQ(audio->Music(), (std::vector<std::string>{"VoyraMapMusic"}));
    // With music off nothing plays, so every frame asks for the map's music: nothing loads again.
    Engine::Audio::IAudioSystem::Get().EnableMusic(false);
    // The number of loads so far is the baseline. After thirty frames with music off it must be
    // unchanged.
    const int loads = audio->Loads("VoyraMapMusic");
    audio->Clear();
    Ticks(30);
    EXPECT_EQ(audio->Loads("VoyraMapMusic"), loads);
    EXPECT_TRUE(audio->Music().empty());
    // The switch sits on the audio system behind a global accessor, not on the popup, so it is
    // turned on again before the test ends.
    Engine::Audio::IAudioSystem::Get().EnableMusic(true);
}

TEST_F(LosePopup, TextsByModeOutOfMovesAndQuit)
{
    struct Case
    {
        const char* mode;
        int objective;
        int oneStar;
        Engine::Common::GenericParameters parameters;
        const char* text;
    };
    // Builds the popup's opening parameters from plain bools. The first says that the player left
    // the level, the second that the moves ran out. An empty list or a single value is allowed,
    // and the table uses both.
    const auto flags = [](std::initializer_list<bool> values)
    {
        Engine::Common::GenericParameters parameters;
        for (const bool value : values)
        {
            parameters.push_back(Engine::Common::MakeGenericParameter<bool>(value));
        }
        return parameters;
    };
    // The first flag wins: {true, true} gives "You left the level." without the words about moves.
    // With {false, true} "Out of moves!" is put before the text for the mode, and with {false,
    // false} or no flags that text stands alone.
    const Case cases[] = {
        {"reachTargetScore", 0, 12500, flags({false, true}), "Out of moves! You needed 12,500 points."},
        {"reachTargetScore", 0, 12500, flags({false, false}), "You needed 12,500 points."},
        {"collect", 30, 500, flags({false, true}), "Out of moves! Treasures missed!"},
        {"rescue", 4, 500, flags({false, false}), "Critters left behind!"},
        {"totem", 3, 500, flags({false, true}), "Out of moves! You needed to bring down 3 totems."},
        {"collect", 30, 500, flags({true, true}), "You left the level."},
        {"collect", 30, 500, flags({true}), "You left the level."},
        {"rescue", 4, 500, flags({}), "Critters left behind!"},
    };
    // Raised before use, so the eight cases run on levels 61 to 68. A level number of its own for
    // each case keeps a title or goal left from the case before from passing.
    int level = 60;
    for (const Case& test : cases)
    {
        services->WriteLevel(++level, test.mode, test.objective, test.oneStar);
        Lose* popup = OpenWith<Lose>(SCENE_LAUNCH_POPUP_LOSE, level, 0, 0, test.parameters);
        ASSERT_NE(popup, nullptr) << test.text;
        for (const char* root : FamilyLogic::kRoots)
        {
            EXPECT_EQ(PrintedOn(popup, root, "info_failed_text"), test.text) << root;
            EXPECT_EQ(PrintedOn(popup, root, "level_failed_text"), "Level " + std::to_string(level) + " failed");
        }
        EXPECT_EQ(PrintedOn(popup, "portrait", "play_text"), "Retry");
        EXPECT_TRUE(ShownOnBoth(popup, "Level_failed"));
        EXPECT_FALSE(ShownOnBoth(popup, "objetives_group"));
        Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_CLOSE);
        RunSeconds(0.8f);
        ASSERT_TRUE(Stack().empty()) << test.text;
    }
}

// Calls the composing function directly with a goal of 900 bytes, which is far longer than any
// text the other tests print.
TEST(LosePopupText, TheComposedTextKeepsItsLimitAndEndsBetweenCharacters)
{
    // Three-byte characters: a cut by bytes would land inside one.
    std::string goal;
    for (int i = 0; i < 300; ++i)
    {
        goal += "\xE2\x82\xAC";
    }
    const std::string text = Lose::Composed("Out of moves!", goal.c_str());
    EXPECT_LE(text.size(), Lose::kMaxTextBytes);
    // A cut that moves back to the start of a three-byte character gives up at most two bytes, so
    // the result has to be longer than the limit less 3. A text cut much too short fails here.
    EXPECT_GT(text.size(), Lose::kMaxTextBytes - 3);
    // "Out of moves!" has 13 bytes and the joining space makes 14. What follows must divide by
    // three; a remainder of 1 or 2 would mean a split character.
    EXPECT_EQ((text.size() - 14) % 3, 0u) << "whole characters after \"Out of moves! \"";
    EXPECT_EQ(Lose::Composed("A", "b"), "A b");
}

TEST_F(LosePopup, RetryWithoutALifeOpensTheRefillOverItAndItStaysUsable)
{
    services->lives.lives = 0;
    services->WriteLevel(9, "collect", 30, 500);
    Lose* popup = OpenWith<Lose>(SCENE_LAUNCH_POPUP_LOSE, 9, 0, 0);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5f);
    Release(popup, FamilyLogic::kPortrait, FamilyLogic::BUTTON_PLAY);
    // The first request is the one that opened the lose popup, the second is the refill.
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 2);
    const Director::OpenPopup& refill = app->Last<Director::OpenPopup>();
    EXPECT_EQ(refill.popup, SCENE_LAUNCH_POPUP_REFILL_LIVES);
    EXPECT_TRUE(refill.hideCurrent);
    EXPECT_TRUE(refill.parameters.empty());
    RunSeconds(0.8f);
    // The newest popup comes first, so the refill lies over the lose popup, which has stayed on
    // the stack and is not closing.
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_REFILL_LIVES, SCENE_LAUNCH_POPUP_LOSE}));
    EXPECT_FALSE(popup->IsClosing());
    // Lives bought; the refill popup closes and the lose popup comes back.
    services->lives.lives = 2;
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_REFILL_LIVES});
    RunSeconds(0.8f);
    ASSERT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_LOSE}));
    // Forgets the close of the refill popup, so the sequence below holds only what the second
    // press on retry sends.
    app->Clear();
    Release(popup, FamilyLogic::kPortrait, FamilyLogic::BUTTON_PLAY);
    RunSeconds(0.8f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Sequence({"ClosePopup", "RequestPopup"}), (std::vector<std::string>{"ClosePopup", "RequestPopup"}));
    EXPECT_EQ(app->Last<VM::RequestPopup>().request, 7);
}

// The lives are read twice, at the press and when the popup has gone. Both cases press with 3
// lives, so both close the popup, but only the one that still has lives at the end asks for the
// level.
TEST_F(LosePopup, RetryWithALifeClosesOnceAndReadsTheLivesAgainAtTheEnd)
{
    struct Case
    {
        const char* what;
        int livesAtTheEnd;
        int requests;
    };
    const Case cases[] = {{"a life left", 3, 1}, {"the last life lost meanwhile", 0, 0}};
    for (const Case& test : cases)
    {
        app->Clear();
        services->lives.lives = 3;
        services->WriteLevel(9, "collect", 30, 500);
        Lose* popup = OpenWith<Lose>(SCENE_LAUNCH_POPUP_LOSE, 9, 0, 0);
        ASSERT_NE(popup, nullptr) << test.what;
        RunSeconds(0.5f);
        Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_PLAY, 0);
        // Has to stand between the press and the end of the clips: set earlier, 0 lives would lead
        // to the refill popup instead.
        services->lives.lives = test.livesAtTheEnd;
        // Both variants end "OnDisappear": one close.
        Finished(popup, "OnDisappear", "LandscapeScene", 0);
        Finished(popup, "OnDisappear", "PortraitScene", 0);
        RunSeconds(0.8f);
        EXPECT_TRUE(Stack().empty()) << test.what;
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1) << test.what;
        EXPECT_EQ(app->Count<VM::RequestPopup>(), test.requests) << test.what;
        EXPECT_EQ(app->Count<CP::ShowCrossPromoPopup>(), 0) << test.what;
        // A retry sends neither the cross promotion nor the start-level popup's own closing
        // message.
        EXPECT_EQ(app->Count<Game::Messages::StartLevelPopup::StartLevelPopupClosed>(), 0) << test.what;
    }
}

// Both ways of giving up are run through the same checks: one close, one cross promotion and no
// request for the level. This is the opposite of the retry, which requests the level and promotes
// nothing.
TEST_F(LosePopup, CloseAndBackAskForOneCrossPromotionAndNoRetry)
{
    for (const bool back : {false, true})
    {
        app->Clear();
        services->WriteLevel(9, "collect", 30, 500);
        Lose* popup = OpenWith<Lose>(SCENE_LAUNCH_POPUP_LOSE, 9, 0, 0);
        ASSERT_NE(popup, nullptr);
        RunSeconds(0.5f);
        if (back)
        {
            BackKey();
        }
        else
        {
            Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_CLOSE);
        }
        RunSeconds(0.8f);
        EXPECT_TRUE(Stack().empty()) << back;
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1) << back;
        EXPECT_EQ(app->Count<CP::ShowCrossPromoPopup>(), 1) << back;
        EXPECT_EQ(app->Count<VM::RequestPopup>(), 0) << back;
    }
}

// Unlike the win popup, which starts its music again when another popup is announced, this one
// reacts only to its own appearance. When the lost music has ended, the map's music follows once.
TEST_F(LosePopupMusic, LostOnItsOwnAppearanceThenTheMapsMusic)
{
    RecordAudio();
    Lose* popup = OpenWith<Lose>(SCENE_LAUNCH_POPUP_LOSE, 9, 0, 0);
    ASSERT_NE(popup, nullptr);
    Tick();
    ASSERT_FALSE(audio->Music().empty());
    EXPECT_EQ(audio->Music().back(), "GameLostMusic");
    audio->Clear();
    Post(Director::WillAppear{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE});
    Ticks(2);
    EXPECT_TRUE(audio->Music().empty()) << "another popup's appearance leaves the music alone";
    audio->EndMusic();
    Ticks(3);
    EXPECT_EQ(audio->Music(), (std::vector<std::string>{"VoyraMapMusic"}));
}
