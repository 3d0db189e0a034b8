// The avatar entity as the entity factory makes it, over a stand-in of "scenes/utilities/avatar.xml"
// with its three objects, under a map-like parent entity; the requests it sends to the picture
// service are recorded on the application's manager.
#include "OrvaskTestHost.h"
#include "Orvask/entities/avatar/AvatarComponentLogic.h"
#include "Orvask/entities/avatar/IAvatarEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvaskTest;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Orvask::AvatarComponentLogic;
namespace Shared = Orvask::Messages;
namespace Engine_ = Engine::Framework::Messages;

namespace
{
// Shared setup for the avatar tests. Two recorders split the traffic: requests listens on the
// application's manager, own on the manager of the avatar made last.
class AvatarComponentTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        // The background starts hidden in this scene, so a test that finds it shown knows that the
        // avatar's code turned it on.
        WriteScene("scenes/utilities/avatar",
                   "<SceneObject name=\"avatar\"><SceneObject name=\"fb_background\" visibility=\"never\"/>"
                   "<SceneObject name=\"spinner\"/><SceneObject name=\"crown\"/></SceneObject>");
        map = IEntity::Create(0, IEntity());
        requests = std::make_unique<TestSupport::MessageRecorder>(AppManager());
        requests->Watch<Orvask::PrepareRenderObjectAsAvatar>("prepare");
        requests->Watch<Orvask::DownloadAvatarTexture>("download");
        requests->Watch<Orvask::AvatarAnimationFinishedMessage>("finished");
    }
    // The recorders go first, while the managers they listen on still exist, and the avatars go
    // before their parent map. The IsAlive test skips handles that a test never filled or has
    // already destroyed.
    void DestroyEntities() override
    {
        own.reset();
        requests.reset();
        for (IEntity* entity : {&avatar, &other, &map})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
    }

    // An avatar under the map; its own manager's visibility requests are recorded from the start.
    IEntity MakeAvatar(const GenericParameters& parameters)
    {
        IEntity made = Orvask::IAvatarEntity::Create(0, map, parameters);
        // Attached before Settle, so the visibility requests sent while the new entity settles are
        // caught. Assigning here also discards the recorder of an earlier avatar unless the test
        // has moved it out.
        own = std::make_unique<TestSupport::MessageRecorder>(made.GetMessageManager());
        own->Watch<Engine_::SetRenderObjectVisibility>("visibility");
        Settle();
        return made;
    }

    // Finds the logic component by its dynamic type, as the entity hands out just the component
    // interface. Returns null if there is none, so tests assert on it or dereference it knowing
    // the factory adds one.
    static AvatarComponentLogic* Logic(const IEntity& entity)
    {
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* logic = dynamic_cast<AvatarComponentLogic*>(component.GetImplementation()))
            {
                return logic;
            }
        }
        return nullptr;
    }

    // The visibility requests in order, as "<object> <shown>".
    std::vector<std::string> Visibility() const
    {
        // Turns ids into readable text so that a failed comparison shows the sequence. Only the
        // first path element is looked at; an empty path or an unknown name becomes "other" and so
        // breaks an exact match.
        std::vector<std::string> seen;
        for (const auto& request : own->All<Engine_::SetRenderObjectVisibility>())
        {
            const StringId name = request.finder.GetPath().empty() ? StringId::Empty : request.finder.GetPath()[0];
            seen.push_back((name == AvatarComponentLogic::kPicture   ? std::string("fb_background")
                            : name == AvatarComponentLogic::kSpinner ? std::string("spinner")
                            : name == AvatarComponentLogic::kCrown   ? std::string("crown")
                                                                     : std::string("other")) +
                           (request.visible ? " shown" : " hidden"));
        }
        return seen;
    }

    // Reads the real state of the scene object, while Visibility reads the requests that were
    // sent. A missing object also gives false.
    bool Shown(const IEntity& entity, const char* name) const
    {
        const auto object = RenderObjectFinder::CreateRenderableAgnostic(StringId(name))
                                .FindRenderObject(IComponentRender(entity.GetComponentRender()))
                                .lock();
        return object != nullptr && object->IsVisible();
    }

    // Sends the path to the avatar's own manager, the same way other code would start a walk.
    // Nothing moves until a Step follows.
    void Walk(const std::vector<Math::CVector2f>& path, bool instant = false)
    {
        avatar.GetMessageManager().EmitMessage(0, Shared::MoveAvatar{path, instant});
    }

    // World coordinates, so the offset of the parent map is included.
    Math::CVector2f Where() const
    {
        const Math::CVector3f world = avatar.GetWorldPosition();
        return Math::CVector2f(world.x, world.y);
    }

    IEntity map;
    IEntity avatar;
    IEntity other;
    std::unique_ptr<TestSupport::MessageRecorder> requests;
    std::unique_ptr<TestSupport::MessageRecorder> own;
};
} // namespace

// Runs one avatar per parameter list and checks the viewport, user id and frame, together with the
// messages sent on creation. Parameters are read by position: viewport, user, frame.
TEST_F(AvatarComponentTest, TheParametersGiveViewportUserAndFrameWithTheirDefaults)
{
    const StringId hud("HUDViewPort");
    struct SCase
    {
        const char* name;
        GenericParameters parameters;
        StringId viewport;
        int user;
        bool frame;
        std::vector<std::string> visibility;
    };
    // The last case puts an int where the viewport belongs and a bool where the user belongs.
    // Neither is taken, so the avatar ends with the same values as with no parameters. The third
    // place is empty, so the true in second place does not turn on the frame either.
    const std::vector<SCase> cases = {
        {"no parameters", {}, StringId("DEFAULT_LAYER"), -1, false, {"spinner shown"}},
        {"a viewport only", {MakeGenericParameter<StringId>(hud)}, hud, -1, false, {"spinner shown"}},
        {"viewport and user",
         {MakeGenericParameter<StringId>(hud), MakeGenericParameter<int>(42)}, hud, 42, false, {"spinner shown"}},
        {"with the frame",
         {MakeGenericParameter<StringId>(hud), MakeGenericParameter<int>(42), MakeGenericParameter<bool>(true)},
         hud, 42, true, {"fb_background shown", "crown shown", "spinner shown"}},
        {"a parameter of another type counts as absent",
         {MakeGenericParameter<int>(3), MakeGenericParameter<bool>(true)}, StringId("DEFAULT_LAYER"), -1, false,
         {"spinner shown"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The recorder lives across the cases, so it is emptied before each avatar is made;
        // otherwise the order check below would see the messages of earlier cases.
        requests->Clear();
        avatar = MakeAvatar(test.parameters);
        ASSERT_TRUE(avatar.IsAlive());
        EXPECT_EQ(avatar.GetParent().GetId(), map.GetId());
        AvatarComponentLogic* logic = Logic(avatar);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->GetViewport(), test.viewport);
        EXPECT_EQ(IComponentRender(avatar.GetComponentRender()).GetViewPort(), test.viewport);
        EXPECT_EQ(logic->GetUserId(), test.user);
        EXPECT_EQ(logic->ShowsFrame(), test.frame);
        EXPECT_EQ(Visibility(), test.visibility);
        EXPECT_EQ(Shown(avatar, "fb_background"), test.frame);
        // The object is made ready for pictures first, then the picture is asked for, even for no user.
        EXPECT_EQ(requests->Order(), (std::vector<std::string>{"prepare", "download"}));
        EXPECT_EQ(requests->Last<Orvask::PrepareRenderObjectAsAvatar>().entityId, avatar.GetId());
        const Orvask::DownloadAvatarTexture& download = requests->Last<Orvask::DownloadAvatarTexture>();
        EXPECT_EQ(download.entityId, avatar.GetId());
        EXPECT_EQ(download.userId, test.user);
        EXPECT_EQ(download.pictureSize, 50);
        // A first picture does not ask for replacement, unlike the requests of the message popup's
        // rows.
        EXPECT_FALSE(download.replace);
        ASSERT_EQ(download.finder.GetPath().size(), 1u);
        EXPECT_EQ(download.finder.GetPath()[0], AvatarComponentLogic::kPicture);
        // The sender must be the logic component, not the entity, although the message itself
        // carries the entity's id.
        EXPECT_EQ(requests->Senders<Orvask::DownloadAvatarTexture>()[0], logic->GetId());
        // The recorder listens on this avatar's manager, so it goes before the avatar does.
        own.reset();
        avatar.Destroy();
        Settle();
    }
}

// Checks speed, corner handling and the single finish report. A step of 0.125 s covers 12.5 units;
// both numbers are exact in binary, which allows EXPECT_EQ on the positions.
TEST_F(AvatarComponentTest, AWalkReachesEachPointExactlyAtOneHundredUnitsASecond)
{
    // The parent sits away from the origin, so a walk that mixed up local and world coordinates
    // would end 100 and 50 units off.
    map.SetPosition(Math::CVector3f(100.0f, 50.0f, 0.0f));
    avatar = MakeAvatar({});
    avatar.SetWorldPosition(Math::CVector3f(0.0f, 0.0f, 3.0f));
    // A 50-unit segment, a turn, a repeated point (skipped) and a last segment; 1/8 s steps of 12.5.
    const std::vector<Math::CVector2f> path = {{50.0f, 0.0f}, {50.0f, 25.0f}, {50.0f, 25.0f}, {0.0f, 25.0f}};
    Walk(path);
    std::vector<Math::CVector2f> seen;
    int steps = 0;
    // The limit of 40 steps turns a walk that never ends into a failed check instead of an endless
    // loop.
    for (; steps < 40 && requests->Count<Orvask::AvatarAnimationFinishedMessage>() == 0; ++steps)
    {
        Step(0.125f);
        seen.push_back(Where());
    }
    // 50 units in 0.5 s, 25 in 0.25 s, 50 in 0.5 s: ten steps, each segment ending on its point.
    ASSERT_EQ(steps, 10);
    // Index 3 is the position after four steps, 4 * 12.5 = 50 units. Index 5 adds two steps for
    // the 25-unit side, and index 9 adds four more for the way back.
    EXPECT_EQ(seen[3].x, 50.0f);
    EXPECT_EQ(seen[3].y, 0.0f) << "the 50-unit segment takes 0.5 s";
    EXPECT_EQ(seen[5].x, 50.0f);
    EXPECT_EQ(seen[5].y, 25.0f);
    EXPECT_EQ(seen[9].x, 0.0f);
    EXPECT_EQ(seen[9].y, 25.0f);
    for (const Math::CVector2f& point : seen)
    {
        // Corners must not be cut or overshot: each position has to stay within the rectangle
        // spanned by the path.
        EXPECT_TRUE(point.x >= 0.0f && point.x <= 50.0f && point.y >= 0.0f && point.y <= 25.0f)
            << "never past a point: " << point.x << ", " << point.y;
    }
    // Path points have no z, so the height set before the walk must survive it.
    EXPECT_EQ(avatar.GetWorldPosition().z, 3.0f);
    EXPECT_FALSE(Logic(avatar)->IsMoving());
    EXPECT_EQ(requests->Count<Orvask::AvatarAnimationFinishedMessage>(), 1);
    EXPECT_EQ(requests->Senders<Orvask::AvatarAnimationFinishedMessage>()[0], Logic(avatar)->GetId());
    Step(0.125f);
    EXPECT_EQ(Where().x, 0.0f) << "a finished walk stays";
}

// Covers walks with no distance to cover. They must still report their end, and do so exactly
// once, since a waiting caller would otherwise hang or go on twice.
TEST_F(AvatarComponentTest, InstantEmptyAndStandingWalksFinishAtOnce)
{
    map.SetPosition(Math::CVector3f(100.0f, 50.0f, 0.0f));
    struct SCase
    {
        const char* name;
        std::vector<Math::CVector2f> path;
        bool instant;
        Math::CVector2f expected;
    };
    // In the second case the walk ends on its first point because the avatar already stands there;
    // the point at x 500 is not visited. An empty path leaves the avatar in place, instant or not.
    const SCase cases[] = {
        {"instant: on the last point", {{10.0f, 20.0f}, {300.0f, 400.0f}}, true, {300.0f, 400.0f}},
        {"the first point is where it stands", {{120.0f, 70.0f}, {500.0f, 70.0f}}, false, {120.0f, 70.0f}},
        {"an empty path", {}, false, {120.0f, 70.0f}},
        {"an empty instant path", {}, true, {120.0f, 70.0f}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        avatar = MakeAvatar({});
        avatar.SetWorldPosition(Math::CVector3f(120.0f, 70.0f, 2.0f));
        // Drops the messages sent on creation, so the counts below belong to the walk.
        requests->Clear();
        Walk(test.path, test.instant);
        // A step of zero time must be enough for the finish report, so the report cannot depend on
        // time passing.
        Step(0.0f);
        EXPECT_EQ(requests->Count<Orvask::AvatarAnimationFinishedMessage>(), 1);
        EXPECT_FALSE(Logic(avatar)->IsMoving());
        // Further steps with real time show that nothing moves afterwards and that no second
        // report follows.
        for (int i = 0; i < 3; ++i)
        {
            Step(0.1f);
        }
        EXPECT_NEAR(Where().x, test.expected.x, 1e-3f);
        EXPECT_NEAR(Where().y, test.expected.y, 1e-3f);
        EXPECT_NEAR(avatar.GetWorldPosition().z, 2.0f, 1e-4f) << "the world z is kept";
        EXPECT_EQ(requests->Count<Orvask::AvatarAnimationFinishedMessage>(), 1);
        own.reset();
        avatar.Destroy();
        Settle();
    }
}

// Sends a second path while the first is under way. The new one has to start from the current
// position, and the abandoned one must not report an end.
TEST_F(AvatarComponentTest, AWalkReplacedMidwayStartsAgainFromWhereTheAvatarIs)
{
    avatar = MakeAvatar({});
    Walk({{100.0f, 0.0f}});
    for (int i = 0; i < 3; ++i)
    {
        Step(0.1f);
    }
    // Three steps of 0.1 s at 100 units a second give 30 of the 100 units.
    EXPECT_NEAR(Where().x, 30.0f, 1e-4f);
    Walk({{30.0f, 50.0f}});
    int steps = 0;
    for (; steps < 20 && requests->Count<Orvask::AvatarAnimationFinishedMessage>() == 0; ++steps)
    {
        Step(0.1f);
    }
    // From (30, 0) to (30, 50) is 50 units, or five steps of 10. Measured from the old start at
    // (0, 0) it would be about 58 units and need a sixth step.
    EXPECT_EQ(steps, 5) << "the new 50-unit segment from (30, 0)";
    EXPECT_NEAR(Where().x, 30.0f, 1e-4f);
    EXPECT_NEAR(Where().y, 50.0f, 1e-4f);
    EXPECT_EQ(requests->Count<Orvask::AvatarAnimationFinishedMessage>(), 1) << "only the walk that ended reports";
}

// Follows two avatars, one with user 7 and one with none, through a clearing of the picture cache
// and a reset that gives the second one a user.
TEST_F(AvatarComponentTest, PicturesAreAskedForAgainOnResetAndWhenClearedForAvatarsWithAUser)
{
    avatar = MakeAvatar({MakeGenericParameter<StringId>(StringId("DEFAULT_LAYER")), MakeGenericParameter<int>(7)});
    // MakeAvatar replaces own, so the first avatar's recorder is moved out before the second
    // avatar is made.
    auto ownAvatar = std::move(own);
    other = MakeAvatar({});
    auto ownOther = std::move(own);
    EXPECT_TRUE(Shown(avatar, "spinner"));
    // The picture's answer hides the spinner, whatever it says.
    avatar.GetMessageManager().EmitMessage(0, Orvask::AvatarTextureDownloaded{false});
    Settle();
    EXPECT_FALSE(Shown(avatar, "spinner"));

    requests->Clear();
    ownAvatar->Clear();
    ownOther->Clear();
    // Sent on the application's manager, so both avatars can hear it; just the one with a user may
    // react, by showing its spinner and asking again.
    AppManager().EmitMessage(0, Orvask::AvatarTexturesCleared{});
    Settle();
    ASSERT_EQ(requests->Count<Orvask::DownloadAvatarTexture>(), 1) << "the avatar without a user stays quiet";
    EXPECT_EQ(requests->Last<Orvask::DownloadAvatarTexture>().entityId, avatar.GetId());
    EXPECT_EQ(requests->Last<Orvask::DownloadAvatarTexture>().userId, 7);
    // Exactly one request, for the spinner. The frame objects are not touched again.
    EXPECT_EQ(ownAvatar->Count<Engine_::SetRenderObjectVisibility>(), 1);
    EXPECT_TRUE(Shown(avatar, "spinner"));
    EXPECT_EQ(ownOther->Count<Engine_::SetRenderObjectVisibility>(), 0);

    requests->Clear();
    // Hides the other avatar's spinner first, so that finding it shown after the reset proves that
    // the reset turned it on.
    other.GetMessageManager().EmitMessage(0, Orvask::AvatarTextureDownloaded{true});
    Settle();
    other.GetMessageManager().EmitMessage(0, Shared::ResetAvatar{12});
    Settle();
    EXPECT_TRUE(Shown(other, "spinner"));
    ASSERT_EQ(requests->Count<Orvask::DownloadAvatarTexture>(), 1);
    EXPECT_EQ(requests->Last<Orvask::DownloadAvatarTexture>().userId, 12);
    EXPECT_EQ(Logic(other)->GetUserId(), 12);
    requests->Clear();
    // The same message as before now gets two answers, which shows that the user set by
    // ResetAvatar is kept and not used for one request alone.
    AppManager().EmitMessage(0, Orvask::AvatarTexturesCleared{});
    Settle();
    EXPECT_EQ(requests->Count<Orvask::DownloadAvatarTexture>(), 2) << "now both have a user";
}
