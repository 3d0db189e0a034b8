#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentRender.h"

#include "core/CColorf.h"
#include "core/Log.h"
#include "utils/GameUtils.h"

namespace
{
using Engine::Common::StringId;
using Game::Messages::ConnectingPopup::EConnectionState;

// One row per render object: its text key (null: no text) and whether it shows, per look
// (connecting, connected, failed).
struct SLookRow
{
    const char* object;
    const char* keys[3];
    bool shown[3];
};

// The failed look keeps the description hidden: its title says enough.
constexpr SLookRow kLooks[] = {
    {"text_title",
     {"connecting_popup_in_progress_body_m", "connecting_popup_connected_title_m", "store_waiting_popup_error_m"},
     {true, true, true}},
    {"text_description", {nullptr, "connecting_popup_confirmation_m", nullptr}, {false, true, false}},
    {"MainScene", {nullptr, nullptr, nullptr}, {true, false, false}},
    {"btn_ok", {nullptr, nullptr, nullptr}, {false, true, true}},
    {"red_check_mark", {nullptr, nullptr, nullptr}, {false, false, true}},
    {"close_btn", {nullptr, nullptr, nullptr}, {false, false, false}},
    {"pembo_sad", {nullptr, nullptr, nullptr}, {false, false, true}},
    {"pembo_happy", {nullptr, nullptr, nullptr}, {false, true, false}},
    {"pembo_connecting", {nullptr, nullptr, nullptr}, {true, false, false}},
    {"facebook_logo", {nullptr, nullptr, nullptr}, {false, false, true}},
};
} // namespace

ConnectingPopupSceneComponentRender::ConnectingPopupSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                                         const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    if (!mRenderable.IsAlive())
    {
        ZV_LOG_ERROR("Popup", "%s could not be loaded", sceneFile != nullptr ? sceneFile : "(no scene file)");
        return;
    }
    AddRenderable(mRenderable);
    Apply(Game::Messages::ConnectingPopup::Connecting);
}

void ConnectingPopupSceneComponentRender::DoRegisterMessageHandlers()
{
    using Self = ConnectingPopupSceneComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::ConnectingPopup::RenderState>(own, this, &Self::OnRenderState);
}

void ConnectingPopupSceneComponentRender::OnRenderState(unsigned long,
                                                        const Game::Messages::ConnectingPopup::RenderState& message)
{
    Apply(message.state);
}

void ConnectingPopupSceneComponentRender::Apply(EConnectionState state)
{
    const int look = static_cast<int>(state);
    if (look < 0 || look > 2)
    {
        ZV_LOG_WARNING("Popup", "connecting popup: no look %d", look);
        return;
    }
    mLook = state;
    for (const SLookRow& row : kLooks)
    {
        const char* key = row.keys[look];
        if (key != nullptr && row.shown[look])
        {
            const CString text = GameUtils::GetLocalizedText(key);
            ShowAndSetTextToRenderObject(StringId(row.object), true, text.GetText());
        }
        else
        {
            ShowRenderObject(StringId(row.object), row.shown[look]);
        }
    }
    const StringId panel("connection_popup");
    if (mRenderable.IsAlive() && mRenderable.CheckExistRenderObject(panel))
    {
        if (auto object = mRenderable.GetRenderObject(panel).lock())
        {
            object->SetVertexColors(CColorf(0.0f, 0.0f, 0.0f, 0.0f), false);
        }
    }
}

void ConnectingPopupSceneComponentRender::ShowRenderObject(const StringId& name, bool visible)
{
    if (!mRenderable.IsAlive() || !mRenderable.CheckExistRenderObject(name))
    {
        return;
    }
    if (auto object = mRenderable.GetRenderObject(name).lock())
    {
        object->SetVisible(visible);
    }
}

void ConnectingPopupSceneComponentRender::ShowAndSetTextToRenderObject(const StringId& name, bool visible,
                                                                       const char* text)
{
    if (!mRenderable.IsAlive() || !mRenderable.CheckExistRenderObject(name))
    {
        return;
    }
    if (auto object = mRenderable.GetRenderObject(name).lock())
    {
        object->SetVisible(visible);
        object->SetText(text != nullptr ? text : "");
    }
}
