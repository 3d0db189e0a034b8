// The daily-bonus popup with the real scene director over the game's resources, the calendar of a
// daily-bonus manager put into its slot and the shared store fake counting the grants: the grant
// before any tap, the calendar's pieces, the mascot and the arrow, the spin played out once and the
// prize pack of the day.
#include "PopupFixture.h"

#include "PopupServices.h"
#include "backend/IDailyBonusManager.h"
#include "core/CMaterial.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/PopupMessages.h"
#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentLogic.h"
#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentRender.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <numbers>
#include <utility>

using namespace PopupTest;
using Logic = DailyBonusPopupComponentLogic;
using Render = DailyBonusPopupComponentRender;
using Engine::Common::StringId;

namespace
{
// Serves a calendar that the tests edit directly and does nothing on the other calls.
// PrizeAvailable says false throughout, and prizes are still granted, so the popup's grant rests
// on the calendar and its opening parameter.
class CCalendarManager : public IDailyBonusManager
{
public:
    void AddItemTypeMapping(Morvane::ItemType, int) override {}
    void Refresh(bool) override {}
    const Calendar& GetCurrentCalendar() const override { return calendar; }
    // The fixture's id 7 makes the calendar count as available; an id of 0 would not.
    bool HasAvailableCalendar() const override { return calendar.mCalendarId > 0; }
    bool PrizeAvailable() const override { return false; }
    void ConsumePrize() override {}
    Calendar calendar;
};

IDailyBonusManager::Day DayOf(std::initializer_list<int> boosters, bool mystery = false)
{
    IDailyBonusManager::Day day;
    for (const int booster : boosters)
    {
        // Every prize has the amount 3, so a grant or a title that used the amount would stand out
        // from the expected one of each.
        day.mPrizes.PushBack(IDailyBonusManager::Prize{booster, 3});
    }
    day.mIsMystery = mystery;
    return day;
}

class DailyBonusFixture : public PopupFixture
{
protected:
    DailyBonusFixture() : PopupFixture("daily_bonus") {}
    void SetUp() override
    {
        services = std::make_unique<CPopupServices>();
        // Has to happen before PopupFixture::SetUp, so that the popup finds this manager and not
        // an empty slot. If the slot cannot be taken the assertion ends SetUp here, and the test
        // body does not run.
        ASSERT_TRUE(Engine::Common::Singleton<IDailyBonusManager*>::Inject(&manager));
        // 23 days of one line blast each, day 5 today, the calendar started 10 days ago.
        Calendar(23, 5, 10);
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        // Started after the application exists, because the base SetUp creates it.
        services->Start();
        app->Watch<Game::Messages::Backend::TrackGUIInteraction>("TrackGUIInteraction");
    }
    void TearDown() override
    {
        PopupFixture::TearDown();
        // The manager is a member of the fixture and dies with it, so its pointer has to leave the
        // slot. This comes after the base TearDown, while the scenes are already gone and nobody
        // asks for the calendar any more.
        Engine::Common::Internal::SingletonHolder<IDailyBonusManager*>::ms_instance = nullptr;
        services.reset();
    }
    // Replaces the whole calendar, so special days have to be set after this call. The counter is
    // today's day counted from 1, while mDays counts from 0: day 5 is mDays[4]. elapsed is how
    // many days ago the calendar started, which is more than counter - 1 when the player missed
    // days.
    void Calendar(int days, int counter, int elapsed)
    {
        manager.calendar = IDailyBonusManager::Calendar();
        manager.calendar.mCalendarId = 7;
        manager.calendar.mCounter = counter;
        manager.calendar.mCurrentDay = elapsed;
        for (int i = 0; i < days; ++i)
        {
            manager.calendar.mDays.PushBack(DayOf({0}));
        }
    }
    Logic* OpenBonus(GenericParameters parameters)
    {
        Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_DAILY_BONUS, std::move(parameters));
        return popup;
    }
    Render* RenderOf(const Logic* popup) const
    {
        return GameAssets::FindComponent<Render>(popup->GetOwnerEntity());
    }
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> ObjectOf(const Logic* popup, const char* name) const
    {
        return GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), name);
    }
    // The assertion ends this helper alone and not the test that called it, though the test is
    // still marked as failed.
    void CloseAndWait(Logic* popup)
    {
        Release(popup, popup->GetCloseButton());
        RunSeconds(1.0f);
        ASSERT_TRUE(Stack().empty());
    }

    std::unique_ptr<CPopupServices> services;
    CCalendarManager manager;
};

using DailyBonusPopup = DailyBonusFixture;
using DailyBonusRender = DailyBonusFixture;
} // namespace

TEST_F(DailyBonusPopup, TheDaysPrizesAreGrantedOnceEachBeforeAnyTapUnlessCollected)
{
    // Today is day 5, index 4. Prize 7 is there twice to show that equal prizes are granted one by
    // one and not merged.
    manager.calendar.mDays[4] = DayOf({0, 7, 7});
    auto* popup = OpenBonus(Bool(false));
    ASSERT_NE(popup, nullptr);
    // One of each prize whatever its amount, already before the spin.
    EXPECT_EQ(services->store.updates, (std::vector<std::pair<int, int>>{{0, 1}, {7, 1}, {7, 1}}));
    // Nothing has been tapped yet; the grant does not wait for the spin, so closing the popup
    // early loses no prize.
    EXPECT_EQ(popup->GetBonusState(), Logic::STATE_IDLE);
    CloseAndWait(popup);

    // Collected, a flag of another type or none at all: nothing more is granted.
    GenericParameters mistyped;
    // An int 0 is not a "not collected" flag. Taking it for false would grant the day's prizes
    // again.
    mistyped.push_back(Engine::Common::MakeGenericParameter<int>(0));
    // The elements of a braced list are const, so each is copied into the loop variable, and that
    // copy can be moved into the call.
    for (GenericParameters parameters : {Bool(true), mistyped, GenericParameters()})
    {
        popup = OpenBonus(std::move(parameters));
        ASSERT_NE(popup, nullptr);
        CloseAndWait(popup);
    }
    // Still the three grants of the first opening, after three further ones.
    EXPECT_EQ(services->store.updates.size(), 3u);
}

TEST_F(DailyBonusPopup, ACalendarWithoutATodayClosesAndOnePastItsEndGrantsNothing)
{
    // Counter 0 means that no day is today. The message is posted directly because the popup
    // closes itself again.
    Calendar(23, 0, 0);
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_DAILY_BONUS, Bool(false), false});
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);

    // Day 24 of 23 lies one past the last index. The popup opens all the same, but reading a prize
    // for today must not run off the end of mDays.
    Calendar(23, 24, 23);
    auto* popup = OpenBonus(Bool(false));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(services->store.updates.empty());
    EXPECT_EQ(popup->GetTodaysPrizes().GetSize(), 0);
    EXPECT_FALSE(Shown(popup, "daily_piece_23")) << "every day of the calendar is gone by";
}

TEST_F(DailyBonusPopup, TheSpinPlaysOutOnceAndRevealsTheDaysPack)
{
    // Two prizes lead to the middle pack: 1 is the extra moves, 6 the faster orb.
    manager.calendar.mDays[4] = DayOf({1, 6});
    auto* popup = OpenBonus(Bool(false));
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5f);
    SaveFrame("daily_bonus_calendar.png");
    ASSERT_TRUE(Tap(popup, "base_pop1", Game::ViewPorts::kPopupViewPort));
    EXPECT_EQ(popup->GetBonusState(), Logic::STATE_SPINNING);
    EXPECT_TRUE(Shown(popup, "pembo_spinning"));
    RunSeconds(0.3f);
    // A second press in the middle of the spin. It must neither restart the spin nor report
    // another interaction, which the count of 1 below confirms.
    Release(popup, popup->GetSpinButton());
    // The end of the spin is waited for by state, with 180 ticks as the limit; the assertion after
    // it tells a reveal from a timeout.
    TicksUntil([&] { return popup->GetBonusState() == Logic::STATE_REVEAL; }, 180);
    ASSERT_EQ(popup->GetBonusState(), Logic::STATE_REVEAL);
    EXPECT_EQ(app->Count<Game::Messages::Backend::TrackGUIInteraction>(), 1) << "the spin runs once";
    EXPECT_FALSE(Shown(popup, "tutorial_arrow_3"));
    EXPECT_TRUE(Shown(popup, "pembo_open_arms"));
    // Two prizes: the middle pack, with the extra moves' "2" and the faster orb's "1x".
    EXPECT_TRUE(Shown(popup, "bonus_price"));
    EXPECT_TRUE(Shown(popup, "price_pack_1"));
    EXPECT_FALSE(Shown(popup, "price_pack_0"));
    const auto pack = ObjectOf(popup, "price_pack_1");
    ASSERT_NE(pack, nullptr);
    // Looks a title up among the children of the visible pack, so the text checked belongs to the
    // pack shown to the player.
    const auto title = [&](const char* name) { return GameAssets::PrintedText(pack->GetChildObject(StringId(name)).lock()); };
    // Neither title uses the prize's amount of 3: the moves booster stands for 2 moves, and the
    // orb is counted as the one that was granted.
    EXPECT_EQ(title("daily_bonus_title_0"), "+2 moves");
    EXPECT_EQ(title("daily_bonus_title_1"), "1x faster orb");
    EXPECT_TRUE(pack->GetChildObject(StringId("booster_1")).lock()->IsVisibleRecursive());
    const auto piece = ObjectOf(popup, "daily_piece_5")->GetLocalPosition();
    const auto mascot = ObjectOf(popup, "pembo_daily_bonus")->GetLocalPosition();
    // By the reveal the mascot has walked from yesterday's piece to today's and stands kMascotLift
    // above it.
    EXPECT_FLOAT_EQ(mascot.x, piece.x);
    EXPECT_FLOAT_EQ(mascot.y, piece.y + Render::kMascotLift);
    RunSeconds(1.0f);
    SaveFrame("daily_bonus_reveal.png");
    // Once the prize is revealed the spin button has no further effect; the popup stays in this
    // state until it is closed.
    Release(popup, popup->GetSpinButton());
    EXPECT_EQ(popup->GetBonusState(), Logic::STATE_REVEAL);
    BackKey();
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
}

TEST(DailyBonusPacks, ThePackFollowsTheNumberOfPrizesAndEachDayItsTile)
{
    // One, two and three prizes use packs 0, 1 and 2, the count less one. Counts without a pack of
    // their own, here 0 and 4, fall back to pack 0, so a name is always returned.
    EXPECT_STREQ(Logic::PackFor(0), "price_pack_0");
    EXPECT_STREQ(Logic::PackFor(1), "price_pack_0");
    EXPECT_STREQ(Logic::PackFor(2), "price_pack_1");
    EXPECT_STREQ(Logic::PackFor(3), "price_pack_2");
    EXPECT_STREQ(Logic::PackFor(4), "price_pack_0");
    // The mystery flag wins over the number of prizes. Then two or three prizes get a chest
    // whatever they are, and a single prize gets its own tile. An empty name means no tile: prize
    // 6 alone, a day without prizes, or more than three.
    const struct
    {
        IDailyBonusManager::Day day;
        const char* tile;
    } rows[] = {
        {DayOf({0, 1, 2}, true), "tex/common/question_mark_tile.png"},
        {DayOf({0, 1, 2}), "tex/common/chest_packages_x3.png"},
        {DayOf({6, 9}), "tex/common/chest_packages_x2.png"},
        {DayOf({0}), "tex/common/booster_lineblast.png"},
        {DayOf({1}), "tex/common/2_moves_tile.png"},
        {DayOf({7}), "tex/common/booster_color_bomb.png"},
        {DayOf({8}), "tex/common/booster_dynamite.png"},
        {DayOf({6}), ""},
        {DayOf({}), ""},
        {DayOf({0, 0, 0, 0}), ""},
    };
    for (const auto& row : rows)
    {
        EXPECT_STREQ(Render::TileFor(row.day), row.tile);
    }
}

TEST(DailyBonusFacing, TheMascotTurnsOneDayEarlierOnArrivalThanAtOpening)
{
    // Day, facing at opening, facing on arrival (1 normal, -1 mirrored, 0 unchanged).
    const int rows[][3] = {{0, 0, 1},  {1, 1, 1},   {6, 1, 1},   {7, 1, -1}, {8, -1, -1}, {14, -1, -1},
                           {15, -1, 1}, {16, 1, 1}, {22, 1, 1}, {23, 1, 0}, {24, 0, 0}};
    // The rows sit on both sides of each turn. At opening the mascot turns between days 7 and 8
    // and again between 15 and 16; on arrival between 6 and 7 and between 14 and 15. On arrival at
    // day 7, for example, it already looks back along the next row. Days 0 and 24 at opening, and
    // 23 and 24 on arrival, leave the facing alone.
    for (const auto& row : rows)
    {
        EXPECT_EQ(Render::FacingAtOpening(row[0]), row[1]) << row[0];
        EXPECT_EQ(Render::FacingAtArrival(row[0]), row[2]) << row[0];
    }
}

TEST_F(DailyBonusRender, PastDaysGoReachableDaysAreBrightAndTheLaterOnesGrey)
{
    // Day 5 of 23, 10 days elapsed: pieces 1 to 4 are gone, the player can still reach days up
    // to 5 + (23 - 10) - 1 = 17, later days are grey.
    auto* popup = OpenBonus(Bool(true));
    ASSERT_NE(popup, nullptr);
    for (int day = 1; day <= 23; ++day)
    {
        const std::string name = "daily_piece_" + std::to_string(day);
        SCOPED_TRACE(name);
        // Today's piece is still there although its prize is collected; just the days before it
        // are hidden.
        EXPECT_EQ(Shown(popup, name.c_str()), day >= 5);
        const CMaterial* material = GameAssets::Material(ObjectOf(popup, name.c_str()));
        ASSERT_NE(material, nullptr);
        // Brightness is the colour of the piece's material: full up to day 17, half from day 18.
        // Hidden pieces are checked too, since their material keeps its colour.
        EXPECT_FLOAT_EQ(material->mColor.r, day <= 17 ? 1.0f : 0.5f);
    }
    EXPECT_FALSE(Shown(popup, "tutorial_arrow_3")) << "collected: no arrow";
    // 12 is the number of days after today that can still be reached, 6 to 17.
    EXPECT_EQ(Printed(popup, "remaining_days_number"), "12");
}

TEST_F(DailyBonusRender, TheArrowStandsBesideOrAboveTodaysPieceAndTheMascotFacesItsRow)
{
    const struct
    {
        // Days 1, 16 and 17 have the arrow on the left, 8 and 9 on the right, each turned a
        // quarter towards the piece. Day 5 has it straight above, without a turn.
        int day;
        float dx, dy;
        float turn; // about z, in radians
        int facing;
    } rows[] = {
        {1, -65, -20, -std::numbers::pi_v<float> / 2, 1},
        {16, -65, -20, -std::numbers::pi_v<float> / 2, 1},
        {17, -65, -20, -std::numbers::pi_v<float> / 2, 1},
        {8, 65, -20, std::numbers::pi_v<float> / 2, -1},
        {9, 65, -20, std::numbers::pi_v<float> / 2, -1},
        {5, 0, -90, 0, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.day);
        // One day less elapsed than the counter means that no day was missed.
        Calendar(23, row.day, row.day - 1);
        auto* popup = OpenBonus(Bool(false));
        ASSERT_NE(popup, nullptr);
        const auto piece = ObjectOf(popup, ("daily_piece_" + std::to_string(row.day)).c_str())->GetLocalPosition();
        const auto arrow = ObjectOf(popup, "tutorial_arrow_3");
        EXPECT_TRUE(arrow->IsVisibleRecursive());
        EXPECT_FLOAT_EQ(arrow->GetLocalPosition().x, piece.x + row.dx);
        EXPECT_FLOAT_EQ(arrow->GetLocalPosition().y, piece.y + row.dy);
        // One unit of depth apart from the piece, so that the two do not share a layer.
        EXPECT_FLOAT_EQ(arrow->GetLocalPosition().z, piece.z + 1.0f);
        const Math::CQuaternion& turn = arrow->GetLocalRotation();
        // For a turn about z the quaternion holds the sine and cosine of half the angle in z and
        // w. Doubling the atan2 gives the signed angle back: -0.707 and 0.707 give -pi/4, doubled
        // -pi/2.
        EXPECT_NEAR(2.0f * std::atan2(turn.z, turn.w), row.turn, 1e-4f);
        // The mascot waits on yesterday's piece (day 1: where the layout puts it).
        const auto mascot = ObjectOf(popup, "pembo_daily_bonus");
        if (row.day > 1)
        {
            const auto yesterday =
                ObjectOf(popup, ("daily_piece_" + std::to_string(row.day - 1)).c_str())->GetLocalPosition();
            EXPECT_FLOAT_EQ(mascot->GetLocalPosition().x, yesterday.x);
            // The facing is the sign of the x scale; -1 mirrors the mascot.
            EXPECT_FLOAT_EQ(mascot->GetScale().x, static_cast<float>(row.facing));
        }
        CloseAndWait(popup);
        // These openings are not marked as collected, so each one grants prizes; the list is
        // emptied to start the next row afresh.
        services->store.updates.clear();
    }
}

TEST_F(DailyBonusRender, AHalfSecondFrameLandsTheMascotAtOnceAndTurnsIt)
{
    // Day 15: mirrored at opening (row 8 to 15), normal on arrival (15 to 22).
    Calendar(23, 15, 14);
    auto* popup = OpenBonus(Bool(false));
    ASSERT_NE(popup, nullptr);
    Render* render = RenderOf(popup);
    ASSERT_NE(render, nullptr);
    const auto mascot = ObjectOf(popup, "pembo_daily_bonus");
    EXPECT_FLOAT_EQ(mascot->GetScale().x, -1.0f);
    // Kept to show later that the walk changes x and y alone.
    const float z = mascot->GetLocalPosition().z;
    // The arrival is announced inside the popup's entity, so the application's recorder is not the
    // one to ask. This one is local and is gone before TearDown unloads the popup.
    TestSupport::MessageRecorder own(popup->GetOwnerEntity().GetMessageManager());
    own.Watch<Game::Messages::DailyBonus::PemboArrived>("PemboArrived");
    // Orders the walk directly, without the spin that normally comes before it.
    render->MovePemboToDay(15);
    // A single frame of half a second is longer than the whole walk. The mascot has to stop
    // exactly on the piece and not overshoot it, and the walk has to be over in this same frame.
    Ticks(1, 0.5f);
    const auto piece = ObjectOf(popup, "daily_piece_15")->GetLocalPosition();
    EXPECT_FALSE(render->IsMoving());
    EXPECT_FLOAT_EQ(mascot->GetLocalPosition().x, piece.x);
    EXPECT_FLOAT_EQ(mascot->GetLocalPosition().y, piece.y + Render::kMascotLift);
    EXPECT_FLOAT_EQ(mascot->GetLocalPosition().z, z) << "the z stays";
    EXPECT_FLOAT_EQ(mascot->GetScale().x, 1.0f);
    Ticks(1); // the report is delivered with the next frame
    EXPECT_EQ(own.Count<Game::Messages::DailyBonus::PemboArrived>(), 1);
}
