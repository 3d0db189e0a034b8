/*
 * Declares the logic component that holds the popup's interaction state: the ids of its three
 * buttons, which rows are ticked, how many rows there are and how far closing has got. Input
 * arrives as messages from buttons, animations, rows and the list, each with its own private
 * handler, and Emit sends messages out under this component's id. The getters only read that
 * state, so other code can look at it but changes it through messages, apart from the GUI id,
 * which SetGuiId replaces.
 */
#pragma once

#include "Common/String.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "morvane/GuiTracking.h"

#include <vector>

namespace Orvask::Backend
{
// Only a pointer to the tracking service is kept here, so the declaration is enough; code that
// calls through the pointer needs the full header.
class ITrackingServiceProxy;
}

namespace Orvask
{
// The popup's buttons, ticks, accept, close and GUI tracking. The close, accept and select-all
// buttons are child entities it makes on "closeButton", "buttonAccept" and "ckeckBox"; a close,
// accept or the back key plays "OnUnload" once, and its end asks the forwarder to unload the popup.
class SocialMessagesPopupComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // GetClosingState returns this as a plain int, so callers compare it with these constants. A
    // new component starts at Open.
    enum EClosing
    {
        Open = 0,
        Closing = 1,
        Closed = 2,
    };

    static const Engine::Common::StringId kCloseButton;   // "closeButton"
    static const Engine::Common::StringId kAcceptButton;  // "buttonAccept"
    static const Engine::Common::StringId kSelectAll;     // "ckeckBox"
    static const Engine::Common::StringId kSelectAllTick; // "checkboxTick"
    static const Engine::Common::StringId kLongButton;    // "ButtonLong"
    static const Engine::Common::StringId kAcceptText;    // "text accept"
    static const Engine::Common::StringId kOnLoad;        // "OnLoad"
    static const Engine::Common::StringId kOnUnload;      // "OnUnload"

    SocialMessagesPopupComponentLogic(unsigned long scopeId, const Engine::Common::StringId& listViewport,
                                      bool rowsStartTicked, Backend::ITrackingServiceProxy* tracking);

    void SetGuiId(Morvane::EGui gui) { mGuiId = gui; }
    Morvane::EGui GetGuiId() const { return mGuiId; }
    int GetClosingState() const { return mClosing; }
    bool AllTicked() const { return mAllTicked; }
    // The reference shows the component's own vector, whose contents can change when a later
    // message is handled; copy it to keep a snapshot.
    const std::vector<long long>& GetTicked() const { return mTicked; }
    int GetNumberOfRows() const { return mRows; }
    unsigned long GetCloseButtonId() const { return mCloseId; }
    unsigned long GetAcceptButtonId() const { return mAcceptId; }
    unsigned long GetSelectAllButtonId() const { return mSelectAllId; }

    void DumpStatistics(Engine::Framework::IFrameworkStats& stats) const override;

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

    // Virtual and protected, so a derived popup logic can replace or extend the reaction, while
    // the handler of the same name without "Aux" stays private and fixed.
    virtual void OnButtonReleasedMessageAux(unsigned long sender,
                                            const Messages::ButtonReleasedMessage& message);
    virtual void OnRenderAnimationFinishedMessageAux(
        unsigned long sender, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

private:
    void OnButtonReleasedMessage(unsigned long sender, const Messages::ButtonReleasedMessage& message);
    void OnRenderAnimationFinishedMessage(
        unsigned long sender, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnBackButtonReleased(unsigned long sender,
                              const Engine::Framework::Messages::BackButtonReleased& message);
    void OnMessageSelected(unsigned long sender,
                           const Messages::SocialMessagesPopupMessages::MessageSelected& message);
    // The render component handles this message and ClearMessageList as well, so a change to
    // either message affects both the rows drawn there and the counts and ticks held here.
    void OnMessageList(unsigned long sender,
                       const Messages::SocialMessagesPopupMessages::MessageCenterDataList& message);
    void OnClearList(unsigned long sender,
                     const Messages::SocialMessagesPopupMessages::ClearMessageList& message);

    unsigned long MakeButton(const Engine::Common::StringId& name, float margin);
    void ShowSelectAllTick();
    void Close();
    void LeaveGui(int element);
    template <typename M> void Emit(const M& message)
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(GetId(), message);
    }

    int mClosing = Open;
    unsigned long mCloseId = 0;
    unsigned long mAcceptId = 0;
    unsigned long mSelectAllId = 0;
    // Has no default value, and neither has mTracking below, so every constructor must set both;
    // reading them unset would be undefined.
    bool mAllTicked;
    std::vector<long long> mTicked;
    int mRows = 0;
    Backend::ITrackingServiceProxy* mTracking;
    // 1 is also what SocialPopupGuiId gives for a kind without a feeder, so nothing is tracked
    // until SetGuiId supplies another id.
    Morvane::EGui mGuiId = Morvane::EGui(1);
    Engine::Common::StringId mListViewport;
};
} // namespace Orvask
