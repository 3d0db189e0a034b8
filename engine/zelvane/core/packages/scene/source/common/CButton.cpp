/*
 * Turns touches into button events and shows them on the buttons' scene objects. CButtons passes a
 * touch to each of its buttons. A button projects its object's bound to the screen, tests the
 * touch against that rectangle and feeds the answer to mLogic, which holds the pressed state and
 * the id of the touch being followed. The outcome goes to the button's behaviours, which recolour
 * the object or play animations on it. CButtons owns its buttons, and each button owns its
 * behaviours.
 */
#include "core/CButton.h"

#include "core/CAppTouch.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneObjectUtil.h"
#include "core/MeshUtil.h"

namespace Gui
{
namespace
{
using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
// How far a pressed button's rectangle reaches beyond its bound, on every side.
constexpr float kPressedGrowth = 30.0f;
} // namespace

// Gives the screen rectangle around the eight projected corners of the box. Screen y grows
// downwards, so clip y is flipped: on a screen of 800 by 600, the clip point (0, 1) with w = 1
// lands at (400, 0).
SRectangle ScreenSpaceProjectionBound(const CAABB3D& bound, const Math::CMatrix4f& viewProjection, int width,
                                      int height)
{
    // The rectangle starts inside out, so the first corner replaces all four sides.
    SRectangle rectangle{CAABB3D::Largest, CAABB3D::Largest, -CAABB3D::Largest, -CAABB3D::Largest};
    for (int corner = 0; corner < 8; ++corner)
    {
        // The three bits of the corner number pick min or max for x, y and z: corner 5 is max x,
        // min y, max z.
        const Math::CVector4f point((corner & 1) != 0 ? bound.max.x : bound.min.x,
                                    (corner & 2) != 0 ? bound.max.y : bound.min.y,
                                    (corner & 4) != 0 ? bound.max.z : bound.min.z, 1.0f);
        const Math::CVector4f clip = viewProjection.Transform(point);
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        const float x = (clip.x / w + 1.0f) * 0.5f * static_cast<float>(width);
        const float y = (1.0f - clip.y / w) * 0.5f * static_cast<float>(height);
        rectangle.min.x = x < rectangle.min.x ? x : rectangle.min.x;
        rectangle.min.y = y < rectangle.min.y ? y : rectangle.min.y;
        rectangle.max.x = x > rectangle.max.x ? x : rectangle.max.x;
        rectangle.max.y = y > rectangle.max.y ? y : rectangle.max.y;
    }
    return rectangle;
}

CButton::~CButton()
{
    for (IButtonBehavior* behavior : mBehaviors)
    {
        delete behavior;
    }
}

// The button takes ownership and deletes the behaviour in its destructor, so it must come from new
// and be added once, to one button only.
void CButton::AddBehavior(IButtonBehavior* behavior)
{
    if (behavior != nullptr)
    {
        mBehaviors.PushBack(behavior);
    }
}

// Tests a screen position against the button's rectangle and remembers that rectangle in mLastHit
// when it is hit. The result depends on the pressed state, so OnTouch has to call this before the
// logic changes state.
bool CButton::Hit(const Math::CVector2f& position, CSceneCamera* camera, const Math::CVector2i& screenSize)
{
    if (mSceneObject == nullptr)
    {
        return false;
    }
    CAABB3D bound;
    // A custom bound is given in the object's own space and is moved to world space here. Without
    // one, the object's mesh decides, and an object without a mesh uses the bound of its whole
    // subtree.
    if (mUseCustomBound)
    {
        bound = mCustomBound;
        bound.Transform(mSceneObject->GetWorldMatrix());
    }
    else if (mSceneObject->GetMesh() != nullptr)
    {
        bound = mSceneObject->GetWorldBound();
    }
    else
    {
        bound = CSceneObjectUtil::GetWorldBoundRecursive(mSceneObject);
    }
    if (bound.IsEmpty())
    {
        return false;
    }
    // Without a camera, world x and y are taken as screen coordinates directly.
    SRectangle rectangle{bound.min.x, bound.min.y, bound.max.x, bound.max.y};
    if (camera != nullptr)
    {
        Math::CMatrix4f viewProjection;
        Math::CMatrix4f::Multiply(camera->GetViewMatrix(), camera->GetProjectionMatrix(), viewProjection);
        rectangle = ScreenSpaceProjectionBound(bound, viewProjection, screenSize.x, screenSize.y);
    }
    // A pressed button reaches further, so a finger that slips slightly off it does not release
    // it. A rectangle from 100 to 200 holds the press from 70 to 230, but the finger must come
    // back inside 100 to 200 to press it again.
    if (mLogic.GetState() == CButtonLogic::EState_Pressed)
    {
        rectangle = SRectangle{rectangle.min.x - kPressedGrowth, rectangle.min.y - kPressedGrowth,
                               rectangle.max.x + kPressedGrowth, rectangle.max.y + kPressedGrowth};
    }
    float width = rectangle.max.x - rectangle.min.x;
    width = width > 0.0f ? width : 0.0f;
    // A small button is widened evenly on both sides: a width of 20 with a minimum of 50 gains 15
    // on each.
    if (width < mMinimumHitSize.x)
    {
        const float grow = (mMinimumHitSize.x - width) * 0.5f;
        rectangle.min.x -= grow;
        rectangle.max.x += grow;
    }
    float height = rectangle.max.y - rectangle.min.y;
    height = height > 0.0f ? height : 0.0f;
    if (height < mMinimumHitSize.y)
    {
        const float grow = (mMinimumHitSize.y - height) * 0.5f;
        rectangle.min.y -= grow;
        rectangle.max.y += grow;
    }
    // The left and top edges count as inside, the right and bottom ones do not, so two buttons
    // that touch never both claim their shared edge.
    const bool hit = rectangle.min.x <= position.x && position.x < rectangle.max.x && rectangle.min.y <= position.y &&
                     position.y < rectangle.max.y;
    if (hit)
    {
        mLastHit = rectangle;
    }
    return hit;
}

bool CButton::HasVisibleRecursiveDown(const CSceneObject* object)
{
    if (object == nullptr)
    {
        return false;
    }
    if (object->GetVisibility() == CSceneObject::EVisibility_Always)
    {
        return true;
    }
    for (const CSceneObject* child : object->GetChildren())
    {
        if (HasVisibleRecursiveDown(child))
        {
            return true;
        }
    }
    return false;
}

// The nearest object from the button's own upwards that does not inherit its visibility decides.
// Even if that one is never visible, the button counts as shown when something below its own
// object is always visible. If all of them inherit, it is shown.
bool CButton::IsShown() const
{
    for (const CSceneObject* node = mSceneObject; node != nullptr; node = node->GetParent())
    {
        const CSceneObject::EVisibility visibility = node->GetVisibility();
        if (visibility == CSceneObject::EVisibility_Inherit)
        {
            continue;
        }
        return visibility != CSceneObject::EVisibility_Never || HasVisibleRecursiveDown(mSceneObject);
    }
    return true;
}

// Passes the touch to the logic, translates the change of state into a result and tells the
// behaviours about it. A disabled or invisible button ignores touches, including the end of one it
// was following.
CButton::ETouchResult CButton::OnTouch(const CAppTouch& touch, CSceneCamera* camera, const Math::CVector2i& screenSize)
{
    if (!mLogic.IsEnabled() || !mLogic.IsVisible())
    {
        return ETouchResult_Nothing;
    }
    ETouchResult result = ETouchResult_Nothing;
    switch (touch.mPhase)
    {
    case CAppTouch::EPhase_Began:
        // A hidden button is ruled out first, so neither the hit test nor the logic runs for it.
        if (IsShown() && mLogic.Down(Hit(touch.mPosition, camera, screenSize), touch.mId))
        {
            result = ETouchResult_Pressed;
        }
        break;
    case CAppTouch::EPhase_Moved:
        // An id of -1 means that no touch is being followed, so the hit test can be skipped.
        if (mLogic.GetTouchId() != -1)
        {
            // The state is read before and after Move, and the pair gives the result: pressed to
            // not pressed is Left, the other way round is Entered.
            const bool wasPressed = mLogic.GetState() == CButtonLogic::EState_Pressed;
            if (mLogic.Move(Hit(touch.mPosition, camera, screenSize), touch.mId))
            {
                const bool pressed = mLogic.GetState() == CButtonLogic::EState_Pressed;
                result = wasPressed ? (pressed ? ETouchResult_MovedInside : ETouchResult_Left)
                                    : (pressed ? ETouchResult_Entered : ETouchResult_MovedOutside);
            }
        }
        break;
    case CAppTouch::EPhase_Ended:
        if (mLogic.GetTouchId() != -1)
        {
            // This is noted before Up, which may let go of the touch id. It separates the end of
            // the followed touch outside the button from the end of some other touch.
            const bool followed = mLogic.GetTouchId() == touch.mId;
            if (mLogic.Up(Hit(touch.mPosition, camera, screenSize), touch.mId))
            {
                result = ETouchResult_ReleasedInside;
            }
            else if (followed)
            {
                result = ETouchResult_ReleasedOutside;
            }
        }
        break;
    default:
        break;
    }
    if (result != ETouchResult_Nothing)
    {
        for (IButtonBehavior* behavior : mBehaviors)
        {
            behavior->OnTouch(this, touch.mPosition, result);
        }
    }
    return result;
}

// Behaviours are told only about a real change, and after the logic has taken the new value.
void CButton::SetEnabled(bool enabled)
{
    if (enabled == mLogic.IsEnabled())
    {
        return;
    }
    mLogic.SetEnabled(enabled);
    for (IButtonBehavior* behavior : mBehaviors)
    {
        behavior->OnEnabledChanged(this, enabled);
    }
}

void CButton::SetVisible(bool visible)
{
    if (visible == mLogic.IsVisible())
    {
        return;
    }
    mLogic.SetVisible(visible);
    if (mSceneObject != nullptr)
    {
        // Showing the button sets its object to inherit, so a hidden parent still hides it. A
        // visibility of Always set on the object before is lost.
        mSceneObject->SetVisibility(visible ? CSceneObject::EVisibility_Inherit : CSceneObject::EVisibility_Never);
    }
}

void CButton::Reset()
{
    for (IButtonBehavior* behavior : mBehaviors)
    {
        behavior->OnReset(this);
        mLogic.Up(false, -1);
    }
}

// A button without a name of its own answers to the name of its scene object. The reference
// belongs to the button or to that object and must not outlive it.
const CStringId& CButton::GetName() const
{
    if (!mName.IsEmpty() || mSceneObject == nullptr)
    {
        return mName;
    }
    return mSceneObject->GetName();
}

// Colours the object and everything below it. A mesh with a colour stream is coloured through its
// vertices and anything else through its material. Text always takes the material way, so the
// colours its layout wrote into the vertices are kept.
void CButtonBehaviorColor::ColorSceneObject(CSceneObject* object, const CColorf& colour)
{
    if (object == nullptr)
    {
        return;
    }
    CMesh* mesh = object->GetMesh();
    const bool colourStream = mesh != nullptr && mesh->GetVertexBuffer(CMeshData::mColorsBufferName) != nullptr;
    if (colourStream && object->GetComponent<CSceneObjectText>() == nullptr)
    {
        MeshUtil::SetVertexColors(mesh, colour);
    }
    else if (const CMaterial* material = object->GetMaterial(0))
    {
        // A sprite sharing its material with others takes a copy before its colour changes.
        if (material->mColor != colour)
        {
            if (CMaterial* own = object->GetMaterialToChange(0))
            {
                own->mColor = colour;
            }
        }
    }
    for (CSceneObject* child : object->GetChildren())
    {
        ColorSceneObject(child, colour);
    }
}

// Moves within the same state and a release outside change nothing. Pressing, sliding off, sliding
// back and releasing gives pressed, normal, pressed and normal colour.
void CButtonBehaviorColor::OnTouch(CButton* button, const Math::CVector2f&, CButton::ETouchResult result)
{
    if (result == CButton::ETouchResult_Pressed || result == CButton::ETouchResult_Entered)
    {
        ColorSceneObject(button->GetSceneObject(), mPressed);
    }
    else if (result == CButton::ETouchResult_ReleasedInside || result == CButton::ETouchResult_Left)
    {
        ColorSceneObject(button->GetSceneObject(), mNormal);
    }
}

void CButtonBehaviorColor::OnEnabledChanged(CButton* button, bool enabled)
{
    ColorSceneObject(button->GetSceneObject(), enabled ? mNormal : mDisabled);
}

void CButtonBehaviorColor::OnReset(CButton* button)
{
    // A disabled button keeps its disabled colour through a reset.
    if (button->GetLogic().IsEnabled())
    {
        ColorSceneObject(button->GetSceneObject(), mNormal);
    }
}

// Follows the same results as the colour behaviour, with the press animation for Pressed and
// Entered and the release animation for ReleasedInside and Left.
void CButtonBehaviorAnimate::OnTouch(CButton* button, const Math::CVector2f&, CButton::ETouchResult result)
{
    if (button->GetSceneObject() == nullptr)
    {
        return;
    }
    if (result == CButton::ETouchResult_Pressed || result == CButton::ETouchResult_Entered)
    {
        CSceneObjectAnimations::PlayForChildren(button->GetSceneObject(), mPress, 0.0f);
    }
    else if (result == CButton::ETouchResult_ReleasedInside || result == CButton::ETouchResult_Left)
    {
        CSceneObjectAnimations::PlayForChildren(button->GetSceneObject(), mRelease, 0.0f);
    }
}

void CButtonBehaviorAnimate::OnReset(CButton* button)
{
    if (button->GetSceneObject() != nullptr)
    {
        CSceneObjectAnimations::StopAllForChildren(button->GetSceneObject(), 0.0f);
    }
}

CButtons::~CButtons()
{
    ClearButtons();
}

// The button stays owned by this list, so the pointer is valid only until ClearButtons or the end
// of the list.
CButton* CButtons::AddButton()
{
    CButton* button = new CButton();
    mButtons.PushBack(button);
    return button;
}

// The touch goes to every button even after one has answered, because another may be following it
// and must see it move or end. When several answer, the one added last is reported.
CButtons::STouchResult CButtons::OnTouch(const CAppTouch& touch, CSceneCamera* camera,
                                         const Math::CVector2i& screenSize)
{
    STouchResult answer;
    for (CButton* button : mButtons)
    {
        const CButton::ETouchResult result = button->OnTouch(touch, camera, screenSize);
        if (result != CButton::ETouchResult_Nothing)
        {
            answer.handled = true;
            answer.result = result;
            answer.button = button;
            answer.clicked = result == CButton::ETouchResult_ReleasedInside;
        }
    }
    return answer;
}

// With equal names the button added first is found, and the result is null if none matches.
CButton* CButtons::GetButton(const CStringId& name) const
{
    for (CButton* button : mButtons)
    {
        if (button->GetName() == name)
        {
            return button;
        }
    }
    return nullptr;
}

// This reaches only the buttons present now, so it has to be called again after adding more.
void CButtons::SetMinimumHitBoundSize(const Math::CVector2f& size)
{
    for (CButton* button : mButtons)
    {
        button->SetMinimumHitSize(size);
    }
}

void CButtons::ClearButtons()
{
    for (CButton* button : mButtons)
    {
        delete button;
    }
    // The list is emptied after the deletes, so that a later call or the destructor does not
    // delete the buttons again.
    mButtons.Clear();
}
} // namespace Gui
