#pragma once

// What the account screens' menus, components and top bar share about scene objects: the layouts
// of a screen size, centring by class, the generated link frame, recursive colouring, printing with
// re-centring, the buttons of a subtree, two button behaviours, the error banner and the avatar
// sprite of a user.

#include "core/CButton.h"
#include "core/CColorf.h"
#include "core/CStringId.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"

class CAABB3D;
class CMesh;
class CSceneObject;
class CSceneObjectLayouts;
class CSceneResources;

namespace Gui
{
class CButtonUtils
{
public:
    // Every object of the class "Button" in the subtree, in pre-order, becomes a button named and
    // bound to it, with the colour (1 / 1.2 / 0.5) and "OnPress" / "OnRelease" behaviours.
    static void AddButtons(CButtons& buttons, CSceneObject* object);
};
} // namespace Gui

namespace Ostrel
{
struct SSystems;
class COstrelTopBar;

class CLayoutUtils
{
public:
    // "Landscape" or "Portrait", "ProfileCardEnabled" or "ProfileCardDisabled", then "Default".
    static void ApplyLayouts(const Math::CVector2i& size, CSceneObject* root, CSceneObjectLayouts* layouts,
                             bool profileCardLayout);
};

class COstrelSceneObjectUtil
{
public:
    // The frame around "LinkBorder" objects: this far outside their bound, sliced this far in.
    static constexpr float kBorderGrowX = 22.0f;
    static constexpr float kBorderGrowY = 14.0f;
    static constexpr float kBorderSlice = 10.0f;
    static constexpr const char* kLinksFrameTexture = "ostrel-views/tex/ui/links_frame.png";

    // Objects of the classes "CenterHorizontally" / "CenterVertically" are placed so that the
    // bound of their content (without "ExcludeFromCenterBoundingBox" objects) is centred on their
    // origin; with recursive the deepest first.
    static void CenterObjects(CSceneObject* object, bool recursive);
    // Gives every "LinkBorder" object a fresh nine-slice frame around its bound (the frame of an
    // earlier pass is replaced); objects with an empty bound get none.
    static void BorderObjects(CSceneObject* object, bool recursive, SSystems* systems, CSceneResources* resources);
    // Vertex colours where the mesh has a colour buffer, else the first material's colour; then
    // every child the same way.
    static void ColorSceneObject(CSceneObject* object, const CColorf& colour);
    // The bound of the object's content in its parent's space (its children's own matrices only).
    static void GetLocalBound(CSceneObject* object, CAABB3D& box, bool first);
    // The round cut's coordinates ("MaskUVs"), (0, 0) to (1, 1) over the quad, from the vertices'
    // positions: a picture's texture coordinates only span its region of the shared atlas.
    static void SetMaskCoordinates(CMesh* mesh);
};

class COstrelTextUtil
{
public:
    // The text unchanged into the object's first text component, then the object and every
    // ancestor are centred (without recursion).
    static void PrintRaw(CSceneObject* object, const char* text);
};

// Sets the vertex colours of the button's meshes: pressed while held inside, normal otherwise,
// disabled while disabled.
class CButtonBehaviorVertexColor : public Gui::IButtonBehavior
{
public:
    CButtonBehaviorVertexColor(const CColorf& normal, const CColorf& pressed, const CColorf& disabled)
        : mNormal(normal), mPressed(pressed), mDisabled(disabled)
    {
    }
    void OnTouch(Gui::CButton* button, const Math::CVector2f& position, Gui::CButton::ETouchResult result) override;
    void OnEnabledChanged(Gui::CButton* button, bool enabled) override;
    void OnReset(Gui::CButton* button) override;

private:
    CColorf mNormal;
    CColorf mPressed;
    CColorf mDisabled;
};

// Shows the down image instead of the up image while the button is held inside.
class CButtonBehaviorImageSwap : public Gui::IButtonBehavior
{
public:
    CButtonBehaviorImageSwap(CSceneObject* upImage, CSceneObject* downImage) : mUp(upImage), mDown(downImage) {}
    void OnTouch(Gui::CButton* button, const Math::CVector2f& position, Gui::CButton::ETouchResult result) override;
    void OnEnabledChanged(Gui::CButton*, bool) override {}
    void OnReset(Gui::CButton* button) override;

private:
    void Show(bool down);
    CSceneObject* mUp;
    CSceneObject* mDown;
};

// The error banner under the top bar: slides down to show a text and up to hide it; a show or hide
// asked for during the opposite slide waits for its end.
class COstrelErrorDisplay
{
public:
    enum EState : int
    {
        EState_Hidden = 0,
        EState_SlidingDown = 1,
        EState_Shown = 2,
        EState_SlidingUp = 3,
    };
    enum EQueued : int
    {
        EQueued_Nothing = 0,
        EQueued_Show = 1,
        EQueued_Hide = 2,
    };

    COstrelErrorDisplay(CSceneObject* banner, SSystems* systems, COstrelTopBar* topBar);

    void ShowErrorMessage(const CStringId& textKey);
    void HideErrorMessage();
    void Update();

    EState GetState() const { return mState; }
    EQueued GetQueued() const { return mQueued; }

private:
    void SlideDown();
    void SlideUp();

    CSceneObject* mBanner;
    CSceneObject* mTextObject = nullptr;
    SSystems* mSystems;
    COstrelTopBar* mTopBar;
    EState mState = EState_Hidden;
    EQueued mQueued = EQueued_Nothing;
};

class CMenuComponentAvatarHelper
{
public:
    // The side of an avatar sprite in layout units.
    static constexpr float kAvatarSize = 154.0f;

    // Makes or refreshes the avatar sprite of url under parent once its image is on the device
    // (cut round inside a gold ring; the parent's other children are hidden); until then starts
    // its download. pivot 0 to 8 picks a corner, an edge middle or the centre
    // (4); other values the top left.
    static void CreateAvatarSprite(const char* url, SSystems* systems, CSceneResources* resources,
                                   CSceneObject* parent, CSceneObject*& sprite, int pivot);
    static Math::CVector2f Pivot(int pivot, float width, float height);
};

// Shows (inherit) or hides (never) an object; null does nothing.
void ShowSceneObject(CSceneObject* object, bool shown);
// The first descendant of that name (the object itself first); null for a null object.
CSceneObject* FindSceneObject(CSceneObject* object, const CStringId& name);
} // namespace Ostrel
