/*
 * Polls the campaign manager on every update and turns a change of its validity flag into one
 * started or finished message, with mLastStatus as the memory between polls.
 */
#include "component/CampaignManagerComponentLogic.h"

#include "Framework/Application.h"
#include "backend/ICampaignManager.h"
#include "messagesdefinitions/BackendMessages.h"

CampaignManagerComponentLogic::CampaignManagerComponentLogic(unsigned long scopeId, ICampaignManager& manager)
    : ComponentLogic(scopeId, false), mManager(manager)
{
}

void CampaignManagerComponentLogic::DoInitialise()
{
    // Takes the starting value without a message, so a campaign that is already valid at
    // initialisation is not announced as started.
    mLastStatus = mManager.GetMobileCampaignStatus().mIsValid;
}

void CampaignManagerComponentLogic::DoUpdate(float)
{
    const bool running = mManager.GetMobileCampaignStatus().mIsValid;
    if (running && !mLastStatus)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::CampaignManager::MobileCampaignStarted());
    }
    else if (!running && mLastStatus)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::CampaignManager::MobileCampaignFinished());
    }
    mLastStatus = running;
}
