/*
 * Keeps a set of menus inside one root scene and lets a single menu be current at a time. The
 * container loads that scene, applies its layouts and works out the clip rectangle; the manager
 * moves menu roots in and out of the view root and drives the top bar, tab bar, error banner and
 * profile card. A switch begins in ShowMenu, which only starts the transitions: the per-frame
 * Update then carries each menu from appearing to shown, or from disappearing to hidden. Touches
 * and keys go through the manager to the current menu's components, while flow decisions go out
 * through the event handler. The manager needs Initialize before a menu is shown, because the top
 * bar and error display are created there.
 */
#include "Ostrel/Menu.h"

#include "MenuUtil.h"

#include "Ostrel/Achievements.h"
#include "Ostrel/EventHandlers.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/ProfileCard.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Systems.h"
#include "Ostrel/Widgets/Scroller.h"

#include "core/CAppTouch.h"
#include "core/CHashProperties.h"
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneResources.h"
#include "core/CTimer.h"
#include "core/CWebView.h"
#include "core/Log.h"
#include "morvane/CCoreUserId.h"

namespace Ostrel
{
namespace Names = SceneObjectNames;
namespace Anims = AnimationNames;

// ---- Shared lookups ----

namespace MenuUtil
{
// Asks the children one by one, so the object itself can't be the match even if it bears the name.
// The first hit in child order wins. A null object gives null, which lets callers pass on the
// result of another lookup unchecked.
CSceneObject* DirectChild(CSceneObject* object, const CStringId& name)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    for (CSceneObject* child : object->GetChildren())
    {
        if (CSceneObject* found = child->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

CSceneObjectText* FirstText(CSceneObject* object)
{
    return object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
}

// Each way to fail (no systems, no localization, an empty key, a failed lookup, an empty result)
// ends in the same empty string, so callers can't tell a missing text from a blank one.
std::string Localised(const SSystems* systems, const CStringId& key)
{
    if (systems == nullptr || systems->localization == nullptr || key.IsEmpty())
    {
        return "";
    }
    CVector<char> out;
    if (!systems->localization->GetString(out, key, CLocalizationParameters()) || out.IsEmpty())
    {
        return "";
    }
    // The last element is overwritten with a terminator so that building the string from a plain
    // pointer stops inside the buffer. The size was checked above, so the index can't be -1.
    out[out.GetSize() - 1] = '\0';
    return out.GetData();
}
} // namespace MenuUtil

// ---- Menu ----

CMenu::CMenu(const CStringId& name, CVector<IMenuComponent*>&& components, CSceneResources* resources,
             CSceneObjectLayouts* layouts, CSceneObject* root, const STopBarSettings& topBarSettings,
             CSceneObjectAnimationSystem* animationSystem, const CVector<CMenuDynamicAnimation>& dynamicAnimations,
             SSystems* systems)
    : mName(name), mComponents(std::move(components)), mResources(resources), mLayouts(layouts), mRoot(root),
      mTopBarSettings(topBarSettings), mAnimationSystem(animationSystem), mDynamicAnimations(dynamicAnimations),
      mSystems(systems)
{
}

// The menu owns its components, resources, layouts and root. Components go first, while the scene
// objects they may point to still exist. The root leaves its parent before it is deleted, or the
// parent would keep a dangling child.
CMenu::~CMenu()
{
    for (IMenuComponent* component : mComponents)
    {
        delete component;
    }
    mComponents.Clear();
    if (mRoot != nullptr)
    {
        mRoot->RemoveFromParent();
    }
    delete mResources;
    delete mLayouts;
    delete mRoot;
}

// The time in state restarts only on a real change. Setting the current state again leaves the
// clock running.
void CMenu::SetState(EState state)
{
    if (state != mState)
    {
        mState = state;
        mTimeInState = 0;
    }
}

void CMenu::UpdateDynamicAnimations()
{
    for (const CMenuDynamicAnimation& animation : mDynamicAnimations)
    {
        animation.Update(mRoot, mAnimationSystem);
    }
}

// Moves the state on once the root's transition has ended, then updates the components. A menu
// that turns hidden here returns early, so its components get no update in that frame.
void CMenu::Update(const CTimer& timer, IEventHandler* handler)
{
    // Whole milliseconds are added and the fraction is dropped on each call: a delta of 0.0167 s
    // adds 16, so the sum runs slightly behind real time.
    mTimeInState += static_cast<std::int64_t>(timer.delta * 1000.0f);
    if (mState == EState_Appearing && !CTransitions::IsAppearing(mRoot))
    {
        SetState(EState_Shown);
    }
    else if (mState == EState_Disappearing && !CTransitions::IsDisappearing(mRoot))
    {
        SetState(EState_Hidden);
        if (mRoot != nullptr)
        {
            // The root leaves the scene but stays alive and owned by this menu. ShowMenu attaches
            // it again and resets its visibility.
            mRoot->RemoveFromParent();
            mRoot->SetVisibility(CSceneObject::EVisibility_Never);
        }
        return;
    }
    for (int i = 0; i < mComponents.GetSize(); ++i)
    {
        mComponents[i]->Update(timer, handler);
    }
}

// Only starts the hiding. The state becomes hidden in a later Update, when the root's disappearing
// animation is over, so Update must go on being called.
void CMenu::Hide(IEventHandler* handler)
{
    SetState(EState_Disappearing);
    for (int i = 0; i < mComponents.GetSize(); ++i)
    {
        mComponents[i]->OnMenuHide(handler);
    }
}

// The order matters: layouts set the new positions first, components then adapt to them, and
// centring and borders come last so that they work on the final arrangement.
void CMenu::OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize, bool profileCardLayout)
{
    CLayoutUtils::ApplyLayouts(areaSize, mRoot, mLayouts, profileCardLayout);
    for (IMenuComponent* component : mComponents)
    {
        component->OnScreenSizeChanged(areaSize, pixelSize);
    }
    UpdateDynamicAnimations();
    COstrelSceneObjectUtil::CenterObjects(mRoot, true);
    COstrelSceneObjectUtil::BorderObjects(mRoot, true, mSystems, mResources);
}

// Swaps in a freshly loaded scene and takes ownership of the three arguments. The state and its
// clock are untouched, so a reload doesn't restart a transition. The new root must not be null
// when there is an old one to replace.
void CMenu::OnSceneReload(CSceneResources* resources, CSceneObject* root, CSceneObjectLayouts* layouts)
{
    // Components switch to the new scene before the old one is deleted below; in the other order
    // they would hold pointers to freed objects in between.
    for (IMenuComponent* component : mComponents)
    {
        component->OnSceneReload(resources, root);
    }
    // An attached menu hands its place in the tree and its visibility to the new root. A detached
    // one, such as a hidden menu, passes on the visibility alone and stays out of the scene.
    if (CSceneObject* parent = mRoot != nullptr ? mRoot->GetParent() : nullptr)
    {
        root->SetVisibility(mRoot->GetVisibility());
        mRoot->RemoveFromParent();
        parent->AddSceneObject(root);
    }
    else if (mRoot != nullptr)
    {
        root->SetVisibility(mRoot->GetVisibility());
    }
    delete mResources;
    delete mLayouts;
    delete mRoot;
    mResources = resources;
    mLayouts = layouts;
    mRoot = root;
    COstrelSceneObjectUtil::CenterObjects(mRoot, true);
    COstrelSceneObjectUtil::BorderObjects(mRoot, true, mSystems, mResources);
}

// Linear search: with duplicate names the first component wins, and an unknown name gives null.
// The menu keeps ownership of the result.
IMenuComponent* CMenu::GetComponent(const CStringId& name) const
{
    for (IMenuComponent* component : mComponents)
    {
        if (component->GetName() == name)
        {
            return component;
        }
    }
    return nullptr;
}

// ---- Tab bar ----

CTabBar::CTabBar(CSceneObject* barObject)
{
    SetSceneObject(barObject);
}

CTabBar::~CTabBar()
{
    DeleteButtons();
}

// The buttons are created in SetSceneObject and owned by the bar, so they are freed both when the
// bar changes its object and when it is destroyed.
void CTabBar::DeleteButtons()
{
    for (Gui::CButton* button : mButtons)
    {
        delete button;
    }
    mButtons.Clear();
}

// Rebuilds the buttons for another bar object. Passing the same object again changes nothing, so
// the active tab survives repeated calls. A real change forgets the active tab without telling
// listeners, and the next SetActiveButton then does its full work even for the same name. Null
// leaves a bar without buttons.
void CTabBar::SetSceneObject(CSceneObject* object)
{
    if (object == mBarObject)
    {
        return;
    }
    DeleteButtons();
    mActiveButton = CStringId();
    mBarObject = object;
    if (object == nullptr)
    {
        return;
    }
    for (CSceneObject* child : object->GetChildren())
    {
        // Only immediate children of the bar with the button class become tabs; buttons nested
        // deeper are not picked up.
        if (child->HasClass(SceneObjectClasses::Button))
        {
            auto* button = new Gui::CButton();
            button->SetSceneObject(child);
            button->SetName(child->GetName());
            mButtons.PushBack(button);
        }
    }
}

// Switches the active and inactive look of the buttons, then tells the listeners. Choosing the tab
// that is already active returns early, so pressing it twice notifies once.
void CTabBar::SetActiveButton(const CStringId& name)
{
    if (name == mActiveButton)
    {
        return;
    }
    Gui::CButton* active = nullptr;
    for (Gui::CButton* button : mButtons)
    {
        const bool on = button->GetName() == name;
        CSceneObject* object = button->GetSceneObject();
        if (CSceneObject* shown = MenuUtil::DirectChild(object, MenuNames::Active))
        {
            shown->SetVisibility(on ? CSceneObject::EVisibility_Always : CSceneObject::EVisibility_Never);
        }
        if (CSceneObject* hidden = MenuUtil::DirectChild(object, MenuNames::Inactive))
        {
            hidden->SetVisibility(on ? CSceneObject::EVisibility_Never : CSceneObject::EVisibility_Always);
        }
        if (on && active == nullptr)
        {
            active = button;
        }
    }
    // A name without a matching button is stored as empty, not as given. All tabs then look
    // inactive, listeners receive null, and a later call with that name is tried afresh, for
    // instance after the bar has got its buttons.
    mActiveButton = active != nullptr ? name : CStringId();
    // Copied: a listener may join or leave while it hears of the change.
    const CVector<ITabBarListener*> listeners = mListeners;
    for (ITabBarListener* listener : listeners)
    {
        listener->OnActiveTabButtonChanged(this, active);
    }
}

// The first button that reacts takes the touch and the rest don't see it. Any reaction counts as
// handled, but only a completed press changes the active tab.
bool CTabBar::OnTouch(const CAppTouch& touch, CSceneCamera* camera, const Math::CVector2i& offset)
{
    for (Gui::CButton* button : mButtons)
    {
        const Gui::CButton::ETouchResult result = button->OnTouch(touch, camera, offset);
        if (result == Gui::CButton::ETouchResult_Nothing)
        {
            continue;
        }
        if (result == Gui::CButton::ETouchResult_Pressed)
        {
            SetActiveButton(button->GetName());
        }
        return true;
    }
    return false;
}

// Null and duplicates are ignored, so a listener hears of each change once. The pointer is not
// owned, and a listener must outlive its place in the list.
void CTabBar::AddAsListener(ITabBarListener* listener)
{
    if (listener != nullptr && mListeners.Find(listener) < 0)
    {
        mListeners.PushBack(listener);
    }
}

// Hides the text labels in landscape and shows them in portrait. A square area such as 800 by 800
// counts as portrait, because the height must be strictly smaller than the width.
void CTabBar::OnScreenSizeChanged(const Math::CVector2i& areaSize)
{
    const bool landscape = areaSize.y < areaSize.x;
    for (Gui::CButton* button : mButtons)
    {
        for (const CStringId& name : {Names::ActiveSettingsText, Names::InactiveSettingsText, Names::ActiveProfileText,
                                      Names::InactiveProfileText})
        {
            if (CSceneObject* label = MenuUtil::DirectChild(button->GetSceneObject(), name))
            {
                label->SetVisibility(landscape ? CSceneObject::EVisibility_Never : CSceneObject::EVisibility_Always);
            }
        }
    }
}

// ---- Container ----

CMenuContainer::CMenuContainer(const char* sceneFilename, const char* layoutFilename, IFileLocator* locator,
                               CSceneLoader* sceneLoader, bool tabletMode, bool profileCard,
                               const Math::CVector2i& layoutSize)
    : mSceneFilename(sceneFilename), mLayoutFilename(layoutFilename), mFileLocator(locator), mSceneLoader(sceneLoader),
      mProfileCard(profileCard), mLayoutSize(layoutSize)
{
    // Loading has to come before UpdateLayout, which needs both the scene root and the layouts
    // that Load creates.
    Load();
    mTabletMode = tabletMode;
    UpdateLayout();
}

CMenuContainer::~CMenuContainer()
{
    mResources.reset();
    mHolder.reset();
}

// The scene is loaded below a holder object, from which the scene root is then taken. If the root
// isn't found, mSceneRoot stays null and the layout, bounding box and clipping methods return
// early instead of failing.
void CMenuContainer::Load()
{
    mSceneRoot = nullptr;
    mResources = std::make_unique<CSceneResources>();
    mHolder = std::make_unique<CSceneObject>();
    if (mSceneLoader != nullptr && mSceneFilename != nullptr)
    {
        mSceneLoader->Load(*mResources, mSceneFilename, mHolder.get());
    }
    mSceneRoot = mHolder->Find(Names::SceneRoot);
    if (mSceneRoot != nullptr)
    {
        // The scene root stands alone: nothing above it scales the menus.
        mSceneRoot->RemoveFromParent();
    }
    else
    {
        ZV_LOG_WARNING("ostrel", "the views' root scene %s has no SceneRoot", mSceneFilename != nullptr ? mSceneFilename : "");
    }
    mLayouts = std::make_unique<CSceneObjectLayouts>(1);
    if (mLayoutFilename != nullptr)
    {
        CSceneObjectLayoutsLoader::LoadLayouts(*mLayouts, mLayoutFilename, mFileLocator);
    }
}

// Replaces the layouts while the loaded scene stays as it is, and applies them at once. A null
// name leaves an empty set. The name is not remembered: Load goes on using the one given to the
// constructor.
void CMenuContainer::ReloadLayouts(const char* layoutFilename)
{
    mLayouts = std::make_unique<CSceneObjectLayouts>(1);
    if (layoutFilename != nullptr)
    {
        CSceneObjectLayoutsLoader::LoadLayouts(*mLayouts, layoutFilename, mFileLocator);
    }
    UpdateLayout();
}

// Builds the list of conditions that choose the layouts. The orientation comes from the pixel
// size, while the size passed along is the layout size.
void CMenuContainer::UpdateLayout()
{
    if (mSceneRoot == nullptr)
    {
        return;
    }
    CVector<CStringId> conditions;
    conditions.PushBack(mTabletMode ? SceneObjectLayout::Tablet : SceneObjectLayout::Phone);
    // Landscape exists for phones only. With 1920 by 1080 pixels a phone gets Landscape but a
    // tablet gets Portrait; a square screen is Portrait for both.
    conditions.PushBack(!mTabletMode && mPixelSize.x > mPixelSize.y ? SceneObjectLayout::Landscape
                                                                    : SceneObjectLayout::Portrait);
    conditions.PushBack(mProfileCard ? SceneObjectLayout::ProfileCardEnabled : SceneObjectLayout::ProfileCardDisabled);
    conditions.PushBack(SceneObjectLayout::Default);
    mLayouts->ApplyLayouts(mSceneRoot,
                           Math::CVector2f(static_cast<float>(mLayoutSize.x), static_cast<float>(mLayoutSize.y)),
                           conditions);
}

// Flips the flag only. The scene follows at the next UpdateLayout, and the tab bar when the
// manager next runs UpdateTabBar.
void CMenuContainer::ToggleTablet()
{
    mTabletMode = !mTabletMode;
}

Math::CVector2i CMenuContainer::GetViewSize() const
{
    return mTabletMode ? Math::CVector2i(kTabletViewWidth, kTabletViewHeight) : mLayoutSize;
}

// Gives the view's rectangle in layout units as minimum x, minimum y, maximum x, maximum y. It is
// centred across the layout and shifted vertically by the view root's scaled offset, so it follows
// a sliding view. Example in phone mode: layout 1000 by 800, scale 0.5 and offset 100 give half
// sizes 250 and 200 around the centre (500, 450), so the box is 250, 250, 750, 650.
CMenuContainer::SRect CMenuContainer::GetBoundingBox() const
{
    if (mSceneRoot == nullptr)
    {
        return SRect{0.0f, 0.0f, 0.0f, 0.0f};
    }
    const Math::CVector3f scale = mSceneRoot->GetTransformation().GetScale();
    const CSceneObject* viewRoot = mSceneRoot->Find(Names::ViewRoot);
    const float py = viewRoot != nullptr ? viewRoot->GetTransformation().GetTranslation().y : 0.0f;
    const Math::CVector2i view = GetViewSize();
    const float halfWidth = scale.x * static_cast<float>(view.x) / 2.0f;
    const float halfHeight = scale.y * static_cast<float>(view.y) / 2.0f;
    const float centreX = static_cast<float>(mLayoutSize.x) / 2.0f;
    const float centreY = scale.y * py + static_cast<float>(mLayoutSize.y) / 2.0f;
    return SRect{centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
}

void CMenuContainer::OnScreenSizeChanged(const Math::CVector2i& layoutSize, const Math::CVector2i& pixelSize)
{
    mLayoutSize = layoutSize;
    mPixelSize = pixelSize;
    // Asks for one clipping pass even without an animation, because the old clip area no longer
    // fits the new size.
    mClipping = true;
    UpdateLayout();
}

// Requests clipping while the view root or its children are animating. A request already made is
// left alone: this method can raise the flag but RenderClipping is what clears it.
void CMenuContainer::UpdateClipping()
{
    if (mClipping || mSceneRoot == nullptr)
    {
        return;
    }
    CSceneObject* viewRoot = mSceneRoot->Find(Names::ViewRoot);
    mClipping = CTransitions::IsAppearing(viewRoot) || CTransitions::IsDisappearing(viewRoot) ||
                (viewRoot != nullptr && CSceneObjectAnimations::IsPlayingForChildren(viewRoot, Anims::OstrelViewsDisappear));
}

// Uses up the request after clipping once. During an animation UpdateClipping has to raise it
// again for the next frame. Without a camera or scene root the request stays pending.
void CMenuContainer::RenderClipping(CSceneCamera* camera)
{
    if (!mClipping || mSceneRoot == nullptr || camera == nullptr)
    {
        return;
    }
    const SRect box = GetBoundingBox();
    ClipCameraAndObject(box, mSceneRoot, camera, mLayoutSize, mPixelSize);
    mClipping = false;
}

// ---- Manager ----

CMenuManager::CMenuManager(IFileLocator* locator, CMenuContainer* container)
    : mFileLocator(locator), mContainer(container), mTransitions(std::make_unique<CTransitions>(locator)),
      mTabBar(std::make_unique<CTabBar>(nullptr)),
      mViewRootAnimation(SMenuDynamicAnimationData{Names::ViewRoot, Names::ViewRootInPosition,
                                                   Names::ViewRootOutBottomPosition, Anims::OstrelViewsDisappear,
                                                   Anims::OstrelViewsAppear, kViewRootSlideSeconds}),
      mErrorDisplayAnimation(SMenuDynamicAnimationData{Names::ErrorDisplay, Names::ErrorDisplayStart,
                                                       Names::ErrorDisplayEnd, Anims::OnErrorDisplaySlideDown,
                                                       Anims::OnErrorDisplaySlideUp, kErrorDisplaySlideSeconds})
{
    // The bar has no buttons yet. Registering here means the manager already hears the first tab
    // selection, made in Initialize.
    mTabBar->AddAsListener(this);
}

// The error display was given a raw pointer to the top bar, so it must go before it.
CMenuManager::~CMenuManager()
{
    mProfileCard.reset();
    mErrorDisplay.reset();
    mTopBar.reset();
    mTabBar.reset();
}

// Binds the manager to a loaded scene. The top bar is created before the error display, which
// takes a pointer to it. Missing systems are passed on as null parts.
void CMenuManager::Initialize(CSceneObject* root, SSystems* systems)
{
    mRoot = root;
    mViewRoot = FindSceneObject(root, Names::ViewRoot);
    mSystems = systems;
    CSceneObject* header = FindSceneObject(FindSceneObject(root, Names::TopBarContainer), Names::HeaderView);
    mTopBar = std::make_unique<COstrelTopBar>(systems != nullptr ? systems->localization : nullptr, header,
                                              systems != nullptr ? systems->animationSystem : nullptr,
                                              systems != nullptr ? systems->tracker : nullptr);
    CSceneObject* banner = FindSceneObject(FindSceneObject(root, Names::ErrorDisplayContainer), Names::ErrorDisplay);
    mErrorDisplay = std::make_unique<COstrelErrorDisplay>(banner, systems, mTopBar.get());
    mAnimationSystem = systems != nullptr ? systems->animationSystem : nullptr;
    // The bar must get its object first: without buttons the selection below would match nothing.
    UpdateTabBar(mContainer != nullptr && mContainer->IsTabletModeEnabled());
    mTabBar->SetActiveButton(MenuNames::AccountSettingsButton);
}

// One tab bar object serves both the phone and the tablet bar and is pointed at whichever is in
// use, while the other is hidden. Calling it again in the same mode keeps the buttons and the
// active tab.
void CMenuManager::UpdateTabBar(bool tablet)
{
    CSceneObject* tabletBar = FindSceneObject(mRoot, MenuNames::TabletTabBarContainer);
    CSceneObject* phoneBar = FindSceneObject(mRoot, MenuNames::TabBarContainer);
    mTabBar->SetSceneObject(tablet ? tabletBar : phoneBar);
    ShowSceneObject(tablet ? phoneBar : tabletBar, false);
    // Without the profile card there is only one tab: the bar stays hidden, as the layout has it.
    ShowSceneObject(tablet ? tabletBar : phoneBar, mContainer == nullptr || mContainer->IsProfileCardEnabled());
}

// Null means either that there are no menus yet or that the name is unknown. The map stores
// pointers, so Find yields a pointer to the stored pointer.
CMenu* CMenuManager::GetMenu(const CStringId& name) const
{
    if (mMenus == nullptr)
    {
        return nullptr;
    }
    CMenu* const* menu = mMenus->Find(name);
    return menu != nullptr ? *menu : nullptr;
}

// The card is hidden, not destroyed, so the next press on its tab can show the same one again.
void CMenuManager::HideProfileCard()
{
    if (mProfileCard != nullptr && mProfileCard->IsVisible())
    {
        mProfileCard->Hide();
    }
}

// Makes a menu current. From no menu to one opens the views, from one to null closes them, and
// anything else swaps menus inside the open view. The previous menu stays in the scene until its
// own Update sees the animation end. mCurrentMenu changes only near the end, so components called
// from here still run with the previous menu as the current one.
void CMenuManager::ShowMenu(CMenu* menu, IEventHandler* handler)
{
    if (menu == mCurrentMenu)
    {
        return;
    }
    CMenu* previous = mCurrentMenu;
    if (previous != nullptr)
    {
        mErrorDisplay->HideErrorMessage();
        previous->SetState(CMenu::EState_Disappearing);
        for (IMenuComponent* component : previous->GetComponents())
        {
            component->OnMenuHide(handler);
        }
    }
    mTransitions->TriggerTransitionAnimations(previous != nullptr ? previous->GetName() : CStringId(),
                                              menu != nullptr ? menu->GetName() : CStringId(),
                                              previous != nullptr ? previous->GetRoot() : nullptr,
                                              menu != nullptr ? menu->GetRoot() : nullptr, mRoot);
    if (menu != nullptr)
    {
        // When the views open there is no earlier menu to move on from, so the top bar takes its
        // settings at once; between two menus it animates.
        ApplyTopBarSettings(mTopBar.get(), menu->GetTopBarSettings(),
                            previous != nullptr ? COstrelTopBar::ETransitionType_Animated
                                                : COstrelTopBar::ETransitionType_Immediate);
        menu->UpdateDynamicAnimations();
        menu->SetState(CMenu::EState_Appearing);
        for (IMenuComponent* component : menu->GetComponents())
        {
            component->OnMenuShow(handler);
        }
        if (mViewRoot != nullptr && menu->GetRoot() != nullptr)
        {
            mViewRoot->AddSceneObject(menu->GetRoot());
            // Last among the children, also when it was still there while disappearing.
            mViewRoot->MoveChild(menu->GetRoot(), mViewRoot->GetChildren().GetSize());
            menu->GetRoot()->SetVisibility(CSceneObject::EVisibility_Inherit);
        }
        // The views' own animation is recorded for opening and closing only. Update reads it to
        // hold back the profile card meanwhile.
        if (previous == nullptr)
        {
            mViewsAnimation = Anims::OstrelViewsAppear;
        }
    }
    else if (previous != nullptr)
    {
        mViewsAnimation = Anims::OstrelViewsDisappear;
        HideProfileCard();
    }
    mCurrentMenu = menu;
    // Tablet mode may have been toggled since the last menu, so the bar is chosen again. Each new
    // menu starts on the account settings tab; if that is a change, the listener call hides the
    // profile card.
    UpdateTabBar(mContainer != nullptr && mContainer->IsTabletModeEnabled());
    if (mCurrentMenu != nullptr)
    {
        mTabBar->SetActiveButton(MenuNames::AccountSettingsButton);
    }
}

// Advances one frame and returns true when no menu was active at its start, also when there are no
// menus. A menu's state is read before its update, so the frame in which the last menu becomes
// hidden still returns false and the next one returns true.
bool CMenuManager::Update(const CTimer& timer, IEventHandler* handler)
{
    // Counts down a delayed error. With a delay of 0.5 s and frames of 0.2 s the rest is 0.3, 0.1,
    // then below zero, so the message appears on the third frame. Setting the delay to zero keeps
    // it from being shown again.
    if (mErrorDelay > 0.0f)
    {
        mErrorDelay -= timer.delta;
        if (mErrorDelay <= 0.0f)
        {
            mErrorDelay = 0.0f;
            mErrorDisplay->ShowErrorMessage(mErrorKey);
        }
    }
    if (mErrorDisplay != nullptr)
    {
        mErrorDisplay->Update();
    }
    if (mTopBar != nullptr)
    {
        mTopBar->Update();
    }
    bool allHidden = true;
    if (mMenus != nullptr)
    {
        for (int i = 0; i < mMenus->GetSize(); ++i)
        {
            CMenu* menu = mMenus->GetValueAt(i);
            if (menu != nullptr && menu->GetState() != CMenu::EState_Hidden)
            {
                allHidden = false;
                menu->Update(timer, handler);
            }
        }
    }
    // The profile card is not updated while the views slide. Once the opening animation is over
    // the marker is cleared and the card is updated in this same call. The closing marker is not
    // cleared here: it holds until the next opening replaces it.
    if (mViewsAnimation == Anims::OstrelViewsAppear &&
        !(mViewRoot != nullptr && CSceneObjectAnimations::IsPlayingForChildren(mViewRoot, Anims::OstrelViewsAppear)))
    {
        mViewsAnimation = CStringId();
    }
    else if (mViewsAnimation == Anims::OstrelViewsAppear || mViewsAnimation == Anims::OstrelViewsDisappear)
    {
        return allHidden;
    }
    if (mProfileCard != nullptr)
    {
        mProfileCard->Update();
    }
    return allHidden;
}

// Modes other than cancel and back do nothing. The handler must not be null; both callers check it
// first.
void CMenuManager::LeftButton(int mode, IEventHandler* handler)
{
    switch (mode)
    {
    case STopBarSettings::ETopBarLeftButtonMode_Cancel:
        handler->OnTopBarCancel();
        break;
    case STopBarSettings::ETopBarLeftButtonMode_Back:
        handler->OnTopBarBack();
        break;
    default:
        break;
    }
}

// The tab bar is asked first and keeps what it handles. The top bar comes next, and its buttons
// work even while the menu is still appearing. Components get the touch only in a fully shown
// menu.
bool CMenuManager::OnTouch(const CAppTouch& touch, IEventHandler* handler)
{
    if (mCurrentMenu == nullptr)
    {
        return false;
    }
    if (mTabBar->OnTouch(touch, nullptr, Math::CVector2i(0, 0)))
    {
        return true;
    }
    // Remembered so that a menu change made by the handler can be noticed below.
    CMenu* menu = mCurrentMenu;
    const int bar = mTopBar != nullptr ? mTopBar->OnTouch(touch) : COstrelTopBar::ETouchResult_None;
    if (handler != nullptr)
    {
        if (bar == COstrelTopBar::ETouchResult_Left)
        {
            LeftButton(menu->GetTopBarSettings().leftButtonMode, handler);
        }
        else if (bar == COstrelTopBar::ETouchResult_Right)
        {
            handler->OnTopBarClose();
        }
    }
    // The flow may have shown another menu: the touch goes to the menu it was meant for only.
    if (mCurrentMenu != menu || menu->GetState() != CMenu::EState_Shown)
    {
        return false;
    }
    for (int i = 0; i < menu->GetComponents().GetSize(); ++i)
    {
        IMenuComponent* component = menu->GetComponents()[i];
        if (!component->IsVisible() || !component->IsEnabled())
        {
            continue;
        }
        // The first component to return a non-zero result ends the loop; hidden or disabled ones
        // are passed over.
        if (const int result = component->OnTouch(touch, handler))
        {
            return result != 0;
        }
    }
    return false;
}

// Components of a shown menu may take the key first. What remains is the back key, which stands in
// for the top bar's left button and works in any state of the menu, but only on key down and with
// the top bar enabled.
bool CMenuManager::OnKey(int key, bool down, IEventHandler* handler)
{
    if (mCurrentMenu == nullptr)
    {
        return false;
    }
    CMenu* menu = mCurrentMenu;
    if (menu->GetState() == CMenu::EState_Shown)
    {
        for (int i = 0; i < menu->GetComponents().GetSize(); ++i)
        {
            IMenuComponent* component = menu->GetComponents()[i];
            if (component->IsVisible() && component->OnKey(key, down, handler))
            {
                return true;
            }
        }
    }
    if (key != kBackKey || !down || handler == nullptr || !menu->GetTopBarSettings().enabled)
    {
        return false;
    }
    const int mode = menu->GetTopBarSettings().leftButtonMode;
    // In these two modes the left side offers no cancel or back action, so the back key closes the
    // views instead.
    if (mode == STopBarSettings::ETopBarLeftButtonMode_GameLogo || mode == STopBarSettings::ETopBarLeftButtonMode_Hide)
    {
        handler->OnTopBarClose();
    }
    else
    {
        LeftButton(mode, handler);
    }
    return true;
}

// Unlike a touch or key, the text reaches every component, visible or not, and none of them can
// stop it from going further.
void CMenuManager::OnTextChanged(const char* text, IEventHandler* handler)
{
    if (mCurrentMenu == nullptr)
    {
        return;
    }
    for (int i = 0; i < mCurrentMenu->GetComponents().GetSize(); ++i)
    {
        mCurrentMenu->GetComponents()[i]->OnTextChanged(text, handler);
    }
}

void CMenuManager::OnTextSubmit(IEventHandler* handler)
{
    if (mCurrentMenu == nullptr)
    {
        return;
    }
    for (int i = 0; i < mCurrentMenu->GetComponents().GetSize(); ++i)
    {
        mCurrentMenu->GetComponents()[i]->OnTextSubmit(handler);
    }
}

// Only one message can be waiting. A new call replaces both its key and its delay: a 1 s message
// sent after a 2 s one is the only one shown. A call without delay shows at once and cancels the
// countdown.
void CMenuManager::ShowErrorMessage(const CStringId& textKey, float delay)
{
    if (delay <= 0.0f)
    {
        mErrorDelay = 0.0f;
        mErrorKey = textKey;
        mErrorDisplay->ShowErrorMessage(textKey);
        return;
    }
    mErrorDelay = delay;
    mErrorKey = textKey;
}

void CMenuManager::HideErrorMessage()
{
    mErrorDisplay->HideErrorMessage();
}

void CMenuManager::UpdateTopBar(bool immediate)
{
    if (mCurrentMenu != nullptr && mTopBar != nullptr)
    {
        ApplyTopBarSettings(mTopBar.get(), mCurrentMenu->GetTopBarSettings(),
                            immediate ? COstrelTopBar::ETransitionType_Immediate
                                      : COstrelTopBar::ETransitionType_Animated);
    }
}

// Menus that are hidden are resized too, so they fit when they are next shown. Mind the three
// sizes: menus and tabs go by the area size, the top bar by the layout size, and the profile card
// takes the pixel size before the layout size.
void CMenuManager::OnScreenSizeChanged(const Math::CVector2i& layoutSize, const Math::CVector2i& areaSize,
                                       const Math::CVector2i& pixelSize, bool profileCardLayout)
{
    if (mMenus != nullptr)
    {
        for (int i = 0; i < mMenus->GetSize(); ++i)
        {
            if (CMenu* menu = mMenus->GetValueAt(i))
            {
                menu->OnScreenSizeChanged(areaSize, pixelSize, profileCardLayout);
            }
        }
    }
    mViewRootAnimation.Update(mRoot, mAnimationSystem);
    mErrorDisplayAnimation.Update(mRoot, mAnimationSystem);
    if (mTopBar != nullptr)
    {
        mTopBar->OnScreenSizeChanged(layoutSize);
    }
    mTabBar->OnScreenSizeChanged(areaSize);
    if (mProfileCard != nullptr)
    {
        mProfileCard->OnScreenSizeChanged(pixelSize, layoutSize);
    }
}

// Puts the top bar's settings back without animation and builds the transitions anew through the
// file locator. The menus themselves are not touched.
void CMenuManager::Reload()
{
    UpdateTopBar(true);
    mTransitions = std::make_unique<CTransitions>(mFileLocator);
}

// Reacts to the tab bar: account settings hides the card, the profile card tab shows it. Null
// arrives when no button matched the chosen name and is ignored. The card is created on the first
// press of its tab and reused afterwards.
void CMenuManager::OnActiveTabButtonChanged(CTabBar*, const Gui::CButton* button)
{
    if (button == nullptr)
    {
        return;
    }
    if (button->GetName() == MenuNames::AccountSettingsButton)
    {
        HideProfileCard();
        return;
    }
    if (button->GetName() != MenuNames::ProfileCardButton)
    {
        return;
    }
    if (mProfileCard == nullptr)
    {
        // Without achievements there is no card to show.
        if (mSystems == nullptr || mSystems->achievementManager == nullptr)
        {
            return;
        }
        const char* url = mSystems->properties != nullptr
                              ? mSystems->properties->GetString(ViewsProperties::profileCardUrl)
                              : nullptr;
        mProfileCard = std::make_unique<CProfileCardController>(
            SP<CAchievementModel>(new CAchievementModel(mSystems->achievementManager)), SP<IWebView>(new CWebView()),
            url != nullptr ? url : "");
        // Binding and loading happen once, when the card is created, so the viewport and the user
        // id are those of that moment. Without an id provider the id is 0.
        mProfileCard->BindToObjectBounds(FindSceneObject(mViewRoot, Names::ScrollViewport));
        mProfileCard->Load(mSystems->coreUserIdProvider != nullptr ? mSystems->coreUserIdProvider->GetCoreUserId()
                                                                   : Morvane::CCoreUserId(0),
                           kProfileCardApp);
    }
    mProfileCard->Show();
}
} // namespace Ostrel
