/*
 * Checks what the carousel, the loading icon and the clipping helper put on the screen, by object
 * state and by single pixels of an offscreen frame. The frame tests build a tree, create a render
 * target, set up a camera, draw and then read pixels at positions worked out from the sizes set in
 * the test. Widgets live in inner blocks, so they are destroyed while the tree they were attached
 * to still exists. Two fixtures without members of their own group the tests.
 */
#include "OstrelScreen.h"

#include "Ostrel/Names.h"
#include "Ostrel/Widgets/HorizontalCarousel.h"
#include "Ostrel/Widgets/Scroller.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObjectAnimations.h"

#include <cmath>
#include <vector>

namespace Names = Ostrel::SceneObjectNames;

namespace
{
// Looks at the object's own setting only, not at its parents. Null counts as not shown, so a
// missing part would satisfy EXPECT_FALSE; the tests therefore assert first that the parts exist.
bool Shown(const CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}

// Each colour channel may be off by up to 5; alpha is not compared.
bool IsBackdrop(const SRgba& p)
{
    return std::abs(p.r - 219) < 6 && std::abs(p.g - 227) < 6 && std::abs(p.b - 242) < 6;
}
} // namespace

class OstrelScreenFrame : public COstrelScreen
{
};

class OstrelScrollerClipFrame : public COstrelScreen
{
};

TEST_F(OstrelScreenFrame, TheCarouselDrawsTenAvatarsOnItsWheelWithTheSelectedOneLargestInTheCentre)
{
    constexpr int kWidth = 1000;
    constexpr int kHeight = 240;
    CSceneObject root;
    CSceneObject wheel;
    root.AddSceneObject(&wheel);
    wheel.GetTransformation().SetTranslation(Math::CVector3f(kWidth / 2.0f, kHeight / 2.0f, 0.0f));
    {
        Ostrel::CHorizontalCarousel carousel;
        std::vector<Ostrel::CCarouselAvatarElement*> avatars;
        for (int i = 0; i < 10; ++i)
        {
            // The pointers are kept to reach the elements later. The test does not delete them
            // after handing them to the carousel.
            avatars.push_back(new Ostrel::CCarouselAvatarElement(mViews->GetSceneLoader()));
            carousel.AddItem(avatars.back());
        }
        // The template's parts are there, the spinner hidden until the picture loads.
        CSceneObject* item = avatars[0]->GetSceneObject();
        ASSERT_NE(item->Find(Names::SelectedFrame), nullptr);
        ASSERT_NE(item->Find(Names::WhiteBorder), nullptr);
        ASSERT_NE(item->Find(Names::Avatar), nullptr);
        ASSERT_FALSE(item->Find(Names::Avatar)->GetChildren().IsEmpty());
        EXPECT_FALSE(Shown(item->Find(Names::Spinner)));
        avatars[3]->StartIdleAnimation();
        EXPECT_TRUE(Shown(avatars[3]->GetSceneObject()->Find(Names::Spinner)));
        avatars[3]->StopIdleAnimation();
        EXPECT_FALSE(Shown(avatars[3]->GetSceneObject()->Find(Names::Spinner)));

        carousel.SetWidth(350.0f);
        carousel.Show(&wheel);
        CTimer timer;
        timer.delta = 0.016f;
        // One update of 16 ms comes before the selection is read and the wheel is drawn.
        carousel.Update(timer, 1.0f);
        EXPECT_EQ(carousel.GetSelected(), avatars[0]);

        TestSupport::CRenderTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.IsComplete());
        CSceneCamera camera;
        SetUpCamera(camera, kWidth, kHeight);
        Draw(root, camera);
        SaveFrame(target, kWidth, kHeight, "carousel");

        // The gold frame of the selected avatar at the centre; its neighbours at 500 sin(1/3) are
        // smaller (no frame there); beyond 1.1 radians nothing is drawn.
        const SRgba frame = target.Pixel(kWidth / 2, kHeight / 2 - 78);
        // High red with low blue is enough to tell gold from the backdrop, whose blue is 242.
        EXPECT_GT(frame.r, 200) << "frame";
        EXPECT_LT(frame.b, 120) << "frame";
        // 500 * sin(1/3) is about 163.6, cut to 163, so the neighbour is probed at x 663.
        const int neighbour = kWidth / 2 + static_cast<int>(500.0f * std::sin(1.0f / 3.0f));
        EXPECT_FALSE(IsBackdrop(target.Pixel(neighbour, kHeight / 2)));
        // The selected frame is found 78 above the centre. At 0.7 that shrinks to about 55, so 60
        // above the neighbour must already be backdrop.
        EXPECT_TRUE(IsBackdrop(target.Pixel(neighbour, kHeight / 2 - 60))) << "the neighbour is drawn at 0.7";
        EXPECT_TRUE(IsBackdrop(target.Pixel(4, kHeight / 2)));
        EXPECT_TRUE(IsBackdrop(target.Pixel(kWidth - 4, kHeight / 2)));
    }
    wheel.RemoveFromParent();
}

TEST_F(OstrelScreenFrame, TheLoadingIconShowsItsSpinnerAndFades)
{
    CSceneObject root;
    {
        // Kept in an inner block so that its destructor has run when the root is checked for
        // children.
        Ostrel::CCarouselLoadingIconElement icon(mViews->GetSceneLoader());
        CSceneObject* object = icon.GetSceneObject();
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->Find(Names::WaitingIcon), nullptr);
        ASSERT_NE(object->Find(Names::Spinner), nullptr);
        root.AddSceneObject(object);
        icon.Show();
        EXPECT_TRUE(Shown(object));
        EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(object->Find(Names::Spinner),
                                                                 Ostrel::AnimationNames::Idle));
        icon.SetAlpha(0.5f);
        icon.Hide();
        EXPECT_FALSE(Shown(object));
        // Hiding the icon has to hide the spinner itself too, since Shown does not look at
        // parents.
        EXPECT_FALSE(Shown(object->Find(Names::Spinner)));
    }
    EXPECT_TRUE(root.GetChildren().IsEmpty()); // the icon's root left its owner with it
}

TEST_F(OstrelScrollerClipFrame, AClippedObjectIsDrawnOnlyInsideTheScissor)
{
    // Twice the 640 by 960 view on both axes, so one view unit is two pixels.
    constexpr int kPixelsW = 1280;
    constexpr int kPixelsH = 1920;
    CSceneObject root;
    CSceneObject sheet;
    root.AddSceneObject(&sheet);
    CMesh mesh(
        SP<CMeshData>(CQuadFactory::CreateQuadUV(0, 0, 640, 960, 0, 0, 0, 1, 1, false, true, true, false)));
    sheet.SetMesh(&mesh);
    CMaterial material;
    material.mShaderProgram = mShaders->GetShaderProgram(Ostrel::Resources::colorShader);
    ASSERT_NE(material.mShaderProgram, nullptr);
    material.mColor = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    sheet.AddMaterial(&material);

    CSceneCamera camera;
    SetUpCamera(camera, kPixelsW, kPixelsH);
    camera.SetLayerMask(1);
    // View rows 100 to 900 become pixel rows 200 to 1800. Counted from the bottom, the scissor
    // starts at 1920 - 1800 = 120 and ends at 1920 - 200 = 1720. The sheet covers the whole view,
    // so only the clipping can keep a row from being white.
    Ostrel::ClipCameraAndObject(Ostrel::SRect(0, 100, 640, 900), &sheet, &camera, Math::CVector2i(640, 960),
                                Math::CVector2i(kPixelsW, kPixelsH));
    // The scissor {0, 120, 1280, 1720} from the bottom is rows 200 to 1799 from the top.
    TestSupport::CRenderTarget target(kPixelsW, kPixelsH);
    ASSERT_TRUE(target.IsComplete());
    Draw(root, camera);
    auto white = [&](int x, int y)
    {
        const SRgba p = target.Pixel(x, y);
        return p.r > 250 && p.g > 250 && p.b > 250;
    };
    // Probes the first, a middle and the last column on both sides of each edge, so a scissor off
    // by one row fails.
    for (int x : {0, 640, 1279})
    {
        EXPECT_FALSE(white(x, 199)) << x;
        EXPECT_TRUE(white(x, 200)) << x;
        EXPECT_TRUE(white(x, 1799)) << x;
        EXPECT_FALSE(white(x, 1800)) << x;
    }
    sheet.RemoveFromParent();
}
