#pragma once

// What a menu is made of besides its scene: components bound to named objects of the menu's scene
// that turn touches, keys and keyboard text into events for the flow on top and let the flows
// drive what the menu shows. Here the interface and the four general components: the button (with
// the save-button states), the text field, the scroll area and the scroll bar.

#include "Ostrel/MenuRecords.h"

#include "core/CButton.h"
#include "core/CAABB3D.h"
#include "core/CStringId.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"

#include <memory>

class CSceneObject;
class CSceneResources;
struct CAppTouch;
struct CTimer;

namespace Ostrel
{
struct SSystems;
class CScrollable;
class CTextField;
class IEventHandler;

// The platform's back key.
inline constexpr int kBackKey = 0xFF01;

class IMenuComponent
{
public:
    enum EType : int
    {
        EType_Button = 0,
        EType_AvatarCarousel = 1,
        EType_AvatarBar = 2,
        EType_TextField = 3,
        EType_Scrollable = 4,
        EType_ScrollBar = 5,
        EType_UserInfo = 6,
    };

    virtual ~IMenuComponent() = default;
    // The name of the bound object; while that object is missing from the scene, the name the
    // menu file bound the component to.
    virtual const CStringId& GetName() const = 0;
    virtual int GetType() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // object is null when the scene lacks the bound object; the component then does nothing.
    virtual void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                            CSceneObject* menuRoot) = 0;
    virtual void Update(const CTimer&, IEventHandler*) {}
    virtual void OnMenuShow(IEventHandler*) {}
    virtual void OnMenuHide(IEventHandler*) {}
    // Non-zero: the touch was used and no later component gets it.
    virtual int OnTouch(const CAppTouch&, IEventHandler*) { return 0; }
    // True: consumed.
    virtual bool OnKey(int, bool, IEventHandler*) { return false; }
    virtual bool OnDebugKey(int, bool, IEventHandler*) { return false; }
    virtual void OnTextChanged(const char*, IEventHandler*) {}
    virtual void OnTextSubmit(IEventHandler*) {}
    // The menu area size and the pixel size.
    virtual void OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&) {}
    // The menu's scene was rebuilt: the component finds its objects again by name under menuRoot.
    virtual void OnSceneReload(CSceneResources*, CSceneObject*) {}

    // The object name the menu file binds the component to; the loader sets it before Initialize.
    void SetBoundName(const CStringId& name) { mBoundName = name; }
    const CStringId& GetBoundName() const { return mBoundName; }

protected:
    // The object's name, or the bound name without an object.
    const CStringId& NameOf(const CSceneObject* object) const;

    CStringId mBoundName;
};

class CComponentButton : public IMenuComponent
{
public:
    enum ESaveButtonState : int
    {
        ESaveButtonState_Disabled = 0,
        ESaveButtonState_Enabled = 1,
        ESaveButtonState_Saving = 2,
        ESaveButtonState_Saved = 3,
    };

    CComponentButton();
    ~CComponentButton() override;

    CComponentButton(const CComponentButton&) = delete;
    CComponentButton& operator=(const CComponentButton&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_Button; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mButton->SetEnabled(enabled); }
    bool IsEnabled() const override { return mButton->GetLogic().IsEnabled(); }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void OnMenuShow(IEventHandler* handler) override;
    int OnTouch(const CAppTouch& touch, IEventHandler* handler) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    void SetSaveButtonState(ESaveButtonState state);
    ESaveButtonState GetSaveButtonState() const { return mSaveButtonState; }
    CSceneObject* GetSceneObject() const { return mButton->GetSceneObject(); }
    Gui::CButton& GetButton() { return *mButton; }

private:
    void Bind(CSceneObject* object);
    void ApplySaveButtonState();

    SSystems* mSystems = nullptr;
    std::unique_ptr<Gui::CButton> mButton;
    CStringId mName;
    bool mVisible = true;
    ESaveButtonState mSaveButtonState = ESaveButtonState_Disabled;
    bool mSaveStateSet = false;
};

class CComponentTextField : public IMenuComponent
{
public:
    // Takes the settings' validator.
    explicit CComponentTextField(SComponentTextFieldSettings&& settings);
    ~CComponentTextField() override;

    CComponentTextField(const CComponentTextField&) = delete;
    CComponentTextField& operator=(const CComponentTextField&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_TextField; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void Update(const CTimer& timer, IEventHandler* handler) override;
    void OnMenuHide(IEventHandler* handler) override;
    int OnTouch(const CAppTouch& touch, IEventHandler* handler) override;
    bool OnKey(int key, bool down, IEventHandler* handler) override;
    void OnTextChanged(const char* text, IEventHandler* handler) override;
    void OnTextSubmit(IEventHandler* handler) override;
    void OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    // No event is sent; while editing the keyboard is given the new text.
    void SetText(const char* text);
    const char* GetText() const;
    // True without a validator, else the validator's verdict on the current text.
    bool HasValidText() const;
    bool IsInEditingState() const;
    void StartEditing(IEventHandler* handler, bool showKeyboard);
    void StopEditing(IEventHandler* handler, bool hideKeyboard, bool submitted);
    void SetErrorVisibility(bool visible);

    const SComponentTextFieldSettings& GetSettings() const { return mSettings; }
    CTextField* GetTextField() const { return mTextField.get(); }
    bool IsKeyboardShown() const { return mKeyboardShown; }

private:
    bool IsValid(const char* text) const;
    bool IsPassword() const;
    void LoadPlaceholder();
    CSceneObject* Child(const CStringId& name) const;

    std::unique_ptr<CTextField> mTextField;
    Gui::CButton mButton;
    CStringId mName;
    CSceneObject* mObject = nullptr;
    CSceneObject* mMenuRoot = nullptr;
    SSystems* mSystems = nullptr;
    SComponentTextFieldSettings mSettings;
    CSceneObject* mValidObject = nullptr;
    CSceneObject* mInvalidObject = nullptr;
    bool mKeyboardShown = false;
    bool mVisible = true;
    bool mEnabled = true;
    Math::CVector2i mPixelSize{0, 0};
};

class CComponentScrollable : public IMenuComponent
{
public:
    enum EEnableScrolling : int
    {
        EEnableScrolling_Enable = 0,
        EEnableScrolling_Disable = 1,
        EEnableScrolling_Automatic = 2,
    };

    explicit CComponentScrollable(const SComponentScrollableSettings& settings);
    ~CComponentScrollable() override;

    CComponentScrollable(const CComponentScrollable&) = delete;
    CComponentScrollable& operator=(const CComponentScrollable&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_Scrollable; }
    // Only the content's visibility: a hidden scroll area still takes touches.
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void Update(const CTimer& timer, IEventHandler* handler) override;
    void OnMenuShow(IEventHandler* handler) override;
    int OnTouch(const CAppTouch& touch, IEventHandler* handler) override;
    void OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    void ResetScrolling();
    // Before the first update (no scroll area yet) nothing changes.
    void EnableScrolling(EEnableScrolling mode);
    void SetScrollTarget(float x, float y, float duration);
    void LockScrollToScrollTarget(bool lock);
    Math::CVector2f GetScrollOffset() const;
    // The scroll offset that brings a place of the content (its vertical position in the content's
    // own units, downwards) to the top of the scroll view: offsets are screen units, upwards.
    float OffsetToBringToTop(float contentY) const;

    // Null until the first update.
    CScrollable* GetScrollable() const { return mScrollable.get(); }
    bool IsScrollingEnabled() const { return mScrollingEnabled; }
    float GetThreshold() const { return mThreshold; }
    const CStringId& GetScrollArea() const { return mScrollArea; }
    int GetTrackedTouch() const { return mTrackedTouch; }
    CSceneObject* GetContentObject() const { return mObject; }

private:
    void UpdateScrollable();

    CStringId mScrollArea;
    float mThreshold;
    std::unique_ptr<CScrollable> mScrollable;
    bool mVisible = true;
    bool mEnabled = true;
    CStringId mName;
    CSceneObject* mObject = nullptr;
    CSceneObject* mMenuRoot = nullptr;
    CSceneObject* mScaleRoot = nullptr;
    CAABB3D mViewBounds;
    Math::CVector3f mContentOrigin{0.0f, 0.0f, 0.0f};
    bool mTouching = false;
    bool mScrollingEnabled = true;
    int mTrackedTouch = -1;
};

class CComponentScrollBar : public IMenuComponent
{
public:
    explicit CComponentScrollBar(const SComponentScrollBarSettings& settings) : mDragger(settings.dragger) {}

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_ScrollBar; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void OnMenuHide(IEventHandler* handler) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;
    using IMenuComponent::Update;

    // White, opaque when active and at 0.3 otherwise.
    void SetActive(bool active);
    // Places the dragger for the scroll offset and the heights of the view and the content (y);
    // the flows hide the bar when the content does not overflow the view.
    void Update(const Math::CVector2f& scrollOffset, const Math::CVector2f& scrollViewSize,
                const Math::CVector2f& contentSize);

    CSceneObject* GetSceneObject() const { return mObject; }

private:
    SSystems* mSystems = nullptr;
    CStringId mDragger;
    CStringId mName;
    CSceneObject* mObject = nullptr;
    bool mVisible = true;
    bool mEnabled = true;
};
} // namespace Ostrel
