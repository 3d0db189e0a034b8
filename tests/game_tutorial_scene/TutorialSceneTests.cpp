// The tutorial popup over the engine and the game's resources: its life from the fade-in to the
// closed popup, the input delay, the gate's hit tests, the ways a tutorial ends, and the boxes
// following the board's cell size and the HUD.
#include "TutorialFixture.h"
#include "core/CAABB3D.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"

#include <cmath>
#include <functional>

namespace
{
using namespace TutorialTest;
using Engine::Framework::Messages::InputMouseUp;
namespace SceneDirector = Game::Messages::SceneDirector;

// Brightness of a pixel, 0 to 765.
int Light(const SRgba& c)
{
    return c.r + c.g + c.b;
}

class TutorialScene_ : public TutorialFixture
{
};

TEST_F(TutorialScene_, FadesInAsksForItsBoxesAndClosesAfterTheFadeOut)
{
    // A picture on the game's layer for the darkening to cover.
    Engine::Framework::IEntity picture = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
    Engine::Framework::IComponentRender look = Engine::Framework::IComponentRender::CreateFromXmlFile(
        0, "scenes/mainscreen.xml", Game::ViewPorts::kGameViewPort, "scenes/mainscreen_layout.xml");
    Engine::Framework::IComponent lookComponent = look;
    picture.AddComponent(lookComponent);
    Load();
    EXPECT_FALSE(render->IsShown());
    EXPECT_EQ(render->GetGate(), nullptr);
    EXPECT_EQ(app->Count<TM::CreateBoxMask>(), 0);
    EXPECT_EQ(render->GetTreasureScores()[0], 50);
    EXPECT_EQ(render->GetTreasureScores()[1], 250);
    EXPECT_EQ(render->GetTreasureScores()[2], 1000);

    manager->SetBlocked(true);
    // Another popup's appearance is not this scene's.
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_POPUP_START_LEVEL}, 2);
    EXPECT_FALSE(render->IsShown());
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_TUTORIAL}, 2);
    EXPECT_TRUE(render->IsShown());
    ASSERT_EQ(app->Count<TM::CreateBoxMask>(), 2);
    EXPECT_EQ(app->All<TM::CreateBoxMask>()[1].x, 3);
    EXPECT_EQ(app->All<TM::CreateBoxMask>()[1].y, 5);
    ASSERT_EQ(render->GetBoxes().GetSize(), 2);
    EXPECT_EQ(render->GetBoxes()[0].GetId(), 0);
    EXPECT_EQ(render->GetBoxes()[1].GetId(), 1);
    ASSERT_NE(render->GetGate(), nullptr);
    EXPECT_EQ(render->GetGate()->GetPropagationList().size(), 2u);
    EXPECT_FALSE(render->GetGate()->IsInputAllowed());
    EXPECT_TRUE(manager->IsInputBlockedByTutorial());

    // The fade-in's end lifts the manager's block; the script's start showed its note.
    Frames(40);
    EXPECT_FALSE(manager->IsInputBlockedByTutorial());
    const std::string png = Save("tutorial_overlay_boxes");
    const Math::CVector2i cell = Centre(1);
    const Math::CVector2i circle = Centre(0);
    EXPECT_EQ(cell.x, 512);
    EXPECT_EQ(cell.y, 384);
    EXPECT_EQ(circle.x, 200);
    EXPECT_EQ(circle.y, 150);
    // Inside a box the picture shows as it is; around it, darkened.
    const int insideCell = Light(target->Pixel(cell.x, cell.y));
    const int outside = Light(target->Pixel(cell.x + 120, cell.y));
    const int insideCircle = Light(target->Pixel(circle.x, circle.y));
    // The circle's corner lies outside the circle: darkened.
    const int circleCorner = Light(target->Pixel(circle.x + 46, circle.y + 46));
    Send(SceneDirector::WillDisappear{SCENE_LAUNCH_TUTORIAL}, 2);
    Frames(2);
    const int bareCell = Light(target->Pixel(cell.x, cell.y));
    const int bareOutside = Light(target->Pixel(cell.x + 120, cell.y));
    const int bareCircle = Light(target->Pixel(circle.x, circle.y));
    const int bareCorner = Light(target->Pixel(circle.x + 46, circle.y + 46));
    EXPECT_NEAR(insideCell, bareCell, 6) << png;
    EXPECT_NEAR(insideCircle, bareCircle, 6) << png;
    EXPECT_LT(outside * 2, bareOutside) << png;
    EXPECT_LT(circleCorner * 2, bareCorner) << png;

    // Shown again, the tutorial's end fades it out; then the popup is closed before the held
    // messages are let go, and the entity hides.
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_TUTORIAL}, 40);
    app->Clear();
    Send(TM::TutorialExit{}, 2);
    EXPECT_EQ(app->Count<SceneDirector::ClosePopup>(), 0);
    Frames(40);
    ASSERT_EQ(app->Count<SceneDirector::ClosePopup>(), 1);
    EXPECT_FALSE(app->Last<SceneDirector::ClosePopup>().noReshow);
    EXPECT_EQ(app->Last<SceneDirector::ClosePopup>().count, 1u);
    EXPECT_EQ(app->Last<SceneDirector::ClosePopup>().filter, SCENE_LAUNCH_TUTORIAL);
    ASSERT_EQ(app->Count<TM::DispatchBlockedMessages>(), 1);
    std::vector<std::string> order;
    for (const std::string& name : app->Order())
    {
        if (name == "ClosePopup" || name == "DispatchBlockedMessages")
        {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ClosePopup", "DispatchBlockedMessages"}));
    Save("tutorial_overlay_faded_out");
}

TEST_F(TutorialScene_, TapsAreLetThroughAFixedDelayAfterTheFadeIn)
{
    Load();
    const float dt = 0.125f; // exact in binary: four frames make exactly 0.5 s
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_TUTORIAL}, 1, dt);
    ASSERT_NE(render->GetGate(), nullptr);
    int frames = 0;
    while (!logic->IsInputTimerArmed() && frames < 40)
    {
        host->Frame(dt);
        ++frames;
    }
    ASSERT_TRUE(logic->IsInputTimerArmed()) << "the fade-in never ended";
    EXPECT_FLOAT_EQ(logic->GetInputDelay(), 0.5f);
    // Until more than the delay has passed the gate swallows every tap and reports nothing.
    int allowedAfter = 0;
    while (!render->GetGate()->IsInputAllowed() && allowedAfter < 40)
    {
        EXPECT_FALSE(render->GetGate()->OnMouseUp(Centre(0), true));
        host->Frame(dt);
        ++allowedAfter;
    }
    EXPECT_EQ(app->Count<TM::BoosterAllow>(), 0);
    // Armed in the frame the fade-in ended: 0.5 s is not enough, 0.625 s is (the grant then needs
    // the next frame's delivery).
    EXPECT_GE(allowedAfter, 5);
    EXPECT_LE(allowedAfter, 6);
}

TEST_F(TutorialScene_, TheGateLetsTapsThroughTheBoxesOnly)
{
    // A third box whose scene has no "mask" never takes a tap, and a fourth lies over the cell box.
    UseScript(Script(
        std::string(kDefaultMasks) +
        R"(, {"type": "cell", "name": "nomask", "x": "1", "y": "1"}, {"type": "cell", "name": "over", "x": "3", "y": "5"})"));
    manager->ParseTutorialData("tutorials/test.json");
    manager->SetCurrentDepth(1);
    ASSERT_TRUE(manager->IsTutorialForScene(SCENE_GAMEBOARD));
    owner->boxes["nomask"] = SBoxAnswer{300, 300, 76, 68, 700, 300, "scenes/tutorial/tutorial_1.xml"};
    owner->boxes["over"] = SBoxAnswer{200, 200, 76, 68, 512, 384, kRounded};
    Load();
    AppearAndAllow();
    TutorialComponentInput& gate = *render->GetGate();
    ASSERT_EQ(gate.GetPropagationList().size(), 4u);
    const Math::CVector2i circle = Centre(0);
    struct SCase
    {
        int dx;
        int dy;
        Math::CVector2i at;
        int expected;
    } cases[] = {
        {0, 0, circle, 0},      // the centre of the 100 pixel circle
        {35, 0, circle, 0},     // 35 pixels out: inside 0.4 x 100
        {45, 0, circle, -1},    // 45 pixels out: outside, though inside its square
        {0, 0, Centre(1), 1},   // the cell box, added before the larger box over it
        {60, 0, Centre(1), 3},  // only the larger box there
        {0, 0, {700, 300}, -1}, // the box without a "mask"
        {0, 0, {900, 700}, -1}, // nothing
    };
    for (const SCase& c : cases)
    {
        const Math::CVector2i point(c.at.x + c.dx, c.at.y + c.dy);
        EXPECT_EQ(gate.GetRenderableToPropagateIfPointIsIn(point), c.expected) << point.x << ", " << point.y;
    }

    // A tap on a box goes on and is reported for that box; outside every box it is the gate's own
    // and stops.
    TestSupport::MessageRecorder own(entity->GetMessageManager());
    own.Watch<InputMouseUp>("InputMouseUp");
    EXPECT_TRUE(gate.OnMouseUp(circle, true));
    EXPECT_FALSE(gate.OnMouseUp(Math::CVector2i(900, 700), true));
    Frames(2);
    ASSERT_EQ(own.Count<InputMouseUp>(), 2);
    EXPECT_EQ(own.Senders<InputMouseUp>()[0], gate.GetPropagationList()[0].input.GetId());
    EXPECT_EQ(own.Senders<InputMouseUp>()[1], gate.GetId());
    // The tutorial heard a tap on "moves" (which also counts as a tap anywhere), then one outside.
    ASSERT_EQ(app->Count<TM::BoosterAllow>(), 3);
    EXPECT_EQ(app->All<TM::BoosterAllow>()[0].booster, Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST);
    EXPECT_EQ(app->All<TM::BoosterAllow>()[1].booster, Game::BoosterConstants::BOOSTER_DYNAMITE);
    EXPECT_EQ(app->All<TM::BoosterAllow>()[2].booster, Game::BoosterConstants::BOOSTER_DYNAMITE);
}

TEST_F(TutorialScene_, ScrollsStartLevelPopupAndTheBackKeyEndTheTutorial)
{
    Load();
    Send(SceneDirector::WillAppear{SCENE_LAUNCH_TUTORIAL}, 2);
    // The back key counts only once input is allowed, and only once.
    Send(Game::Messages::Settings::GoBackButton{}, 2);
    EXPECT_EQ(app->Count<TM::TutorialExit>(), 0);
    AppearAndAllow();
    Send(Game::Messages::Settings::GoBackButton{}, 2);
    Send(Game::Messages::Settings::GoBackButton{}, 2);
    EXPECT_EQ(app->Count<TM::TutorialExit>(), 1);
    EXPECT_FALSE(render->GetGate()->IsInputAllowed());

    struct SCase
    {
        const char* what;
        std::function<void()> send;
        int exits;
    };
    Game::Messages::GameBoardScroller::StartScroll entrance;
    entrance.flag = true;
    Game::Messages::GameBoardScroller::StartScroll nextRoom;
    nextRoom.flag = false;
    const SCase cases[] = {
        {"the hero's entrance scroll", [&] { Send(entrance, 2); }, 0},
        {"the scroll into the next room", [&] { Send(nextRoom, 2); }, 1},
        {"the start-level popup closing",
         [&] { Send(Game::Messages::StartLevelPopup::StartLevelPopupClosed{}, 2); }, 1},
    };
    for (const SCase& c : cases)
    {
        app->Clear();
        c.send();
        EXPECT_EQ(app->Count<TM::TutorialExit>(), c.exits) << c.what;
    }

    // A booster switched on is an event of the script; one switched off is not. A removed
    // pattern is one too.
    app->Clear();
    Send(GB::BoosterActivated{Game::BoosterConstants::BOOSTER_DYNAMITE, false, false}, 2);
    EXPECT_EQ(app->Count<TM::BoosterAllow>(), 0);
    Send(GB::BoosterActivated{Game::BoosterConstants::BOOSTER_DYNAMITE, true, false}, 2);
    ASSERT_EQ(app->Count<TM::BoosterAllow>(), 1);
    EXPECT_EQ(app->Last<TM::BoosterAllow>().booster, Game::BoosterConstants::BOOSTER_FASTER_ORB);
    Send(GB::RemovePattern{}, 2);
    EXPECT_EQ(app->Count<TM::BlockProxyMessages>(), 1);
}

TEST(BoxMask, ACellSizeChangeScalesSizeAndOffsetOnceACellSizeIsKnown)
{
    struct SCase
    {
        Math::CVector2f from;
        Math::CVector2f to;
        Math::CVector2f size;
        Math::CVector3f offset;
    } cases[] = {
        {{64, 64}, {48, 48}, {48, 96}, {15, -30, 7}},  // 0.75 both ways, z untouched
        {{64, 32}, {32, 64}, {32, 256}, {10, -80, 7}}, // each axis by its own ratio
        {{0, 0}, {48, 48}, {64, 128}, {20, -40, 7}},   // a box made off the board keeps its shape
    };
    for (const SCase& c : cases)
    {
        BoxMask box({64, 128}, c.from, {20, -40, 7}, Engine::Framework::IEntity(), -1, CString("s"),
                    CString(""), true, CString("n"), Game::Tutorial::MASK_CELL);
        box.SetCellSize(c.to);
        EXPECT_FLOAT_EQ(box.GetSize().x, c.size.x);
        EXPECT_FLOAT_EQ(box.GetSize().y, c.size.y);
        EXPECT_FLOAT_EQ(box.GetOffset().x, c.offset.x);
        EXPECT_FLOAT_EQ(box.GetOffset().y, c.offset.y);
        EXPECT_FLOAT_EQ(box.GetOffset().z, c.offset.z);
        EXPECT_FLOAT_EQ(box.GetStoredCellSize().x, c.to.x);
        // A box whose owner is gone sits at the origin, without its offset.
        EXPECT_FLOAT_EQ(box.GetPosition().x, 0.0f);
    }
}

TEST_F(TutorialScene_, BoxesFollowTheCellSizeAndTheHudAndKeepTheirShape)
{
    UseScript(Script(std::string(kDefaultMasks) + R"(, {"type": "play_map_btn", "name": "play"})"));
    manager->ParseTutorialData("tutorials/test.json");
    manager->SetCurrentDepth(1);
    ASSERT_TRUE(manager->IsTutorialForScene(SCENE_GAMEBOARD));
    owner->boxes["moves"] = SBoxAnswer{120, 80, 0, 0, 200, 150, kCircle};
    owner->boxes["play"] = SBoxAnswer{160, 60, 0, 0, 800, 600, kRounded};
    owner->positions[1] = Math::CVector3f(300, 220, 9);
    owner->positions[20] = Math::CVector3f(820, 610, 0);
    Load();
    AppearAndAllow();
    ASSERT_EQ(render->GetBoxes().GetSize(), 3);

    // The board's cells shrink from 76 by 68 to 57 by 51: the cell box scales by 0.75, the others
    // keep their size.
    Send(GB::BoardCellSizeChanded{57, 51}, 2);
    EXPECT_FLOAT_EQ(render->GetBoxes()[1].GetSize().x, 57.0f);
    EXPECT_FLOAT_EQ(render->GetBoxes()[1].GetSize().y, 51.0f);
    EXPECT_FLOAT_EQ(render->GetBoxes()[1].GetOffset().x, 384.0f);
    EXPECT_FLOAT_EQ(render->GetBoxes()[1].GetOffset().y, 288.0f);
    EXPECT_FLOAT_EQ(render->GetBoxes()[0].GetSize().x, 120.0f);

    // Two resolution changes in a row: the HUD boxes ask for their anchors (moves 1, play 20), move
    // to the answers and keep the shape their owner gave them.
    for (int round = 0; round < 2; ++round)
    {
        app->Clear();
        Send(GB::ResolutionChanged{}, 3);
        ASSERT_EQ(app->Count<GB::NeedHudPosition>(), 2);
        EXPECT_EQ(app->All<GB::NeedHudPosition>()[0].kind, 1);
        EXPECT_EQ(app->All<GB::NeedHudPosition>()[0].receiverId, static_cast<int>(render->GetId()));
        EXPECT_EQ(app->All<GB::NeedHudPosition>()[1].kind, 20);
        const BoxMask& moves = render->GetBoxes()[0];
        EXPECT_FLOAT_EQ(moves.GetSize().x, 120.0f);
        EXPECT_FLOAT_EQ(moves.GetSize().y, 80.0f);
        EXPECT_FLOAT_EQ(moves.GetOffset().x, 300.0f);
        EXPECT_FLOAT_EQ(moves.GetOffset().y, 220.0f);
        EXPECT_FLOAT_EQ(moves.GetOffset().z, 0.0f);
        EXPECT_FLOAT_EQ(render->GetBoxes()[2].GetSize().x, 160.0f);
        EXPECT_FLOAT_EQ(render->GetBoxes()[2].GetOffset().x, 820.0f);
    }
    // The HUD's broadcasts (requester 0) move the box too; answers for another requester, or of a
    // kind no box asks for, do not.
    Send(GB::BonusPositionMessage{0, 1, Math::CVector3f(310, 230, 0)}, 2);
    EXPECT_FLOAT_EQ(render->GetBoxes()[0].GetOffset().x, 310.0f);
    EXPECT_FLOAT_EQ(render->GetBoxes()[0].GetSize().x, 120.0f);
    Send(GB::BonusPositionMessage{12345, 1, Math::CVector3f(1, 1, 0)}, 2);
    Send(GB::BonusPositionMessage{0, 5, Math::CVector3f(1, 1, 0)}, 2);
    EXPECT_FLOAT_EQ(render->GetBoxes()[0].GetOffset().x, 310.0f);
    Save("tutorial_overlay_moved_boxes");

    // A tap on the cell box changes the state: the boxes are dropped and the new state's box gets
    // id 0 again.
    render->GetGate()->OnMouseUp(Centre(1), true);
    Frames(3);
    ASSERT_EQ(render->GetBoxes().GetSize(), 1);
    EXPECT_EQ(render->GetBoxes()[0].GetId(), 0);
    EXPECT_EQ(render->GetBoxes()[0].GetName().GetText(), std::string("cell"));
    EXPECT_EQ(render->GetGate()->GetPropagationList().size(), 1u);
    // What the first state showed stays shown.
    auto note = render->GetRenderables()[1].GetRenderObject(Engine::Common::StringId("Note")).lock();
    ASSERT_TRUE(note != nullptr);
    EXPECT_TRUE(note->IsVisible());
}
} // namespace

// The tutorial scenes the game ships, as the popup loads them over the game's resources.
class TutorialContent_ : public GameAssets::CGameScreen
{
protected:
    TutorialContent_() : CGameScreen("tutorial_content") {}
};

// The extent of the object's own mesh in its parent's space (its translation and scale applied).
CAABB3D MeshBoxInParent(const CSceneObject& node)
{
    const CAABB3D& box = node.GetMesh()->GetMeshData()->GetBoundingBox();
    const Math::CVector3f& t = node.GetTransformation().GetTranslation();
    const Math::CVector3f& s = node.GetTransformation().GetScale();
    CAABB3D placed;
    placed.min = Math::CVector3f(t.x + box.min.x * s.x, t.y + box.min.y * s.y, 0.0f);
    placed.max = Math::CVector3f(t.x + box.max.x * s.x, t.y + box.max.y * s.y, 0.0f);
    return placed;
}

// Every level's message lies inside its panel, within the panel's insets and centred; its hand lies
// in the anchor that the tutorial moves onto the box it places last, so it points where the script
// says and not at one place of the screen.
TEST_F(TutorialContent_, TextsFitTheirBoxesAndTheHandFollowsTheBox)
{
    constexpr float kInset = 24.0f;
    for (int level = 1; level <= 30; ++level)
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const std::string scene = "scenes/tutorial/tutorial_" + std::to_string(level) + ".xml";
        const std::string layout = "scenes/tutorial/tutorial_" + std::to_string(level) + "_layout.xml";
        Engine::Framework::IRenderable content = Engine::Framework::IRenderable::CreateFromScene(
            scene.c_str(), layout.c_str(), Game::ViewPorts::kTutorialViewportLayer);
        ASSERT_TRUE(content.IsAlive());
        const std::vector<Engine::Framework::IRenderable> renderables{content};
        const CSceneObject* message = GameAssets::SceneNode(GameAssets::FindObject(renderables, "Message"));
        const CSceneObject* text = GameAssets::SceneNode(GameAssets::FindObject(renderables, "Text"));
        const CSceneObject* anchor = GameAssets::SceneNode(GameAssets::FindObject(renderables, "mask_anchor"));
        const CSceneObject* hand = GameAssets::SceneNode(GameAssets::FindObject(renderables, "Hand"));
        ASSERT_TRUE(message != nullptr && text != nullptr && anchor != nullptr && hand != nullptr);
        ASSERT_NE(GameAssets::PrintedText(GameAssets::FindObject(renderables, "Text")), "<none>");
        EXPECT_EQ(hand->GetParent(), anchor);

        const CAABB3D& panel = message->GetMesh()->GetMeshData()->GetBoundingBox();
        const CAABB3D printed = MeshBoxInParent(*text);
        EXPECT_GT(printed.max.x - printed.min.x, 100.0f) << "the text is printed";
        EXPECT_GE(printed.min.x, panel.min.x + kInset);
        EXPECT_LE(printed.max.x, panel.max.x - kInset);
        EXPECT_GE(printed.min.y, panel.min.y + kInset);
        EXPECT_LE(printed.max.y, panel.max.y - kInset);
        EXPECT_NEAR((printed.min.x + printed.max.x) / 2.0f, (panel.min.x + panel.max.x) / 2.0f, 2.0f);
    }
}
