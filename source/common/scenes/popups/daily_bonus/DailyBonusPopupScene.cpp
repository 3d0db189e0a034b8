#include "scenes/popups/daily_bonus/DailyBonusPopupScene.h"

#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentLogic.h"
#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentRender.h"

#include <memory>

namespace
{
const Popups::SPopupFiles kFiles{DailyBonusPopupScene::kSceneFile, DailyBonusPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

DailyBonusPopupScene::DailyBonusPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    if (const auto* collected = Engine::Common::GetParameter<bool>(parameters, 0))
    {
        mAlreadyCollected = collected->mValue;
    }
    else
    {
        ZV_LOG_WARNING("Popup", "daily-bonus popup without its collected flag as parameter 0; nothing is granted");
    }
}

Engine::Framework::IComponentRender DailyBonusPopupScene::CreateComponentRender()
{
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<DailyBonusPopupComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

Engine::Framework::IComponentLogic DailyBonusPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<DailyBonusPopupComponentLogic>(GetScopeId(), mAlreadyCollected);
}
