#pragma once

// Which animation plays when in the account screens: the fades, appears, disappears and keyboard
// slides by name with the queries on them and the table of menu-to-menu transitions; and the top
// bar with its left button, logo or title, close button and bottom line, each fading in and out
// with its changes queued behind the fades.

#include "Ostrel/MenuRecords.h"

#include "core/CButton.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector2i.h"

class CLocalizationSystem;
class CSceneObject;
class CSceneObjectAnimationSystem;
class IFileLocator;
struct CAppTouch;

namespace Ostrel
{
class CTracker;

class CTransitions
{
public:
    static constexpr const char* kFileName = "ostrel-views/menus/transitions.xml";

    struct STransition
    {
        CStringId oldMenu;
        CStringId newMenu;
        CStringId oldAnim;
        CStringId newAnim;
    };

    // The name id of "*", which matches any menu.
    static constexpr CStringId kAnyMenu{"*"};

    // Reads the table; a file that cannot be read gives an empty one.
    explicit CTransitions(IFileLocator* locator);

    static void FadeIn(CSceneObject* object);
    static void FadeOut(CSceneObject* object);
    static void FadeInImmediate(CSceneObject* object);
    // Plays the animation on the object and every descendant that has it, at its end at once.
    static void PlayForChildrenImmediate(CSceneObject* object, const CStringId& animation);
    static bool IsFadingOut(CSceneObject* object);
    static bool IsAppearing(CSceneObject* object);
    // Also while the object's parent plays "OstrelViewsDisappear".
    static bool IsDisappearing(CSceneObject* object);
    static void ShowKeyboard(CSceneObject* root, const Math::CVector2i& pixelSize);
    static void HideKeyboard(CSceneObject* root, const Math::CVector2i& pixelSize);

    // Menu names 0: none (the views appear or disappear).
    void TriggerTransitionAnimations(CStringId oldMenu, CStringId newMenu, CSceneObject* oldRoot,
                                     CSceneObject* newRoot, CSceneObject* viewsRoot) const;

    const CVector<STransition>& GetTransitions() const { return mTransitions; }

private:
    CVector<STransition> mTransitions;
};

class COstrelTopBar
{
public:
    enum EElement : int
    {
        EElement_LeftText = 0,
        EElement_LeftTextArrowless = 1,
        EElement_BackArrow = 2,
        EElement_VelkLogo = 3,
        EElement_RightText = 4,
        EElement_HeaderTitleText = 5,
        EElement_HeaderBottomLine = 6,
        EElement_Count = 7,
    };
    enum EButtonType : int
    {
        EButtonType_Arrowless = 0,
        EButtonType_BackArrow = 1,
    };
    enum ETransitionType : int
    {
        ETransitionType_Immediate = 0,
        ETransitionType_Animated = 1,
    };
    // What OnTouch reports.
    enum ETouchResult : int
    {
        ETouchResult_None = 0,
        ETouchResult_Left = 1,
        ETouchResult_Right = 2,
    };

    struct SElement
    {
        CSceneObject* object = nullptr;
        CStringId text;
        CStringId nextText;
        bool visible = false;
        bool nextVisible = false;
        int waitFor = 0;
    };

    static constexpr float kMinimumHitSize = 100.0f;

    // Nothing is owned; the tracker may be null.
    COstrelTopBar(CLocalizationSystem* localization, CSceneObject* barObject,
                  CSceneObjectAnimationSystem* animationSystem, CTracker* tracker);

    void Load(CSceneObject* barObject);

    void SetLeftButtonText(const CStringId& key, EButtonType type, ETransitionType transition);
    void SetLeftButtonTextImmediate(const CStringId& key);
    void HideLeftButton(ETransitionType transition);
    void SetRightButtonText(const CStringId& key);
    void ShowTitleText(const CStringId& key, ETransitionType transition);
    void SetTitleTextImmediate(const CStringId& key);
    void ShowVelkLogo(ETransitionType transition);
    void ShowBottomLine(bool show);
    void EnableButtons(bool enabled);
    void MoveUpBottomLine();
    void MoveDownBottomLine();
    void CompleteTransition(EElement element);
    void Update();
    void OnScreenSizeChanged(const Math::CVector2i& layoutSize);
    int OnTouch(const CAppTouch& touch);

    const SElement& GetElement(EElement element) const { return mElements[element]; }
    Gui::CButtons& GetButtons() { return mButtons; }
    CSceneObject* GetBarObject() const { return mBarObject; }

private:
    SElement& E(int index) { return mElements[index]; }
    void Print(int index, const CStringId& key);
    void Appear(int index);
    void SetShown(int index, bool shown);

    SElement mElements[EElement_Count];
    CSceneObject* mBarObject = nullptr;
    Gui::CButtons mButtons;
    CLocalizationSystem* mLocalization;
    CSceneObjectAnimationSystem* mAnimationSystem;
    CMenuDynamicAnimation mBottomLineAnimation;
    CTracker* mTracker;
};

// A menu's top-bar settings as top-bar calls.
void ApplyTopBarSettings(COstrelTopBar* bar, const STopBarSettings& settings, COstrelTopBar::ETransitionType transition);
} // namespace Ostrel
