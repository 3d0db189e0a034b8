#pragma once

// The account screens' root: it owns and loads everything the screens are made of (resources under
// "ostrel-views/", the root scene and its menus, the flows, the social adapter and the tracker),
// fills the shared services bundle, and is the one object the game drives, through IOstrelViews.

#include "Ostrel/FlowHelpers.h"
#include "Ostrel/FlowStack.h"
#include "Ostrel/MenuRecords.h"
#include "Ostrel/Systems.h"

#include "core/CSceneCamera.h"
#include "core/CString.h"

#include <memory>

class CHashProperties;
class CMaterialManager;
struct CMaterial;
class CSounds;
class IDeviceLocale;

namespace Morvane
{
class AppOstrelViewsFunnelTracking;
class COstrelActiveAccountProvider;
class IFileDownloader;
class IInstallIdProvider;
class IOstrelAccountManager;
class ISignInSourceProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Morvane

namespace Ostrel
{
class CMenuContainer;
class CMenuManager;
class CSocialAdapter;
class CTracker;
class CViewsResources;

// Everything the views are made over; nothing is owned.
struct SViewsServices
{
    CTextureManager* textures = nullptr;
    CMaterialManager* materials = nullptr;
    CSounds* sounds = nullptr;
    CFonts* fonts = nullptr;
    CShaders* shaders = nullptr;
    CAppTextInput* textInput = nullptr;
    IFileLocator* fileLocator = nullptr;
    IDeviceLocale* locale = nullptr;
    IDevice* device = nullptr;
    Morvane::IAppSocialUserManager* socialUserManager = nullptr;
    Morvane::IVelkConnectionManager* connectionManager = nullptr;
    Morvane::IConnectionState* connectionState = nullptr;
    Morvane::IOstrelAccountManager* accountManager = nullptr;
    Morvane::ICoreUserIdProvider* coreUserIdProvider = nullptr;
    Morvane::ISignInSourceProvider* signInSource = nullptr;
    Morvane::IFileDownloader* fileDownloader = nullptr;
    Morvane::IInstallIdProvider* installIds = nullptr;
    const Morvane::SApiInitData* apiInitData = nullptr;
    const Morvane::SRpcData* rpcData = nullptr;
    Tessun::IAchievementManager* achievementManager = nullptr;
};

class COstrelViews : public IOstrelViews
{
public:
    // How often reachability is asked while the views show.
    static constexpr long long kReachabilityPollMs = 2000;
    // The diagnostic commands of Test.
    static constexpr CStringId kTestShowWeakAccount{"ShowWeakAccount"};
    static constexpr CStringId kTestShowStrongAccount{"ShowStrongAccount"};
    static constexpr CStringId kTestShowJoin{"ShowJoinOstrel"};
    static constexpr CStringId kTestLogout{"Logout"};
    static constexpr CStringId kTestGetCurrentMenuName{"GetCurrentMenuName"};
    static constexpr CStringId kTestReloadLayouts{"ReloadLayouts"};
    static constexpr CStringId kTestToggleTablet{"ToggleTablet"};
    static constexpr CStringId kTestNextLanguage{"NextLanguage"};
    // The debug key that toggles the overdraw view.
    static constexpr int kDebugKeyOverdraw = 24;

    COstrelViews(const SViewsServices& services, const Math::CVector2i& viewSize, const Math::CVector2i& screenSize,
                 const SSettings& settings);
    ~COstrelViews() override;

    COstrelViews(const COstrelViews&) = delete;
    COstrelViews& operator=(const COstrelViews&) = delete;

    int Update(const CTimer& timer) override;
    void Render(IRenderer<CMesh>* renderer, CSceneStats* stats) override;
    void OnAppResume() override {}
    void OnAppSuspend() override {}
    void OnAppLostFocus() override {}
    void OnAppGotFocus() override {}
    void OnAppRecreateContext() override {}
    void OnAppWillTerminate() override {}
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTouch(const CAppTouch& touch) override;
    void OnKey(int key, bool down) override;
    void OnTextChanged(const char* text) override;
    void OnTextSubmit() override;
    void OnDebugKey(int key, bool down) override;
    void Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom from) override { Show(EFlow_Initial, from); }
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void FreeResources() override;
    void SetupSharedAvatarAtlas(ESharedAtlasUsage usage) override;
    int Test(const CStringId& command) override;

    // Nothing happens while shown or for no flow.
    void Show(EFlow flow, Morvane::OstrelViewsFunnelDialogueOpenedFrom from);
    void Reload(bool currentMenuOnly);
    void ReloadViews(bool currentMenuOnly);
    // The material the scene draws everything with while the overdraw view is on (debug key 24);
    // made on first use, owned by the views.
    CMaterial* GetOverdrawMaterial();

    SSystems& GetSystems() { return mSystems; }
    CFlowStack& GetFlowStack() { return mFlowStack; }
    CMenuManager* GetMenuManager() const { return mMenuManager.get(); }
    CMenuContainer* GetMenuContainer() const { return mContainer.get(); }
    CMenuHashMap& GetMenus() { return mMenus; }
    CPendingRequest& GetPendingRequest() { return mPendingRequest; }
    CScene* GetScene() const { return mScene.get(); }
    bool AreResourcesFreed() const { return mResourcesFreed; }
    const char* GetLanguage() const { return mLanguage.GetText(); }

private:
    class CAvatarAtlasCreator;

    void Load();
    void LoadLanguage();
    void ReloadFreedTextures();
    void PollReachability(const CTimer& timer);

    SViewsServices mServices;
    SSettings mSettings;
    SSystems mSystems;
    bool mVisible = false;
    bool mResourcesFreed = false;
    bool mFirstLoad = true;
    CString mLanguage;
    CMenuHashMap mMenus;
    std::unique_ptr<CViewsResources> mResources;
    std::unique_ptr<CScene> mScene;
    CSceneCamera mCameras[2];
    std::unique_ptr<CMenuContainer> mContainer;
    std::unique_ptr<CMenuManager> mMenuManager;
    std::unique_ptr<CSocialAdapter> mSocialAdapter;
    std::unique_ptr<CHashProperties> mProperties;
    std::unique_ptr<Morvane::AppOstrelViewsFunnelTracking> mFunnel;
    std::unique_ptr<Morvane::COstrelActiveAccountProvider> mActiveAccount;
    std::unique_ptr<CTracker> mTracker;
    std::unique_ptr<CAvatarAtlasCreator> mAtlasCreator;
    std::unique_ptr<CMaterial> mOverdrawMaterial;
    CFlowStack mFlowStack;
    CFlowMenuConnectionHelper mConnectionHelper;
    CPendingRequest mPendingRequest;
    double mRunningTime = 0.0;
    bool mPolled = false;
    long long mLastPollMs = 0;
    bool mLastReachable = true;
};

class COstrelViewsFactory
{
public:
    // The views on the first call in the process; null on every later call. The caller owns them.
    static IOstrelViews* Create(const SViewsServices& services, const Math::CVector2i& viewSize,
                                const Math::CVector2i& screenSize, const IOstrelViews::SSettings& settings);
};
} // namespace Ostrel
