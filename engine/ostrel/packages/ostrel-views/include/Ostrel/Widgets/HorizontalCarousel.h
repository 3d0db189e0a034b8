#pragma once

// The avatar chooser's wheel: elements sit on a horizontal wheel at angles (0 at the centre,
// negative to the left); the player swipes it, it coasts, snaps the nearest element to the centre
// and reports the selection.

#include "Ostrel/Widgets/Scroller.h"
#include "core/CVector.h"
#include "core/SP.h"

class CSceneLoader;
class CSceneObject;
class CSceneResources;
struct CAppTouch;
struct CTimer;

namespace Ostrel
{
// The world bounds of a layout before any touch test.
inline constexpr SRect invalidBounds{1000000.0f, 1000000.0f, -1000000.0f, -1000000.0f};

class ICarouselElement
{
public:
    virtual ~ICarouselElement() = default;
    // The angle on the wheel, in radians.
    virtual float GetTranslationPercentage() = 0;
    virtual void SetTranslationPercentage(float translation) = 0;
    virtual CSceneObject* GetSceneObject() = 0;
    virtual void StartIdleAnimation() = 0;
    virtual void StopIdleAnimation() = 0;
};

class CHorizontalCarousel
{
public:
    // The wheel's places; fewer elements take the first places.
    static constexpr int kDefaultVisibleCount = 10;

    CHorizontalCarousel() = default;
    ~CHorizontalCarousel();

    CHorizontalCarousel(const CHorizontalCarousel&) = delete;
    CHorizontalCarousel& operator=(const CHorizontalCarousel&) = delete;

    void Show(CSceneObject* root);
    // After the menu's scene was rebuilt: the attached elements move under the new root.
    void Reattach(CSceneObject* root);
    // Takes the element (null is ignored); it starts hidden at 1.0.
    void AddItem(ICarouselElement* element);
    // Detaches and deletes every element.
    void Reset();
    void SetWidth(float width);
    void UpdateLayout();
    // Turns the wheel by delta radians, wrapping elements that leave one end to the other.
    void MoveElements(float delta);
    void UpdateGraphics();
    // Turns the wheel until the element is at the centre; nothing for an element not in the list.
    void SetSelectedElement(ICarouselElement* element);
    // The element nearest the centre, or null.
    ICarouselElement* GetClosestToCenterElement() const;
    // True when the selected element changed in this update.
    bool Update(const CTimer& timer, float alpha);
    // True when the carousel took the touch.
    bool OnTouch(const CAppTouch& touch);

    int GetNumElements() const { return mElements.GetSize(); }
    ICarouselElement* GetElement(int index) const { return mElements[index]; }
    ICarouselElement* GetSelected() const { return mSelected; }
    int GetVisibleCount() const { return mVisibleCount; }
    float GetSpacing() const { return mSpacing; }
    float GetRadius() const { return mRadius; }
    float GetStep() const { return mStep; }
    int GetFramesLeft() const { return mFramesLeft; }
    bool IsDragging() const { return mDragging; }
    const SRect& GetHitBounds() const { return mHitBounds; }

private:
    int IndexOf(const ICarouselElement* element) const;
    void Attach(ICarouselElement* element);
    static void Detach(ICarouselElement* element);
    unsigned int ClockMs() const;
    float WidthFactor() const { return mWidth / 350.0f; }

    CSceneObject* mRoot = nullptr;
    CVector<ICarouselElement*> mElements;
    ICarouselElement* mSelected = nullptr;
    int mVisibleCount = kDefaultVisibleCount;
    float mSpacing = 0.0f;
    float mStep = 0.0f;
    int mFramesLeft = 0;
    bool mDragging = false;
    float mWidth = 0.0f;
    float mRadius = 0.0f;
    unsigned int mTouchDownMs = 0;
    double mClock = 0.0;
    SRect mHitBounds = invalidBounds;
    bool mSelectionChanged = false;
    float mAlpha = 1.0f;
};

// One avatar on the wheel, from "ostrel-views/scenes/avatar_list_item_template.xml": the frame of
// the selected avatar, a white border, the picture (the first child of "Avatar") and a spinner.
class CCarouselAvatarElement : public ICarouselElement
{
public:
    explicit CCarouselAvatarElement(CSceneLoader* sceneLoader);
    ~CCarouselAvatarElement() override;

    CCarouselAvatarElement(const CCarouselAvatarElement&) = delete;
    CCarouselAvatarElement& operator=(const CCarouselAvatarElement&) = delete;

    float GetTranslationPercentage() override { return mTranslation; }
    void SetTranslationPercentage(float translation) override { mTranslation = translation; }
    CSceneObject* GetSceneObject() override { return mSceneObject; }
    void StartIdleAnimation() override;
    void StopIdleAnimation() override;

private:
    CSceneLoader* mSceneLoader;
    CSceneResources* mResources;
    CSceneObject* mSceneObject;
    float mTranslation = 0.0f;
};

// The spinner shown while the avatars load, from
// "ostrel-views/scenes/templates/ostrel_avatars_loading_icon.xml"; its owner attaches the root.
class CCarouselLoadingIconElement
{
public:
    explicit CCarouselLoadingIconElement(CSceneLoader* sceneLoader);
    ~CCarouselLoadingIconElement();

    CCarouselLoadingIconElement(const CCarouselLoadingIconElement&) = delete;
    CCarouselLoadingIconElement& operator=(const CCarouselLoadingIconElement&) = delete;

    void Show();
    void Hide();
    void SetAlpha(float alpha);
    CSceneObject* GetSceneObject() const { return mSceneObject.Get(); }

private:
    CSceneLoader* mSceneLoader;
    SP<CSceneObject> mSceneObject;
    SP<CSceneResources> mResources;
};
} // namespace Ostrel
