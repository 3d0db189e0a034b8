// The spinner entity as the entity factory makes it, over scene files written for the test: the
// spinner's scene with "MainScene", "spinner", "background" and "connectivity" (the turning object
// given a coloured quad, so its vertex alpha can be read), and scenes without "MainScene" or
// "spinner".
#include "OrvaskTestHost.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "Orvask/entities/spinner/SpinnerComponentRender.h"
#include "core/CVertexBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OrvaskTest;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Orvask::SpinnerComponentRender;
namespace Shared = Orvask::Messages;

namespace
{
// Sixty steps make a second, so the 150 updates of the fade test cover 2.5 seconds.
constexpr float kDt = 1.0f / 60.0f;

class SpinnerTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        scene = WriteScene("scenes/utilities/spinner",
                           "<SceneObject name=\"MainScene\"><SceneObject name=\"background\"/>"
                           "<SceneObject name=\"spinner\"/><SceneObject name=\"connectivity\"/></SceneObject>");
        layout = folder.Write("scenes/utilities/tessun_layout.xml", "<Layouts/>");
    }
    void DestroyEntities() override
    {
        // A test may end before it makes a spinner, or destroy one itself, so only a live handle
        // is destroyed here.
        if (spinner.IsAlive())
        {
            spinner.Destroy();
        }
    }

    // Pass quad as false for a scene without an object called "spinner", as there is nothing to
    // carry the coloured quad. An entity the factory refused comes back as it is, for the caller
    // to test.
    IEntity Make(const GenericParameters& parameters, bool quad = true)
    {
        IEntity made = Orvask::ISpinnerEntity::Create(0, IEntity(), parameters);
        if (made.IsAlive() && quad)
        {
            GiveQuad(made, "spinner", 32.0f, 32.0f, true);
        }
        Settle();
        return made;
    }
    GenericParameters Files(const char* sceneFile, const char* layoutFile) const
    {
        return {MakeGenericParameter<const char*>(sceneFile), MakeGenericParameter<const char*>(layoutFile)};
    }

    SpinnerComponentRender* Render() const
    {
        return dynamic_cast<SpinnerComponentRender*>(IComponentRender(spinner.GetComponentRender()).GetRender());
    }
    Engine::Common::SharedPtr<IRenderObject> Object(const char* name) const
    {
        return Render()->GetRenderable().GetRenderObject(StringId(name)).lock();
    }
    // The alpha of the turning object's first vertex colour.
    float Alpha() const
    {
        CSceneObject* node = Node(spinner, "spinner");
        const CVertexBuffer* colours = node != nullptr && node->GetMesh() != nullptr
                                           ? node->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)
                                           : nullptr;
        // Four floats make a colour, so index 3 is the alpha. The -1 for a missing node, mesh or
        // buffer lies outside 0 to 1 and cannot pass for a fade that has not begun, which reads 0.
        return colours != nullptr ? colours->GetFloatData()[3] : -1.0f;
    }

    template <typename M> void Send(const M& message)
    {
        // The frame of zero seconds lets the message be handled without moving the fade or the
        // turn, so the update counts in the tests start from the message.
        spinner.GetMessageManager().EmitMessage(0, message);
        Frame(0.0f);
    }

    std::string scene;
    std::string layout;
    IEntity spinner;
};
} // namespace

TEST_F(SpinnerTest, SpinningFadesInAfterThreeQuartersOfASecondToThreeQuarters)
{
    spinner = Make(Files(nullptr, layout.c_str()));
    ASSERT_NE(Render(), nullptr);
    Send(Shared::SpinnerInitialize{true, true, 0.5f, 10.0f});
    Send(Shared::SpinnerSpin{});
    // After n updates of 1/60 s the fade is -0.75 + (n - 1) / 60, held at 0.75.
    const struct
    {
        // The offset of -0.75 keeps the alpha at 0 up to update 46, where -0.75 + 45 / 60 is
        // exactly 0. Update 91 is the first to reach the cap, with -0.75 + 90 / 60 = 0.75, and
        // update 150 would be at about 1.73 without it.
        int updates;
        float alpha;
    } curve[] = {{1, 0.0f}, {46, 0.0f}, {47, 1.0f / 60.0f}, {60, 14.0f / 60.0f}, {90, 44.0f / 60.0f},
                 {91, 0.75f}, {150, 0.75f}};
    int done = 0;
    for (const auto& point : curve)
    {
        for (; done < point.updates; ++done)
        {
            Step(kDt);
        }
        EXPECT_NEAR(Alpha(), point.alpha, 1e-4f) << point.updates << " updates";
    }
    // The turn: 10 radians a second about the screen's axis.
    const float angle = 10.0f * 150.0f * kDt;
    // The sum is 10 * 150 / 60 = 25 radians, nearly four full turns, so the angle has to keep
    // growing and not wrap at one turn.
    EXPECT_NEAR(Render()->GetAngle(), angle, 1e-3f);
    const Math::CQuaternion& rotation = Object("spinner")->GetLocalRotation();
    // A turn about z has sin(angle / 2) as its z part, here sin(12.5), about -0.066. A quaternion
    // and its negative are the same rotation, so the signs are dropped.
    EXPECT_NEAR(std::fabs(rotation.z), std::fabs(std::sin(angle / 2.0f)), 1e-3f);
    EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);

    // Stopped, nothing moves; spun again, it shows at once at the alpha it had reached.
    Send(Shared::SpinnerStop{});
    EXPECT_FALSE(Render()->GetRenderable().IsEnabled());
    const float stoppedAngle = Render()->GetAngle();
    Step(kDt);
    EXPECT_EQ(Render()->GetAngle(), stoppedAngle);
    Send(Shared::SpinnerSpin{});
    EXPECT_TRUE(Render()->GetRenderable().IsEnabled());
    Step(kDt);
    // A fade started afresh would read 0 here, because its first update stands at -0.75.
    EXPECT_NEAR(Alpha(), 0.75f, 1e-6f);
}

TEST_F(SpinnerTest, InitializeScalesTheSceneAndShowsTheChosenObjects)
{
    spinner = Make(Files(scene.c_str(), layout.c_str()));
    struct SCase
    {
        bool background;
        bool connectivity;
        float scale;
    };
    for (const SCase& test : {SCase{false, false, 0.5f}, SCase{true, false, 2.0f}, SCase{true, true, 1.0f}})
    {
        // Hidden by hand first, so that finding it visible below proves the message showed it.
        Object("spinner")->SetVisible(false);
        Send(Shared::SpinnerInitialize{test.background, test.connectivity, test.scale, 3.0f});
        Frame(0.0f);
        EXPECT_TRUE(Object("spinner")->IsVisible());
        EXPECT_EQ(Object("background")->IsVisible(), test.background);
        EXPECT_EQ(Object("connectivity")->IsVisible(), test.connectivity);
        EXPECT_EQ(Render()->ShowsBackground(), test.background);
        EXPECT_EQ(Object("MainScene")->GetScale().x, test.scale);
        EXPECT_EQ(Object("MainScene")->GetScale().z, test.scale);
        EXPECT_EQ(Render()->GetSpeed(), 3.0f);
    }
    EXPECT_FALSE(Render()->IsSpinning()) << "initializing does not start the spinner";
}

TEST_F(SpinnerTest, ScenesWithoutMainSceneOrSpinnerStillFade)
{
    const std::string plain = WriteScene("plain", "<SceneObject name=\"spinner\"/><SceneObject name=\"dot\"/>");
    const std::string still = WriteScene("still", "<SceneObject name=\"MainScene\"><SceneObject name=\"dot\"/></SceneObject>");
    // No "MainScene": the scale is ignored.
    spinner = Make(Files(plain.c_str(), nullptr));
    Send(Shared::SpinnerInitialize{false, false, 0.25f, 10.0f});
    Send(Shared::SpinnerSpin{});
    for (int i = 0; i < 91; ++i)
    {
        Step(kDt);
    }
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
    // The handle is about to be overwritten, and DestroyEntities only reaches the spinner it holds
    // last.
    spinner.Destroy();
    // No "spinner": it fades but nothing turns.
    spinner = Make(Files(still.c_str(), nullptr), false);
    GiveQuad(spinner, "dot", 8.0f, 8.0f, true);
    Send(Shared::SpinnerInitialize{false, false, 1.0f, 10.0f});
    Send(Shared::SpinnerSpin{});
    for (int i = 0; i < 91; ++i)
    {
        Step(kDt);
    }
    // Alpha() looks at the object called "spinner", which this scene lacks, so the colours come
    // straight from "dot".
    const CVertexBuffer* colours = Node(spinner, "dot")->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName);
    EXPECT_NEAR(colours->GetFloatData()[3], 0.75f, 1e-4f);
    EXPECT_NEAR(Object("dot")->GetLocalRotation().z, 0.0f, 1e-6f);
}

TEST_F(SpinnerTest, TheFactoryNeedsTheSceneAndLayoutAndTakesAViewport)
{
    // One parameter is too few: without an entry for the layout file no entity is made.
    EXPECT_FALSE(Orvask::ISpinnerEntity::Create(0, IEntity(), {MakeGenericParameter<const char*>(nullptr)}).IsAlive());
    GenericParameters parameters = Files(nullptr, layout.c_str());
    parameters.push_back(MakeGenericParameter<StringId>(StringId("TopPopupsViewport")));
    spinner = Make(parameters);
    EXPECT_EQ(IComponentRender(spinner.GetComponentRender()).GetViewPort(), StringId("TopPopupsViewport"));
    // The scene parameter was null, and the scene with "connectivity" is the one SetUp wrote, so
    // finding the object shows that a null name loads the default path.
    EXPECT_TRUE(Object("connectivity") != nullptr) << "the default scene file";
}
