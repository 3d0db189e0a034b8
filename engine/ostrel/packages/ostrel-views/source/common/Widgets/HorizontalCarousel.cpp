/*
 * Turns a ring of elements on a wheel by drag, flick and snap, and reports when another one comes
 * to the centre. Once laid out, the first mVisibleCount entries of mElements are the places on the
 * wheel from left to right and hang under mRoot; the rest wait detached until MoveElements rotates
 * the list. OnTouch only sets mStep and mFramesLeft, which Update spends frame by frame before
 * UpdateGraphics turns each angle into position, scale and colour. Nothing turns until
 * UpdateLayout has run with a root. The two element classes at the end load the scenes for an
 * avatar and for a loading icon.
 */
#include "Ostrel/Widgets/HorizontalCarousel.h"

#include "WidgetUtil.h"

#include "Ostrel/Names.h"
#include "core/CAppTouch.h"
#include "core/CColorf.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/CTimer.h"
#include "core/MeshUtil.h"

#include <algorithm>
#include <cmath>

namespace Ostrel
{
using Widgets::Inside;
using Widgets::WholeMilliseconds;

namespace
{
// Elements beyond this angle wrap to the other end of the wheel.
constexpr float kWrapAngle = 1.8f;
// Elements at this angle or more from the centre are hidden (the float just under 1.1).
constexpr float kHiddenAngle = 1.0999999f;
// A closest element further than this from the centre at rest starts a snap.
constexpr float kSnapAngle = 0.3f;
constexpr int kSnapFrames = 15;
constexpr int kFlickFrames = 15;
constexpr unsigned int kFlickMs = 200;
constexpr float kDragFactor = 0.0014f;
constexpr float kMinimumScale = 0.7f;

// Does nothing without an object or a mesh, so callers can pass the result of Find straight in
// even when a scene lacks that part. Only the object's own mesh is coloured, not those of its
// children.
void SetMeshColor(CSceneObject* object, float r, float g, float b, float a)
{
    if (object != nullptr && object->GetMesh() != nullptr)
    {
        MeshUtil::SetVertexColors(object->GetMesh(), CColorf(r, g, b, a));
    }
}
} // namespace

CHorizontalCarousel::~CHorizontalCarousel()
{
    Reset();
}

void CHorizontalCarousel::Show(CSceneObject* root)
{
    mRoot = root;
    UpdateLayout();
}

// Moves the wheel to another root without a new layout, so angles and selection stay. An object
// with a parent holds a place on the wheel; waiting elements have none and must stay out of the
// scene until MoveElements brings them in. With a null root no object is moved.
void CHorizontalCarousel::Reattach(CSceneObject* root)
{
    mRoot = root;
    for (ICarouselElement* element : mElements)
    {
        CSceneObject* object = element->GetSceneObject();
        if (object != nullptr && object->GetParent() != nullptr && mRoot != nullptr)
        {
            mRoot->AddSceneObject(object);
        }
    }
}

// Takes ownership: Reset deletes each entry, so an element may be in the list only once. It is
// hidden and not attached here; the next UpdateLayout places it, or MoveElements does when the
// wheel turns to it. Null is ignored.
void CHorizontalCarousel::AddItem(ICarouselElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    // New elements share one angle, so in a fresh list the first one added wins the tie in
    // GetClosestToCenterElement and is centred by the first layout.
    element->SetTranslationPercentage(1.0f);
    mElements.PushBack(element);
    Widgets::Show(element->GetSceneObject(), false);
}

void CHorizontalCarousel::Reset()
{
    for (ICarouselElement* element : mElements)
    {
        Detach(element);
        delete element;
    }
    mElements.Clear();
    // Nothing may point at the deleted elements.
    mSelected = nullptr;
    mSelectionChanged = false;
}

void CHorizontalCarousel::SetWidth(float width)
{
    mWidth = width;
    // The radius grows with the width up to a cap: a width of 300 gives 450, while 400 would give
    // 600 and is held at 500.
    mRadius = std::min(1.5f * width, 500.0f);
    UpdateLayout();
}

int CHorizontalCarousel::IndexOf(const ICarouselElement* element) const
{
    for (int i = 0; i < mElements.GetSize(); ++i)
    {
        if (mElements[i] == element)
        {
            return i;
        }
    }
    return -1;
}

void CHorizontalCarousel::Attach(ICarouselElement* element)
{
    if (mRoot != nullptr && element->GetSceneObject() != nullptr)
    {
        mRoot->AddSceneObject(element->GetSceneObject());
    }
}

void CHorizontalCarousel::Detach(ICarouselElement* element)
{
    if (element->GetSceneObject() != nullptr)
    {
        element->GetSceneObject()->RemoveFromParent();
    }
}

unsigned int CHorizontalCarousel::ClockMs() const
{
    // The half rounds to the nearest millisecond, so a sum of fractions that ends at 0.1999999
    // seconds still reads as 200.
    return static_cast<unsigned int>(mClock * 1000.0 + 0.5);
}

// Looks at the whole list, waiting elements included, which count with the angle they last held.
// On a tie the earlier entry wins; an empty list gives null.
ICarouselElement* CHorizontalCarousel::GetClosestToCenterElement() const
{
    ICarouselElement* closest = nullptr;
    float best = 100.0f;
    for (ICarouselElement* element : mElements)
    {
        const float distance = std::fabs(element->GetTranslationPercentage());
        if (distance < best)
        {
            best = distance;
            closest = element;
        }
    }
    return closest;
}

void CHorizontalCarousel::UpdateLayout()
{
    if (mRoot == nullptr)
    {
        return;
    }
    // The spacing always comes from the wheel's places, never from an earlier layout's count: a
    // wheel laid out again with two avatars would otherwise space them 3 radians apart.
    mSpacing = 3.0f / static_cast<float>(kDefaultVisibleCount - 1);
    // Read before the loop below overwrites the angles; afterwards it could no longer be told
    // which element was in the centre.
    ICarouselElement* closest = GetClosestToCenterElement();
    mVisibleCount = std::min(kDefaultVisibleCount, mElements.GetSize());
    // The row starts at -1 and reaches 2 when every place is filled. With seven places, for
    // example, the spacing is 3 / 6 = 0.5 and the angles run -1.0, -0.5, 0.0 up to 2.0.
    // SetSelectedElement then brings the old centre back to 0.
    for (int i = 0; i < mVisibleCount; ++i)
    {
        Attach(mElements[i]);
        mElements[i]->SetTranslationPercentage(-1.0f + static_cast<float>(i) * mSpacing);
    }
    mHitBounds = invalidBounds;
    SetSelectedElement(closest);
    UpdateGraphics();
}

// Adds delta to the places on the wheel, then wraps the end that went too far. The order of the
// list is the order on the wheel, so a wrap is a rotation of the list, and the waiting elements
// take their turns in ring order.
void CHorizontalCarousel::MoveElements(float delta)
{
    const int n = mElements.GetSize();
    if (n == 0 || mVisibleCount <= 0)
    {
        return;
    }
    const int visible = std::min(mVisibleCount, n);
    for (int i = 0; i < visible; ++i)
    {
        mElements[i]->SetTranslationPercentage(mElements[i]->GetTranslationPercentage() + delta);
    }
    // Each wrap moves one element by the visible span; at most n wraps a call, so a wheel without
    // spacing cannot spin for ever.
    if (delta < 0.0f)
    {
        for (int wraps = 0; wraps < n && mElements[0]->GetTranslationPercentage() < -kWrapAngle; ++wraps)
        {
            // With spacing 0.5 and seven places, a first element at -1.85 leaves, the last
            // remaining one stands at 1.15, and the next in the ring enters at 1.65, which is
            // still beyond the hidden angle. When no element is waiting, the leaving one is itself
            // the entering one, so it is detached before it is attached again.
            ICarouselElement* leaving = mElements[0];
            const float leftAt = leaving->GetTranslationPercentage();
            Detach(leaving);
            mElements.RemoveAt(0);
            mElements.PushBack(leaving);
            ICarouselElement* entering = mElements[visible - 1];
            const float before = visible >= 2 ? mElements[visible - 2]->GetTranslationPercentage() : leftAt;
            entering->SetTranslationPercentage(before + mSpacing);
            Attach(entering);
        }
    }
    else
    {
        for (int wraps = 0; wraps < n && mElements[visible - 1]->GetTranslationPercentage() > kWrapAngle;
             ++wraps)
        {
            ICarouselElement* leaving = mElements[visible - 1];
            const float leftAt = leaving->GetTranslationPercentage();
            Detach(leaving);
            ICarouselElement* entering = mElements[n - 1];
            mElements.RemoveAt(n - 1);
            // The insert pushes the leaving element from place visible - 1 to place visible, just
            // outside the wheel, so it needs no move of its own.
            mElements.Insert(0, entering);
            const float after = n >= 2 ? mElements[1]->GetTranslationPercentage() : leftAt;
            entering->SetTranslationPercentage(after - mSpacing);
            Attach(entering);
        }
    }
}

// Brings the element to the centre at once, without animation. The wheel is turned one place at a
// time to the right, so that MoveElements can bring in a waiting element, and the remaining offset
// is then removed. Null or an element that is not in the list changes nothing.
void CHorizontalCarousel::SetSelectedElement(ICarouselElement* element)
{
    if (element == nullptr || IndexOf(element) < 0)
    {
        return;
    }
    // From the laid-out start (-1 upwards) an element reaches the centre within one turn of the ring
    // plus the places from the left end; the bound only stops a wheel without spacing.
    const int steps = mElements.GetSize() + 2 * kDefaultVisibleCount + 2;
    for (int i = 0; i < steps && GetClosestToCenterElement() != element; ++i)
    {
        MoveElements(mSpacing);
    }
    if (ICarouselElement* closest = GetClosestToCenterElement())
    {
        MoveElements(-closest->GetTranslationPercentage());
    }
}

void CHorizontalCarousel::UpdateGraphics()
{
    if (mElements.IsEmpty())
    {
        return;
    }
    ICarouselElement* closest = GetClosestToCenterElement();
    if (closest != nullptr && closest != mSelected)
    {
        // Kept until the next Update reports it, so a change made by a layout reaches the owner.
        mSelectionChanged = true;
        mSelected = closest;
    }
    for (ICarouselElement* element : mElements)
    {
        CSceneObject* object = element->GetSceneObject();
        if (object == nullptr)
        {
            continue;
        }
        const float translation = element->GetTranslationPercentage();
        const float a = std::fabs(translation);
        // Weight of the element: 1 in the centre, falling to 0 at an angle of 1. Colours and alpha
        // follow it, so an element has faded out before it is hidden at the larger kHiddenAngle.
        const float w = std::max(1.0f - a, 0.0f);
        CTransformation& transformation = object->GetTransformation();
        object->MarkChanged();

        CSceneObject* frame = object->Find(SceneObjectNames::SelectedFrame);
        Widgets::Show(frame, element == closest);
        SetMeshColor(frame, 1.0f, 1.0f, 1.0f, w * mAlpha);
        Widgets::Show(object, a < kHiddenAngle);
        SetMeshColor(object->Find(SceneObjectNames::WhiteBorder), 1.0f, 1.0f, 1.0f, w * mAlpha);
        CSceneObject* avatar = object->Find(SceneObjectNames::Avatar);
        if (avatar != nullptr && !avatar->GetChildren().IsEmpty())
        {
            const float shade = std::pow(w, 1.2f);
            SetMeshColor(avatar->GetChildren()[0], shade, shade, shade, w * mAlpha);
        }
        Math::CVector3f position = transformation.GetTranslation();
        // The angle is in radians: with a radius of 450, an element at 0.5 lies about 216 to the
        // right of the centre.
        position.x = mRadius * std::sin(translation);
        transformation.SetTranslation(position);
        // At 0.3 the weight is exactly down to kMinimumScale, so the size runs on without a jump:
        // 1.0 in the centre, 0.9 at 0.1, and 0.7 from 0.3 outwards.
        const float scale = a < 0.3f ? std::max(w, kMinimumScale) : kMinimumScale;
        Math::CVector3f scaling = transformation.GetScale();
        scaling.x = scale;
        scaling.y = scale;
        transformation.SetScale(scaling);
    }
}

// Returns true once for each reported change of the centre element, including one that came from a
// layout since the last call. The motion counts calls, not time: mFramesLeft falls by one per
// Update, and the clock serves only to tell a flick from a drag.
bool CHorizontalCarousel::Update(const CTimer& timer, float alpha)
{
    const unsigned int ms = WholeMilliseconds(timer);
    mClock += static_cast<double>(ms) / 1000.0;
    mAlpha = alpha;
    const int before = mFramesLeft;
    // At rest the count stays at 0 instead of running down for ever.
    mFramesLeft = before > 0 ? before - 1 : 0;
    if (before > 0)
    {
        if (std::fabs(mStep) > 0.0001f)
        {
            MoveElements(mStep);
        }
        // A movement has just run out. While the finger is down the wheel stays where it is;
        // otherwise a snap of kSnapFrames starts. With the nearest element at 0.15 the step is
        // -0.01, which brings it to the centre in 15 calls. An offset below 0.0015 gives a step
        // under the threshold above and is left as it is.
        if (mFramesLeft == 0)
        {
            mStep = 0.0f;
            if (!mDragging)
            {
                float nearest = 2.0f;
                const int visible = std::min(mVisibleCount, mElements.GetSize());
                for (int i = 0; i < visible; ++i)
                {
                    const float t = mElements[i]->GetTranslationPercentage();
                    if (std::fabs(t) < std::fabs(nearest))
                    {
                        nearest = t;
                    }
                }
                if (mVisibleCount < 1)
                {
                    nearest = 2.0f;
                }
                if (nearest != 0.0f)
                {
                    mFramesLeft = kSnapFrames;
                    mStep = -nearest / static_cast<float>(kSnapFrames);
                }
            }
        }
    }
    else
    {
        ICarouselElement* closest = GetClosestToCenterElement();
        // Only arms the snap: one frame without a step makes the next Update run the count out and
        // start it there, unless a drag is on.
        if (closest != nullptr && std::fabs(closest->GetTranslationPercentage()) > kSnapAngle)
        {
            mFramesLeft = 1;
            mStep = 0.0f;
        }
    }
    UpdateGraphics();
    if (mSelectionChanged)
    {
        mSelectionChanged = false;
        return true;
    }
    return false;
}

bool CHorizontalCarousel::OnTouch(const CAppTouch& touch)
{
    if (mRoot == nullptr)
    {
        return false;
    }
    switch (touch.mPhase)
    {
    case CAppTouch::EPhase_Began:
    {
        // Measured anew at each touch, because the world bounds change as elements move, scale and
        // come and go.
        const CAABB3D bounds = CSceneObjectUtil::GetWorldBoundRecursive(mRoot);
        mHitBounds = SRect(bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y);
        if (!Inside(mHitBounds, touch.mStartPosition))
        {
            return false;
        }
        mFramesLeft = 0;
        mStep = 0.0f;
        mDragging = true;
        mTouchDownMs = ClockMs();
        return true;
    }
    case CAppTouch::EPhase_Moved:
        if (!mDragging)
        {
            return false;
        }
        // One frame of movement, spent by the next Update. The count then stands at 0 and the
        // wheel waits for the next move.
        mStep = (touch.mPosition.x - touch.mPreviousPosition.x) * kDragFactor * WidthFactor();
        mFramesLeft = 1;
        return true;
    case CAppTouch::EPhase_Ended:
        if (!mDragging)
        {
            return false;
        }
        mDragging = false;
        if (ClockMs() - mTouchDownMs >= kFlickMs)
        {
            // Needed even when no step is left, since Update starts the snap only as the count
            // runs out.
            mFramesLeft = 1;
            mStep *= WidthFactor();
        }
        else
        {
            mFramesLeft = kFlickFrames;
            // A flick travels twice the drag distance, spread over kFlickFrames. Leaving the width
            // factor aside, 100 units give 100 * 2 * 0.0014 = 0.28 radians in 15 steps of about
            // 0.019, after which Update snaps.
            mStep = (touch.mPosition.x - touch.mStartPosition.x) * 2.0f * kDragFactor /
                    static_cast<float>(kFlickFrames) * WidthFactor();
        }
        return true;
    default:
        return false;
    }
}

// Without a loader the element keeps an empty scene object, so GetSceneObject's users and the Find
// calls still have a root to work on. The spinner stays hidden until StartIdleAnimation.
CCarouselAvatarElement::CCarouselAvatarElement(CSceneLoader* sceneLoader)
    : mSceneLoader(sceneLoader), mResources(new CSceneResources()), mSceneObject(new CSceneObject())
{
    mSceneObject->SetLayerFlags(CSceneObject::LAYER_FLAGS_INHERIT);
    if (mSceneLoader != nullptr)
    {
        mSceneLoader->Load(*mResources, Resources::avatarListItemScene, mSceneObject);
    }
    Widgets::Show(mSceneObject->Find(SceneObjectNames::Spinner), false);
}

CCarouselAvatarElement::~CCarouselAvatarElement()
{
    // The loaded objects go with their resources first, so the root hands no child on.
    delete mResources;
    mSceneObject->RemoveFromParent();
    delete mSceneObject;
}

void CCarouselAvatarElement::StartIdleAnimation()
{
    CSceneObject* spinner = mSceneObject->Find(SceneObjectNames::Spinner);
    if (spinner != nullptr)
    {
        Widgets::Show(spinner, true);
        CSceneObjectAnimations::PlayForChildren(spinner, AnimationNames::Idle, 0.0f);
    }
}

void CCarouselAvatarElement::StopIdleAnimation()
{
    CSceneObject* spinner = mSceneObject->Find(SceneObjectNames::Spinner);
    if (spinner != nullptr)
    {
        Widgets::Show(spinner, false);
        CSceneObjectAnimations::StopAllForChildren(spinner, 0.0f);
    }
}

CCarouselLoadingIconElement::CCarouselLoadingIconElement(CSceneLoader* sceneLoader)
    : mSceneLoader(sceneLoader), mSceneObject(new CSceneObject()), mResources(new CSceneResources())
{
    mSceneObject->SetLayerFlags(CSceneObject::LAYER_FLAGS_INHERIT);
    if (mSceneLoader != nullptr)
    {
        mSceneLoader->Load(*mResources, Resources::avatarsLoadingIconScene, mSceneObject.Get());
    }
}

CCarouselLoadingIconElement::~CCarouselLoadingIconElement()
{
    // Drops the resources before the root leaves its parent, the same order as in the avatar
    // element.
    mResources = SP<CSceneResources>();
    mSceneObject->RemoveFromParent();
}

void CCarouselLoadingIconElement::Show()
{
    Widgets::Show(mSceneObject.Get(), true);
    CSceneObject* spinner = mSceneObject->Find(SceneObjectNames::Spinner);
    if (spinner != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(spinner, AnimationNames::Idle, 0.0f);
        Widgets::Show(spinner, true);
    }
}

void CCarouselLoadingIconElement::Hide()
{
    Widgets::Show(mSceneObject.Get(), false);
    CSceneObject* spinner = mSceneObject->Find(SceneObjectNames::Spinner);
    if (spinner != nullptr)
    {
        Widgets::Show(spinner, false);
        CSceneObjectAnimations::StopAllForChildren(spinner, 0.0f);
    }
}

void CCarouselLoadingIconElement::SetAlpha(float alpha)
{
    SetMeshColor(mSceneObject->Find(SceneObjectNames::WaitingIcon), 1.0f, 1.0f, 1.0f, alpha);
    SetMeshColor(mSceneObject->Find(SceneObjectNames::Spinner), 1.0f, 1.0f, 1.0f, alpha);
}
} // namespace Ostrel
