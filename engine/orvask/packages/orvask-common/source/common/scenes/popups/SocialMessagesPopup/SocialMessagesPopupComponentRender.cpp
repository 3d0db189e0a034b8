/*
 * Shows a popup's message list while holding scene instances mainly for rows the list camera can
 * see. An arriving list becomes light row records; once the list counts as shown, every update
 * tests the rows against the camera frustum. A row entering view borrows an instance from the
 * shared pool and gives it back on leaving. Rows keep a plain pointer to the pool, which
 * DoInitialise creates, so it must exist before a list arrives and outlast the rows. Tick states
 * live in the rows, not in the instances, and so survive scrolling.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentRender.h"

#include "Framework/Application.h"
#include "Framework/FrameworkStats.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"
#include "PopupButtons.h"
#include "core/CCamera.h"
#include "core/CSceneCamera.h"
#include "core/Log.h"

#include <cmath>
#include <cstdlib>

using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderable;
using Engine::Framework::RenderObjectFinder;
using Engine::Framework::ZelvaneWrapper::RenderMng;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;
namespace EngineMessages = Engine::Framework::Messages;

namespace Orvask
{
namespace
{
constexpr const char* kChannel = "SocialMessagesPopup";
constexpr float kRowButtonMargin = 10.0f;
constexpr int kAvatarPictureSize = 50;

// Guards the descriptor arrays that are indexed by kind. It takes an int so that a value outside
// the enum can be tested before it is used as an index.
bool ValidRowKind(int kind)
{
    return kind >= 0 && kind < SocialMessagesPopupDescriptor::kRowKinds;
}

// Gives an empty handle when the entity is gone, so callers need a single IsAlive test on the
// result.
Engine::Framework::IComponentRender RenderOf(const IEntity& entity)
{
    return entity.IsAlive() ? Engine::Framework::IComponentRender(entity.GetComponentRender())
                            : Engine::Framework::IComponentRender();
}
} // namespace

// Names looked up in the row and popup scenes. Where GetRenderObject finds no such object, the
// lock yields null, which the code below tests.
const StringId SocialmessagesGraphicsPool::kMessageBar("messageBar");
const StringId SocialMessagesMessage::kAvatar("avatar");
const StringId SocialMessagesMessage::kTitle("title");
const StringId SocialMessagesMessage::kDescription("description");
const StringId SocialMessagesMessage::kTick("checkboxTick");
const StringId SocialMessagesPopupComponentRender::kViewportObject("viewportMessages");

// The pool.

SocialmessagesGraphicsPool::SocialmessagesGraphicsPool(const IEntity& popup, const StringId& listViewport)
    : mPopup(popup), mListViewport(listViewport)
{
}

// Builds one disabled instance. With a kind out of range, a scene that fails to load or a popup
// without a render component, it comes back without a button, so callers must test the handles.
SocialmessagesGraphicsPool::MessageInstance SocialmessagesGraphicsPool::Make(ESocialMessageType kind)
{
    MessageInstance instance;
    instance.kind = kind;
    const SocialMessagesPopupDescriptor& descriptor = SocialMessagesPopup::msDescriptor;
    if (!ValidRowKind(kind))
    {
        return instance;
    }
    instance.renderable = IRenderable::CreateFromScene(descriptor.rowSceneFiles[kind].GetText(),
                                                       descriptor.rowLayoutFile.GetText(), mListViewport);
    Engine::Framework::IComponentRender render = RenderOf(mPopup);
    if (!instance.renderable.IsAlive() || !render.IsAlive())
    {
        return instance;
    }
    render.AddRenderable(instance.renderable);
    instance.renderable.SetViewPort(mListViewport);
    instance.renderable.SetEnabled(false);
    // The finder carries this renderable's name as well as the bar's, because the bar name is
    // shared by the row instances.
    instance.button = PopupButtons::Make<ButtonHandler>(
        mPopup.GetScopeId(), mPopup,
        RenderObjectFinder::CreateRenderableSpecific(kMessageBar, instance.renderable.GetName()),
        mListViewport, kRowButtonMargin, true, false);
    return instance;
}

// Undoes Make: the button leaves the popup's children and the renderable leaves its render
// component. Resetting the struct at the end lets the slot be refilled in place.
void SocialmessagesGraphicsPool::Drop(MessageInstance& instance)
{
    if (instance.button.IsAlive())
    {
        mPopup.DestroyChild(instance.button);
    }
    Engine::Framework::IComponentRender render = RenderOf(mPopup);
    if (instance.renderable.IsAlive() && render.IsAlive())
    {
        render.RemoveRenderable(instance.renderable);
    }
    instance = MessageInstance();
}

// Adds a free instance that no row has asked for. GetMessageBoxSize measures the first pool entry,
// so this gives the list a row size before any row is in view.
void SocialmessagesGraphicsPool::CreateDefaultMessage(ESocialMessageType kind)
{
    MessageInstance instance = Make(kind);
    instance.free = true;
    if (instance.renderable.IsAlive())
    {
        instance.renderable.SetEnabled(false);
    }
    mInstances.push_back(instance);
}

// Prefers a free instance of the same kind, then rebuilds a free one of another kind, then adds a
// new entry. If the one free entry has kind 1 and kind 2 is asked for, that slot is remade as kind
// 2 and the pool does not grow. The caller gets a copy of the handles; the free flag that counts
// is the one in mInstances.
SocialmessagesGraphicsPool::MessageInstance SocialmessagesGraphicsPool::GetNextFree(ESocialMessageType kind)
{
    for (MessageInstance& instance : mInstances)
    {
        if (instance.free && instance.kind == kind)
        {
            instance.free = false;
            return instance;
        }
    }
    for (MessageInstance& instance : mInstances)
    {
        if (instance.free)
        {
            // Drop has to come first: overwriting the slot would lose the handles needed to take
            // the old button and renderable off the popup.
            Drop(instance);
            instance = Make(kind);
            instance.free = false;
            return instance;
        }
    }
    MessageInstance made = Make(kind);
    made.free = false;
    mInstances.push_back(made);
    return made;
}

// The row holds a copy, so the pool's entry is found by button id. The argument is emptied whether
// or not an entry matches, which leaves the row with dead handles.
void SocialmessagesGraphicsPool::Release(MessageInstance& instance)
{
    for (MessageInstance& entry : mInstances)
    {
        if (entry.button.IsAlive() && entry.button.GetId() == instance.button.GetId())
        {
            entry.free = true;
            if (entry.renderable.IsAlive())
            {
                entry.renderable.SetEnabled(false);
            }
            break;
        }
    }
    instance = MessageInstance();
}

// Row size, taken from the bar of the first entry and multiplied by its y scale: y from -40 to 40
// at scale 0.5 becomes -20 to 20. An empty box means that no size can be measured, and callers
// test for that.
CAABB3D SocialmessagesGraphicsPool::GetMessageBoxSize() const
{
    if (mInstances.empty() || !mInstances.front().renderable.IsAlive())
    {
        return CAABB3D();
    }
    const SharedPtr<Engine::Framework::IRenderObject> bar =
        mInstances.front().renderable.GetRenderObject(kMessageBar).lock();
    if (bar == nullptr)
    {
        return CAABB3D();
    }
    CAABB3D box = bar->GetBox();
    const float scale = bar->GetScale().y;
    box.min.x *= scale;
    box.min.y *= scale;
    box.max.x *= scale;
    box.max.y *= scale;
    return box;
}

// One row.

SocialMessagesMessage::SocialMessagesMessage(int index, bool ticked, const IEntity& popup,
                                             SocialmessagesGraphicsPool& pool,
                                             const MessageCenterData& record)
    : mPopup(popup), mCoreUserId(record.coreUserId), mRowId(record.rowId), mUserId(record.userId),
      mName(record.name), mPayload(record.payload), mExternalId(record.externalId), mKind(record.kind),
      mPool(&pool), mIndex(index), mTicked(ticked)
{
}

// Acts on a change of visibility only: while a row stays inside or outside the frustum, mOnScreen
// matches the test and the pool is left alone.
void SocialMessagesMessage::TestClip(const CCamera& camera)
{
    const CAABB3D rowBox = mPool->GetMessageBoxSize();
    if (rowBox.IsEmpty())
    {
        return;
    }
    const float w = rowBox.max.x - rowBox.min.x;
    const float h = rowBox.max.y - rowBox.min.y;
    // The place follows from the index alone, with rows stacked along growing y. For a box of -200
    // to 200 by -40 to 40, index 2 is placed at (200, 200) and tested over y 160 to 240, directly
    // after row 1 with 80 to 160.
    const Math::CVector3f place(w / 2.0f, h * (static_cast<float>(mIndex) + 0.5f), 0.0f);
    const CAABB3D tested(rowBox.min + place, rowBox.max + place);
    const bool inside = camera.BoxInFrustum(tested);
    if (inside && !mOnScreen)
    {
        // Set even if the pool returns a dead renderable, so the row does not ask again on every
        // update. The two content calls below return early in that case.
        mOnScreen = true;
        mInstance = mPool->GetNextFree(mKind);
        if (mInstance.renderable.IsAlive())
        {
            if (const auto bar =
                    mInstance.renderable.GetRenderObject(SocialmessagesGraphicsPool::kMessageBar).lock())
            {
                // The bar gets the same offset that went into the frustum test, so the row is
                // drawn where it was tested.
                bar->SetLocalPosition(place);
            }
            mInstance.renderable.SetEnabled(true);
        }
        SetUpContent();
        ShowTick();
    }
    else if (!inside && mOnScreen)
    {
        SetVisible(false);
    }
}

// Handles hiding only; true is ignored because a row appears through TestClip, which has the
// camera. The mOnScreen test lets repeated calls pass without a second release.
void SocialMessagesMessage::SetVisible(bool visible)
{
    if (visible || !mOnScreen)
    {
        return;
    }
    // Must run before the pool's Release, which empties the handles that ResetAvatar needs.
    ResetAvatar();
    mOnScreen = false;
    if (mInstance.renderable.IsAlive())
    {
        mInstance.renderable.SetEnabled(false);
    }
    mPool->Release(mInstance);
}

void SocialMessagesMessage::ResetAvatar()
{
    if (!mInstance.renderable.IsAlive())
    {
        return;
    }
    if (const auto avatar = mInstance.renderable.GetRenderObject(kAvatar).lock())
    {
        avatar->SetTexture(Engine::Common::String(SocialMessagesPopup::msDescriptor.defaultPortrait));
    }
}

// Refills a borrowed instance that may still carry another row's texts and portrait. The default
// portrait stands in until the requested picture arrives. The picture is requested for any kind,
// but the texts need a valid one, as it indexes the key arrays.
void SocialMessagesMessage::SetUpContent()
{
    if (!mInstance.renderable.IsAlive())
    {
        return;
    }
    const SocialMessagesPopupDescriptor& descriptor = SocialMessagesPopup::msDescriptor;
    ResetAvatar();
    const StringId renderable = mInstance.renderable.GetName();
    DownloadAvatarTexture request;
    request.entityId = mPopup.GetId();
    request.finder = RenderObjectFinder::CreateRenderableSpecific(kAvatar, renderable);
    request.userId = static_cast<int>(mUserId.GetId());
    request.pictureSize = kAvatarPictureSize;
    request.replace = true;
    Engine::Framework::ApplicationUtils::EmitMessage(mPopup.GetId(), request);
    if (!ValidRowKind(mKind))
    {
        return;
    }
    // A kind without a key for the object shows no text there rather than the scene's own.
    const auto text = [&](const StringId& object, const CString& key)
    {
        const RenderObjectFinder finder = RenderObjectFinder::CreateRenderableSpecific(object, renderable);
        if (key.GetSize() == 0)
        {
            Emit(EngineMessages::SetTextForRenderObject{finder, Engine::Common::String("")});
            return;
        }
        EngineMessages::SetLocalizedTextForRenderObject message;
        message.textKey = StringId(key.GetText());
        message.finder = finder;
        message.parameters.push_back(Engine::Common::String(mName));
        Emit(message);
    };
    text(kTitle, descriptor.rowTitleKeys[mKind]);
    text(kDescription, descriptor.rowDescriptionKeys[mKind]);
}

// Needed after each borrowing, since the tick object may still show the state of the row that used
// the instance before.
void SocialMessagesMessage::ShowTick()
{
    if (!mInstance.renderable.IsAlive())
    {
        return;
    }
    Emit(EngineMessages::SetRenderObjectVisibility(
        RenderObjectFinder::CreateRenderableSpecific(kTick, mInstance.renderable.GetName()), mTicked));
}

// Stores the state for rows out of view too; TestClip draws it when they return. MessageSelected
// goes out on a change only, so selecting all with 3 of 5 rows already ticked sends 2 messages.
void SocialMessagesMessage::UpdateShowState(bool ticked)
{
    if (ticked != mTicked)
    {
        mTicked = ticked;
        Emit(Popup::MessageSelected{mRowId, ticked});
    }
    if (mOnScreen)
    {
        ShowTick();
    }
}

// 0 means no button and is what a row out of view reports.
unsigned long SocialMessagesMessage::GetButtonId() const
{
    return mOnScreen && mInstance.button.IsAlive() ? mInstance.button.GetId() : 0;
}

void SocialMessagesMessage::Release()
{
    SetVisible(false);
}

// The render component.

SocialMessagesPopupComponentRender::SocialMessagesPopupComponentRender(unsigned long scopeId,
                                                                       const char* sceneFile,
                                                                       const char* layoutFile,
                                                                       const StringId& listViewport,
                                                                       bool rowsStartTicked)
    : ComponentRender(scopeId, false), mPopupRenderable(IRenderable::CreateFromScene(sceneFile, layoutFile)),
      mListViewport(listViewport), mRowsStartTicked(rowsStartTicked)
{
    // A failed load is logged and the component stays in place; later code tests mPopupRenderable
    // before using it.
    if (mPopupRenderable.IsAlive())
    {
        mPopupRenderable.SetVisible(true);
        AddRenderable(mPopupRenderable);
    }
    else
    {
        ZV_LOG_ERROR(kChannel, "%s could not be loaded", sceneFile != nullptr ? sceneFile : "(no scene)");
    }
}

SocialMessagesPopupComponentRender::~SocialMessagesPopupComponentRender() = default;

// List, button and animation messages arrive on the owner's manager, screen size changes on the
// application's. The handler for projection updates is added in DoInitialise.
void SocialMessagesPopupComponentRender::DoRegisterMessageHandlers()
{
    using Self = SocialMessagesPopupComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Popup::MessageCenterDataList>(own, this, &Self::OnMessageList);
    mHandlers.RegisterHandler<Self, Popup::ClearMessageList>(own, this, &Self::OnClearList);
    Engine::Framework::IMessageManager app =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, EngineMessages::SystemScreenSizeChange>(app, this,
                                                                            &Self::OnScreenSizeChange);
    mHandlers.RegisterHandler<Self, EngineMessages::RenderPlayAnimationForChildrenMessage>(
        own, this, &Self::OnPlayAnimation);
    mHandlers.RegisterHandler<Self, EngineMessages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
    mHandlers.RegisterHandler<Self, Messages::ButtonReleasedMessage>(own, this, &Self::OnButtonReleased);
    mHandlers.RegisterHandler<Self, Popup::SelectAll>(own, this, &Self::OnSelectAll);
}

void SocialMessagesPopupComponentRender::DoInitialise()
{
    Engine::Framework::IMessageManager app =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<SocialMessagesPopupComponentRender, EngineMessages::ProjectionUpdateMessage>(
        app, this, &SocialMessagesPopupComponentRender::OnProjectionUpdate);
    if (mPopupRenderable.IsAlive())
    {
        mViewportObject = mPopupRenderable.GetRenderObject(kViewportObject).lock();
        if (mViewportObject != nullptr)
        {
            // The object marks the list's area. At alpha 0 it is not seen, while its rect and
            // bounds still define the viewport.
            mViewportObject->SetVertexColorAlpha(0.0f, true);
        }
    }
    SetViewportProperties();
    mPool = std::make_unique<SocialmessagesGraphicsPool>(mOwner, mListViewport);
    // The popup stays hidden until OnMessageList shows it.
    mOwner.SetVisible(false);
}

// Projects the marker object's world bounds to get the viewport's screen position and size, and
// takes the content size from its rect. The camera translation is passed back unchanged, so
// refitting keeps the scroll position. Without the object or with empty bounds, the viewport is
// left as it was.
void SocialMessagesPopupComponentRender::SetViewportProperties()
{
    RenderMng* render = RenderMng::Get();
    if (mViewportObject == nullptr || render == nullptr)
    {
        ZV_LOG_WARNING(kChannel, "no \"viewportMessages\" object: the list viewport keeps its place");
        return;
    }
    const Engine::Framework::ScreenRect rect = mViewportObject->GetRect();
    const CAABB3D bounds = mViewportObject->GetWorldBoundsRecursive();
    if (bounds.IsEmpty())
    {
        return;
    }
    const Math::CVector3f low(std::round(bounds.min.x), std::round(bounds.min.y), 0.0f);
    const Math::CVector3f high(std::round(bounds.max.x), std::round(bounds.max.y), 0.0f);
    const Math::CVector2i lowScreen = render->WorldToScreen(low, PopupButtons::kDefaultLayer);
    const Math::CVector2i highScreen = render->WorldToScreen(high, PopupButtons::kDefaultLayer);
    // Screen axes may run against world axes, so a difference can be negative: 200 - 500 gives
    // 300. Zero becomes 1, so the viewport has no side of length 0.
    const auto extent = [](int value) { return value == 0 ? 1 : std::abs(value); };
    const Math::CVector2i size(extent(highScreen.x - lowScreen.x), extent(highScreen.y - lowScreen.y));
    const Math::CVector2i content(static_cast<int>(rect.right - rect.left),
                                  static_cast<int>(rect.bottom - rect.top));
    render->SetViewport(mListViewport, render->GetCameraTranslation(mListViewport), size, lowScreen, content);
}

// Rows return their instances before the vector drops them, so the next list can reuse them.
void SocialMessagesPopupComponentRender::ClearRows()
{
    for (SocialMessagesMessage& row : mRows)
    {
        row.Release();
    }
    mRows.clear();
}

// Replaces the whole list. If a load animation is wanted and the list is not shown yet, layout
// waits for OnAnimationFinished. A second list during that wait swaps the rows without restarting
// the animation, because mWaitingForLoad is already set.
void SocialMessagesPopupComponentRender::OnMessageList(unsigned long,
                                                       const Popup::MessageCenterDataList& message)
{
    ClearRows();
    mOwner.SetVisible(true);
    AddRows(message.list);
    if (!SocialMessagesPopup::msDescriptor.playLoadAnimation || mListShown)
    {
        LayOut();
        return;
    }
    if (!mWaitingForLoad)
    {
        mWaitingForLoad = true;
        PlayAnimationForChildren(SocialMessagesPopupComponentLogic::kOnLoad,
                                 Engine::Common::WeakPtr<Engine::Framework::IRenderObject>(), StringId::Empty,
                                 0.0f);
    }
}

void SocialMessagesPopupComponentRender::LayOut()
{
    // Must be set first: UpdateScrollSize ends in Clip, which does nothing while this is false.
    mListShown = true;
    UpdateScrollSize();
    SetViewportProperties();
}

void SocialMessagesPopupComponentRender::OnClearList(unsigned long, const Popup::ClearMessageList&)
{
    ClearRows();
}

void SocialMessagesPopupComponentRender::OnScreenSizeChange(unsigned long,
                                                            const EngineMessages::SystemScreenSizeChange&)
{
    if (!mRows.empty() && mListShown)
    {
        SetViewportProperties();
        UpdateScrollSize();
    }
}

void SocialMessagesPopupComponentRender::OnProjectionUpdate(unsigned long,
                                                            const EngineMessages::ProjectionUpdateMessage&)
{
    SetViewportProperties();
}

void SocialMessagesPopupComponentRender::OnPlayAnimation(
    unsigned long, const EngineMessages::RenderPlayAnimationForChildrenMessage& message)
{
    if (message.animation != SocialMessagesPopupComponentLogic::kOnUnload)
    {
        return;
    }
    // With this false, the next update's Clip does not bring the rows back while the popup
    // unloads. It also makes a later list go through the load animation again if the descriptor
    // asks for one.
    mListShown = false;
    for (SocialMessagesMessage& row : mRows)
    {
        row.SetVisible(false);
    }
}

void SocialMessagesPopupComponentRender::OnAnimationFinished(
    unsigned long, const EngineMessages::RenderAnimationFinishedMessage& message)
{
    // The flag filters out a finished load animation that no pending list is waiting for.
    if (message.animation != SocialMessagesPopupComponentLogic::kOnLoad || !mWaitingForLoad)
    {
        return;
    }
    mWaitingForLoad = false;
    LayOut();
}

void SocialMessagesPopupComponentRender::OnButtonReleased(unsigned long,
                                                          const Messages::ButtonReleasedMessage& message)
{
    // Id 0 must not reach the loop: rows out of view report 0 and would all be toggled.
    if (message.buttonId == 0)
    {
        return;
    }
    for (SocialMessagesMessage& row : mRows)
    {
        if (row.GetButtonId() == message.buttonId)
        {
            row.ToggleSelected();
        }
    }
}

void SocialMessagesPopupComponentRender::OnSelectAll(unsigned long, const Popup::SelectAll& message)
{
    for (SocialMessagesMessage& row : mRows)
    {
        row.UpdateShowState(message.select);
    }
}

void SocialMessagesPopupComponentRender::AddRows(const std::vector<MessageCenterData>& list)
{
    for (const MessageCenterData& record : list)
    {
        if (static_cast<int>(record.kind) > SocialMessage_AskFriendForUnlock ||
            static_cast<int>(record.kind) < 0)
        {
            ZV_LOG_WARNING(kChannel, "row of unknown kind %d skipped", static_cast<int>(record.kind));
            continue;
        }
        // The index is the current row count, not the position in the list, so skipped records
        // leave no gap: valid, unknown, valid gives rows 0 and 1.
        mRows.emplace_back(static_cast<int>(mRows.size()), mRowsStartTicked, mOwner, *mPool, record);
        // Announces the starting state, since UpdateShowState reports changes only.
        EmitOnOwner(mOwner.GetId(), Popup::MessageSelected{record.rowId, mRowsStartTicked});
    }
    if (!mRows.empty())
    {
        // Has to precede UpdateScrollSize, which measures the pool's first entry.
        mPool->CreateDefaultMessage(list.front().kind);
    }
    UpdateScrollSize();
}

// Sends the height of the full list, including rows out of view: 5 rows of 80 units give 400. An
// unknown row size gives 0, and an empty list sends nothing.
void SocialMessagesPopupComponentRender::UpdateScrollSize()
{
    if (mRows.empty())
    {
        return;
    }
    const CAABB3D box = mPool->GetMessageBoxSize();
    const float height = box.IsEmpty() ? 0.0f : box.max.y - box.min.y;
    EmitOnOwner(mOwner.GetId(), Popup::ScrollViewportSizeUpdated{height * static_cast<float>(mRows.size())});
    Clip();
}

void SocialMessagesPopupComponentRender::Clip()
{
    RenderMng* render = RenderMng::Get();
    if (!mListShown || render == nullptr)
    {
        return;
    }
    const SharedPtr<CSceneCamera> camera = render->GetCamera(mListViewport).lock();
    if (camera == nullptr)
    {
        return;
    }
    for (SocialMessagesMessage& row : mRows)
    {
        row.TestClip(*camera);
    }
}

// Nothing here listens for scrolling, so camera movement is picked up by testing the rows on each
// update.
void SocialMessagesPopupComponentRender::DoUpdate(float)
{
    Clip();
}

void SocialMessagesPopupComponentRender::DumpStatistics(Engine::Framework::IFrameworkStats& stats) const
{
    stats.FormatDepth() << "SocialMessagesPopupComponentRender \n";
    stats.Push();
    stats.FormatDepth() << "Popup graphics: \n";
    if (mPopupRenderable.IsAlive())
    {
        mPopupRenderable.DumpStatistics(stats);
    }
    stats.FormatDepth() << "Message boxes: \n";
    stats.Pop();
}
} // namespace Orvask
