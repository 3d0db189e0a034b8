/*
 * Keeps an embedded web page lined up with a scene object and feeds it achievement lists as JSON.
 * Load opens the page and asks the model for data; the model answers through
 * OnAchievementsUpdated, which encodes the list and hands it to SendMessage. Until the page
 * reports ready, texts wait in a queue that OnWebViewMessage then empties in order. Update follows
 * the bound object and moves the page once the object has come to rest.
 */
#include "Ostrel/ProfileCard.h"

#include "Ostrel/Systems.h"

#include "core/CAABB3D.h"
#include "core/CHashProperties.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectUtil.h"
#include "core/CTime.h"
#include "core/CUrlLauncher.h"
#include "core/Log.h"

#include <cstring>

namespace Ostrel
{
const char* const namespace_Ostrel = "OstrelProfile";
const char* const message_SetData = "set-data";
const char* const message_Ready = "ready";

namespace
{
// The age below which the model answers from what it holds.
constexpr long long kAchievementsMaxAgeSeconds = 300;
} // namespace

CProfileCardController::CProfileCardController(const SP<CAchievementModel>& model, const SP<IWebView>& webView,
                                               const char* url)
    : mWebView(webView), mUrl(url), mModel(model)
{
    if (!mModel.IsNull())
    {
        mModel->AddListener(this);
    }
}

CProfileCardController::~CProfileCardController()
{
    // The model may outlive the card; it must not call a card that is gone.
    if (!mModel.IsNull())
    {
        mModel->RemoveListener(this);
    }
}

// Turns the stored bounds into fractions of the screen: on a 1000 by 500 screen, bounds of 100,
// 50, 600, 300 give x 0.1, y 0.1, w 0.5 and h 0.5. While either screen side is still zero the
// division is skipped and the rect keeps its default values.
CProfileCardController::SRect CProfileCardController::NormalisedRect() const
{
    SRect rect;
    if (mScreenSize.x != 0 && mScreenSize.y != 0)
    {
        const float width = static_cast<float>(mScreenSize.x);
        const float height = static_cast<float>(mScreenSize.y);
        rect.x = mBounds[0] / width;
        rect.y = mBounds[1] / height;
        rect.w = (mBounds[2] - mBounds[0]) / width;
        rect.h = (mBounds[3] - mBounds[1]) / height;
    }
    return rect;
}

void CProfileCardController::Load(const Morvane::CCoreUserId& userId, Morvane::VelkApp app)
{
    // Cleared before the fetch below, so that an answer arriving early is queued for the newly
    // opened page instead of being sent before it listens.
    mReady = false;
    if (!mWebView.IsNull())
    {
        const SRect rect = NormalisedRect();
        mWebView->OpenEmbedded(mUrl.GetText(), rect.x, rect.y, rect.w, rect.h, this, false);
    }
    if (!mModel.IsNull())
    {
        mModel->FetchAchievements(userId, app, kAchievementsMaxAgeSeconds);
    }
}

void CProfileCardController::Show()
{
    if (!mWebView.IsNull())
    {
        mWebView->ShowEmbedded();
    }
}

void CProfileCardController::Hide()
{
    if (!mWebView.IsNull())
    {
        mWebView->HideEmbedded();
    }
}

bool CProfileCardController::IsVisible() const
{
    return !mWebView.IsNull() && mWebView->IsEmbeddedVisible();
}

void CProfileCardController::Update()
{
    if (mBoundObject != nullptr)
    {
        const CAABB3D box = CSceneObjectUtil::GetWorldBoundRecursive(mBoundObject);
        const float bounds[4] = {box.min.x, box.min.y, box.max.x, box.max.y};
        // The compare is bitwise, so the slightest change counts as movement. A changed bound is
        // stored and the move put off to a later call that finds it unchanged: an object sliding
        // through three updates costs one reposition, in the fourth. An empty box leaves the last
        // bounds standing.
        if (!box.IsEmpty() && std::memcmp(bounds, mBounds, sizeof(bounds)) != 0)
        {
            std::memcpy(mBounds, bounds, sizeof(bounds));
            mDirty = true;
            return;
        }
    }
    if (mDirty)
    {
        mDirty = false;
        if (!mWebView.IsNull())
        {
            const SRect rect = NormalisedRect();
            mWebView->RepositionEmbedded(rect.x, rect.y, rect.w, rect.h);
        }
    }
}

void CProfileCardController::OnScreenSizeChanged(const Math::CVector2i& screenSize, const Math::CVector2i& viewSize)
{
    mScreenSize = screenSize;
    mViewSize = viewSize;
}

void CProfileCardController::SendMessage(const CString& text)
{
    if (!mReady)
    {
        mQueuedMessages.PushBack(text);
        return;
    }
    if (!mWebView.IsNull())
    {
        CVector<CString> parameters;
        parameters.PushBack(text);
        mWebView->SendEmbeddedMessage(namespace_Ostrel, message_SetData, parameters);
    }
}

void CProfileCardController::OnWebViewMessage(const char* nameSpace, const char* message, const CVector<CString>&)
{
    if (nameSpace == nullptr || message == nullptr || std::strcmp(nameSpace, namespace_Ostrel) != 0 ||
        std::strcmp(message, message_Ready) != 0)
    {
        return;
    }
    // Must be set before the loop, or SendMessage would put each text straight back into the
    // queue.
    mReady = true;
    const CVector<CString> queued = std::move(mQueuedMessages);
    mQueuedMessages.Clear();
    for (const CString& text : queued)
    {
        SendMessage(text);
    }
}

void CProfileCardController::OnAchievementsUpdated(bool success)
{
    // A failed update sends nothing, so the page keeps whatever it was last given.
    if (!success || mModel.IsNull())
    {
        return;
    }
    Json::CJsonNode node(Json::CJsonNode::TYPE_OBJECT);
    CAchievementJson::AchievementListToJson(*mModel, CTime::GetSecsSince1970(), node);
    CString text;
    if (Json::CJsonEncoder::Encode(node, text))
    {
        SendMessage(text);
    }
}

void OpenEulaUrl(const SSystems* systems)
{
    const char* url = systems != nullptr && systems->properties != nullptr
                          ? systems->properties->GetString(ViewsProperties::termsUrl)
                          : nullptr;
    if (url == nullptr || url[0] == '\0')
    {
        ZV_LOG_WARNING("ostrel", "no terms address in the views' settings");
        return;
    }
    CUrlLauncher::OpenUrl(url);
}
} // namespace Ostrel
