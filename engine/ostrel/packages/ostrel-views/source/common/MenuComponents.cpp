/*
 * Implements reusable menu widgets: a button with an optional save state, a text field with
 * validation and keyboard handling, a scrollable area and its scroll bar. Initialize stores the
 * name of the scene object, and OnSceneReload uses that name to find the replacement after the
 * scene is rebuilt, so it has to run first. Touches, keys and timer updates go in through the
 * component methods, which pass them to an inner button, text field or scroller, and button and
 * text field results go out through the IEventHandler of the call. The scrollable measures world
 * bounds and writes its offset into the content's translation, while the scroll bar gets offset
 * and sizes from its caller and only places its dragger. Inner objects can be absent, so most
 * methods test for null before they act.
 */
#include "Ostrel/MenuComponents.h"

#include "MenuUtil.h"

#include "Ostrel/EventHandlers.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Systems.h"
#include "Ostrel/TopBar.h"
#include "Ostrel/Widgets/Scroller.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CAppTouch.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"

#include <algorithm>
#include <string>

namespace Ostrel
{
namespace Names = SceneObjectNames;

// Falls back to the bound name when there is no object, so a component still has a name to search
// for on a later scene reload.
const CStringId& IMenuComponent::NameOf(const CSceneObject* object) const
{
    return object != nullptr ? object->GetName() : mBoundName;
}

// ---- Button ----

CComponentButton::CComponentButton() : mButton(std::make_unique<Gui::CButton>()) {}

CComponentButton::~CComponentButton() = default;

// The name is stored before binding because it serves twice: OnTouch reports it to the handler,
// and OnSceneReload looks up the new object by it.
void CComponentButton::Initialize(CSceneObject* object, CSceneResources*, SSystems* systems, CSceneObject*)
{
    mSystems = systems;
    mName = NameOf(object);
    Bind(object);
}

void CComponentButton::Bind(CSceneObject* object)
{
    // The behaviours hold the object's children, so a new object gets a new button.
    auto button = std::make_unique<Gui::CButton>();
    // Enabled and visible state move over from the old button. On the first call that is the empty
    // button made by the constructor, so mButton has to exist before Bind runs.
    button->SetEnabled(mButton->GetLogic().IsEnabled());
    button->GetLogic().SetVisible(mButton->GetLogic().IsVisible());
    mButton = std::move(button);
    mButton->SetSceneObject(object);
    // Without an object the button stays in place but gets no behaviours. OnMenuShow, OnTouch and
    // ApplySaveButtonState test the scene object for this case.
    if (object == nullptr)
    {
        return;
    }
    mButton->AddBehavior(new Gui::CButtonBehaviorAnimate(AnimationNames::OnPress, AnimationNames::OnRelease));
    mButton->AddBehavior(new CButtonBehaviorVertexColor(CColorf(1.0f, 1.0f, 1.0f, 1.0f), CColorf(1.2f, 1.2f, 1.2f, 1.0f),
                                                        CColorf(0.5f, 0.5f, 0.5f, 1.0f)));
    // The images are looked up among the direct children only, so an image nested deeper is not
    // picked up.
    mButton->AddBehavior(new CButtonBehaviorImageSwap(MenuUtil::DirectChild(object, Names::ButtonImage),
                                                      MenuUtil::DirectChild(object, Names::ButtonDownImage)));
}

void CComponentButton::Show()
{
    mVisible = true;
    mButton->SetVisible(true);
    ShowSceneObject(mButton->GetSceneObject(), true);
}

void CComponentButton::Hide()
{
    mVisible = false;
    mButton->SetVisible(false);
    ShowSceneObject(mButton->GetSceneObject(), false);
}

void CComponentButton::OnMenuShow(IEventHandler*)
{
    if (mButton->GetSceneObject() != nullptr)
    {
        mButton->Reset();
    }
}

// Returns 1 only when the finger is released inside the button; the press and drag phases return
// 0. The result is 1 even with a null handler, as the press still happened.
int CComponentButton::OnTouch(const CAppTouch& touch, IEventHandler* handler)
{
    if (mButton->GetSceneObject() == nullptr ||
        mButton->OnTouch(touch, nullptr, Math::CVector2i(0, 0)) != Gui::CButton::ETouchResult_ReleasedInside)
    {
        return 0;
    }
    if (handler != nullptr)
    {
        handler->OnButtonPress(mName);
    }
    return 1;
}

// The state is kept as well as applied, so it can be set while no object is bound and is then
// applied by OnSceneReload once one is found.
void CComponentButton::SetSaveButtonState(ESaveButtonState state)
{
    mSaveButtonState = state;
    ApplySaveButtonState();
    mSaveStateSet = true;
}

// Maps the stored state onto the current object: whether the button takes presses, and which of
// label, spinner and checkmark shows. It reads only mSaveButtonState and looks the children up
// anew, so it can be repeated on a reloaded object.
void CComponentButton::ApplySaveButtonState()
{
    CSceneObject* object = mButton->GetSceneObject();
    if (object == nullptr)
    {
        return;
    }
    CSceneObject* labelObject = MenuUtil::DirectChild(object, Names::Text);
    CSceneObjectText* label = MenuUtil::FirstText(labelObject);
    CSceneObject* spinner = FindSceneObject(object, Names::Spinner);
    CSceneObject* checkmark = FindSceneObject(object, Names::Checkmark);
    // Reprints the text only if the alpha really changes, so setting the same state again does not
    // rebuild the label. A button without a label text is left alone.
    auto labelAlpha = [label](float alpha) {
        if (label != nullptr && label->GetProperties().mColor.a != alpha)
        {
            label->GetProperties().mColor.a = alpha;
            label->Reprint();
        }
    };
    switch (mSaveButtonState)
    {
    case ESaveButtonState_Disabled:
    case ESaveButtonState_Enabled:
    {
        const bool enabled = mSaveButtonState == ESaveButtonState_Enabled;
        mButton->SetEnabled(enabled);
        labelAlpha(enabled ? 1.0f : 0.0f);
        ShowSceneObject(labelObject, true);
        ShowSceneObject(spinner, false);
        ShowSceneObject(checkmark, false);
        break;
    }
    case ESaveButtonState_Saving:
        mButton->SetEnabled(false);
        ShowSceneObject(labelObject, false);
        ShowSceneObject(spinner, true);
        CSceneObjectAnimations::PlayForChildren(object, AnimationNames::Idle, 0.0f);
        break;
    case ESaveButtonState_Saved:
        mButton->SetEnabled(false);
        ShowSceneObject(labelObject, false);
        ShowSceneObject(spinner, false);
        ShowSceneObject(checkmark, true);
        break;
    }
}

void CComponentButton::OnSceneReload(CSceneResources*, CSceneObject* menuRoot)
{
    const CSceneObject* old = mButton->GetSceneObject();
    // Read before Bind, which replaces the button that points to the old object. The old object
    // must therefore still be alive when this method is called.
    const bool hidden = old != nullptr && old->GetVisibility() == CSceneObject::EVisibility_Never;
    CSceneObject* object = FindSceneObject(menuRoot, mName);
    Bind(object);
    // The button is left unbound if the new scene has no object of this name. The name is kept, so
    // a later reload can bind it again.
    if (object == nullptr)
    {
        return;
    }
    // Only the hidden state is carried over; any other visibility becomes Inherit on the new
    // object.
    object->SetVisibility(hidden ? CSceneObject::EVisibility_Never : CSceneObject::EVisibility_Inherit);
    // Switched over and back, so that the behaviours colour the new object.
    const bool enabled = mButton->GetLogic().IsEnabled();
    mButton->SetEnabled(!enabled);
    mButton->SetEnabled(enabled);
    // A button that was never given a save state skips this, otherwise the initial value of
    // mSaveButtonState would change an ordinary button. It comes after the switching above because
    // the save state sets the enabled flag itself.
    if (mSaveStateSet)
    {
        ApplySaveButtonState();
    }
}

// ---- Text field ----

CComponentTextField::CComponentTextField(SComponentTextFieldSettings&& settings) : mSettings(std::move(settings)) {}

CComponentTextField::~CComponentTextField() = default;

CSceneObject* CComponentTextField::Child(const CStringId& name) const
{
    return mObject != nullptr ? mObject->Find(name) : nullptr;
}

bool CComponentTextField::IsPassword() const
{
    return mObject != nullptr && mObject->HasClass(SceneObjectClasses::Password);
}

// Looks up the panels and builds the text field from them. If object or systems is null it returns
// early and mTextField stays null, which the other methods treat as a field that holds empty text
// and cannot be edited.
void CComponentTextField::Initialize(CSceneObject* object, CSceneResources*, SSystems* systems, CSceneObject* menuRoot)
{
    mName = NameOf(object);
    mObject = object;
    mMenuRoot = menuRoot;
    mSystems = systems;
    if (object == nullptr || systems == nullptr)
    {
        return;
    }
    // The markers for valid and invalid text are searched from the menu root, so they may lie
    // outside the field. Without a validator they are not looked up at all.
    if (mSettings.validator != nullptr)
    {
        mValidObject = mSettings.validSceneObject.IsEmpty() ? nullptr : FindSceneObject(menuRoot, mSettings.validSceneObject);
        mInvalidObject =
            mSettings.invalidSceneObject.IsEmpty() ? nullptr : FindSceneObject(menuRoot, mSettings.invalidSceneObject);
    }
    mTextField = std::make_unique<CTextField>(Child(Names::TextField), Child(Names::InactivePanel),
                                              Child(Names::EditingPanel), Child(Names::ErrorPanel), systems->localization,
                                              systems->textInput, systems->fonts, mSettings.autoCapitalization,
                                              mSettings.maxLength, mSettings.keyboardType);
    mTextField->SetMasked(IsPassword());
    mTextField->UpdateText();
    LoadPlaceholder();
    // The inactive panel is the tap target that starts editing, not the whole field.
    mButton.SetSceneObject(Child(Names::InactivePanel));
    mButton.SetName(mName);
}

void CComponentTextField::LoadPlaceholder()
{
    if (mTextField == nullptr || mSettings.placeholderKey.IsEmpty() || mSettings.placeholderKey == emptyName)
    {
        return;
    }
    const std::string text = MenuUtil::Localised(mSystems, mSettings.placeholderKey);
    mTextField->SetPlaceholder(text.c_str());
}

// A field without a validator accepts any text. Null is checked as an empty string, so the
// validator does not see a null pointer.
bool CComponentTextField::IsValid(const char* text) const
{
    return mSettings.validator == nullptr || mSettings.validator->Validate(text != nullptr ? text : "");
}

const char* CComponentTextField::GetText() const
{
    return mTextField != nullptr ? mTextField->GetText() : "";
}

bool CComponentTextField::HasValidText() const
{
    return IsValid(GetText());
}

bool CComponentTextField::IsInEditingState() const
{
    return mTextField != nullptr && mTextField->IsEditing();
}

// Does nothing if the field is already being edited, so repeated taps neither restart the session
// nor report a second start. The handler is told last, when the editing state is already in place.
void CComponentTextField::StartEditing(IEventHandler* handler, bool showKeyboard)
{
    if (mTextField == nullptr || mTextField->IsEditing())
    {
        return;
    }
    mTextField->StartEditing(mSettings.deleteTextOnFocus ? "" : nullptr);
    // The flag pairs this with StopEditing. If editing stops with hideKeyboard false, the flag
    // stays set and the next start does not run the keyboard transition again.
    if (showKeyboard && !mKeyboardShown)
    {
        mKeyboardShown = true;
        CTransitions::ShowKeyboard(mMenuRoot, mPixelSize);
    }
    if (handler != nullptr)
    {
        const char* text = GetText();
        handler->OnTextFieldStartedEditing(mName, text, IsValid(text));
    }
}

// Can be called at any time: outside an editing session it returns without telling the handler.
// Touch, key, update, submit and menu hide all end editing through here, and submitted is true
// only on the path from OnTextSubmit.
void CComponentTextField::StopEditing(IEventHandler* handler, bool hideKeyboard, bool submitted)
{
    if (!IsInEditingState())
    {
        return;
    }
    mTextField->StopEditing();
    // Only a keyboard that this field has shown is hidden, so a session started with showKeyboard
    // false causes no transition here.
    if (hideKeyboard && mKeyboardShown)
    {
        mKeyboardShown = false;
        CTransitions::HideKeyboard(mMenuRoot, mPixelSize);
    }
    if (handler != nullptr)
    {
        const char* text = GetText();
        handler->OnTextFieldStoppedEditing(mName, text, IsValid(text), submitted);
    }
}

void CComponentTextField::OnTextChanged(const char* text, IEventHandler* handler)
{
    if (!IsInEditingState() || text == nullptr)
    {
        return;
    }
    mTextField->OnTextChanged(text);
    // Read back from the field, so the handler and the validator get the text as the field holds
    // it and not the raw input.
    const char* current = GetText();
    const bool valid = IsValid(current);
    if (handler != nullptr)
    {
        handler->OnTextFieldChanged(mName, current, valid);
    }
    ShowSceneObject(mValidObject, valid);
    ShowSceneObject(mInvalidObject, !valid);
}

// Invalid text is not submitted and editing simply goes on. For a valid one the handler first
// hears that editing stopped, with submitted true, and then of the submit. With keepFocus only the
// submit is reported and the field stays in editing.
void CComponentTextField::OnTextSubmit(IEventHandler* handler)
{
    if (!IsInEditingState() || !HasValidText())
    {
        return;
    }
    if (!mSettings.keepFocus)
    {
        StopEditing(handler, true, true);
    }
    if (handler != nullptr)
    {
        // Copied: the flow may change the text while it hears of it.
        const std::string text = GetText();
        handler->OnTextFieldSubmit(mName, text.c_str(), true);
    }
}

int CComponentTextField::OnTouch(const CAppTouch& touch, IEventHandler* handler)
{
    if (mTextField == nullptr)
    {
        return 0;
    }
    CAppTouch copy = touch;
    // The button sees every touch as id 0, so it does not tell fingers apart. The change is made
    // on a copy because the phase of the original touch is still needed below.
    copy.mId = 0;
    const Gui::CButton::ETouchResult result = mButton.OnTouch(copy, nullptr, Math::CVector2i(0, 0));
    if (result == Gui::CButton::ETouchResult_ReleasedInside)
    {
        StartEditing(handler, true);
    }
    else if (result == Gui::CButton::ETouchResult_Nothing && touch.mPhase == CAppTouch::EPhase_Ended &&
             !mSettings.keepFocus)
    {
        // A finger lifted where the button reports nothing, such as beside the field, ends editing
        // without a submit. With keepFocus the field ignores such taps.
        StopEditing(handler, true, false);
    }
    // Returns 0 even if the tap started or ended editing, so the result cannot be used to tell
    // whether the field reacted.
    return 0;
}

// The back key is consumed only while editing, where it closes the session. Otherwise false is
// returned and the key is left to the caller.
bool CComponentTextField::OnKey(int key, bool down, IEventHandler* handler)
{
    if (key != kBackKey || !down || !IsInEditingState())
    {
        return false;
    }
    StopEditing(handler, true, false);
    return true;
}

void CComponentTextField::Update(const CTimer& timer, IEventHandler* handler)
{
    // A true result from the inner update means that the session should end; it is closed as not
    // submitted.
    if (mTextField != nullptr && mTextField->Update(timer))
    {
        StopEditing(handler, true, false);
    }
}

void CComponentTextField::OnMenuHide(IEventHandler* handler)
{
    // Editing ends before a password is cleared. The other way round, SetText would find the field
    // in editing and start the session again.
    StopEditing(handler, true, false);
    if (mTextField == nullptr)
    {
        return;
    }
    mButton.Reset();
    if (IsPassword())
    {
        SetText("");
    }
}

// Goes straight to the inner field and not through OnTextChanged of this class, so it also works
// outside editing, and neither the handler nor the valid and invalid markers hear of it. Null
// clears the text.
void CComponentTextField::SetText(const char* text)
{
    if (mTextField == nullptr)
    {
        return;
    }
    mTextField->OnTextChanged(text != nullptr ? text : "");
    if (mTextField->IsEditing())
    {
        // Started again, so that the platform keyboard holds the new text.
        mTextField->StopEditing();
        mTextField->StartEditing(mSettings.deleteTextOnFocus ? "" : nullptr);
    }
    else
    {
        mTextField->UpdatePanels(false);
    }
}

void CComponentTextField::SetErrorVisibility(bool visible)
{
    if (mTextField != nullptr)
    {
        mTextField->SetErrorPanelVisibility(visible);
    }
}

void CComponentTextField::Show()
{
    mVisible = true;
    ShowSceneObject(mObject, true);
    mButton.SetVisible(true);
}

void CComponentTextField::Hide()
{
    mVisible = false;
    ShowSceneObject(mObject, false);
    mButton.SetVisible(false);
}

void CComponentTextField::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i& pixelSize)
{
    // Kept only for the keyboard transitions, which take it when editing starts or stops.
    mPixelSize = pixelSize;
}

void CComponentTextField::OnSceneReload(CSceneResources*, CSceneObject* menuRoot)
{
    mMenuRoot = menuRoot;
    mObject = FindSceneObject(menuRoot, mName);
    if (mObject == nullptr)
    {
        mButton.SetSceneObject(nullptr);
        return;
    }
    if (mTextField != nullptr)
    {
        // The inner field is kept and only pointed at the new panels, so its text is not lost by
        // the reload.
        mTextField->ResetSceneObjects(Child(Names::TextField), Child(Names::InactivePanel), Child(Names::EditingPanel),
                                      Child(Names::ErrorPanel));
    }
    if (mSettings.validator != nullptr)
    {
        mValidObject = mSettings.validSceneObject.IsEmpty() ? nullptr : FindSceneObject(menuRoot, mSettings.validSceneObject);
        mInvalidObject =
            mSettings.invalidSceneObject.IsEmpty() ? nullptr : FindSceneObject(menuRoot, mSettings.invalidSceneObject);
    }
    mButton.SetSceneObject(Child(Names::InactivePanel));
    LoadPlaceholder();
}

// ---- Scrollable ----

CComponentScrollable::CComponentScrollable(const SComponentScrollableSettings& settings)
    : mScrollArea(settings.scrollArea), mThreshold(settings.threshold)
{
}

CComponentScrollable::~CComponentScrollable() = default;

void CComponentScrollable::Initialize(CSceneObject* object, CSceneResources*, SSystems*, CSceneObject* menuRoot)
{
    mName = NameOf(object);
    mMenuRoot = menuRoot;
    // The given object only decides whether there is content; the object itself is found by name
    // from the menu root, in the same way as on reload. The scroller is not built here but by
    // UpdateScrollable, once bounds can be measured.
    mObject = object != nullptr ? FindSceneObject(menuRoot, mName) : nullptr;
    mScaleRoot = nullptr;
}

namespace
{
// The world bounds of the meshes of the subtree, without hidden and excluded subtrees.
void GetScrollBoundRecursive(const CSceneObject* object, CAABB3D& box)
{
    if (object->GetVisibility() == CSceneObject::EVisibility_Never ||
        object->HasClass(SceneObjectClasses::ExcludeFromBoundingBox))
    {
        return;
    }
    if (object->GetMesh() != nullptr)
    {
        const CAABB3D& bound = object->GetWorldBound();
        // A box whose min exceeds its max holds nothing, and adding it would distort the union.
        // Depth is not tested, as scrolling uses x and y only.
        if (bound.min.x <= bound.max.x && bound.min.y <= bound.max.y)
        {
            box.AddBox(bound);
        }
    }
    for (const CSceneObject* child : object->GetChildren())
    {
        GetScrollBoundRecursive(child, box);
    }
}
} // namespace

// Measures view and content and creates or adjusts the scroller. It measures in world space, so it
// waits while the menu is appearing or disappearing. Update calls it every time, which is why
// creation can be put off until the first usable measurement.
void CComponentScrollable::UpdateScrollable()
{
    if (mMenuRoot == nullptr || mObject == nullptr || CTransitions::IsAppearing(mMenuRoot) ||
        CTransitions::IsDisappearing(mMenuRoot))
    {
        return;
    }
    CSceneObject* area = FindSceneObject(mMenuRoot, mScrollArea);
    if (area == nullptr)
    {
        return;
    }
    // Brings the world bounds up to date before they are read below.
    mMenuRoot->Update(true);
    CAABB3D view;
    GetScrollBoundRecursive(area, view);
    // An area with its own mesh defines the view by that mesh alone; the union of its children
    // counts only for an area without one.
    if (area->GetMesh() != nullptr)
    {
        view = area->GetWorldBound();
    }
    CAABB3D content;
    GetScrollBoundRecursive(mObject, content);
    if (view.IsEmpty())
    {
        return;
    }
    if (content.IsEmpty())
    {
        // Empty content becomes a box of no size at the view's corner, so the arithmetic below has
        // finite numbers to work with.
        content = CAABB3D(view.min, view.min);
    }
    // The measured bounds include the translation that Update writes for scrolling, so it is
    // subtracted here.
    const Math::CVector3f position = mObject->GetTransformation().GetTranslation();
    content.min = content.min - position;
    content.max = content.max - position;
    // The scroller gets new rectangles only on creation or when the view bounds change. An
    // existing one is updated and not replaced, so it is not built anew on a resize.
    if (mScrollable == nullptr || view != mViewBounds)
    {
        mViewBounds = view;
        mContentOrigin = view.min - content.min;
        const SRect viewRect{view.min.x, view.min.y, view.max.x, view.max.y};
        const SRect contentRect{view.min.x, view.min.y, content.max.x, content.max.y};
        if (mScrollable == nullptr)
        {
            mScrollable = std::make_unique<CScrollable>(viewRect, contentRect, mThreshold);
        }
        else
        {
            mScrollable->UpdateScrollArea(viewRect, contentRect);
        }
    }
    // Searched upwards from the menu root and cached. If no such ancestor exists, the search
    // repeats on the next call and the other methods use a scale of 1.
    if (mScaleRoot == nullptr)
    {
        for (CSceneObject* node = mMenuRoot; node != nullptr; node = node->GetParent())
        {
            if (node->GetName() == Names::SceneRoot)
            {
                mScaleRoot = node;
                break;
            }
        }
    }
}

void CComponentScrollable::Update(const CTimer& timer, IEventHandler*)
{
    UpdateScrollable();
    if (mScrollable == nullptr || mObject == nullptr)
    {
        return;
    }
    mScrollable->Update(timer);
    Math::CVector3f scale(1.0f, 1.0f, 1.0f);
    if (mScaleRoot != nullptr)
    {
        scale = mScaleRoot->GetTransformation().GetScale();
    }
    const Math::CVector2f offset = mScrollable->GetScrollOffset();
    // The base transformation of an animated object, else its own.
    CTransformation& transformation = mObject->GetTransformation();
    Math::CVector3f position = transformation.GetTranslation();
    // The offset is in scaled units and the translation in local ones, hence the division: an
    // offset of -150 at scale 0.5 gives a position of -300. A scale of zero uses the offset as it
    // is, which avoids dividing by zero.
    position.x = scale.x != 0.0f ? offset.x / scale.x : offset.x;
    position.y = scale.y != 0.0f ? offset.y / scale.y : offset.y;
    transformation.SetTranslation(position);
    mObject->MarkChanged();
}

int CComponentScrollable::OnTouch(const CAppTouch& touch, IEventHandler*)
{
    const bool touching = touch.mPhase == CAppTouch::EPhase_Began || touch.mPhase == CAppTouch::EPhase_Moved;
    const bool wasTouching = mTouching;
    mTouching = touching;
    // With scrolling disabled an Ended touch still goes through, so a drag that was under way can
    // finish.
    if (mScrollable == nullptr || (!mScrollingEnabled && touch.mPhase != CAppTouch::EPhase_Ended))
    {
        return 0;
    }
    if (touching != wasTouching)
    {
        // The finger that starts the contact becomes the tracked one, and -1 stands for no finger.
        mTrackedTouch = touching ? touch.mId : -1;
    }
    else if (touching && touch.mId != mTrackedTouch)
    {
        // A second finger while the first drags.
        return 0;
    }
    return mScrollable->OnTouch(touch) ? 1 : 0;
}

void CComponentScrollable::EnableScrolling(EEnableScrolling mode)
{
    switch (mode)
    {
    case EEnableScrolling_Enable:
        mScrollingEnabled = true;
        break;
    case EEnableScrolling_Disable:
        mScrollingEnabled = false;
        break;
    case EEnableScrolling_Automatic:
        if (mScrollable != nullptr)
        {
            const SRect& view = mScrollable->GetViewRect();
            const SRect& content = mScrollable->GetContentRect();
            const float overflow = (content.max.y - content.min.y) - (view.max.y - view.min.y);
            // The cast drops fractions, so content must overflow by at least one whole unit: 0.7
            // turns scrolling off, 1.0 turns it on. Without a scroller there is nothing to compare
            // and the flag keeps its value.
            mScrollingEnabled = static_cast<int>(overflow) > 0;
        }
        break;
    default:
        break;
    }
}

void CComponentScrollable::ResetScrolling()
{
    if (mScrollable != nullptr)
    {
        mScrollable->ResetScrolling();
    }
}

void CComponentScrollable::SetScrollTarget(float x, float y, float duration)
{
    if (mScrollable != nullptr)
    {
        mScrollable->SetScrollTarget(x, y, duration);
    }
}

void CComponentScrollable::LockScrollToScrollTarget(bool lock)
{
    if (mScrollable != nullptr)
    {
        mScrollable->LockScrollToScrollTarget(lock);
    }
}

// Computes an offset but does not scroll. It reverses the division in Update: contentY 120 at
// scale 0.5 gives -60, which Update turns into a local position of -120.
float CComponentScrollable::OffsetToBringToTop(float contentY) const
{
    const float scale = mScaleRoot != nullptr ? mScaleRoot->GetTransformation().GetScale().y : 1.0f;
    return -contentY * scale;
}

Math::CVector2f CComponentScrollable::GetScrollOffset() const
{
    return mScrollable != nullptr ? mScrollable->GetScrollOffset() : Math::CVector2f(0.0f, 0.0f);
}

void CComponentScrollable::Show()
{
    ShowSceneObject(mObject, true);
}

void CComponentScrollable::Hide()
{
    ShowSceneObject(mObject, false);
}

void CComponentScrollable::OnMenuShow(IEventHandler*)
{
    ResetScrolling();
}

void CComponentScrollable::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    UpdateScrollable();
}

void CComponentScrollable::OnSceneReload(CSceneResources*, CSceneObject* menuRoot)
{
    mMenuRoot = menuRoot;
    // The cached ancestor may belong to the old scene, so it is cleared and UpdateScrollable
    // searches again. The scroller is kept, and with it the scroll offset.
    mScaleRoot = nullptr;
    mObject = FindSceneObject(menuRoot, mName);
}

// ---- Scroll bar ----

void CComponentScrollBar::Initialize(CSceneObject* object, CSceneResources*, SSystems* systems, CSceneObject*)
{
    mName = NameOf(object);
    mObject = object;
    mSystems = systems;
}

void CComponentScrollBar::Show()
{
    mVisible = true;
    ShowSceneObject(mObject, true);
}

void CComponentScrollBar::Hide()
{
    mVisible = false;
    ShowSceneObject(mObject, false);
}

void CComponentScrollBar::SetActive(bool active)
{
    if (mObject != nullptr)
    {
        COstrelSceneObjectUtil::ColorSceneObject(mObject, CColorf(1.0f, 1.0f, 1.0f, active ? 1.0f : 0.3f));
    }
}

namespace
{
// Uses the mesh's own box and not the world bound, so the scale that Update gives the dragger does
// not feed back into the next calculation. A missing or empty mesh counts as height 0.
float MeshHeight(const CSceneObject* object)
{
    const CAABB3D* box = object != nullptr && object->GetMesh() != nullptr ? object->GetMesh()->GetBoundingBox() : nullptr;
    return box != nullptr && !box->IsEmpty() ? box->max.y - box->min.y : 0.0f;
}
} // namespace

// Scales the dragger to the visible share of the content and moves it along the track. With view
// 100, content 400, offset -150 and both meshes 200 high, the scale is 0.25, the ratio -150 / -300
// = 0.5, and y = -100 + 0.5 * (200 - 50) = -25.
void CComponentScrollBar::Update(const Math::CVector2f& scrollOffset, const Math::CVector2f& scrollViewSize,
                                 const Math::CVector2f& contentSize)
{
    CSceneObject* dragger = mObject != nullptr ? MenuUtil::DirectChild(mObject, mDragger) : nullptr;
    const float view = scrollViewSize.y;
    const float content = contentSize.y;
    // The formulas need content that overflows the view; the flows hide the bar otherwise.
    if (dragger == nullptr || !(content > 0.0f) || !(view < content))
    {
        return;
    }
    // The bar's own mesh, or the track its template puts under it.
    const CSceneObject* track = mObject;
    if (track->GetMesh() == nullptr)
    {
        for (const CSceneObject* child : mObject->GetChildren())
        {
            if (child->GetMesh() != nullptr && child != dragger)
            {
                track = child;
                break;
            }
        }
    }
    const float barHeight = MeshHeight(track);
    const float draggerHeight = MeshHeight(dragger);
    // The offset runs from 0 at the start down to this negative value at the end of the content.
    const float end = view - content;
    float shrink = 0.0f;
    float shift = 0.0f;
    if (scrollOffset.y > 0.0f)
    {
        // Pulled past the start, the dragger gets shorter while the ratio stays at 0. With view
        // 100 and content 400, an offset of 20 gives a scale of 80 / 400 = 0.2.
        shrink = -scrollOffset.y;
    }
    else if (scrollOffset.y < end)
    {
        const float overshoot = scrollOffset.y - end;
        shrink = overshoot;
        // Past the end the dragger also shrinks, and this shift makes up for the lost length so
        // that its far edge stays at the end of the track. With view 100, content 400, a dragger
        // mesh of 200 and offset -320, the overshoot is -20 and the shift 10.
        shift = (-overshoot / content) * draggerHeight;
    }
    CTransformation& transformation = dragger->GetTransformation();
    Math::CVector3f scale = transformation.GetScale();
    scale.y = (view + shrink) / content;
    transformation.SetScale(scale);
    // Clamped to the range from end to 0, so the ratio stays between 0 and 1 during an overshoot.
    const float ratio = std::min(std::max(scrollOffset.y, end), 0.0f) / end;
    Math::CVector3f position = transformation.GetTranslation();
    position.y = shift - barHeight / 2.0f + ratio * (barHeight - draggerHeight * view / content);
    transformation.SetTranslation(position);
    dragger->MarkChanged();
}

void CComponentScrollBar::OnMenuHide(IEventHandler*)
{
    // The bar does not stay visible across menus; it remains hidden until Show is called again.
    Hide();
}

void CComponentScrollBar::OnSceneReload(CSceneResources*, CSceneObject* menuRoot)
{
    mObject = FindSceneObject(menuRoot, mName);
}
} // namespace Ostrel
