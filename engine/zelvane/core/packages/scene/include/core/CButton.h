#pragma once

#include "core/CAABB3D.h"
#include "core/CButtonLogic.h"
#include "core/CColorf.h"
#include "core/CMatrix4f.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "core/SRectangleTemplate.h"

class CSceneCamera;
class CSceneObject;
struct CAppTouch;

namespace Gui
{
class IButtonBehavior;

// The smallest screen rectangle holding the box's eight corners projected by the matrix.
MathInternal::SRectangleTemplate<float, Math::CVector2f> ScreenSpaceProjectionBound(
    const CAABB3D& bound, const Math::CMatrix4f& viewProjection, int width, int height);

// A button over a scene object's bound in screen space: hit tests touches and passes what they
// did to its behaviours. The scene object is not owned.
class CButton
{
public:
    enum ETouchResult : int
    {
        ETouchResult_Pressed = 0,
        ETouchResult_ReleasedInside = 1, // a click
        ETouchResult_ReleasedOutside = 2,
        ETouchResult_Entered = 3,
        ETouchResult_Left = 4,
        ETouchResult_MovedInside = 5,
        ETouchResult_MovedOutside = 6,
        ETouchResult_Nothing = 7
    };

    CButton() = default;
    // Deletes the behaviours.
    ~CButton();

    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    // Whether the position lies in the button's screen rectangle (30 pixels larger on every side
    // while pressed, and at least the minimum hit size).
    bool Hit(const Math::CVector2f& position, CSceneCamera* camera, const Math::CVector2i& screenSize);
    ETouchResult OnTouch(const CAppTouch& touch, CSceneCamera* camera, const Math::CVector2i& screenSize);
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);
    // Every behaviour resets, then the button is released (a button without behaviours is left).
    void Reset();
    // The name, or the scene object's name when the name is 0.
    const CStringId& GetName() const;
    // Whether the object or one of its descendants is always visible.
    static bool HasVisibleRecursiveDown(const CSceneObject* object);

    // Takes the behaviour.
    void AddBehavior(IButtonBehavior* behavior);

    void SetName(const CStringId& name) { mName = name; }
    void SetSceneObject(CSceneObject* object) { mSceneObject = object; }
    CSceneObject* GetSceneObject() const { return mSceneObject; }
    void SetCustomBound(const CAABB3D& bound)
    {
        mCustomBound = bound;
        mUseCustomBound = true;
    }
    void SetMinimumHitSize(const Math::CVector2f& size) { mMinimumHitSize = size; }
    const Math::CVector2f& GetMinimumHitSize() const { return mMinimumHitSize; }
    CButtonLogic& GetLogic() { return mLogic; }
    const CButtonLogic& GetLogic() const { return mLogic; }
    const MathInternal::SRectangleTemplate<float, Math::CVector2f>& GetLastHitRectangle() const { return mLastHit; }

private:
    bool IsShown() const;

    CStringId mName;
    CButtonLogic mLogic;
    CSceneObject* mSceneObject = nullptr;
    MathInternal::SRectangleTemplate<float, Math::CVector2f> mLastHit{0.0f, 0.0f, 0.0f, 0.0f};
    CAABB3D mCustomBound;
    bool mUseCustomBound = false;
    Math::CVector2f mMinimumHitSize{0.0f, 0.0f};
    CVector<IButtonBehavior*> mBehaviors;
};

// Feedback of a button to what touches do to it.
class IButtonBehavior
{
public:
    virtual ~IButtonBehavior() = default;
    virtual void OnTouch(CButton* button, const Math::CVector2f& position, CButton::ETouchResult result) = 0;
    virtual void OnEnabledChanged(CButton* button, bool enabled) = 0;
    virtual void OnReset(CButton* button) = 0;
};

// Colours the button's object: pressed while pressed, normal when released or left, disabled
// while disabled.
class CButtonBehaviorColor : public IButtonBehavior
{
public:
    CButtonBehaviorColor(const CColorf& normal, const CColorf& pressed, const CColorf& disabled)
        : mNormal(normal), mPressed(pressed), mDisabled(disabled)
    {
    }

    void OnTouch(CButton* button, const Math::CVector2f& position, CButton::ETouchResult result) override;
    void OnEnabledChanged(CButton* button, bool enabled) override;
    void OnReset(CButton* button) override;

    // Vertex colours where the mesh has a colour stream (except texts), else the first
    // material's colour; then every child the same way.
    static void ColorSceneObject(CSceneObject* object, const CColorf& colour);

private:
    CColorf mNormal;
    CColorf mPressed;
    CColorf mDisabled;
};

// Plays the press and release animations on the children of the button's object.
class CButtonBehaviorAnimate : public IButtonBehavior
{
public:
    CButtonBehaviorAnimate(const CStringId& pressAnimation, const CStringId& releaseAnimation)
        : mPress(pressAnimation), mRelease(releaseAnimation)
    {
    }

    void OnTouch(CButton* button, const Math::CVector2f& position, CButton::ETouchResult result) override;
    void OnEnabledChanged(CButton*, bool) override {}
    void OnReset(CButton* button) override;

private:
    CStringId mPress;
    CStringId mRelease;
};

// The buttons of one screen, owned; every button gets every touch.
class CButtons
{
public:
    struct STouchResult
    {
        bool handled = false;
        CButton::ETouchResult result = CButton::ETouchResult_Nothing;
        CButton* button = nullptr;
        bool clicked = false;
    };

    CButtons() = default;
    ~CButtons();

    CButtons(const CButtons&) = delete;
    CButtons& operator=(const CButtons&) = delete;

    CButton* AddButton();
    // The last button that answered is reported.
    STouchResult OnTouch(const CAppTouch& touch, CSceneCamera* camera, const Math::CVector2i& screenSize);
    CButton* GetButton(const CStringId& name) const;
    // For the buttons in the list now; later ones start at (0, 0).
    void SetMinimumHitBoundSize(const Math::CVector2f& size);
    void ClearButtons();
    int GetNumButtons() const { return mButtons.GetSize(); }

private:
    CVector<CButton*> mButtons;
};
} // namespace Gui
