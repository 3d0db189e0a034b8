/*
 * Runs the popup's buttons, its select-all tick and its closing. Button and back events count only
 * while the state is Open; Close moves it to Closing and plays the unload animation, and the end
 * of that animation emits the unload request and sets Closed. Row selections are collected by row
 * id and compared with the row count of the latest list to decide whether the select-all tick
 * shows. Tracking reports are sent only when there is a tracking service and a real GUI id.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"

#include "Framework/FrameworkStats.h"
#include "Input/InputComponentManager.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "PopupButtons.h"

#include <algorithm>

using Engine::Common::StringId;
using Engine::Framework::RenderObjectFinder;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;
namespace EngineMessages = Engine::Framework::Messages;

namespace Orvask
{
// These strings are looked up as object and animation names in the popup's scene, so a spelling
// changed here must be changed there as well.
const StringId SocialMessagesPopupComponentLogic::kCloseButton("closeButton");
const StringId SocialMessagesPopupComponentLogic::kAcceptButton("buttonAccept");
const StringId SocialMessagesPopupComponentLogic::kSelectAll("ckeckBox");
const StringId SocialMessagesPopupComponentLogic::kSelectAllTick("checkboxTick");
const StringId SocialMessagesPopupComponentLogic::kLongButton("ButtonLong");
const StringId SocialMessagesPopupComponentLogic::kAcceptText("text accept");
const StringId SocialMessagesPopupComponentLogic::kOnLoad("OnLoad");
const StringId SocialMessagesPopupComponentLogic::kOnUnload("OnUnload");

namespace
{
// Matches the fallback of SocialPopupGuiId and switches tracking off for the popup.
constexpr int kNoGui = 1;
constexpr float kCloseMargin = 75.0f;
} // namespace

// mAllTicked starts from the same flag that is given to the render component, so the select-all
// box and the rows agree at the start.
SocialMessagesPopupComponentLogic::SocialMessagesPopupComponentLogic(unsigned long scopeId,
                                                                     const StringId& listViewport,
                                                                     bool rowsStartTicked,
                                                                     Backend::ITrackingServiceProxy* tracking)
    : ComponentLogic(scopeId, false), mAllTicked(rowsStartTicked), mTracking(tracking),
      mListViewport(listViewport)
{
}

void SocialMessagesPopupComponentLogic::DoInitialise()
{
    if (auto* input = Engine::Framework::InputComponentManager::Get())
    {
        // Paired with DisableInputAtScope in DoDestroy; both use the same scope id.
        input->EnableInputAtScope(GetScopeId());
    }
    mCloseId = MakeButton(kCloseButton, kCloseMargin);
    mAcceptId = MakeButton(kAcceptButton, 0.0f);
    mSelectAllId = MakeButton(kSelectAll, 0.0f);
    Emit(EngineMessages::SetRenderObjectVisibility(
        RenderObjectFinder::CreateRenderableAgnostic(kLongButton, kAcceptText), true));
    // Draws the initial state, as no selection message has arrived yet.
    ShowSelectAllTick();
    if (mGuiId != kNoGui && mTracking != nullptr)
    {
        mTracking->TrackGUIShown(mGuiId);
    }
}

void SocialMessagesPopupComponentLogic::DoDestroy()
{
    if (auto* input = Engine::Framework::InputComponentManager::Get())
    {
        input->DisableInputAtScope(GetScopeId());
    }
}

unsigned long SocialMessagesPopupComponentLogic::MakeButton(const StringId& name, float margin)
{
    const Engine::Framework::IEntity button = PopupButtons::Make<ButtonHandler>(
        GetScopeId(), mOwner, RenderObjectFinder::CreateRenderableAgnostic(name), PopupButtons::kDefaultLayer,
        margin, true, true);
    // Zero stands for a button that could not be made. OnButtonReleasedMessageAux rejects id 0, so
    // a missing button can never match a message.
    return button.IsAlive() ? button.GetId() : 0;
}

void SocialMessagesPopupComponentLogic::DoRegisterMessageHandlers()
{
    using Self = SocialMessagesPopupComponentLogic;
    RegisterOwnerHandler<Self, Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleasedMessage);
    RegisterOwnerHandler<Self, EngineMessages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
    RegisterOwnerHandler<Self, EngineMessages::BackButtonReleased>(this, &Self::OnBackButtonReleased);
    RegisterOwnerHandler<Self, Popup::MessageSelected>(this, &Self::OnMessageSelected);
    RegisterOwnerHandler<Self, Popup::MessageCenterDataList>(this, &Self::OnMessageList);
    RegisterOwnerHandler<Self, Popup::ClearMessageList>(this, &Self::OnClearList);
}

void SocialMessagesPopupComponentLogic::OnButtonReleasedMessage(
    unsigned long sender, const Messages::ButtonReleasedMessage& message)
{
    OnButtonReleasedMessageAux(sender, message);
}

void SocialMessagesPopupComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long sender, const EngineMessages::RenderAnimationFinishedMessage& message)
{
    OnRenderAnimationFinishedMessageAux(sender, message);
}

void SocialMessagesPopupComponentLogic::OnButtonReleasedMessageAux(
    unsigned long, const Messages::ButtonReleasedMessage& message)
{
    // Once closing has begun, further presses are ignored. A second tap on accept would otherwise
    // consume the messages and report the departure twice.
    if (mClosing != Open || message.buttonId == 0)
    {
        return;
    }
    if (message.buttonId == mCloseId)
    {
        Close();
        LeaveGui(2);
    }
    else if (message.buttonId == mAcceptId)
    {
        // Ask for the accepted messages to be consumed before the closing starts, while the popup
        // and its rows are still in place.
        Emit(Popup::ConsumeAcceptedMessages{});
        Close();
        const int gui = mGuiId;
        // The reported element depends on the GUI: 5 gives 1, 6 and 19 give 4, 7 gives 21, and the
        // remaining ids, such as 11 and 32, give 5.
        LeaveGui(gui == 5 ? 1 : gui == 6 || gui == 19 ? 4 : gui == 7 ? 21 : 5);
    }
    else if (message.buttonId == mSelectAllId)
    {
        // Only asks for the change. mAllTicked itself moves in OnMessageSelected, as the
        // individual selections are reported.
        Emit(Popup::SelectAll{!mAllTicked});
    }
}

// Acts like the close button, with the same reported element 2, and consumes nothing.
void SocialMessagesPopupComponentLogic::OnBackButtonReleased(unsigned long,
                                                             const EngineMessages::BackButtonReleased&)
{
    if (mClosing != Open)
    {
        return;
    }
    Close();
    LeaveGui(2);
}

void SocialMessagesPopupComponentLogic::LeaveGui(int element)
{
    if (mGuiId != kNoGui && mTracking != nullptr)
    {
        mTracking->TrackGUILeft(mGuiId, element);
    }
}

void SocialMessagesPopupComponentLogic::Close()
{
    // Set the state before emitting: the animation's end triggers the unload only if it finds
    // Closing here.
    mClosing = Closing;
    EngineMessages::RenderPlayAnimationForChildrenMessage play;
    play.renderObjectName = StringId::Empty; // the whole popup
    play.animation = kOnUnload;
    play.crossFadeTime = 0.0f;
    play.useObject = true;
    Emit(play);
}

void SocialMessagesPopupComponentLogic::OnRenderAnimationFinishedMessageAux(
    unsigned long, const EngineMessages::RenderAnimationFinishedMessage& message)
{
    // Other animations, such as the loading one, end here too and must not affect closing.
    if (message.animation != kOnUnload)
    {
        return;
    }
    if (mClosing == Closing)
    {
        // The animation is played for the children, so its end may be reported more than once. The
        // first report unloads and sets Closed below; later ones find Closed and emit nothing.
        Emit(Popup::UnloadSocialMessagesPopup{});
    }
    mClosing = Closed;
}

void SocialMessagesPopupComponentLogic::OnMessageSelected(unsigned long,
                                                          const Popup::MessageSelected& message)
{
    // Each row id is held once at most, even if a selection is repeated. The size comparison below
    // relies on that: with 3 rows, two ticked ids leave the box empty and the third fills it.
    const auto found = std::find(mTicked.begin(), mTicked.end(), message.rowId);
    if (message.selected && found == mTicked.end())
    {
        mTicked.push_back(message.rowId);
    }
    else if (!message.selected && found != mTicked.end())
    {
        mTicked.erase(found);
    }
    mAllTicked = mRows == static_cast<int>(mTicked.size());
    ShowSelectAllTick();
    // Passed on even when the selection was already known, so listeners receive each report.
    Emit(Popup::SetMessageAccepted{message.rowId, message.selected});
}

// Ticks belong to the rows of one list, so a new list drops them. Keeping old ids would spoil the
// count against mRows.
void SocialMessagesPopupComponentLogic::OnMessageList(unsigned long,
                                                      const Popup::MessageCenterDataList& message)
{
    mTicked.clear();
    mRows = static_cast<int>(message.list.size());
}

void SocialMessagesPopupComponentLogic::OnClearList(unsigned long, const Popup::ClearMessageList&)
{
    mRows = 0;
    mTicked.clear();
}

void SocialMessagesPopupComponentLogic::ShowSelectAllTick()
{
    Emit(EngineMessages::SetRenderObjectVisibility(
        RenderObjectFinder::CreateRenderableAgnostic(kSelectAll, kSelectAllTick), mAllTicked));
}

void SocialMessagesPopupComponentLogic::DumpStatistics(Engine::Framework::IFrameworkStats& stats) const
{
    stats.FormatDepth() << "SocialMessagesPopupComponentLogic \n";
    // Counts the rows of the latest list, ticked or not; it is 0 after ClearMessageList.
    stats.FormatDepth() << "Num messages: " << mRows << "\n";
}
} // namespace Orvask
