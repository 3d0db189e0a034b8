#pragma once

// The player's profile card: a web page embedded over an object of the account screens, fed the
// player's achievements as JSON through the web view's message bridge once it has announced
// itself; and the terms link, which opens the licence agreement in the browser.

#include "Ostrel/Achievements.h"

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/IWebView.h"
#include "core/SP.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"

class CSceneObject;

namespace Ostrel
{
struct SSystems;

extern const char* const namespace_Ostrel; // "OstrelProfile"
extern const char* const message_SetData;  // "set-data"
extern const char* const message_Ready;    // "ready"

// The names of the account screens' web addresses in "ostrel-views/views.prop".
namespace ViewsProperties
{
inline constexpr CStringId profileCardUrl{"ostrel_profile_card_url"};
inline constexpr CStringId termsUrl{"ostrel_terms_url"};
} // namespace ViewsProperties

class CProfileCardController : public IWebViewMessageListener, public IAchievementModelListener
{
public:
    // The page address is copied.
    CProfileCardController(const SP<CAchievementModel>& model, const SP<IWebView>& webView, const char* url);
    ~CProfileCardController() override;

    CProfileCardController(const CProfileCardController&) = delete;
    CProfileCardController& operator=(const CProfileCardController&) = delete;

    void BindToObjectBounds(CSceneObject* object) { mBoundObject = object; }
    // Opens the page hidden over the bound rectangle and fetches the user's achievements.
    void Load(const Morvane::CCoreUserId& userId, Morvane::VelkApp app);
    void Show();
    void Hide();
    bool IsVisible() const;
    // A moved bound object moves the page one update later.
    void Update();
    void OnScreenSizeChanged(const Math::CVector2i& screenSize, const Math::CVector2i& viewSize);
    // Sent at once once the page is ready, queued before.
    void SendMessage(const CString& text);

    void OnWebViewMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters) override;
    void OnAchievementsUpdated(bool success) override;
    void OnAchievementStartResponse(bool, const long long&) override {}

    bool IsReady() const { return mReady; }
    int GetNumQueuedMessages() const { return mQueuedMessages.GetSize(); }

    // The page's rectangle in fractions of the screen: the whole screen without a screen size.
    struct SRect
    {
        float x = 0.0f;
        float y = 0.0f;
        float w = 1.0f;
        float h = 1.0f;
    };
    SRect NormalisedRect() const;

private:
    using Clock = long long (*)();

    CVector<CString> mQueuedMessages;
    SP<IWebView> mWebView;
    CString mUrl;
    bool mReady = false;
    CSceneObject* mBoundObject = nullptr;
    float mBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // left, top, right, bottom
    bool mDirty = false;
    Math::CVector2i mViewSize{0, 0};
    Math::CVector2i mScreenSize{0, 0};
    SP<CAchievementModel> mModel;
};

// Opens the licence agreement's address of "views.prop" in the browser; nothing without one.
void OpenEulaUrl(const SSystems* systems);
} // namespace Ostrel
