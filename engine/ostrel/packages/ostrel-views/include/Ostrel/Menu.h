#pragma once

// The account screens' menus: one live menu (its scene, components, top-bar settings and dynamic
// animations, appearing and disappearing), the manager that shows one menu at a time with the top
// bar, the tab bar, the error banner and the profile card and routes input to the menu shown and
// the flow on top, the container (the root scene the menus are placed in, with its phone, tablet,
// portrait and landscape layouts and its clipping while it slides), and the tab bar.

#include "Ostrel/MenuRecords.h"
#include "Ostrel/TopBar.h"

#include "core/CButton.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/SRectangleTemplate.h"

#include <cstdint>
#include <memory>

class CSceneCamera;
class CSceneLoader;
class CSceneObject;
class CSceneObjectAnimationSystem;
class CSceneObjectLayouts;
class CSceneResources;
class IFileLocator;
struct CAppTouch;
struct CTimer;

namespace Ostrel
{
class CProfileCardController;
class COstrelErrorDisplay;
class IEventHandler;
class IMenuComponent;
struct SSystems;

// Names the manager, the container and the tab bar look up.
namespace MenuNames
{
inline constexpr CStringId TabletTabBarContainer{"TabletTabBarContainer"};
inline constexpr CStringId TabBarContainer{"TabBarContainer"};
inline constexpr CStringId AccountSettingsButton{"AccountSettingsButton"};
inline constexpr CStringId ProfileCardButton{"ProfileCardButton"};
inline constexpr CStringId Active{"Active"};
inline constexpr CStringId Inactive{"Inactive"};
} // namespace MenuNames

class CMenu
{
public:
    enum EState : int
    {
        EState_Hidden = 0,
        EState_Shown = 1,
        EState_Appearing = 2,
        EState_Disappearing = 3,
    };

    // Takes the components, resources, layouts and root.
    CMenu(const CStringId& name, CVector<IMenuComponent*>&& components, CSceneResources* resources,
          CSceneObjectLayouts* layouts, CSceneObject* root, const STopBarSettings& topBarSettings,
          CSceneObjectAnimationSystem* animationSystem, const CVector<CMenuDynamicAnimation>& dynamicAnimations,
          SSystems* systems);
    ~CMenu();

    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    void Update(const CTimer& timer, IEventHandler* handler);
    // Leaves the menu without a transition (the flow shows no other menu through the manager).
    void Hide(IEventHandler* handler);
    void OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize, bool profileCardLayout);
    // Takes the rebuilt scene; the components find their objects again first, then the old scene goes.
    void OnSceneReload(CSceneResources* resources, CSceneObject* root, CSceneObjectLayouts* layouts);
    // The first component of that name, or null.
    IMenuComponent* GetComponent(const CStringId& name) const;
    template <typename T> T* GetComponent(const CStringId& name) const
    {
        return dynamic_cast<T*>(GetComponent(name));
    }
    void SetState(EState state);
    void UpdateDynamicAnimations();

    const CStringId& GetName() const { return mName; }
    EState GetState() const { return mState; }
    std::int64_t GetTimeInState() const { return mTimeInState; }
    STopBarSettings& GetTopBarSettings() { return mTopBarSettings; }
    const STopBarSettings& GetTopBarSettings() const { return mTopBarSettings; }
    CSceneObject* GetRoot() const { return mRoot; }
    CSceneResources* GetResources() const { return mResources; }
    CSceneObjectLayouts* GetLayouts() const { return mLayouts; }
    const CVector<IMenuComponent*>& GetComponents() const { return mComponents; }
    const CVector<CMenuDynamicAnimation>& GetDynamicAnimations() const { return mDynamicAnimations; }

private:
    CStringId mName;
    CVector<IMenuComponent*> mComponents;
    CSceneResources* mResources;
    CSceneObjectLayouts* mLayouts;
    CSceneObject* mRoot;
    std::int64_t mTimeInState = 0;
    EState mState = EState_Hidden;
    STopBarSettings mTopBarSettings;
    CSceneObjectAnimationSystem* mAnimationSystem;
    CVector<CMenuDynamicAnimation> mDynamicAnimations;
    SSystems* mSystems;
};

class CTabBar;

class ITabBarListener
{
public:
    // button is null when no tab is active.
    virtual void OnActiveTabButtonChanged(CTabBar* tabBar, const Gui::CButton* button) = 0;

protected:
    virtual ~ITabBarListener() = default;
};

class CTabBar
{
public:
    // A null object gives a bar without tabs.
    explicit CTabBar(CSceneObject* barObject);
    ~CTabBar();

    CTabBar(const CTabBar&) = delete;
    CTabBar& operator=(const CTabBar&) = delete;

    // Every direct child of the class "Button" becomes a tab named after it.
    void SetSceneObject(CSceneObject* object);
    // Shows the tab's "Active" child and the others' "Inactive" ones, and tells the listeners.
    void SetActiveButton(const CStringId& name);
    // True when a tab took the touch; a press makes its tab active at once.
    bool OnTouch(const CAppTouch& touch, CSceneCamera* camera, const Math::CVector2i& offset);
    void AddAsListener(ITabBarListener* listener);
    // The tab labels show in portrait only.
    void OnScreenSizeChanged(const Math::CVector2i& areaSize);

    CSceneObject* GetSceneObject() const { return mBarObject; }
    const CStringId& GetActiveButton() const { return mActiveButton; }
    int GetNumButtons() const { return mButtons.GetSize(); }
    Gui::CButton* GetButton(int index) const { return mButtons[index]; }

private:
    void DeleteButtons();

    CVector<ITabBarListener*> mListeners;
    CSceneObject* mBarObject = nullptr;
    CVector<Gui::CButton*> mButtons;
    CStringId mActiveButton;
};

class CMenuContainer
{
public:
    // The menu area in tablet mode: a phone-sized view in the middle of the screen.
    static constexpr int kTabletViewWidth = 640;
    static constexpr int kTabletViewHeight = 960;

    using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

    // The file names are not copied.
    CMenuContainer(const char* sceneFilename, const char* layoutFilename, IFileLocator* locator,
                   CSceneLoader* sceneLoader, bool tabletMode, bool profileCard, const Math::CVector2i& layoutSize);
    ~CMenuContainer();

    CMenuContainer(const CMenuContainer&) = delete;
    CMenuContainer& operator=(const CMenuContainer&) = delete;

    void Load();
    // Reads the layouts again from the file (the scene and its menus stay) and applies them.
    void ReloadLayouts(const char* layoutFilename);
    void UpdateLayout();
    void SetTabletModeEnabled(bool enabled) { mTabletMode = enabled; }
    void ToggleTablet();
    bool IsTabletModeEnabled() const { return mTabletMode; }
    bool IsProfileCardEnabled() const { return mProfileCard; }
    Math::CVector2i GetViewSize() const;
    // The menu area in layout units: left, top, right, bottom; all zero without a scene.
    SRect GetBoundingBox() const;
    void OnScreenSizeChanged(const Math::CVector2i& layoutSize, const Math::CVector2i& pixelSize);
    void UpdateClipping();
    void RenderClipping(CSceneCamera* camera);

    CSceneObject* GetSceneRoot() const { return mSceneRoot; }
    bool IsClipping() const { return mClipping; }
    const Math::CVector2i& GetLayoutSize() const { return mLayoutSize; }

private:
    const char* mSceneFilename;
    const char* mLayoutFilename;
    std::unique_ptr<CSceneResources> mResources;
    std::unique_ptr<CSceneObjectLayouts> mLayouts;
    CSceneObject* mSceneRoot = nullptr;
    // The loaded scene's parent; the scene root is its child.
    std::unique_ptr<CSceneObject> mHolder;
    IFileLocator* mFileLocator;
    CSceneLoader* mSceneLoader;
    bool mTabletMode = false;
    bool mProfileCard;
    bool mClipping = false;
    Math::CVector2i mLayoutSize;
    Math::CVector2i mPixelSize{0, 0};
};

class CMenuManager : public ITabBarListener
{
public:
    static constexpr float kViewRootSlideSeconds = 0.3f;
    static constexpr float kErrorDisplaySlideSeconds = 0.5f;
    // The app value the profile page is loaded for.
    static constexpr int kProfileCardApp = 3;

    // Reads the transitions file; neither is owned.
    CMenuManager(IFileLocator* locator, CMenuContainer* container);
    ~CMenuManager();

    CMenuManager(const CMenuManager&) = delete;
    CMenuManager& operator=(const CMenuManager&) = delete;

    void Initialize(CSceneObject* root, SSystems* systems);
    // The views root sets the map once the menus are loaded; not owned.
    void SetMenus(CMenuHashMap* menus) { mMenus = menus; }
    CMenu* GetMenu(const CStringId& name) const;
    // Null hides the current menu and closes the screens.
    void ShowMenu(CMenu* menu, IEventHandler* handler);
    // True when every menu is hidden.
    bool Update(const CTimer& timer, IEventHandler* handler);
    bool OnTouch(const CAppTouch& touch, IEventHandler* handler);
    bool OnKey(int key, bool down, IEventHandler* handler);
    void OnTextChanged(const char* text, IEventHandler* handler);
    void OnTextSubmit(IEventHandler* handler);
    // A delay of 0 or less shows the message at once and drops a waiting one.
    void ShowErrorMessage(const CStringId& textKey, float delay);
    // Hides the banner; a waiting message still comes.
    void HideErrorMessage();
    void UpdateTopBar(bool immediate);
    void OnScreenSizeChanged(const Math::CVector2i& layoutSize, const Math::CVector2i& areaSize,
                             const Math::CVector2i& pixelSize, bool profileCardLayout);
    void Reload();
    void OnActiveTabButtonChanged(CTabBar* tabBar, const Gui::CButton* button) override;

    CMenu* GetCurrentMenu() const { return mCurrentMenu; }
    COstrelTopBar* GetTopBar() const { return mTopBar.get(); }
    CTabBar* GetTabBar() const { return mTabBar.get(); }
    COstrelErrorDisplay* GetErrorDisplay() const { return mErrorDisplay.get(); }
    CProfileCardController* GetProfileCard() const { return mProfileCard.get(); }
    const CTransitions& GetTransitions() const { return *mTransitions; }
    float GetErrorDelay() const { return mErrorDelay; }
    const CStringId& GetErrorKey() const { return mErrorKey; }
    const CStringId& GetViewsAnimation() const { return mViewsAnimation; }
    CSceneObject* GetViewRoot() const { return mViewRoot; }

private:
    void UpdateTabBar(bool tablet);
    void HideProfileCard();
    void LeftButton(int mode, IEventHandler* handler);

    CMenuHashMap* mMenus = nullptr;
    CMenu* mCurrentMenu = nullptr;
    CSceneObject* mRoot = nullptr;
    CSceneObject* mViewRoot = nullptr;
    IFileLocator* mFileLocator;
    CMenuContainer* mContainer;
    std::unique_ptr<CTransitions> mTransitions;
    std::unique_ptr<COstrelTopBar> mTopBar;
    std::unique_ptr<CTabBar> mTabBar;
    std::unique_ptr<COstrelErrorDisplay> mErrorDisplay;
    CSceneObjectAnimationSystem* mAnimationSystem = nullptr;
    SSystems* mSystems = nullptr;
    CMenuDynamicAnimation mViewRootAnimation;
    CMenuDynamicAnimation mErrorDisplayAnimation;
    float mErrorDelay = 0.0f;
    CStringId mErrorKey;
    CStringId mViewsAnimation;
    std::unique_ptr<CProfileCardController> mProfileCard;
};
} // namespace Ostrel
