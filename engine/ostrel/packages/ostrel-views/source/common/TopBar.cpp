/*
 * Plays the animations that lead from one menu to another and runs the bar with the title, logo,
 * buttons and bottom line. CTransitions reads menu pairs from an XML file and plays the first one
 * that matches. COstrelTopBar keeps a current and a wanted visibility and text for its elements;
 * animated setters record the wanted state and start a fade-out, and Update, which has to be
 * called regularly, applies it when the fades have ended. Setters for title, logo and left button
 * first settle an animated change still under way.
 */
#include "Ostrel/TopBar.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Tracker.h"

#include "core/CAppTouch.h"
#include "core/IFileLocator.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/CTween.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"

namespace Ostrel
{
namespace
{
// A missing attribute gives a default id, the same value TriggerTransitionAnimations uses for no
// menu.
CStringId AttributeId(const Xml::CXmlNode& node, const char* name)
{
    unsigned int length = 0;
    const char* text = node.GetAttribute(name, length, false);
    return text != nullptr ? CStringId(text, length) : CStringId();
}

void PlayForChildren(CSceneObject* object, const CStringId& animation)
{
    if (object != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(object, animation, 0.0f);
    }
}

bool Playing(CSceneObject* object, const CStringId& animation)
{
    return object != nullptr && CSceneObjectAnimations::IsPlayingForChildren(object, animation);
}

// Starts the animation and jumps to its last moment, so the object takes on the end pose without
// visible motion. It then descends through the whole subtree, also below objects that lack the
// animation. object must not be null; PlayForChildrenImmediate checks that.
void PlayImmediate(CSceneObject* object, const CStringId& name)
{
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
    {
        if (CSceneObjectAnimation* animation = animations->GetAnimation(name))
        {
            animations->Play(name, 0.0f);
            animation->SetTime(animation->GetAnimation().GetLength());
        }
    }
    for (CSceneObject* child : object->GetChildren())
    {
        PlayImmediate(child, name);
    }
}
} // namespace

// ---- Transitions ----

CTransitions::CTransitions(IFileLocator* locator)
{
    char path[1024];
    // Without the file the table stays empty: changes from one menu to another then play nothing,
    // while entering and leaving the views still animates, since those cases do not use the table.
    if (locator == nullptr || !locator->Locate(kFileName, path, sizeof(path)))
    {
        return;
    }
    Xml::CXmlFile file(path, false);
    const Xml::CXmlNode root(file.GetDocument());
    // The file has two levels: a group names the animations for the old and new menu, and its
    // children list the menu pairs that share them. Entries keep the file's order, which matters
    // because the first match wins.
    for (unsigned int g = 0; g < root.GetNumChildren(); ++g)
    {
        const Xml::CXmlNode group = root[g];
        const CStringId oldAnim = AttributeId(group, "oldAnim");
        const CStringId newAnim = AttributeId(group, "newAnim");
        for (unsigned int t = 0; t < group.GetNumChildren(); ++t)
        {
            const Xml::CXmlNode transition = group[t];
            mTransitions.PushBack(
                STransition{AttributeId(transition, "oldMenu"), AttributeId(transition, "newMenu"), oldAnim, newAnim});
        }
    }
}

void CTransitions::FadeIn(CSceneObject* object)
{
    PlayForChildren(object, AnimationNames::OstrelOnFadeIn);
}

void CTransitions::FadeOut(CSceneObject* object)
{
    PlayForChildren(object, AnimationNames::OstrelOnFadeOut);
}

void CTransitions::FadeInImmediate(CSceneObject* object)
{
    PlayForChildrenImmediate(object, AnimationNames::OstrelOnFadeIn);
}

void CTransitions::PlayForChildrenImmediate(CSceneObject* object, const CStringId& animation)
{
    if (object != nullptr)
    {
        PlayImmediate(object, animation);
    }
}

bool CTransitions::IsFadingOut(CSceneObject* object)
{
    return Playing(object, AnimationNames::OstrelOnFadeOut);
}

bool CTransitions::IsAppearing(CSceneObject* object)
{
    return Playing(object, AnimationNames::OstrelOnAppear) || Playing(object, AnimationNames::OstrelViewsAppear) ||
           Playing(object, AnimationNames::OstrelOnAppearFromRight) ||
           Playing(object, AnimationNames::OstrelOnAppearFromLeft);
}

// OstrelViewsDisappear is looked for on the parent, because TriggerTransitionAnimations plays it
// on the views root and not on a menu root. The null test must come first, as the parent is taken
// from object.
bool CTransitions::IsDisappearing(CSceneObject* object)
{
    if (object == nullptr)
    {
        return false;
    }
    return Playing(object, AnimationNames::OstrelOnDisappear) ||
           Playing(object, AnimationNames::OstrelViewsDisappearDelayed) ||
           Playing(object->GetParent(), AnimationNames::OstrelViewsDisappear) ||
           Playing(object, AnimationNames::OstrelOnDisappearToLeft) ||
           Playing(object, AnimationNames::OstrelOnDisappearToRight);
}

void CTransitions::ShowKeyboard(CSceneObject* root, const Math::CVector2i& pixelSize)
{
    PlayForChildren(root, AnimationNames::OstrelOnShowKeyboard);
    // Equal sides count as portrait: 1024 by 768 plays the landscape variant, 768 by 768 the
    // portrait one.
    PlayForChildren(root, pixelSize.x > pixelSize.y ? AnimationNames::OstrelOnShowKeyboardLandscape
                                                    : AnimationNames::OstrelOnShowKeyboardPortrait);
}

void CTransitions::HideKeyboard(CSceneObject* root, const Math::CVector2i& pixelSize)
{
    PlayForChildren(root, AnimationNames::OstrelOnHideKeyboard);
    PlayForChildren(root, pixelSize.x > pixelSize.y ? AnimationNames::OstrelOnHideKeyboardLandscape
                                                    : AnimationNames::OstrelOnHideKeyboardPortrait);
}

// An empty id stands for no menu. From none to a menu the views root appears, from a menu to none
// it disappears, and with two empty ids nothing plays. Otherwise the table decides, and a pair
// without an entry changes without animation.
void CTransitions::TriggerTransitionAnimations(CStringId oldMenu, CStringId newMenu, CSceneObject* oldRoot,
                                               CSceneObject* newRoot, CSceneObject* viewsRoot) const
{
    if (newRoot != nullptr)
    {
        // Stops what still runs on the incoming menu, such as an earlier exit animation, so that
        // it does not mix with the new one.
        CSceneObjectAnimations::StopAllForChildren(newRoot, 0.0f);
    }
    const CStringId none;
    if (oldMenu == none && newMenu != none)
    {
        PlayForChildren(viewsRoot, AnimationNames::OstrelViewsAppear);
        return;
    }
    if (oldMenu != none && newMenu == none)
    {
        PlayForChildren(viewsRoot, AnimationNames::OstrelViewsDisappear);
        return;
    }
    if (oldMenu == none)
    {
        return;
    }
    // The first match ends the search, so specific pairs have to stand before entries with
    // kAnyMenu. If an entry from kAnyMenu to some menu came first, a later one from a named menu
    // to that same menu would not be reached.
    for (const STransition& transition : mTransitions)
    {
        if ((transition.oldMenu == kAnyMenu || transition.oldMenu == oldMenu) &&
            (transition.newMenu == kAnyMenu || transition.newMenu == newMenu))
        {
            PlayForChildren(newRoot, transition.newAnim);
            PlayForChildren(oldRoot, transition.oldAnim);
            return;
        }
    }
}

// ---- Dynamic animations ----

namespace
{
void SetTranslationKeys(CSceneObjectAnimationData& data, const Math::CVector3f& start, const Math::CVector3f& end,
                        float duration, CTween::Curve curve, int ease)
{
    data.mTranslation.AddKeyFrame(0.0f, start, curve, ease);
    data.mTranslation.AddKeyFrame(duration, end, curve, ease);
}

// Creates the named slide or, if the target has it already, rewrites its keys in place, so
// repeated calls do not pile up animations under one name. Without an animation system an existing
// slide can still be updated, but a new one cannot be added.
void BuildSlide(CSceneObject* target, CSceneObjectAnimations* animations, CSceneObjectAnimationSystem* system,
                const CStringId& name, const Math::CVector3f& start, const Math::CVector3f& end, float duration)
{
    if (CSceneObjectAnimation* existing = animations->GetAnimation(name))
    {
        if (CSceneObjectAnimationData* data = existing->GetAnimationData())
        {
            data->mFrame.Clear();
            SetTranslationKeys(*data, start, end, duration, CTweenFunctions::Linear, CTween::EaseIn);
            // The animation's length is set separately from its data and has to follow the new
            // keys.
            existing->GetAnimation().SetLength(data->GetLength());
        }
        return;
    }
    if (system == nullptr)
    {
        return;
    }
    auto* data = new CSceneObjectAnimationData();
    SetTranslationKeys(*data, start, end, duration, CTweenFunctions::Cubic, CTween::EaseOut);
    if (CSceneObjectAnimation* animation = system->AddAnimationToObject(target, name, data))
    {
        animation->GetAnimation().SetLoopCount(0);
    }
}
} // namespace

// Works out the distance between two marker objects and stores it as a pair of slides on the
// target. The keys are offsets, not positions: with from at (0, 100, 0) and to at (0, 40, 0) the
// delta is (0, -60, 0), so forward runs from zero to -60 in y and backward from -60 to zero. If
// one of the three objects is missing, nothing changes.
void CMenuDynamicAnimation::Update(CSceneObject* root, CSceneObjectAnimationSystem* animationSystem) const
{
    CSceneObject* target = FindSceneObject(root, mData.target);
    CSceneObject* from = FindSceneObject(root, mData.from);
    CSceneObject* to = FindSceneObject(root, mData.to);
    if (target == nullptr || from == nullptr || to == nullptr)
    {
        return;
    }
    const Math::CVector3f& a = from->GetOwnTransformation().GetTranslation();
    const Math::CVector3f& b = to->GetOwnTransformation().GetTranslation();
    const Math::CVector3f delta(b.x - a.x, b.y - a.y, b.z - a.z);
    CSceneObjectAnimations* animations = target->GetComponent<CSceneObjectAnimations>();
    // BuildSlide uses the component without a null test, so a target without one gets it here
    // first.
    if (animations == nullptr)
    {
        animations = new CSceneObjectAnimations(target);
        target->SetComponent(animations);
    }
    const Math::CVector3f zero(0.0f, 0.0f, 0.0f);
    BuildSlide(target, animations, animationSystem, mData.forward, zero, delta, mData.duration);
    BuildSlide(target, animations, animationSystem, mData.backward, delta, zero, mData.duration);
}

// ---- Top bar ----

namespace
{
// Load indexes this table with the EElement value, so its order must follow that enum.
constexpr CStringId kElementNames[COstrelTopBar::EElement_Count] = {
    SceneObjectNames::LeftText, SceneObjectNames::LeftTextArrowless, SceneObjectNames::BackArrow,
    SceneObjectNames::VelkLogo, SceneObjectNames::RightText,         SceneObjectNames::HeaderTitleText,
    SceneObjectNames::HeaderBottomLine};

// Describes the slide of the bottom line between two marker objects. forward and backward carry
// the ids that MoveUpBottomLine and MoveDownBottomLine play.
SMenuDynamicAnimationData BottomLineAnimation()
{
    SMenuDynamicAnimationData data;
    data.target = SceneObjectNames::HeaderBottomLine;
    data.from = SceneObjectNames::HeaderBottomLineNormalPos;
    data.to = SceneObjectNames::HeaderBottomLineScrollUpPos;
    data.forward = AnimationNames::HeaderLineScrollUp;
    data.backward = AnimationNames::HeaderLineScrollDown;
    data.duration = 0.3f;
    return data;
}
} // namespace

COstrelTopBar::COstrelTopBar(CLocalizationSystem* localization, CSceneObject* barObject,
                             CSceneObjectAnimationSystem* animationSystem, CTracker* tracker)
    : mLocalization(localization), mAnimationSystem(animationSystem), mBottomLineAnimation(BottomLineAnimation()),
      mTracker(tracker)
{
    Load(barObject);
}

// Looks up the elements in a bar object and takes their starting visibility from the scene. A
// missing element keeps a null object and counts as hidden. Earlier state, including an unfinished
// transition, is dropped.
void COstrelTopBar::Load(CSceneObject* barObject)
{
    mBarObject = barObject;
    for (int i = 0; i < EElement_Count; ++i)
    {
        SElement& element = E(i);
        element = SElement();
        element.object = FindSceneObject(barObject, kElementNames[i]);
        element.visible = element.object != nullptr && element.object->GetVisibility() != CSceneObject::EVisibility_Never;
        element.nextVisible = element.visible;
        // An element that waits for itself waits for no other.
        element.waitFor = i;
    }
    // Emptied first so that buttons of a previously loaded bar do not stay touchable.
    mButtons.ClearButtons();
    Gui::CButtonUtils::AddButtons(mButtons, barObject);
    mButtons.SetMinimumHitBoundSize(Math::CVector2f(kMinimumHitSize, kMinimumHitSize));
}

// Sets the wanted text along with the current one, which cancels a pending text change. The key is
// recorded even when there is no object or localization to print with.
void COstrelTopBar::Print(int index, const CStringId& key)
{
    SElement& element = E(index);
    element.text = key;
    element.nextText = key;
    if (element.object != nullptr && mLocalization != nullptr)
    {
        CSceneObjectTextUtil::Print(mLocalization, element.object, key, CVector<const CLocalizationParameter*>());
    }
}

void COstrelTopBar::SetShown(int index, bool shown)
{
    ShowSceneObject(E(index).object, shown);
}

// Shows an element straight away, without waiting for another to fade out, and drops a pending
// hide.
void COstrelTopBar::Appear(int index)
{
    SElement& element = E(index);
    element.visible = true;
    element.nextVisible = true;
    element.waitFor = index;
    SetShown(index, true);
    CTransitions::FadeIn(element.object);
}

// Moves the elements towards their wanted state: first hide what has faded out, then show what was
// waiting for another element's fade, last swap a text. Take a change from back arrow to arrowless
// label: the arrow and its label stay visible while they fade, the arrowless label waits for the
// arrow, and once the fades are over the first two are hidden and the third fades in.
void COstrelTopBar::Update()
{
    for (int i = 0; i < EElement_Count; ++i)
    {
        SElement& element = E(i);
        if (element.visible && !element.nextVisible && !CTransitions::IsFadingOut(element.object))
        {
            element.visible = false;
            SetShown(i, false);
        }
        // The test looks at the other element's animation and not at its visible flag, so the
        // order of the elements in the loop does not matter here.
        if (!element.visible && element.nextVisible && !CTransitions::IsFadingOut(E(element.waitFor).object))
        {
            element.waitFor = i;
            element.visible = true;
            SetShown(i, true);
            CTransitions::FadeIn(element.object);
        }
        // The old text stays until its fade-out ends, then the new one is printed as the element
        // fades in. An element that is not fading, such as one long hidden, takes the new text at
        // the next update.
        if (element.nextText != element.text && !CTransitions::IsFadingOut(element.object))
        {
            CTransitions::FadeIn(element.object);
            Print(i, element.nextText);
        }
    }
}

// Brings an unfinished change to its end at once. Afterwards visible equals nextVisible and text
// equals nextText, which lets the setters choose their branch by visible alone.
void COstrelTopBar::CompleteTransition(EElement index)
{
    SElement& element = E(index);
    if (element.visible && !element.nextVisible)
    {
        CTransitions::FadeOut(element.object);
    }
    else if (!element.visible && element.nextVisible)
    {
        CTransitions::FadeIn(element.object);
    }
    element.waitFor = index;
    element.visible = element.nextVisible;
    SetShown(index, element.nextVisible);
    if (element.nextText != element.text)
    {
        Print(index, element.nextText);
    }
}

void COstrelTopBar::SetLeftButtonTextImmediate(const CStringId& key)
{
    Print(EElement_LeftText, key);
    Print(EElement_LeftTextArrowless, key);
}

// The left button has two labels: LeftText goes with the back arrow, LeftTextArrowless stands
// alone. Both get the same key, and the type decides which is shown. A transition that is neither
// immediate nor animated changes nothing, not even the text.
void COstrelTopBar::SetLeftButtonText(const CStringId& key, EButtonType type, ETransitionType transition)
{
    if (transition == ETransitionType_Immediate)
    {
        SetLeftButtonTextImmediate(key);
        const bool arrow = type == EButtonType_BackArrow;
        for (int i : {static_cast<int>(EElement_BackArrow), static_cast<int>(EElement_LeftText)})
        {
            E(i).visible = E(i).nextVisible = arrow;
            E(i).waitFor = i;
            SetShown(i, arrow);
        }
        SElement& arrowless = E(EElement_LeftTextArrowless);
        arrowless.visible = arrowless.nextVisible = !arrow;
        arrowless.waitFor = EElement_LeftTextArrowless;
        SetShown(EElement_LeftTextArrowless, !arrow);
        return;
    }
    if (transition != ETransitionType_Animated)
    {
        return;
    }
    // Settling comes before the branches below because they read visible; with a transition left
    // half done, an element on its way out would still count as visible.
    CompleteTransition(EElement_LeftText);
    CompleteTransition(EElement_LeftTextArrowless);
    CompleteTransition(EElement_BackArrow);
    SElement& label = E(EElement_LeftText);
    SElement& arrowless = E(EElement_LeftTextArrowless);
    SElement& arrow = E(EElement_BackArrow);
    // The new key goes to both labels, but a hidden one needs no fade-out. For the visible one,
    // Update prints the key when the fade has ended.
    if (key != label.nextText || key != arrowless.nextText)
    {
        for (SElement* element : {&label, &arrowless})
        {
            element->nextText = key;
            if (element->visible)
            {
                CTransitions::FadeOut(element->object);
            }
        }
    }
    // With the arrow showing, it and its label fade out and the arrowless label waits for the
    // arrow. With the arrowless label already showing, the text change above is enough. With
    // neither showing, it appears at once.
    if (type == EButtonType_Arrowless)
    {
        if (arrow.visible)
        {
            arrowless.nextVisible = true;
            arrowless.waitFor = EElement_BackArrow;
            arrow.nextVisible = false;
            label.nextVisible = false;
            CTransitions::FadeOut(arrow.object);
            CTransitions::FadeOut(label.object);
        }
        else if (!arrowless.visible)
        {
            Appear(EElement_LeftTextArrowless);
        }
    }
    else if (type == EButtonType_BackArrow && !arrow.visible)
    {
        // The reverse change: arrow and label both wait for the arrowless label, so they come in
        // together and do not overlap it.
        if (arrowless.visible)
        {
            arrow.nextVisible = true;
            arrow.waitFor = EElement_LeftTextArrowless;
            label.nextVisible = true;
            label.waitFor = EElement_LeftTextArrowless;
            arrowless.nextVisible = false;
            CTransitions::FadeOut(arrowless.object);
        }
        else
        {
            Appear(EElement_BackArrow);
            Appear(EElement_LeftText);
        }
    }
}

// In the animated case the elements stay visible while they fade and Update hides them at the end;
// in the immediate case they vanish in this call. Another transition value does nothing.
void COstrelTopBar::HideLeftButton(ETransitionType transition)
{
    for (int i : {static_cast<int>(EElement_BackArrow), static_cast<int>(EElement_LeftText),
                  static_cast<int>(EElement_LeftTextArrowless)})
    {
        SElement& element = E(i);
        if (transition == ETransitionType_Animated)
        {
            CompleteTransition(static_cast<EElement>(i));
            element.nextVisible = false;
            if (element.visible)
            {
                CTransitions::FadeOut(element.object);
            }
        }
        else if (transition == ETransitionType_Immediate)
        {
            element.visible = element.nextVisible = false;
            element.waitFor = i;
            SetShown(i, false);
        }
    }
}

void COstrelTopBar::SetRightButtonText(const CStringId& key)
{
    Print(EElement_RightText, key);
}

// Title and logo are shown one at a time, so showing the title also resets the logo and whatever
// it was waiting for.
void COstrelTopBar::SetTitleTextImmediate(const CStringId& key)
{
    Print(EElement_HeaderTitleText, key);
    SElement& title = E(EElement_HeaderTitleText);
    title.visible = title.nextVisible = true;
    title.waitFor = EElement_HeaderTitleText;
    SetShown(EElement_HeaderTitleText, true);
    SElement& logo = E(EElement_VelkLogo);
    logo.visible = logo.nextVisible = false;
    logo.waitFor = EElement_VelkLogo;
    SetShown(EElement_VelkLogo, false);
    // Puts the title at the end of its fade-in, since an earlier fade-out may have left it in its
    // faded pose.
    CTransitions::FadeInImmediate(title.object);
}

// Picks one of three cases once both elements are settled: a visible title with another key fades
// out for a text swap, a visible logo fades out while the title waits for it, and with neither
// showing the title appears at once. In the animated case, asking for the key already shown starts
// nothing new.
void COstrelTopBar::ShowTitleText(const CStringId& key, ETransitionType transition)
{
    if (transition == ETransitionType_Immediate)
    {
        SetTitleTextImmediate(key);
        return;
    }
    CompleteTransition(EElement_HeaderTitleText);
    CompleteTransition(EElement_VelkLogo);
    SElement& title = E(EElement_HeaderTitleText);
    SElement& logo = E(EElement_VelkLogo);
    if (title.visible)
    {
        if (key != title.text)
        {
            title.nextText = key;
            CTransitions::FadeOut(title.object);
        }
    }
    else if (logo.visible)
    {
        logo.nextVisible = false;
        CTransitions::FadeOut(logo.object);
        // The title is hidden at this point, so its text can be replaced straight away without
        // being seen.
        Print(EElement_HeaderTitleText, key);
        title.nextVisible = true;
        title.waitFor = EElement_VelkLogo;
    }
    else
    {
        Print(EElement_HeaderTitleText, key);
        Appear(EElement_HeaderTitleText);
    }
}

// Mirror of ShowTitleText with the roles swapped. In the animated case a logo already showing is
// left alone, so repeated calls do not restart its fade.
void COstrelTopBar::ShowVelkLogo(ETransitionType transition)
{
    SElement& title = E(EElement_HeaderTitleText);
    SElement& logo = E(EElement_VelkLogo);
    if (transition == ETransitionType_Immediate)
    {
        title.visible = title.nextVisible = false;
        title.waitFor = EElement_HeaderTitleText;
        SetShown(EElement_HeaderTitleText, false);
        logo.visible = logo.nextVisible = true;
        logo.waitFor = EElement_VelkLogo;
        SetShown(EElement_VelkLogo, true);
        CTransitions::FadeInImmediate(logo.object);
        return;
    }
    CompleteTransition(EElement_HeaderTitleText);
    CompleteTransition(EElement_VelkLogo);
    if (logo.visible)
    {
        return;
    }
    if (title.visible)
    {
        title.nextVisible = false;
        CTransitions::FadeOut(title.object);
        logo.nextVisible = true;
        logo.waitFor = EElement_HeaderTitleText;
    }
    else
    {
        Appear(EElement_VelkLogo);
    }
}

// Compares with nextVisible, the wanted state, so repeated calls with one value do not restart the
// fade. A show during the fade-out goes through Appear, which takes back the pending hide.
void COstrelTopBar::ShowBottomLine(bool show)
{
    SElement& line = E(EElement_HeaderBottomLine);
    if (show)
    {
        if (!line.nextVisible)
        {
            Appear(EElement_HeaderBottomLine);
        }
    }
    else if (line.nextVisible)
    {
        line.nextVisible = false;
        CTransitions::FadeOut(line.object);
    }
}

void COstrelTopBar::EnableButtons(bool enabled)
{
    for (const CStringId& name : {ButtonIds::LeftButton, ButtonIds::RightButton})
    {
        if (Gui::CButton* button = mButtons.GetButton(name))
        {
            button->SetEnabled(enabled);
        }
    }
}

// The slide is the one mBottomLineAnimation builds in OnScreenSizeChanged; it moves the line but
// leaves its visibility state alone.
void COstrelTopBar::MoveUpBottomLine()
{
    PlayForChildren(E(EElement_HeaderBottomLine).object, AnimationNames::HeaderLineScrollUp);
}

void COstrelTopBar::MoveDownBottomLine()
{
    PlayForChildren(E(EElement_HeaderBottomLine).object, AnimationNames::HeaderLineScrollDown);
}

// The given size is not used: the slides are rebuilt from the marker objects' present positions,
// so those must already be laid out for the new size.
void COstrelTopBar::OnScreenSizeChanged(const Math::CVector2i&)
{
    mBottomLineAnimation.Update(mBarObject, mAnimationSystem);
}

// A press counts when the touch is released inside a button; other touch results give
// ETouchResult_None. The tracker is optional and does not affect the result.
int COstrelTopBar::OnTouch(const CAppTouch& touch)
{
    const Gui::CButtons::STouchResult result = mButtons.OnTouch(touch, nullptr, Math::CVector2i(0, 0));
    if (result.button == nullptr || result.result != Gui::CButton::ETouchResult_ReleasedInside)
    {
        return ETouchResult_None;
    }
    if (result.button->GetName() == ButtonIds::LeftButton)
    {
        if (mTracker != nullptr)
        {
            mTracker->TrackInteraction(static_cast<Morvane::OstrelViewsFunnelGuiElement>(1));
        }
        return ETouchResult_Left;
    }
    if (result.button->GetName() == ButtonIds::RightButton)
    {
        if (mTracker != nullptr)
        {
            mTracker->TrackInteraction(static_cast<Morvane::OstrelViewsFunnelGuiElement>(2));
        }
        return ETouchResult_Right;
    }
    return ETouchResult_None;
}

// Applies one set of settings to the bar. The transition governs title, logo and left button; the
// right text changes at once, and the bottom line fades when its state changes, whatever the
// transition. An unlisted left button mode leaves the left button as it is.
void ApplyTopBarSettings(COstrelTopBar* bar, const STopBarSettings& settings, COstrelTopBar::ETransitionType transition)
{
    if (bar == nullptr)
    {
        return;
    }
    if (settings.showLogo)
    {
        bar->ShowVelkLogo(transition);
    }
    else
    {
        bar->ShowTitleText(settings.titleKey, transition);
    }
    bar->SetRightButtonText(TextKeys::ostrel_button_close);
    switch (settings.leftButtonMode)
    {
    case STopBarSettings::ETopBarLeftButtonMode_Cancel:
        bar->SetLeftButtonText(TextKeys::ostrel_button_cancel, COstrelTopBar::EButtonType_Arrowless, transition);
        break;
    case STopBarSettings::ETopBarLeftButtonMode_Back:
        bar->SetLeftButtonText(TextKeys::ostrel_button_back, COstrelTopBar::EButtonType_BackArrow, transition);
        break;
    case STopBarSettings::ETopBarLeftButtonMode_GameLogo:
    case STopBarSettings::ETopBarLeftButtonMode_Hide:
        bar->HideLeftButton(transition);
        break;
    default:
        break;
    }
    bar->ShowBottomLine(settings.showBottomLine);
    bar->EnableButtons(settings.enabled);
}
} // namespace Ostrel
