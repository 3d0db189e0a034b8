#pragma once

#include "core/CString.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

#include <string>

// The cross-promotion popup's logic. On appearing a takeover offer (mode 1) reports
// CrossPromoShown, each time; a dog-ear offer reports its view through its corner button. The
// download button reports CrossPromoOpened, the close button CrossPromoPopupClosedByButton and the
// back key CrossPromoPopupClosedByKey: the first of them only, then "OnUnload" plays on "popupBase"
// and the curtain, and its end closes the popup, once. The label reads "play now" for action kind 2,
// "download" for any other. The image is asked for only when its path names a file inside the
// cross-promotion manager's cache folder; any other path shows no image, with a log line.
class CrossPromoPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kActionPlayNow = 2;
    static constexpr int kModeTakeover = 1;
    static constexpr const char* kPlayNowKey = "playnow_xpromo_text_m";
    static constexpr const char* kDownloadKey = "download_xpromo_text_m";
    // The folder below the cache folder where the cross-promotion manager keeps the offers' images.
    static constexpr const char* kImageFolder = "crosspromo/";

    // hasOffer false: the popup closes as soon as it appears.
    CrossPromoPopupComponentLogic(unsigned long scopeId, bool hasOffer, int mode, int actionKind,
                                  const CString& imagePath);

    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetDownloadButton() const { return mDownload; }
    bool RequestedImage() const { return mImageRequested; }

    // Whether path names a file inside "<cacheFolder>crosspromo/": absolute, below that folder,
    // with no ".." step, no scheme and no backslash.
    static bool IsOfferImagePath(const std::string& path, const std::string& cacheFolder);
    // The application's cache folder, ending in '/'; "" without one.
    static std::string CacheFolder();

protected:
    void OnInitialise() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity MakePromoButton(const char* object);
    template <typename M> void Report(const M& message);

    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mDownload;
    bool mHasOffer;
    int mMode;
    int mActionKind;
    CString mImagePath;
    bool mImageRequested = false;
};
