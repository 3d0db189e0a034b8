#include "TouchScript.h"

#include "Ostrel/Widgets/HorizontalCarousel.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Ostrel::CHorizontalCarousel;
using Ostrel::ICarouselElement;

namespace
{
constexpr float kEps = 1e-4f;

// An element over a bare scene object; counts its deletions.
class CTestElement : public ICarouselElement
{
public:
    explicit CTestElement(int* deleted = nullptr) : mObject(new CSceneObject()), mDeleted(deleted) {}
    ~CTestElement() override
    {
        mObject->RemoveFromParent();
        delete mObject;
        if (mDeleted != nullptr)
        {
            ++*mDeleted;
        }
    }
    float GetTranslationPercentage() override { return mTranslation; }
    void SetTranslationPercentage(float translation) override { mTranslation = translation; }
    CSceneObject* GetSceneObject() override { return mObject; }
    void StartIdleAnimation() override {}
    void StopIdleAnimation() override {}

private:
    CSceneObject* mObject;
    float mTranslation = 0.0f;
    int* mDeleted;
};

// A wheel root whose touch area is the quad {-300, 0, 300, 100}.
struct SWheel
{
    SWheel()
        : mesh(SP<CMeshData>(
              CQuadFactory::CreateQuadUV(-300, 0, 300, 100, 0, 0, 0, 1, 1, false, true, true, false)))
    {
        area.SetMesh(&mesh);
        root.AddSceneObject(&area);
        root.Update(false);
    }
    ~SWheel()
    {
        carousel.Reset();
        area.RemoveFromParent();
    }

    std::vector<ICarouselElement*> Fill(int count)
    {
        std::vector<ICarouselElement*> added;
        for (int i = 0; i < count; ++i)
        {
            added.push_back(new CTestElement());
            carousel.AddItem(added.back());
        }
        return added;
    }
    bool Frame(float seconds = 0.016f)
    {
        CTimer timer;
        timer.delta = seconds;
        return carousel.Update(timer, 1.0f);
    }
    bool Touch(int phase, float x, float y) { return carousel.OnTouch(finger.Next(phase, x, y)); }
    // The translations of the wheel's elements in ring order.
    std::vector<float> Visible() const
    {
        std::vector<float> out;
        for (int i = 0; i < carousel.GetVisibleCount(); ++i)
        {
            out.push_back(carousel.GetElement(i)->GetTranslationPercentage());
        }
        return out;
    }
    void ExpectEvenlySpaced() const
    {
        const std::vector<float> t = Visible();
        for (size_t i = 1; i < t.size(); ++i)
        {
            EXPECT_NEAR(t[i] - t[i - 1], carousel.GetSpacing(), kEps) << i;
        }
    }

    CSceneObject root;
    CSceneObject area;
    CMesh mesh;
    CHorizontalCarousel carousel;
    CTouchScript finger;
};

bool Shown(ICarouselElement* element)
{
    return element->GetSceneObject()->GetVisibility() != CSceneObject::EVisibility_Never;
}
} // namespace

TEST(HorizontalCarousel, TenAvatarsSitAThirdApartAndTheFirstTurnsToTheCentre)
{
    // With the fourth element nearest the centre beforehand, the layout keeps it there and shows
    // the plain positions -1, -2/3, ..., 2.
    SWheel wheel;
    std::vector<ICarouselElement*> added = wheel.Fill(10);
    added[3]->SetTranslationPercentage(0.5f);
    wheel.carousel.SetWidth(350.0f);
    wheel.carousel.Show(&wheel.root);
    for (int i = 0; i < 10; ++i)
    {
        const float t = added[i]->GetTranslationPercentage();
        // The last sits at 2, beyond the wrap angle: the centring turn, however small to the right,
        // wraps it to one spacing left of the first.
        EXPECT_TRUE(std::fabs(t - (-1.0f + static_cast<float>(i) / 3.0f)) < kEps ||
                    (i == 9 && std::fabs(t + 4.0f / 3.0f) < kEps))
            << i << " " << t;
        EXPECT_EQ(Shown(added[i]), std::fabs(added[i]->GetTranslationPercentage()) < 1.1f) << i;
        EXPECT_EQ(added[i]->GetSceneObject()->GetParent(), &wheel.root);
    }
    EXPECT_EQ(wheel.carousel.GetSelected(), added[3]);
    EXPECT_FLOAT_EQ(wheel.carousel.GetRadius(), 500.0f); // min(1.5 * 350, 500)
    EXPECT_NEAR(added[4]->GetSceneObject()->GetTransformation().GetTranslation().x,
                500.0f * std::sin(1.0f / 3.0f), 1e-3f);

    // After AddItem every element is at 1.0, so the first layout selects the first one.
    SWheel fresh;
    std::vector<ICarouselElement*> items = fresh.Fill(10);
    fresh.carousel.SetWidth(350.0f);
    fresh.carousel.Show(&fresh.root);
    EXPECT_EQ(fresh.carousel.GetSelected(), items[0]);
    EXPECT_NEAR(items[0]->GetTranslationPercentage(), 0.0f, kEps);
    fresh.ExpectEvenlySpaced();
    for (ICarouselElement* item : items)
    {
        EXPECT_EQ(Shown(item), std::fabs(item->GetTranslationPercentage()) < 1.1f);
    }
}

TEST(HorizontalCarousel, FewAvatarsStayAThirdApartAndAllShownThroughAWidthChangeAndARefill)
{
    // Each layout spaces the elements from the wheel's ten places, not from the previous layout's
    // count: two avatars laid out twice must not end up 3 radians apart with the second hidden.
    for (int count = 1; count <= 4; ++count)
    {
        SWheel wheel;
        std::vector<ICarouselElement*> items = wheel.Fill(count);
        wheel.carousel.Show(&wheel.root);
        for (const char* step : {"shown", "width", "second width"})
        {
            if (step != std::string("shown"))
            {
                wheel.carousel.SetWidth(step == std::string("width") ? 350.0f : 700.0f);
            }
            EXPECT_EQ(wheel.carousel.GetVisibleCount(), count) << count << " " << step;
            EXPECT_NEAR(wheel.carousel.GetSpacing(), 1.0f / 3.0f, kEps) << count << " " << step;
            EXPECT_EQ(wheel.carousel.GetSelected(), items[0]) << count << " " << step;
            EXPECT_NEAR(items[0]->GetTranslationPercentage(), 0.0f, kEps) << count << " " << step;
            wheel.ExpectEvenlySpaced();
            for (int i = 0; i < count; ++i)
            {
                EXPECT_TRUE(Shown(items[i])) << count << " " << step << " " << i;
            }
        }
        // The layout's choice of the centred element is reported by the next update, once.
        EXPECT_TRUE(wheel.Frame()) << count;
        EXPECT_FALSE(wheel.Frame()) << count;

        // Refilled with one more, every one is on the wheel again (shown up to 1.1 from the
        // centre) and the new first is reported.
        wheel.carousel.Reset();
        std::vector<ICarouselElement*> refill = wheel.Fill(count + 1);
        wheel.carousel.Show(&wheel.root);
        wheel.carousel.SetWidth(350.0f);
        EXPECT_EQ(wheel.carousel.GetVisibleCount(), count + 1) << count;
        EXPECT_NEAR(wheel.carousel.GetSpacing(), 1.0f / 3.0f, kEps) << count;
        for (ICarouselElement* item : refill)
        {
            EXPECT_EQ(Shown(item), std::fabs(item->GetTranslationPercentage()) < 1.1f) << count;
            EXPECT_EQ(item->GetSceneObject()->GetParent(), &wheel.root) << count;
        }
        EXPECT_TRUE(Shown(refill[1])) << count;
        EXPECT_EQ(wheel.carousel.GetSelected(), refill[0]) << count;
        EXPECT_TRUE(wheel.Frame()) << count;

        // The last one turned to the centre from the laid-out start.
        wheel.carousel.SetSelectedElement(refill.back());
        EXPECT_NEAR(refill.back()->GetTranslationPercentage(), 0.0f, kEps) << count;
        EXPECT_EQ(wheel.carousel.GetClosestToCenterElement(), refill.back()) << count;
    }
}

TEST(HorizontalCarousel, ElementsLeavingOneEndEnterAtTheOtherAndParkedOnesTakeTurns)
{
    // Ten on ten places: the same element leaves at the left and enters at the right.
    struct SCase
    {
        int count;
        float delta;
    };
    for (const SCase c : {SCase{10, -0.5f}, SCase{10, 0.5f}, SCase{10, -1.2f}, SCase{10, 1.2f},
                          SCase{12, -0.5f}, SCase{12, 0.5f}})
    {
        SWheel wheel;
        std::vector<ICarouselElement*> items = wheel.Fill(c.count);
        wheel.carousel.Show(&wheel.root);
        const std::vector<float> before = wheel.Visible();
        ICarouselElement* first = wheel.carousel.GetElement(0);
        ICarouselElement* last = wheel.carousel.GetElement(wheel.carousel.GetVisibleCount() - 1);
        wheel.carousel.MoveElements(c.delta);
        const std::vector<float> after = wheel.Visible();
        wheel.ExpectEvenlySpaced();
        EXPECT_GE(after.front(), -1.8f - kEps) << c.count << " " << c.delta;
        EXPECT_LE(after.back(), 1.8f + wheel.carousel.GetSpacing() + kEps) << c.count << " " << c.delta;
        int attached = 0;
        for (ICarouselElement* item : items)
        {
            attached += item->GetSceneObject()->GetParent() == &wheel.root ? 1 : 0;
        }
        EXPECT_EQ(attached, 10) << c.count << " " << c.delta;
        if (c.delta < 0 && before.front() + c.delta < -1.8f)
        {
            // The first one went: to the far right (10) or among the parked ones (12).
            EXPECT_NE(wheel.carousel.GetElement(0), first);
            if (c.count == 10)
            {
                EXPECT_GT(first->GetTranslationPercentage(), before.back() + c.delta);
                EXPECT_EQ(first->GetSceneObject()->GetParent(), &wheel.root);
            }
            else
            {
                EXPECT_EQ(first->GetSceneObject()->GetParent(), nullptr);
            }
        }
        if (c.delta > 0 && before.back() + c.delta > 1.8f && c.count == 12)
        {
            EXPECT_EQ(last->GetSceneObject()->GetParent(), nullptr); // parked
            EXPECT_EQ(wheel.carousel.GetElement(0)->GetSceneObject()->GetParent(), &wheel.root);
        }
    }
}

TEST(HorizontalCarousel, AFlickCoastsOnByTwiceItsAngleOver15FramesAndThenSnaps)
{
    SWheel wheel;
    std::vector<ICarouselElement*> items = wheel.Fill(10);
    wheel.carousel.SetWidth(350.0f);
    wheel.carousel.Show(&wheel.root);
    ASSERT_NEAR(items[0]->GetTranslationPercentage(), 0.0f, kEps);

    EXPECT_TRUE(wheel.Touch(CAppTouch::EPhase_Began, 0, 50));
    EXPECT_TRUE(wheel.Touch(CAppTouch::EPhase_Moved, 100, 50));
    EXPECT_TRUE(wheel.Touch(CAppTouch::EPhase_Ended, 100, 50)); // within 200 ms
    EXPECT_EQ(wheel.carousel.GetFramesLeft(), 15);
    for (int i = 0; i < 15; ++i)
    {
        wheel.Frame();
    }
    EXPECT_NEAR(items[0]->GetTranslationPercentage(), 0.28f, 1e-3f);
    // Then the nearest element is brought to the centre in 15 frames.
    EXPECT_EQ(wheel.carousel.GetFramesLeft(), 15);
    for (int i = 0; i < 15; ++i)
    {
        wheel.Frame();
    }
    EXPECT_EQ(wheel.carousel.GetSelected(), items[9]); // 0.28 - 1/3: the left neighbour is nearer
    EXPECT_NEAR(items[9]->GetTranslationPercentage(), 0.0f, 1e-3f);

    // A slow drag coasts one frame after the release by its last step, scaled once more by the
    // width, then snaps.
    wheel.carousel.SetWidth(700.0f);
    EXPECT_TRUE(wheel.Touch(CAppTouch::EPhase_Began, 0, 50));
    for (int i = 0; i < 20; ++i)
    {
        wheel.Touch(CAppTouch::EPhase_Moved, static_cast<float>(i + 1), 50);
        wheel.Frame();
    }
    wheel.Touch(CAppTouch::EPhase_Moved, 22, 50);
    EXPECT_NEAR(wheel.carousel.GetStep(), 2.0f * 0.0014f * 2.0f, 1e-6f);
    wheel.Touch(CAppTouch::EPhase_Ended, 22, 50); // 320 ms after the touch began
    EXPECT_EQ(wheel.carousel.GetFramesLeft(), 1);
    EXPECT_NEAR(wheel.carousel.GetStep(), 2.0f * 0.0014f * 2.0f * 2.0f, 1e-6f);
    wheel.Frame();
    EXPECT_EQ(wheel.carousel.GetFramesLeft(), 15);
}

TEST(HorizontalCarousel, ADragThatChangesTheSelectionReportsItOnce)
{
    SWheel wheel;
    std::vector<ICarouselElement*> items = wheel.Fill(10);
    wheel.carousel.SetWidth(350.0f);
    wheel.carousel.Show(&wheel.root);
    wheel.Frame();
    int changes = 0;
    wheel.Touch(CAppTouch::EPhase_Began, 0, 50);
    for (int i = 1; i <= 30; ++i)
    {
        wheel.Touch(CAppTouch::EPhase_Moved, -6.0f * static_cast<float>(i), 50); // 180 to the left
        changes += wheel.Frame() ? 1 : 0;
    }
    wheel.Touch(CAppTouch::EPhase_Ended, -180, 50);
    for (int i = 0; i < 60; ++i)
    {
        changes += wheel.Frame() ? 1 : 0;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(wheel.carousel.GetSelected(), items[1]);
    EXPECT_NEAR(items[1]->GetTranslationPercentage(), 0.0f, 1e-3f);
}

TEST(HorizontalCarousel, ATouchBegunOutsideTheWheelIsNotTaken)
{
    SWheel wheel;
    wheel.Fill(10);
    wheel.carousel.Show(&wheel.root);
    EXPECT_FALSE(wheel.Touch(CAppTouch::EPhase_Began, 0, 150));
    EXPECT_FALSE(wheel.Touch(CAppTouch::EPhase_Moved, 0, 50)); // onto the wheel: still not taken
    EXPECT_FALSE(wheel.Touch(CAppTouch::EPhase_Ended, 0, 50));
    EXPECT_FALSE(wheel.carousel.IsDragging());
    EXPECT_FLOAT_EQ(wheel.carousel.GetHitBounds().min.x, -300.0f);

    // Without a root nothing is taken.
    CHorizontalCarousel bare;
    CAppTouch touch;
    EXPECT_FALSE(bare.OnTouch(touch));
}

TEST(HorizontalCarousel, ResetLeavesAnEmptyWheelThatDoesNothing)
{
    SWheel wheel;
    int deleted = 0;
    wheel.carousel.AddItem(nullptr);
    EXPECT_EQ(wheel.carousel.GetNumElements(), 0);
    for (int i = 0; i < 3; ++i)
    {
        wheel.carousel.AddItem(new CTestElement(&deleted));
    }
    wheel.carousel.Show(&wheel.root);
    EXPECT_NE(wheel.carousel.GetSelected(), nullptr);
    wheel.carousel.Reset();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(wheel.carousel.GetNumElements(), 0);
    EXPECT_EQ(wheel.carousel.GetSelected(), nullptr);
    EXPECT_EQ(wheel.carousel.GetClosestToCenterElement(), nullptr);
    EXPECT_EQ(wheel.root.GetChildren().GetSize(), 1); // only the touch area
    EXPECT_FALSE(wheel.Frame());
    wheel.carousel.MoveElements(0.5f);
    wheel.carousel.UpdateLayout();
    EXPECT_FALSE(wheel.Frame());
}
