// Where the HUD says its elements are (anchor kinds and star order), its tutorial boxes, and the
// booster strip: the buttons' set-up, movement and the broadcast of the anchors while it moves.
#include "HudHost.h"

namespace
{
using namespace HudTest;
namespace Tutorial = Game::Messages::Tutorial;
using Game::BoosterConstants::EBooster;

// Shifts a position in x and y and leaves its depth as it is.
Math::CVector3f Plus(const Math::CVector3f& a, float x, float y)
{
    return Math::CVector3f(a.x + x, a.y + y, a.z);
}
// The point halfway between two objects on all three axes: x values of 10 and 30 give 20.
Math::CVector3f Middle(const Render::Object& a, const Render::Object& b)
{
    const Math::CVector3f p = a->GetPosition();
    const Math::CVector3f q = b->GetPosition();
    return Math::CVector3f((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
}
// Compares each axis on its own with a tolerance of 0.01, since the positions come from float
// arithmetic and are rarely equal to the last bit.
void ExpectAt(const Math::CVector3f& actual, const Math::CVector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

class HudAnchors : public HudScene
{
protected:
    // The answers to one request, with the requester id echoed.
    std::vector<GB::BonusPositionMessage> Ask(int kind, int requester = 4242)
    {
        // Clearing first keeps answers to earlier requests out of the result. The filter on the
        // requester id is needed as well, because a moving strip broadcasts the same message type
        // with id 0, which is not a reply to this request.
        app->Clear();
        Send(GB::NeedHudPosition{requester, kind}, 2);
        std::vector<GB::BonusPositionMessage> answers;
        for (const GB::BonusPositionMessage& answer : app->All<GB::BonusPositionMessage>())
        {
            if (answer.receiverId == requester)
            {
                answers.push_back(answer);
            }
        }
        return answers;
    }
    // Returns all the boxes sent for the type, so a caller can check for exactly one as well as
    // for none. The type is the only part of the request that varies here.
    std::vector<Tutorial::AddBoxMask> Box(int type)
    {
        app->Clear();
        Send(Tutorial::CreateBoxMask{type, CString("target"), 0, 0, 0, 0}, 2);
        return app->All<Tutorial::AddBoxMask>();
    }
};

TEST_F(HudAnchors, EachKindIsAnsweredWithItsPlaceInTheCurrentOrientation)
{
    for (const bool landscape : {true, false})
    {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // The HUD is loaded once, in landscape. The second pass turns the screen of that same HUD
        // to portrait and lets a few frames pass, so it also shows that the answers follow a
        // change of orientation.
        if (!render)
        {
            Screen(1024, 768);
            ASSERT_TRUE(Load());
        }
        else
        {
            Screen(768, 1024);
            Frames(4);
        }
        // Index 1 is the landscape layout and index 0 the portrait one, in the logic and the
        // render component alike.
        const Logic::Layout& layout = logic->GetLayout(landscape ? 1 : 0);
        const Render::Layout& places = render->GetLayout(landscape ? 1 : 0);
        // The expected places are read from the layout objects themselves, so the test holds if a
        // scene moves them. Only kind 1 has a shift that depends on orientation: with the moves at
        // (100, 50) it is (100, 30) in landscape and (106, 30) in portrait.
        const struct
        {
            int kind;
            Math::CVector3f position;
        } cases[] = {
            {1, Plus(layout.moves->GetPosition(), landscape ? 0.0f : 6.0f, -20.0f)},
            {2, layout.moves->GetPosition()},
            {3, layout.score->GetPosition()},
            {4, layout.goalCollectIcon->GetPosition()},
            {5, layout.goalRescueIcon->GetPosition()},
            {13, layout.orbPlace->GetPosition() + logic->GetOrbOffset()},
            {14, Middle(layout.goalRescueIcon, layout.goalRescueNumber)},
            {15, layout.scoreFrame->GetPosition()},
            {17, places.boosterPlaces[0]->GetPosition()},
            {18, places.boosterPlaces[3]->GetPosition()},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.kind);
            const std::vector<GB::BonusPositionMessage> answers = Ask(c.kind);
            // Exactly one answer is required; a second one would mean that two components claim
            // the same kind.
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].kind, c.kind);
            ExpectAt(answers[0].position, c.position);
        }
        // Kinds the HUD does not own get no answer from it.
        for (const int kind : {0, 6, 7, 8, 9, 10, 11, 16, 19, 20, 21, -1})
        {
            EXPECT_TRUE(Ask(kind).empty()) << kind;
        }
    }
    // Two components asking for the same kind each get their own answer.
    app->Clear();
    Send(GB::NeedHudPosition{11, 3}, 0);
    Send(GB::NeedHudPosition{12, 3}, 2);
    // Read from the recorder directly, since Ask would clear the first request and return the
    // answers for one id only. The answers come in the order of the requests.
    ASSERT_EQ(app->Count<GB::BonusPositionMessage>(), 2);
    EXPECT_EQ(app->All<GB::BonusPositionMessage>()[0].receiverId, 11);
    EXPECT_EQ(app->All<GB::BonusPositionMessage>()[1].receiverId, 12);
}

TEST_F(HudAnchors, StarRequestsNameTheStarsInOrderUntilTheThirdAndRestartWithTheLevel)
{
    ASSERT_TRUE(Load());
    // The second round is what proves the restart: if the counter carried on from the first, its
    // first request would already go unanswered.
    for (int level = 0; level < 2; ++level)
    {
        Send(Level(Game::DataModel::GAMEMODE_SCORE));
        for (int k = 0; k < 3; ++k)
        {
            // Each request uses up one star, so it is sent just once per step and its result kept.
            const std::vector<GB::BonusPositionMessage> answers = Ask(12);
            ASSERT_EQ(answers.size(), 1u) << k;
            ExpectAt(answers[0].position, logic->GetLayout(1).stars[k]->GetPosition());
        }
        EXPECT_TRUE(Ask(12).empty()) << "a fourth star request is not answered";
        // The counter stays at 2, the index of the third star, and the refused fourth request does
        // not push it further.
        EXPECT_EQ(logic->GetStarAnchorCounter(), 2);
    }
}

TEST_F(HudAnchors, TheHudsBoxesCoverItsGoalScoreBarAndMovesAndNothingElse)
{
    ASSERT_TRUE(Load());
    const Logic::Layout& layout = logic->GetLayout(1);
    // Width and height from the world bounds, which take in the object's children. Bounds from x
    // 10 to x 50 give a width of 40.
    const auto size = [](const Render::Object& object) {
        const CAABB3D bounds = object->GetWorldBoundsRecursive();
        return std::pair<float, float>(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y);
    };
    // The masks are larger than what they cover, by factors that differ per type. Type 7 is a
    // square, with both sides taken from the width of the moves: a width of 40 gives 80 by 80,
    // whatever the height is.
    const struct
    {
        int type;
        float width;
        float height;
        Math::CVector3f offset;
        const char* scene;
    } cases[] = {
        {5, size(layout.goalsBox).first, size(layout.goalsBox).second * 1.3f,
         Middle(layout.goalRescueIcon, layout.goalRescueNumber), Logic::kRoundingMaskScene},
        {6, size(layout.scoreFrame).first * 1.8f, size(layout.scoreFrame).second * 1.2f, layout.scoreFrame->GetPosition(),
         Logic::kRoundingMaskScene},
        {7, size(layout.moves).first * 2.0f, size(layout.moves).first * 2.0f, Plus(layout.moves->GetPosition(), 0.0f, -20.0f),
         Logic::kMaskScene},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const std::vector<Tutorial::AddBoxMask> boxes = Box(c.type);
        ASSERT_EQ(boxes.size(), 1u);
        const Tutorial::AddBoxMask& box = boxes[0];
        // The box is attached to the HUD entity, so its place is given as an offset and not
        // through another entity.
        EXPECT_EQ(box.target.GetId(), hud.GetId());
        EXPECT_NEAR(box.width, c.width, 0.01f);
        EXPECT_NEAR(box.height, c.height, 0.01f);
        // The offset is expected at depth 0, whatever the depth of the object it was taken from.
        ExpectAt(box.offset, Math::CVector3f(c.offset.x, c.offset.y, 0.0f));
        EXPECT_STREQ(box.sceneFile.GetText(), c.scene);
        EXPECT_STREQ(box.targetName.GetText(), "target");
        EXPECT_EQ(box.renderableIndex, -1);
        EXPECT_EQ(box.maskType, c.type);
        EXPECT_EQ(box.flag, 1);
    }
    // The accept button's box is the booster-apply popup's; the orb without its scene has no box.
    for (const int type : {0, 4, 8, 9, 12, 13})
    {
        EXPECT_TRUE(Box(type).empty()) << type;
    }
}

// Runs the same scene with real buttons, so that the strip's buttons and the orb have something to
// measure and messages sent to a single button can be observed.
class HudStrip : public HudAnchors
{
protected:
    bool WithRealButtons() const override { return true; }

    // Only the id, the amount and the unlocked flag are set; the other fields keep their defaults.
    static BrantisBackend::Model::GameBooster Held(int id, long long amount, bool unlocked)
    {
        BrantisBackend::Model::GameBooster booster;
        booster.mGameBoosterId = id;
        booster.mAmount = amount;
        booster.mUnlocked = unlocked;
        return booster;
    }

    // One recorder per button, on its own queue.
    void WatchButtons()
    {
        // Must come after Load, which is when the buttons exist. The position in the recorder list
        // equals the button's slot, and the tests rely on that when they index it.
        ASSERT_EQ(CreatedButtons().size(), 4u);
        buttons.clear();
        for (IEntity& button : CreatedButtons())
        {
            // These messages go to one button's own queue, not to the application's, so the
            // recorder has to be attached there to tell which button was addressed.
            auto recorder = std::make_unique<TestSupport::MessageRecorder>(button.GetMessageManager());
            recorder->Watch<Game::Messages::BoosterButtonSetup>("BoosterButtonSetup");
            recorder->Watch<Game::Messages::StartLevelPopup::DisableBoosterButtons>("DisableBoosterButtons");
            buttons.push_back(std::move(recorder));
        }
    }
    void TearDown() override
    {
        // The recorders are attached to the buttons' message managers, so they go before the base
        // class takes the scene down.
        buttons.clear();
        HudScene::TearDown();
    }

    std::vector<std::unique_ptr<TestSupport::MessageRecorder>> buttons;
};

TEST_F(HudStrip, TheButtonsAreSetUpFromTheStockWhenTheHudAppears)
{
    // Line blast held, extra moves unlocked without stock, dynamite neither; the colour bomb unknown.
    store->boosters = {Held(Game::BoosterConstants::BOOSTERS_INGAME[0], 3, false),
                       Held(Game::BoosterConstants::BOOSTERS_INGAME[1], 0, true),
                       Held(Game::BoosterConstants::BOOSTERS_INGAME[3], 0, false)};
    ASSERT_TRUE(Load());
    WatchButtons();
    // Another scene's appearance comes first, so the single set-up message counted below can only
    // stem from the HUD's own.
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD}, 2);
    for (const auto& button : buttons)
    {
        EXPECT_EQ(button->Count<Game::Messages::BoosterButtonSetup>(), 0) << "another scene sets up nothing";
    }
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_HUD}, 2);
    // Either stock or the unlocked flag is enough for a button to get its booster: slot 0 has
    // three but is not unlocked, slot 1 is unlocked with none. Slot 3 has neither and is set up
    // with no booster. The entry for slot 2 is not read, because that button gets no message.
    const EBooster expected[4] = {Game::BoosterConstants::BOOSTERS_INGAME[0], Game::BoosterConstants::BOOSTERS_INGAME[1],
                                  Game::BoosterConstants::BOOSTER_NONE, Game::BoosterConstants::BOOSTER_NONE};
    for (int slot = 0; slot < 4; ++slot)
    {
        SCOPED_TRACE(slot);
        if (slot == 2)
        {
            EXPECT_EQ(buttons[slot]->Count<Game::Messages::BoosterButtonSetup>(), 0) << "an unknown booster is left alone";
            continue;
        }
        ASSERT_EQ(buttons[slot]->Count<Game::Messages::BoosterButtonSetup>(), 1);
        const Game::Messages::BoosterButtonSetup& setup = buttons[slot]->Last<Game::Messages::BoosterButtonSetup>();
        EXPECT_FALSE(setup.selected);
        EXPECT_EQ(setup.viewport, Game::ViewPorts::kHUDViewPort);
        EXPECT_EQ(setup.booster, expected[slot]);
    }
}

TEST_F(HudStrip, TheStripComesInWithTheHudAndTheMenuAndSitsOnItsPlaces)
{
    ASSERT_TRUE(Load());
    for (const IEntity& button : CreatedButtons())
    {
        EXPECT_TRUE(button.IsAlive());
    }
    // Long enough for the entrance to have started but not ended, so the movement can be seen on;
    // the 30 frames further down let it finish.
    Send(Game::Messages::ShowGameHUD{true}, 25);
    ASSERT_GE(app->Count<Game::Messages::SceneDirector::WillAppear>(), 1) << "the entrance's InitBoosters";
    EXPECT_EQ(app->Last<Game::Messages::SceneDirector::WillAppear>().state, SCENE_GAME_MENU);
    EXPECT_TRUE(render->IsMoving());
    Frames(30);
    EXPECT_FALSE(render->IsMoving()) << "the end of OnAppear ends the movement";
    // The last state sent must be the end of the movement, so that listeners are not left
    // believing the strip still moves.
    EXPECT_FALSE(app->Last<GB::HudMovementState>().moving);
    for (int slot = 0; slot < 4; ++slot)
    {
        // With the movement over, the buttons rest exactly on the places that the landscape layout
        // marks for them.
        ExpectAt(render->GetBoosterButton(slot).GetWorldPosition(), Landscape().boosterPlaces[slot]->GetPosition());
    }
    ExpectAt(app->Last<GB::UpdateSettingsMenuPosition>().position, Landscape().settingsMenu->GetPosition());
}

TEST_F(HudStrip, AnActivatedBoosterMovesTheStripAndEveryFrameBroadcastsItsAnchors)
{
    ASSERT_TRUE(Load());
    WatchButtons();
    // Lets the entrance play out first. Its own movement and broadcasts are then cleared away, so
    // what is counted below belongs to the booster alone.
    Send(Game::Messages::ShowGameHUD{true}, 60);
    app->Clear();
    Send(GB::BoosterActivated{Game::BoosterConstants::BOOSTERS_INGAME[0], true, false}, 0);
    for (int frame = 0; frame < 5; ++frame)
    {
        host->Frame();
    }
    EXPECT_TRUE(render->IsMoving());
    ASSERT_GE(app->Count<GB::HudMovementState>(), 1);
    // Looks at the first state sent, not the last, because the start of the movement is what the
    // activation must announce.
    EXPECT_TRUE(app->All<GB::HudMovementState>()[0].moving);
    for (const auto& button : buttons)
    {
        // Each button is told once, when the movement starts, and not again on every frame of it.
        ASSERT_EQ(button->Count<Game::Messages::StartLevelPopup::DisableBoosterButtons>(), 1);
        EXPECT_TRUE(button->Last<Game::Messages::StartLevelPopup::DisableBoosterButtons>().roundOver);
    }
    // The broadcast: the orb's anchor asked for, the two buttons' anchors sent, all with requester 0.
    const int frames = app->Count<GB::UpdateSettingsMenuPosition>();
    EXPECT_GE(frames, 4);
    int orbRequests = 0;
    for (const GB::NeedHudPosition& request : app->All<GB::NeedHudPosition>())
    {
        // Both conditions belong to the test in front of the question mark, so only requests for
        // the orb's anchor with requester 0 are counted.
        orbRequests += request.receiverId == 0 && request.kind == 13 ? 1 : 0;
    }
    EXPECT_EQ(orbRequests, frames);
    int first = 0;
    int fourth = 0;
    int orb = 0;
    for (const GB::BonusPositionMessage& answer : app->All<GB::BonusPositionMessage>())
    {
        // No component asked for anything here, so the recorded answers must carry the broadcast's
        // id 0.
        EXPECT_EQ(answer.receiverId, 0);
        first += answer.kind == 17 ? 1 : 0;
        fourth += answer.kind == 18 ? 1 : 0;
        orb += answer.kind == 13 ? 1 : 0;
        // The fourth anchor is compared with its place in the layout, not with where the moving
        // button happens to be.
        if (answer.kind == 18)
        {
            ExpectAt(answer.position, Landscape().boosterPlaces[3]->GetPosition());
        }
    }
    EXPECT_EQ(first, frames);
    EXPECT_EQ(fourth, frames);
    // The other two anchors are sent directly, while this one takes a detour through a request.
    // Five broadcasts would give five requests for kind 13 and five answers to them.
    EXPECT_EQ(orb, frames) << "the logic answers the orb's broadcast request";
    app->Clear();
    // The state can also be asked for, so a component that missed the announcement can catch up.
    Send(GB::GetHudMovementState{}, 1);
    EXPECT_TRUE(app->All<GB::HudMovementState>().front().moving);
    // The strip's animation ends the movement and the broadcast.
    Frames(40);
    EXPECT_FALSE(render->IsMoving());
    // Cleared after the movement has ended, so a single late broadcast within the next six frames
    // would make the counts differ from 0.
    app->Clear();
    Frames(6);
    EXPECT_EQ(app->Count<GB::NeedHudPosition>(), 0);
    EXPECT_EQ(app->Count<GB::UpdateSettingsMenuPosition>(), 0);
}

TEST_F(HudStrip, ARefusedBoosterBringsTheStripBackWithTheButtonsStillDisabled)
{
    ASSERT_TRUE(Load());
    WatchButtons();
    Send(Game::Messages::ShowGameHUD{true}, 60);
    // The strip's movement after the activation has time to end here, so the movement seen after
    // the refusal is a new one.
    Send(GB::BoosterActivated{Game::BoosterConstants::BOOSTERS_INGAME[3], true, false}, 40);
    Game::Messages::ChoiceOnBoosterApplyPopup choice;
    choice.booster = Game::BoosterConstants::BOOSTERS_INGAME[3];
    choice.accepted = false;
    Send(choice, 2);
    EXPECT_TRUE(render->IsMoving());
    for (const auto& button : buttons)
    {
        // Still one message, the one from the activation: the refusal itself neither enables the
        // buttons nor disables them a second time.
        ASSERT_EQ(button->Count<Game::Messages::StartLevelPopup::DisableBoosterButtons>(), 1);
        EXPECT_TRUE(button->Last<Game::Messages::StartLevelPopup::DisableBoosterButtons>().roundOver);
    }
    // The board being ready enables them again; the round's end disables them.
    Send(GB::BoardReadyToPlay{}, 2);
    // Sent to the application and passed on to each button, as the third recorded message shows.
    Send(Game::Messages::StartLevelPopup::DisableBoosterButtons{true}, 2);
    for (const auto& button : buttons)
    {
        const auto& all = button->All<Game::Messages::StartLevelPopup::DisableBoosterButtons>();
        // In order: disabled by the activation, enabled by the ready board, disabled by the end of
        // the round.
        ASSERT_EQ(all.size(), 3u);
        EXPECT_FALSE(all[1].roundOver);
        EXPECT_TRUE(all[2].roundOver);
    }
}

TEST_F(HudStrip, TheButtonsBoxesAreTheirButtonsAtTheirPlaces)
{
    ASSERT_TRUE(Load());
    Send(Game::Messages::ShowGameHUD{true}, 60);
    for (const int type : {10, 11})
    {
        SCOPED_TRACE(type);
        app->Clear();
        Send(Tutorial::CreateBoxMask{type, CString("booster"), 0, 0, 0, 0}, 2);
        ASSERT_EQ(app->Count<Tutorial::AddBoxMask>(), 1);
        const Tutorial::AddBoxMask& box = app->Last<Tutorial::AddBoxMask>();
        // The two types stand for the first and the last button: type 10 is slot 0 and type 11 is
        // slot 3.
        const int slot = type == 10 ? 0 : 3;
        Engine::Framework::IComponentRender button(render->GetBoosterButton(slot).GetComponentRender());
        ASSERT_TRUE(button.IsAlive());
        // The component hands out a weak reference, which is locked to keep the object alive while
        // it is measured.
        const Render::Object root = button.GetRenderables()[0].GetRootRenderObject().lock();
        // The size comes from the button's own scene and is taken without a factor, unlike the
        // HUD's other boxes, while the position comes from the layout.
        const CAABB3D bounds = root->GetWorldBoundsRecursive();
        EXPECT_NEAR(box.width, bounds.max.x - bounds.min.x, 0.01f);
        EXPECT_NEAR(box.height, bounds.max.y - bounds.min.y, 0.01f);
        const Math::CVector3f place = Landscape().boosterPlaces[slot]->GetPosition();
        ExpectAt(box.offset, Math::CVector3f(place.x, place.y, 0.0f));
        EXPECT_STREQ(box.sceneFile.GetText(), Logic::kRoundingMaskScene);
        EXPECT_EQ(box.maskType, type);
    }
}

TEST_F(HudStrip, TheOrbsBoxIsItsSphereAndTheOrbSitsOnItsPlace)
{
    ASSERT_TRUE(Load());
    Send(Game::Messages::ShowGameHUD{true}, 60);
    // Checked before anything is read from the orb, since a HUD without entities has none.
    ASSERT_TRUE(render->GetOrb().IsAlive());
    ExpectAt(render->GetOrb().GetWorldPosition(), Landscape().orbPlace->GetPosition());
    app->Clear();
    Send(Tutorial::CreateBoxMask{8, CString("orb"), 0, 0, 0, 0}, 2);
    ASSERT_EQ(app->Count<Tutorial::AddBoxMask>(), 1);
    const Tutorial::AddBoxMask& box = app->Last<Tutorial::AddBoxMask>();
    Engine::Framework::IComponentRender orb(render->GetOrb().GetComponentRender());
    ASSERT_TRUE(orb.IsAlive());
    // The box is measured on this one named object and not on the orb's whole scene, so other
    // parts of the orb do not enlarge it.
    const Render::Object sphere = orb.GetRenderables()[0].GetRenderObject(Engine::Common::StringId("orb_sphere")).lock();
    ASSERT_TRUE(sphere);
    const CAABB3D bounds = sphere->GetWorldBoundsRecursive();
    // Both sides come from the sphere's width, so the mask stays square: a sphere 100 wide gives
    // 130 by 130.
    EXPECT_NEAR(box.width, 1.3f * (bounds.max.x - bounds.min.x), 0.01f);
    EXPECT_NEAR(box.height, box.width, 0.01f);
    // The box uses the sphere's own position with the depth set to 0, whereas the anchor checked
    // below starts from the orb's place in the layout.
    ExpectAt(box.offset, Math::CVector3f(sphere->GetPosition().x, sphere->GetPosition().y, 0.0f));
    EXPECT_STREQ(box.sceneFile.GetText(), Logic::kMaskScene);
    // The orb's anchor is its place plus the sphere's offset in the orb's own scene.
    const std::vector<GB::BonusPositionMessage> answers = Ask(13);
    ASSERT_EQ(answers.size(), 1u);
    ExpectAt(answers[0].position, logic->GetLayout(1).orbPlace->GetPosition() + logic->GetOrbOffset());
}

TEST_F(HudStrip, WhenTheHudGoesTheStripIsHiddenAndDisabledAndOtherScenesChangeNothing)
{
    ASSERT_TRUE(Load());
    Send(Game::Messages::ShowGameHUD{true}, 60);
    // The board leaving must not touch the strip. It is sent first, while the buttons are still
    // enabled, so a wrong reaction would show.
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 2);
    for (const IEntity& button : CreatedButtons())
    {
        EXPECT_TRUE(button.IsEnabled());
    }
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_GAME_HUD}, 2);
    for (const IEntity& button : CreatedButtons())
    {
        // The buttons are disabled rather than destroyed, and their handles still answer.
        EXPECT_FALSE(button.IsEnabled());
    }
}

// Loads the HUD with no orb and no booster buttons, the case in which its entity handles stay
// empty.
class HudWithoutEntities : public HudScene
{
protected:
    bool WithEntities() const override { return false; }
};

TEST_F(HudWithoutEntities, WithoutOrbAndButtonsTheHudRunsAndAnswersWhatItCan)
{
    ASSERT_TRUE(Load());
    EXPECT_FALSE(render->GetOrb().IsAlive());
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_FALSE(render->GetBoosterButton(slot).IsAlive());
    }
    // These messages would normally reach the orb or the buttons. With empty handles the HUD has
    // to get through them and carry on.
    Send(Level(Game::DataModel::GAMEMODE_COLLECT));
    Send(Game::Messages::ShowGameHUD{true}, 60);
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_HUD}, 2);
    Send(GB::BoosterActivated{0, true, false}, 40);
    Send(Tutorial::CreateBoxMask{10, CString("booster"), 0, 0, 0, 0}, 2);
    Send(Tutorial::CreateBoxMask{8, CString("orb"), 0, 0, 0, 0}, 2);
    // Both boxes are measured on an entity that is not there, so no box is sent, rather than one
    // of size 0.
    EXPECT_EQ(app->Count<Tutorial::AddBoxMask>(), 0);
    app->Clear();
    Send(GB::NeedHudPosition{5, 17}, 2);
    EXPECT_EQ(app->Count<GB::BonusPositionMessage>(), 1) << "the place is there without its button";
    // Disabling the strip has to cope with four empty handles as well.
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_GAME_HUD}, 2);
}
} // namespace
