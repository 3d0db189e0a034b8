#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"

// The incentive popup's logic. The reward text shows kReward; the popup credits nothing. The
// social-network button acts once: it closes the popup by its own state at once, without a clip,
// then asks the backend entity to connect, or opens the no-connection popup (43) when the internet
// is not reachable. The close button and the back key play "OnDisappeared" and then close it.
class IncentivateUserPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kReward = 10;
    static constexpr const char* kRewardKey = "reward_facebook_GB_m";

    explicit IncentivateUserPopupComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetSocialButton() const { return mSocial; }

protected:
    void OnInitialise() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mSocial;
};
