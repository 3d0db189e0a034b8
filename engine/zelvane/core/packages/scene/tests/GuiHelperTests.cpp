/*
 * Feeds hand-made touches and timer steps to buttons and stacked HUD messages and compares the
 * results with numbers worked out in advance. Touches go either straight to one button or to the
 * collection, which passes them on and reports a single button. Their order matters within a test,
 * since a button remembers its state and its finger between calls. Without a camera custom bounds
 * are read directly as screen pixels; one test projects them through a camera instead.
 */
#include "core/CAppTouch.h"
#include "core/CButton.h"
#include "core/CHudMessages.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
CAppTouch Touch(int id, int phase, float x, float y)
{
    CAppTouch touch;
    touch.mId = id;
    touch.mPhase = phase;
    touch.mPosition = Math::CVector2f(x, y);
    return touch;
}

// A button over the screen rectangle (x0, y0) to (x1, y1), through a custom bound.
Gui::CButton* AddButton(Gui::CButtons& buttons, CSceneObject& object, float x0, float y0, float x1, float y1)
{
    Gui::CButton* button = buttons.AddButton();
    button->SetSceneObject(&object);
    button->SetCustomBound(CAABB3D(Math::CVector3f(x0, y0, 0), Math::CVector3f(x1, y1, 0)));
    return button;
}

const Math::CVector2i kScreen(1024, 768);
} // namespace

TEST(GuiButtonTest, PressedGrowthMinimumHitSizeAndFingers)
{
    Gui::CButtons buttons;
    CSceneObject object;
    CMaterial material;
    object.AddMaterial(&material);
    Gui::CButton* button = AddButton(buttons, object, 100, 100, 200, 150);
    // The colours are for the idle, pressed and disabled states, in that order; the material shows
    // which one was applied.
    button->AddBehavior(new Gui::CButtonBehaviorColor(CColorf(1, 1, 1, 1), CColorf(0.5f, 0.5f, 0.5f, 1),
                                                      CColorf(0.2f, 0.2f, 0.2f, 1)));

    // One pixel left of the edge at 100 misses: the extra reach applies only once the button is
    // pressed.
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Began, 99, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Nothing);
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Began, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Pressed);
    EXPECT_EQ(material.mColor, CColorf(0.5f, 0.5f, 0.5f, 1));
    // While pressed the rectangle reaches 30 pixels further: 25 outside still counts.
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Moved, 225, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_MovedInside);
    // A second finger is refused, and its end does not release the button.
    EXPECT_EQ(button->OnTouch(Touch(2, CAppTouch::EPhase_Began, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Nothing);
    EXPECT_EQ(button->OnTouch(Touch(2, CAppTouch::EPhase_Ended, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Nothing);
    EXPECT_EQ(button->GetLogic().GetState(), CButtonLogic::EState_Pressed);
    // 40 pixels past the edge at 200 is beyond the reach of 30, yet the button keeps tracking
    // finger 1, so coming back reports Entered and not a new press.
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Moved, 240, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Left);
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Moved, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Entered);
    EXPECT_EQ(button->OnTouch(Touch(1, CAppTouch::EPhase_Ended, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_ReleasedInside);
    EXPECT_EQ(material.mColor, CColorf(1, 1, 1, 1));

    // A 20 by 20 button with a minimum hit size of 44 by 44 is hit up to 12 pixels outside.
    Gui::CButton* small = AddButton(buttons, object, 300, 300, 320, 320);
    // Set after both buttons were added, so it has to act on existing ones. The sides grow by (44
    // - 20) / 2 = 12 each way, giving 288 to 332.
    buttons.SetMinimumHitBoundSize(Math::CVector2f(44, 44));
    // The low edge counts as inside and the high edge does not: x = 288 hits, while y = 332 below
    // misses.
    EXPECT_TRUE(small->Hit(Math::CVector2f(288, 331.9f), nullptr, kScreen));
    EXPECT_FALSE(small->Hit(Math::CVector2f(287.9f, 310), nullptr, kScreen));
    EXPECT_FALSE(small->Hit(Math::CVector2f(310, 332), nullptr, kScreen));

    // Disabled buttons answer nothing.
    button->SetEnabled(false);
    EXPECT_EQ(material.mColor, CColorf(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(button->OnTouch(Touch(3, CAppTouch::EPhase_Began, 150, 120), nullptr, kScreen),
              Gui::CButton::ETouchResult_Nothing);
}

TEST(GuiButtonTest, OverlappingButtonsHiddenParentsAndNames)
{
    Gui::CButtons buttons;
    CSceneObject parent;
    CSceneObject firstObject;
    CSceneObject secondObject;
    parent.AddSceneObject(&firstObject);
    parent.AddSceneObject(&secondObject);
    CSceneObject* first = &firstObject;
    CSceneObject* second = &secondObject;
    // Only the scene object is named here; the lookup of "first" further down has to find the
    // button through that name.
    first->SetName(CStringId("first"));
    AddButton(buttons, *first, 0, 0, 100, 100);
    Gui::CButton* later = AddButton(buttons, *second, 50, 50, 150, 150);
    later->SetName(CStringId("later"));

    // The point (75, 75) lies in both rectangles. Both buttons take the press, and the result
    // names the one added last.
    const Gui::CButtons::STouchResult pressed =
        buttons.OnTouch(Touch(1, CAppTouch::EPhase_Began, 75, 75), nullptr, kScreen);
    EXPECT_TRUE(pressed.handled);
    EXPECT_EQ(pressed.button, later);
    EXPECT_EQ(buttons.GetButton(CStringId("first"))->GetLogic().GetState(), CButtonLogic::EState_Pressed);
    const Gui::CButtons::STouchResult released =
        buttons.OnTouch(Touch(1, CAppTouch::EPhase_Ended, 75, 75), nullptr, kScreen);
    EXPECT_TRUE(released.clicked);
    EXPECT_EQ(buttons.GetButton(CStringId("later")), later);
    EXPECT_EQ(buttons.GetButton(CStringId("none")), nullptr);

    // A hidden parent refuses touches unless something below the button is always shown.
    parent.SetVisibility(CSceneObject::EVisibility_Never);
    EXPECT_FALSE(buttons.OnTouch(Touch(2, CAppTouch::EPhase_Began, 75, 75), nullptr, kScreen).handled);
    second->SetVisibility(CSceneObject::EVisibility_Always);
    EXPECT_EQ(buttons.OnTouch(Touch(3, CAppTouch::EPhase_Began, 75, 75), nullptr, kScreen).button, later);

    // SetVisible writes to the scene object itself, so the Always set above is replaced by Never.
    later->SetVisible(false);
    EXPECT_EQ(second->GetVisibility(), CSceneObject::EVisibility_Never);
    buttons.ClearButtons();
    EXPECT_EQ(buttons.GetNumButtons(), 0);
}

TEST(GuiButtonTest, ScreenProjectionOfABoxThroughTheCamera)
{
    // An orthographic camera over a 200 by 100 screen with y growing downwards.
    CSceneCamera camera;
    Math::CMatrix4f projection;
    // Bottom 100 and top 0 flip the y axis, and the new camera's view moves nothing, so one world
    // unit is one pixel: x = 20 is a tenth of the width 200.
    projection.Ortho(0, 200, 100, 0, -10, 10);
    camera.SetProjectionMatrix(projection);
    Math::CMatrix4f viewProjection;
    Math::CMatrix4f::Multiply(camera.GetViewMatrix(), camera.GetProjectionMatrix(), viewProjection);
    const auto rectangle = Gui::ScreenSpaceProjectionBound(
        CAABB3D(Math::CVector3f(20, 10, -1), Math::CVector3f(60, 30, 1)), viewProjection, 200, 100);
    EXPECT_NEAR(rectangle.min.x, 20.0f, 1e-3f);
    EXPECT_NEAR(rectangle.min.y, 10.0f, 1e-3f);
    EXPECT_NEAR(rectangle.max.x, 60.0f, 1e-3f);
    EXPECT_NEAR(rectangle.max.y, 30.0f, 1e-3f);

    // The same box on a screen twice as large doubles; the camera's hit uses it.
    Gui::CButtons buttons;
    CSceneObject object;
    AddButton(buttons, object, 20, 10, 60, 30);
    // The box now covers (40, 20) to (120, 60). The touch at x = 110 lies outside the unscaled 20
    // to 60, so it hits only if the new screen size is used.
    EXPECT_TRUE(buttons.OnTouch(Touch(1, CAppTouch::EPhase_Began, 110, 50), &camera, Math::CVector2i(400, 200)).handled);
}

TEST(GuiHudMessagesTest, LiveMessagesStack25ApartInRingOrder)
{
    CSceneObject parent;
    CHudMessages messages(&parent, nullptr, CStringId("Sans"), Math::CVector3f(10, 20, 0), 2, 3000, true);
    EXPECT_EQ(messages.GetRoot()->GetParent(), &parent);
    EXPECT_EQ(messages.GetRoot()->GetLayerFlags(), 2);
    // Starting at slot 18 makes the walk wrap past the end of the ring, so slot 0 comes after 19
    // and not first.
    messages.SetFirstIndex(18);
    const int times[][2] = {{18, 1000}, {19, 0}, {0, 500}, {3, 2000}};
    for (const auto& t : times)
    {
        messages.GetSlot(t[0]).mRemainingMs = t[1];
        messages.GetRoot()->AddSceneObject(messages.GetSlot(t[0]).mObject);
    }
    CTimer timer;
    // Delta is in seconds while the slots count milliseconds: 0.1 takes 100 off, 1000 to 900.
    timer.delta = 0.1f;
    messages.Update(timer);
    EXPECT_EQ(messages.GetSlot(18).mObject->GetOwnTransformation().GetTranslation().y, 0.0f);
    // An expired message is detached and uses no row, so slot 0 moves to row 1 at y = 25 and slot
    // 3 to row 2 at y = 50.
    EXPECT_EQ(messages.GetSlot(19).mObject->GetParent(), nullptr);
    EXPECT_EQ(messages.GetSlot(0).mObject->GetOwnTransformation().GetTranslation().y, 25.0f);
    EXPECT_EQ(messages.GetSlot(3).mObject->GetOwnTransformation().GetTranslation().y, 50.0f);
    EXPECT_EQ(messages.GetSlot(18).mRemainingMs, 900);

    timer.delta = 0.5f;
    messages.Update(timer);
    // 400 were left and 500 pass: the count stops at 0 instead of reaching -100. Slot 18 still has
    // 400, so slot 3 moves up one row within this same update.
    EXPECT_EQ(messages.GetSlot(0).mRemainingMs, 0);
    EXPECT_EQ(messages.GetSlot(0).mObject->GetParent(), nullptr);
    EXPECT_EQ(messages.GetSlot(3).mObject->GetOwnTransformation().GetTranslation().y, 25.0f);
}
