#pragma once

#include "Common/String.h"
#include "Framework/IEntity.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

#include <string>

namespace Game::Messages
{
struct SetupYesNoPopup;
struct LockSettingsExit;
} // namespace Game::Messages

// The yes/no question's logic. A button or the back key records the answer (until the answer has
// gone out, a later release or the back key still changes it) and plays the disappear clips; once
// "OnDisappear" has ended the answer is ready, and it goes out on the first frame on which leaving
// is not locked (LockSettingsExit), as AcceptPressedYesNoPopup or CancelPressedYesNoPopup with the
// opener's answer id, followed by the close of state 47. The appearance of a start-level,
// buy-booster, end-level, level-won or tutorial popup closes it without an answer.
class YesNoPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    YesNoPopupComponentLogic(unsigned long scopeId, const Engine::Common::StringId& answerId, std::string titleKey,
                             std::string descriptionKey);

    const Engine::Framework::IEntity& GetNoButton() const { return mNoButton; }
    const Engine::Framework::IEntity& GetYesButton() const { return mYesButton; }
    const Engine::Common::StringId& GetAnswerId() const { return mAnswerId; }
    bool IsAccepted() const { return mAccepted; }
    bool IsExitLocked() const { return mExitLocked; }
    bool IsAnswerReady() const { return mAnswerReady; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

private:
    void OnSetupYesNoPopup(unsigned long, const Game::Messages::SetupYesNoPopup& message);
    void OnLockSettingsExit(unsigned long, const Game::Messages::LockSettingsExit& message);

    Engine::Framework::IEntity mNoButton;
    Engine::Framework::IEntity mYesButton;
    Engine::Common::StringId mAnswerId;
    std::string mTitleKey;
    std::string mDescriptionKey;
    bool mAccepted = false;
    bool mExitLocked = false;
    bool mAnswerReady = false;
};
