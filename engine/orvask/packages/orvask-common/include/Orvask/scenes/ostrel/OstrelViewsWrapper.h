#pragma once

// The game's side of the account screens: the wrapper owns the one views object of the run, gives it
// the game's services and the backend client's account services, draws it after every viewport layer
// and turns engine touches, the back key and keyboard text into its input. The composition root of
// the backend facade makes it once after the facade and deletes it at shutdown.

#include "Common/Singleton.h"
#include "Input/TouchData.h"
#include "Ostrel/OstrelViews.h"
#include "core/CTextInputIos.h"
#include "core/CVector2i.h"
#include "morvane/IMorvaneSystems.h"
#include "morvane/OstrelViewsFunnelTracking.h"

#include <functional>
#include <memory>

namespace Orvask::OstrelViews
{
// What the facade's composition root hands the views; nothing is owned.
struct SBackendServices
{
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
};

// The views' services out of the backend client's composition root.
SBackendServices BackendServicesOf(Morvane::IMorvaneSystems& systems);

class OstrelViewsWrapper : public IAppTextCallback
{
public:
    // The shared avatar atlas the views fill with the selectable avatars.
    static constexpr const char* kSharedAvatarAtlas = "SharedAvatarAtlas";
    static constexpr int kSharedAvatarAtlasSize = 1024;

    // The views from the factory over the running application's services and these backend services.
    explicit OstrelViewsWrapper(const SBackendServices& backend);
    // Views made by the function over the wrapper's keyboard input (the factory makes one per
    // process); the views are owned.
    using ViewsMaker = std::function<std::unique_ptr<Ostrel::IOstrelViews>(CAppTextInput* textInput)>;
    OstrelViewsWrapper(const SBackendServices& backend, const ViewsMaker& make);
    ~OstrelViewsWrapper() override;

    OstrelViewsWrapper(const OstrelViewsWrapper&) = delete;
    OstrelViewsWrapper& operator=(const OstrelViewsWrapper&) = delete;

    // The wrapper of the run; null before it exists and after it is gone.
    static OstrelViewsWrapper* Get() { return Engine::Common::Singleton<OstrelViewsWrapper*>::Get(); }

    // The views' services over the running application (textures, materials, sounds, fonts,
    // shaders, file locator, locale, device) and the backend services.
    static Ostrel::SViewsServices MakeServices(const SBackendServices& backend, CAppTextInput* textInput);
    static Ostrel::IOstrelViews::SSettings MakeSettings();

    void Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom from);
    void Hide();
    // Steps the views unless they are closed; they close themselves by answering 2.
    void Update(float frameTime);
    void SetScreenSize(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);
    void OnTouch(const Engine::Input::TouchData& touch);
    void OnKey(int key, bool down);
    void OnTextChanged(const char* text) override;
    void OnTextSubmit() override;

    // The views are not running: hidden, or closed by themselves.
    bool IsClosed() const { return mClosed; }
    Ostrel::IOstrelViews* GetViews() const { return mViews.get(); }
    const SBackendServices& GetBackend() const { return mBackend; }
    CAppTextInput* GetTextInput() const { return mTextInput.get(); }
    double GetRunningTime() const { return mRunningTime; }

private:
    void Start();

    SBackendServices mBackend;
    std::unique_ptr<CAppTextInput> mTextInput;
    std::unique_ptr<Ostrel::IOstrelViews> mViews;
    bool mClosed = false;
    double mRunningTime = 0.0;
};
} // namespace Orvask::OstrelViews
