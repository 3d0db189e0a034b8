#pragma once

#include "Logic/ComponentLogic.h"

class ICampaignManager;

// Turns the campaign manager's running flag into MobileCampaignStarted and MobileCampaignFinished.
class CampaignManagerComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    CampaignManagerComponentLogic(unsigned long scopeId, ICampaignManager& manager);

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;

private:
    ICampaignManager& mManager;
    bool mLastStatus = false;
};
