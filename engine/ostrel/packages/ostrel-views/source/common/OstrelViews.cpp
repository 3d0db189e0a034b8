/*
 * Runs the account views as one object: it wires services, menus, flows and cameras together and
 * passes frames, input and size changes on to them. The constructor prepares resources and ends in
 * Load, which fills mSystems, the struct shared by pointer with menus, flows and the social
 * adapter, before creating what depends on it. Show attaches the container's scene root and pushes
 * a flow; Hide undoes both. While visible, Update drives flows, menus and animations, Render draws
 * the scene through two cameras, and input goes to the flow on top of the stack.
 */
#include "Ostrel/OstrelViews.h"

#include "Ostrel/AccountUtil.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuLoader.h"
#include "Ostrel/Names.h"
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Tracker.h"
#include "Ostrel/ViewsResources.h"

#include "core/CAppTouch.h"
#include "core/CCameraProjection.h"
#include "core/CHashProperties.h"
#include "core/CHashPropertiesLoader.h"
#include "core/CLocalizationSystem.h"
#include "core/CMaterial.h"
#include "core/CReachability.h"
#include "core/CScene.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CShaders.h"
#include "core/CTextureManager.h"
#include "core/CTimer.h"
#include "core/IDevice.h"
#include "core/Log.h"
#include "morvane/COstrelAccountManager.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "morvane/RpcData.h"

#include <atomic>

namespace Ostrel
{
namespace
{
constexpr int kPropertiesSize = 100;
constexpr const char* kRootScene = "ostrel-views/scenes/root.xml";
constexpr const char* kRootLayout = "ostrel-views/scenes/root_layout.xml";
constexpr const char* kRootProfileCardScene = "ostrel-views/scenes/root_profile_card.xml";
constexpr const char* kRootProfileCardLayout = "ostrel-views/scenes/root_profile_card_layout.xml";
// These values serve as layer masks, so each is a separate bit and the two cameras draw separate
// sets of layers.
constexpr int kFirstCameraLayers = 1;
constexpr int kSecondCameraLayers = 2;

// The projection spans the view size while the viewport covers the screen size, so content is
// scaled between them: a view 1024 wide on a screen 2048 wide maps one view unit to two screen
// units. The frustum is updated last, when the new projection is in place.
void SetUpCamera(CSceneCamera& camera, const Math::CVector2i& viewSize, const Math::CVector2i& screenSize)
{
    CCameraProjection projection;
    projection.SetOrtho(0, static_cast<float>(viewSize.x), static_cast<float>(viewSize.y), 0, -1000, 1000);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    camera.SetProjectionMatrix(projection.GetProjectionMatrix());
    camera.GetViewport() = CViewport{0, 0, screenSize.x, screenSize.y};
    camera.UpdateFrustum();
}

// Falls back to "en" when there is no locale service or it reports a null or empty language, so
// callers get usable text.
const char* DeviceLanguage(IDeviceLocale* locale)
{
    const char* language = locale != nullptr ? locale->GetLanguage() : nullptr;
    return language != nullptr && language[0] != 0 ? language : "en";
}

// Without a device service the views are treated as running on a phone.
bool IsTablet(IDevice* device)
{
    return device != nullptr && device->IsTablet();
}
} // namespace

// Puts every downloaded selectable avatar into the shared avatar atlas.
class COstrelViews::CAvatarAtlasCreator final : public IOstrelAvatarsListener
{
public:
    // Keeps the texture manager as a plain pointer that may be null; the callback below tests it.
    CAvatarAtlasCreator(const CStringId& atlas, CTextureManager* textures) : mAtlas(atlas), mTextures(textures) {}

    void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>&) override {}
    void OnSelectableAvatarAvailable(const SOstrelAvatar& avatar) override
    {
        // An avatar without a local path has no file to load, so it is left out of the atlas.
        if (mTextures == nullptr || avatar.localPath.GetText() == nullptr)
        {
            return;
        }
        CTextureManager::ELoadTextureResult result = CTextureManager::ELoadTextureResult_Loaded;
        mTextures->LoadTextureToDynamicAtlas(avatar.localPath.GetText(), mAtlas, &result);
    }
    void OnCustomAvatarAvailable(const SOstrelAvatar&) override {}

private:
    CStringId mAtlas;
    CTextureManager* mTextures;
};

// The services are copied as pointers and have to outlive this object. Of mSystems just the part
// known from the arguments is filled here; Load adds the rest.
COstrelViews::COstrelViews(const SViewsServices& services, const Math::CVector2i& viewSize,
                           const Math::CVector2i& screenSize, const SSettings& settings)
    : mServices(services), mSettings(settings)
{
    mLanguage.Set(DeviceLanguage(services.locale));
    mAtlasCreator = std::make_unique<CAvatarAtlasCreator>(settings.sharedAvatarAtlasName, services.textures);
    mSystems.viewSize = viewSize;
    mSystems.screenSize = screenSize;
    mSystems.device = services.device;
    mSystems.textInput = services.textInput;
    mSystems.socialUserManager = services.socialUserManager;
    mSystems.connectionManager = services.connectionManager;
    mSystems.coreUserIdProvider = services.coreUserIdProvider;
    mProperties = std::make_unique<CHashProperties>(kPropertiesSize);
    // Tracking needs all five services. If one is missing, mTracker stays null, which is why its
    // uses below are guarded.
    if (services.apiInitData != nullptr && services.rpcData != nullptr && services.accountManager != nullptr &&
        services.installIds != nullptr && services.signInSource != nullptr)
    {
        mFunnel = std::make_unique<Morvane::AppOstrelViewsFunnelTracking>(*services.apiInitData);
        mActiveAccount = std::make_unique<Morvane::COstrelActiveAccountProvider>(*services.accountManager);
        // The tracker is given the funnel and the account provider by reference, so both are
        // created first.
        mTracker = std::make_unique<CTracker>(*mFunnel, *services.rpcData, *mActiveAccount, *services.installIds,
                                              *services.signInSource, services.apiInitData->mTracker);
    }
    mResources = std::make_unique<CViewsResources>(services.textures, services.shaders, services.fonts,
                                                   services.materials, services.fileLocator);
    SRenderQueueSettings queue;
    mScene = std::make_unique<CScene>(kSecondCameraLayers, queue);
    mCameras[0].SetLayerMask(kFirstCameraLayers);
    mCameras[1].SetLayerMask(kSecondCameraLayers);
    mResources->GetAnimationSystem()->GetOrAddAnimationData(AnimationNames::Idle);
    mSystems.achievementManager = services.achievementManager;
    mSystems.connectionState = services.connectionState;
    // Comes last because Load uses the resources, properties, scene and tracker made above.
    Load();
}

// Takes things down in dependency order: listeners and the scene link first, then flows, menus,
// the menu manager and the container, and the social adapter at the end, as mSystems hands it to
// the others.
COstrelViews::~COstrelViews()
{
    if (mSocialAdapter != nullptr)
    {
        // The adapter's list holds a plain pointer to the atlas creator, so the entry is removed
        // while both still exist.
        FlowUtil::Remove<IOstrelAvatarsListener>(mSocialAdapter->avatarsListeners, mAtlasCreator.get());
    }
    // While visible, the container's root hangs in mScene. It is detached before the container is
    // destroyed so that the scene keeps no link to it.
    if (mVisible && mContainer != nullptr && mContainer->GetSceneRoot() != nullptr)
    {
        mContainer->GetSceneRoot()->RemoveFromParent();
    }
    mFlowStack.DestroyFlows();
    DeleteMenus(mMenus);
    // The scene may be using the overdraw material, so the override is cleared before the material
    // is freed.
    mScene->SetOverrideMaterial(nullptr);
    mOverdrawMaterial.reset();
    mMenuManager.reset();
    mContainer.reset();
    if (mSocialAdapter != nullptr && mServices.accountManager != nullptr)
    {
        // The account manager holds a plain pointer to the adapter and would otherwise notify a
        // destroyed object.
        mServices.accountManager->RemoveAccountDetailsUpdatedListener(mSocialAdapter.get());
    }
    mSocialAdapter.reset();
}

// Asks the locale service again, so a language changed on the device since the last call is picked
// up. It also replaces a language chosen through kTestNextLanguage.
void COstrelViews::LoadLanguage()
{
    mLanguage.Set(DeviceLanguage(mServices.locale));
    mResources->LoadLanguage(mLanguage.GetText());
}

// Resources, sounds and properties are loaded on each call. The objects built on them are made
// once, behind mFirstLoad.
void COstrelViews::Load()
{
    mResources->Load(mLanguage.GetText());
    if (mServices.sounds != nullptr)
    {
        mResources->LoadSounds(mServices.sounds);
    }
    if (!CHashPropertiesLoader::Load(mProperties.get(), Resources::propertiesFilename, mServices.fileLocator))
    {
        ZV_LOG_WARNING("ostrel", "%s is missing or empty", Resources::propertiesFilename);
    }
    // A further call stops here; repeating the rest would replace the container, adapter and
    // manager that menus and flows already point to.
    if (!mFirstLoad)
    {
        return;
    }
    mFirstLoad = false;
    const bool profileCard = mSettings.profileCardMode;
    mContainer = std::make_unique<CMenuContainer>(profileCard ? kRootProfileCardScene : kRootScene,
                                                  profileCard ? kRootProfileCardLayout : kRootLayout,
                                                  mServices.fileLocator, mResources->GetSceneLoader(),
                                                  IsTablet(mServices.device), profileCard, mSystems.viewSize);
    mSocialAdapter = std::make_unique<CSocialAdapter>(mServices.accountManager, mServices.signInSource,
                                                      mServices.fileDownloader);
    if (mServices.accountManager != nullptr)
    {
        mServices.accountManager->AddAccountDetailsUpdatedListener(mSocialAdapter.get());
    }
    // Filled before the menus load, since CreateMenu reads the scene loader, file locator,
    // animation system and view size from it. Others receive the address of mSystems, so it must
    // stay in place as long as they live.
    mSystems.fileLocator = mServices.fileLocator;
    mSystems.scene = mScene.get();
    mSystems.sceneLoader = mResources->GetSceneLoader();
    mSystems.animationSystem = mResources->GetAnimationSystem();
    mSystems.fonts = mServices.fonts;
    mSystems.localization = mResources->GetLocalization();
    mSystems.textureManager = mServices.textures;
    mSystems.socialAdapter = mSocialAdapter.get();
    mSystems.shaders = mServices.shaders;
    mSystems.sharedAvatarAtlas = mSettings.sharedAvatarAtlasName;
    mSystems.properties = mProperties.get();
    mSystems.tracker = mTracker.get();
    mMenuManager = std::make_unique<CMenuManager>(mServices.fileLocator, mContainer.get());
    mMenuManager->Initialize(mContainer->GetSceneRoot(), &mSystems);
    mSocialAdapter->Initialize(&mSystems);
    // The order is fixed by what each step needs: the manager exists before it is given the menus,
    // and the flows are created once the menus are in the map.
    CMenuLoader::Load(&mMenus, Resources::menusFilename, &mSystems, profileCard);
    mMenuManager->SetMenus(&mMenus);
    mFlowStack.CreateFlows(mMenuManager.get(), &mSystems, &mPendingRequest);
    mConnectionHelper.Initialize(mMenuManager.get(), &mSystems);
    // Sets up both cameras for the first time and tells the container, manager and flows about the
    // sizes. It needs all of them to exist.
    OnScreenSizeChanged(mSystems.viewSize, mSystems.screenSize);
    mSocialAdapter->ValidateEmailAndPassword();
}

// Does nothing unless FreeResources ran before, so it is cheap to call ahead of any use of the
// textures.
void COstrelViews::ReloadFreedTextures()
{
    if (mResourcesFreed)
    {
        mResourcesFreed = false;
        if (mServices.textures != nullptr)
        {
            mServices.textures->ReloadTextureGroup(Resources::textureGroup);
        }
    }
}

// Ignored while the views are already visible, so a second call neither changes the flow nor
// attaches the root twice.
void COstrelViews::Show(EFlow flow, Morvane::OstrelViewsFunnelDialogueOpenedFrom from)
{
    if (mVisible || flow == EFlow_None)
    {
        return;
    }
    ReloadFreedTextures();
    mVisible = true;
    if (mContainer->GetSceneRoot() != nullptr)
    {
        mScene->GetRoot()->AddSceneObject(mContainer->GetSceneRoot(), -1);
    }
    if (mTracker != nullptr)
    {
        // The origin is set before the flow is pushed, so it is in place for whatever the flow
        // reports.
        mTracker->SetOpenedFromId(from);
    }
    // Comes last, when the views are marked visible, the textures are back and the scene is
    // attached.
    mFlowStack.Push(flow, nullptr);
}

// The counterpart of Show, with no effect when already hidden. Tracking is published at the end,
// after the flow stack has been reset.
void COstrelViews::Hide()
{
    if (!mVisible)
    {
        return;
    }
    mVisible = false;
    if (mContainer->GetSceneRoot() != nullptr)
    {
        mContainer->GetSceneRoot()->RemoveFromParent();
    }
    mFlowStack.Reset();
    if (mTracker != nullptr)
    {
        mTracker->PublishTracking();
    }
}

// Unloads the texture group and leaves menus, scenes and language in memory. The flag makes
// repeated calls harmless and tells Show and Reload to bring the textures back.
void COstrelViews::FreeResources()
{
    if (mResourcesFreed)
    {
        return;
    }
    mResourcesFreed = true;
    if (mServices.textures != nullptr)
    {
        mServices.textures->UnloadTextureGroup(Resources::textureGroup);
    }
}

void COstrelViews::PollReachability(const CTimer&)
{
    // mRunningTime is in seconds, so 2.5 becomes 2500 ms.
    const long long now = static_cast<long long>(static_cast<unsigned long long>(mRunningTime * 1000.0));
    // The first call goes through because mPolled is still false. After that, more than
    // kReachabilityPollMs must have passed; a gap of exactly that length still waits.
    if (mPolled && now - mLastPollMs <= kReachabilityPollMs)
    {
        return;
    }
    mPolled = true;
    mLastPollMs = now;
    const bool reachable = Network::CReachability::IsInternetReachable();
    // Acts on a change alone, so the error message is not shown again at each poll while the
    // connection stays down.
    if (reachable == mLastReachable)
    {
        return;
    }
    mLastReachable = reachable;
    if (reachable)
    {
        mMenuManager->HideErrorMessage();
    }
    else
    {
        mMenuManager->ShowErrorMessage(TextKeys::ostrel_server_down, 0.0f);
    }
}

// Time and the social adapter advance even while hidden; the rest needs visible views. The result
// tells the caller whether the views are hidden, were closed by this very call, or are shown.
int COstrelViews::Update(const CTimer& timer)
{
    mRunningTime += timer.delta;
    if (mVisible)
    {
        PollReachability(timer);
    }
    mSocialAdapter->Update();
    if (!mVisible)
    {
        return EUpdateResult_Hidden;
    }
    mFlowStack.Update(timer);
    // A true result asks for closing. Hide then resets the flows, so the remaining steps are
    // skipped for this frame.
    if (mMenuManager->Update(timer, mFlowStack.Top()))
    {
        Hide();
        return EUpdateResult_Closed;
    }
    mContainer->UpdateClipping();
    // Animations are advanced, then written into the scene, and the scene is updated last so that
    // it reflects this frame's values.
    mResources->GetAnimationSystem()->Update(timer.delta);
    mResources->GetAnimationSystem()->Apply(mScene->GetRoot());
    mScene->GetRoot()->Update(false);
    return EUpdateResult_Shown;
}

void COstrelViews::Render(IRenderer<CMesh>* renderer, CSceneStats* stats)
{
    if (!mVisible)
    {
        return;
    }
    // Clipping is rendered ahead of the scene and with the second camera, the one set to the
    // container's view size.
    mContainer->RenderClipping(&mCameras[1]);
    const float time = static_cast<float>(mRunningTime);
    // Two passes over the same scene, the second after the first, so the layers of the second
    // camera come out on top.
    mScene->Render(renderer, time, &mCameras[0], false, stats);
    mScene->Render(renderer, time, &mCameras[1], false, stats);
}

// Also called with unchanged sizes after a reload or a tablet toggle, to lay everything out again.
void COstrelViews::OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize)
{
    mSystems.viewSize = viewSize;
    mSystems.screenSize = screenSize;
    SetUpCamera(mCameras[0], viewSize, screenSize);
    // Must run before the second camera is set up and the manager informed, as both use the view
    // size the container works out here.
    mContainer->OnScreenSizeChanged(viewSize, screenSize);
    // The second camera draws the menus over the container's view.
    SetUpCamera(mCameras[1], mContainer->GetViewSize(), screenSize);
    // The last argument turns the profile card layout off while the container is in tablet mode,
    // even if the settings ask for it.
    mMenuManager->OnScreenSizeChanged(viewSize, mContainer->GetViewSize(), screenSize,
                                      mSettings.profileCardMode && !mContainer->IsTabletModeEnabled());
    mFlowStack.OnScreenSizeChanged(viewSize, screenSize);
}

// Input needs a flow to receive it: with an empty stack the touch is dropped. Keys and text follow
// the same rule below.
void COstrelViews::OnTouch(const CAppTouch& touch)
{
    if (IEventHandler* top = mFlowStack.Top())
    {
        mMenuManager->OnTouch(touch, top);
    }
}

void COstrelViews::OnKey(int key, bool down)
{
    if (IEventHandler* top = mFlowStack.Top())
    {
        mMenuManager->OnKey(key, down, top);
    }
}

void COstrelViews::OnTextChanged(const char* text)
{
    if (IEventHandler* top = mFlowStack.Top())
    {
        mMenuManager->OnTextChanged(text, top);
    }
}

void COstrelViews::OnTextSubmit()
{
    if (IEventHandler* top = mFlowStack.Top())
    {
        mMenuManager->OnTextSubmit(top);
    }
}

// Textures and language come first so that the rebuilt views find both up to date.
void COstrelViews::Reload(bool currentMenuOnly)
{
    ReloadFreedTextures();
    LoadLanguage();
    ReloadViews(currentMenuOnly);
}

// Gives the menus fresh scenes from their files while the CMenu objects stay the same, so pointers
// to them remain valid. With currentMenuOnly set, all but the current menu are skipped.
void COstrelViews::ReloadViews(bool currentMenuOnly)
{
    mMenuManager->Reload();
    for (int i = 0; i < mMenus.GetSize(); ++i)
    {
        CMenu* menu = mMenus.GetValueAt(i);
        if (menu == nullptr || (currentMenuOnly && menu != mMenuManager->GetCurrentMenu()))
        {
            continue;
        }
        SMenuDefinition definition;
        // Each menu is looked up by name with a fresh definition. One that is missing or
        // incomplete in the file keeps its present scene.
        if (CMenuLoader::LoadBasicMenuSettingsByName(Resources::menusFilename, menu->GetName(), definition,
                                                     mServices.fileLocator))
        {
            ReloadMenu(menu, definition, &mSystems, mSettings.profileCardMode);
        }
    }
    // The flows hear about the reload after the new scenes are in place; the size pass then lays
    // those scenes out.
    mFlowStack.OnReload();
    OnScreenSizeChanged(mSystems.viewSize, mSystems.screenSize);
}

// Reacts to the press and ignores the release, so that a toggle is not undone when the key comes
// up.
void COstrelViews::OnDebugKey(int key, bool down)
{
    if (!down)
    {
        return;
    }
    switch (key)
    {
    case 2: LoadLanguage(); break;
    case 16: Test(kTestNextLanguage); break;
    case 19: Reload(true); break;
    case 21: mScene->SetDebugBoundingBoxes(!mScene->GetDebugBoundingBoxes()); break;
    case 47: mScene->SetDebugPivots(!mScene->GetDebugPivots()); break;
    case 48: mScene->SetDebugWireframes(!mScene->GetDebugWireframes()); break;
    case 49: mScene->SetDebugSkeletons(!mScene->GetDebugSkeletons()); break;
    case kDebugKeyOverdraw:
        // A toggle: with no override set the overdraw material is installed, otherwise the
        // override is removed.
        mScene->SetOverrideMaterial(mScene->GetOverrideMaterial() == nullptr ? GetOverdrawMaterial() : nullptr);
        break;
    case 30: SetupSharedAvatarAtlas(ESharedAtlasUsage_SelectableAvatars); break;
    default: break;
    }
}

// Created on first use and kept until the destructor. The scene gets a plain pointer, so ownership
// stays here. Without a shader service its program is null.
CMaterial* COstrelViews::GetOverdrawMaterial()
{
    if (mOverdrawMaterial == nullptr)
    {
        mOverdrawMaterial = std::make_unique<CMaterial>();
        mOverdrawMaterial->mShaderProgram =
            mServices.shaders != nullptr ? mServices.shaders->GetShaderProgram(Resources::overdrawShader) : nullptr;
        mOverdrawMaterial->mColor = CColorf(0.1f, 0.04f, 0.02f, 0.0f);
    }
    return mOverdrawMaterial.get();
}

void COstrelViews::SetupSharedAvatarAtlas(ESharedAtlasUsage usage)
{
    // Removed first whatever the usage, so that any usage other than selectable avatars leaves the
    // atlas creator unsubscribed.
    FlowUtil::Remove<IOstrelAvatarsListener>(mSocialAdapter->avatarsListeners, mAtlasCreator.get());
    if (mServices.textures != nullptr)
    {
        mServices.textures->CreateDynamicAtlas(mSettings.sharedAvatarAtlasName, mSettings.sharedAvatarAtlasSize, 2);
        // Clearing after creation drops the content of an atlas that was already there under that
        // name.
        mServices.textures->ClearDynamicAtlas(mSettings.sharedAvatarAtlasName);
    }
    if (usage == ESharedAtlasUsage_SelectableAvatars)
    {
        // Subscribed before the request, so that avatars reported during the request itself are
        // not missed.
        FlowUtil::AddOnce<IOstrelAvatarsListener>(mSocialAdapter->avatarsListeners, mAtlasCreator.get());
        mSocialAdapter->RequestSelectableAvatars();
    }
}

// Runs one command by its id and returns 0, except for kTestGetCurrentMenuName, which returns the
// id of the current menu's name. Unknown commands do nothing.
int COstrelViews::Test(const CStringId& command)
{
    const auto fromMenu = Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu;
    if (command == kTestShowWeakAccount)
    {
        Show(EFlow_WeakAccount, fromMenu);
    }
    else if (command == kTestShowStrongAccount)
    {
        Show(EFlow_StrongAccount, fromMenu);
    }
    else if (command == kTestShowJoin)
    {
        Show(EFlow_Join, fromMenu);
    }
    else if (command == kTestGetCurrentMenuName)
    {
        CMenu* menu = mMenuManager->GetCurrentMenu();
        // A 0 here means that there is no current menu.
        return menu != nullptr ? static_cast<int>(menu->GetName().GetId()) : 0;
    }
    else if (command == kTestReloadLayouts)
    {
        // Only the layouts: the scene and the menus built into it stay.
        const bool tablet = mContainer->IsTabletModeEnabled();
        mContainer->ReloadLayouts(kRootLayout);
        // The mode is read before the reload and set again after it, so the tablet state survives
        // whatever the new layouts start with.
        mContainer->SetTabletModeEnabled(tablet);
        OnScreenSizeChanged(mSystems.viewSize, mSystems.screenSize);
    }
    else if (command == kTestToggleTablet)
    {
        mContainer->ToggleTablet();
        OnScreenSizeChanged(mSystems.viewSize, mSystems.screenSize);
    }
    else if (command == kTestNextLanguage)
    {
        // Goes through ReloadViews and not Reload, because Reload would first call LoadLanguage
        // and put the device language back.
        mLanguage.Set(mResources->LoadNextLanguage());
        ReloadFreedTextures();
        ReloadViews(false);
    }
    else if (command == kTestLogout)
    {
        if (mSocialAdapter->IsConnected())
        {
            CAccountUtil::Logout(&mSystems);
        }
    }
    return 0;
}

IOstrelViews* COstrelViewsFactory::Create(const SViewsServices& services, const Math::CVector2i& viewSize,
                                          const Math::CVector2i& screenSize, const IOstrelViews::SSettings& settings)
{
    // fetch_add returns the old value, so exactly one caller sees 0 even if several threads call
    // at once; the next ones see 1, 2 and so on and get null. The count is not lowered here, so
    // deleting the first object does not allow another. The caller must handle null and takes over
    // the returned object.
    static std::atomic<int> created{0};
    if (created.fetch_add(1) != 0)
    {
        ZV_LOG_WARNING("ostrel", "the account views exist already; no second views are made");
        return nullptr;
    }
    return new COstrelViews(services, viewSize, screenSize, settings);
}
} // namespace Ostrel
