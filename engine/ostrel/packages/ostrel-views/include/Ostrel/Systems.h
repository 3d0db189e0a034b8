#pragma once

// The one bundle of services every object of the account screens works with, the views' settings,
// the views' interface as the game sees it, and the flow numbers.

#include "core/CStringId.h"
#include "core/CVector2i.h"
#include "morvane/OstrelViewsFunnelTracking.h"

class CAppTextInput;
class CFonts;
class CHashProperties;
class CLocalizationSystem;
class CMesh;
class CScene;
class CSceneLoader;
class CSceneObjectAnimationSystem;
class CShaders;
class CTextureManager;
class IDevice;
class IFileLocator;
struct CAppTouch;
struct CSceneStats;
struct CTimer;
template <typename T> class IRenderer;

namespace Morvane
{
class IAppSocialUserManager;
class IConnectionState;
class IVelkConnectionManager;
class ICoreUserIdProvider;
} // namespace Morvane

namespace Tessun
{
class IAchievementManager;
}

namespace Ostrel
{
class CSocialAdapter;
class CTracker;

// The account-screen flows.
enum EFlow : int
{
    EFlow_None = -1,
    EFlow_Initial = 0,
    EFlow_Join = 1,
    EFlow_WeakAccount = 2,
    EFlow_StrongAccount = 3,
    EFlow_ExistingEmail = 4,
    EFlow_Login = 5,
    EFlow_EditProfile = 6,
    EFlow_EditAccountSettings = 7,
    EFlow_AllDone = 8,
    EFlow_Welcome = 9,
    EFlow_ChoosePassword = 10,
    EFlow_MailCall = 11,
    EFlow_Count = 12,
};

// The shared services. One instance, a member of the views root, which fills it; every other
// account-screen object keeps a pointer to it and owns nothing it points to.
struct SSystems
{
    IFileLocator* fileLocator = nullptr;
    CScene* scene = nullptr;
    CSceneLoader* sceneLoader = nullptr;
    CSceneObjectAnimationSystem* animationSystem = nullptr;
    CFonts* fonts = nullptr;
    CLocalizationSystem* localization = nullptr;
    Morvane::IAppSocialUserManager* socialUserManager = nullptr;
    Morvane::IVelkConnectionManager* connectionManager = nullptr;
    Morvane::IConnectionState* connectionState = nullptr;
    Morvane::ICoreUserIdProvider* coreUserIdProvider = nullptr;
    // Null in this game (no profile card).
    Tessun::IAchievementManager* achievementManager = nullptr;
    IDevice* device = nullptr;
    // The views' coordinate space (orthographic projection) and the viewport in pixels.
    Math::CVector2i viewSize{0, 0};
    Math::CVector2i screenSize{0, 0};
    CAppTextInput* textInput = nullptr;
    CTextureManager* textureManager = nullptr;
    CSocialAdapter* socialAdapter = nullptr;
    CShaders* shaders = nullptr;
    CStringId sharedAvatarAtlas;
    // Tuning values of "ostrel-views/views.prop".
    CHashProperties* properties = nullptr;
    CTracker* tracker = nullptr;
};

// The account screens as the game drives them.
class IOstrelViews
{
public:
    // What the game chooses when it creates the views.
    struct SSettings
    {
        bool profileCardMode = false;
        CStringId sharedAvatarAtlasName;
        Math::CVector2i sharedAvatarAtlasSize{0, 0};
    };

    enum ESharedAtlasUsage : int
    {
        ESharedAtlasUsage_SelectableAvatars = 0,
        ESharedAtlasUsage_None = 1,
    };

    // What Update reports.
    enum EUpdateResult : int
    {
        EUpdateResult_Hidden = 0,
        EUpdateResult_Shown = 1,
        EUpdateResult_Closed = 2, // the views closed themselves; the host frees their resources
    };

    virtual ~IOstrelViews() = default;
    virtual int Update(const CTimer& timer) = 0;
    virtual void Render(IRenderer<CMesh>* renderer, CSceneStats* stats) = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppSuspend() = 0;
    virtual void OnAppLostFocus() = 0;
    virtual void OnAppGotFocus() = 0;
    virtual void OnAppRecreateContext() = 0;
    virtual void OnAppWillTerminate() = 0;
    virtual void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) = 0;
    virtual void OnTouch(const CAppTouch& touch) = 0;
    virtual void OnKey(int key, bool down) = 0;
    virtual void OnTextChanged(const char* text) = 0;
    virtual void OnTextSubmit() = 0;
    virtual void OnDebugKey(int key, bool down) = 0;
    virtual void Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom from) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void FreeResources() = 0;
    virtual void SetupSharedAvatarAtlas(ESharedAtlasUsage usage) = 0;
    virtual int Test(const CStringId& command) = 0;
};
} // namespace Ostrel
