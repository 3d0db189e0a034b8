#include "scenes/popups/cross_promo/component/CrossPromoPopupComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Platform/ISystem.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BackendMessages.h"
#include "utils/GameUtils.h"

namespace
{
namespace Promo = Game::Messages::CrossPromo;

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "popupBase";
    look.otherRoot = Popups::PopupComponentLogic::kCurtain; // the curtain has its own load and unload clips
    look.appear = nullptr;                                  // the curtain's comes first (OnAppear)
    look.disappear = "OnUnload";
    look.curtain = false;
    return look;
}
} // namespace

CrossPromoPopupComponentLogic::CrossPromoPopupComponentLogic(unsigned long scopeId, bool hasOffer, int mode,
                                                             int actionKind, const CString& imagePath)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_CROSS_PROMO, Look()), mHasOffer(hasOffer), mMode(mode),
      mActionKind(actionKind), mImagePath(imagePath)
{
}

std::string CrossPromoPopupComponentLogic::CacheFolder()
{
    const Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance;
    ISystem* system = application != nullptr ? application->GetSystem() : nullptr;
    IFileSystem* files = system != nullptr ? system->GetFileSystem() : nullptr;
    const char* folder = files != nullptr ? files->GetCacheDirectory() : nullptr;
    std::string path = folder != nullptr ? folder : "";
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    return path;
}

bool CrossPromoPopupComponentLogic::IsOfferImagePath(const std::string& path, const std::string& cacheFolder)
{
    if (cacheFolder.empty() || cacheFolder.front() != '/')
    {
        return false;
    }
    const std::string folder = cacheFolder + (cacheFolder.back() == '/' ? "" : "/") + kImageFolder;
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
    {
        return false;
    }
    if (path.find(':') != std::string::npos || path.find('\\') != std::string::npos)
    {
        return false;
    }
    for (std::size_t start = folder.size(); start <= path.size();)
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0 || path.compare(start, end - start, ".") == 0)
        {
            return false;
        }
        start = end + 1;
    }
    return path.back() != '/';
}

Engine::Framework::IEntity CrossPromoPopupComponentLogic::MakePromoButton(const char* object)
{
    // These buttons let touches through to the components below them.
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IEntity button = GameUtils::CreateButton(mOwner, scope, Engine::Common::StringId(object),
                                                                Game::ViewPorts::kPopupViewPort, 0.0f, true, true);
    if (!button.IsAlive())
    {
        ZV_LOG_ERROR("Popup", "cross-promotion popup: no button on \"%s\"", object);
    }
    return button;
}

void CrossPromoPopupComponentLogic::OnInitialise()
{
    mClose = MakePromoButton("closeButton");
    mDownload = MakePromoButton("buttonDownload");
    const std::string path = mImagePath.GetText() != nullptr ? mImagePath.GetText() : "";
    if (IsOfferImagePath(path, CacheFolder()))
    {
        mImageRequested = true;
        mOwner.GetMessageManager().EmitMessage(
            GetId(), Engine::Framework::Messages::SetURLTexture(Engine::Common::StringId("imagePlaceholder"),
                                                                Engine::Common::String(path.c_str()), false));
    }
    else if (mHasOffer)
    {
        ZV_LOG_WARNING("Popup", "cross-promotion image \"%s\" is not a file of the offers' cache; no image shown",
                       path.c_str());
    }
    Localize("textButton", mActionKind == kActionPlayNow ? kPlayNowKey : kDownloadKey);
}

void CrossPromoPopupComponentLogic::OnAppear()
{
    if (!mHasOffer)
    {
        mOwner.SetVisible(false);
        CloseOwnPopup();
        return;
    }
    Play("OnLoad", kCurtain);
    Play("OnLoad", "popupBase");
    if (mMode == kModeTakeover)
    {
        EmitApp(Promo::CrossPromoShown{});
    }
}

template <typename M> void CrossPromoPopupComponentLogic::Report(const M& message)
{
    if (IsClosing() || !mHasOffer)
    {
        return; // the first choice only
    }
    EmitApp(message);
    StartClosing();
}

void CrossPromoPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId))
    {
        Report(Promo::CrossPromoPopupClosedByButton{});
    }
    else if (Is(mDownload, buttonId))
    {
        Report(Promo::CrossPromoOpened{});
    }
}

void CrossPromoPopupComponentLogic::OnBackButton()
{
    Report(Promo::CrossPromoPopupClosedByKey{});
}

void CrossPromoPopupComponentLogic::OnDisappeared()
{
    CloseNewestPopups(1);
}
