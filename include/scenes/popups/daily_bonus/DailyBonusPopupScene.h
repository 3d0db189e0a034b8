#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The daily-login calendar (state 58, "DailyBonusPopup"), opened by the level map's popup request
// 2. Parameter 0 is the already-collected flag (a generic bool): false when the map took today's
// prize for the popup to grant, true when it only shows the calendar. A missing or mistyped flag
// counts as collected, so that nothing is granted twice.
class DailyBonusPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "DailyBonusPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_dailybonus.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_dailybonus_layout.xml";

    DailyBonusPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<DailyBonusPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    bool IsAlreadyCollected() const { return mAlreadyCollected; }

protected:
    Engine::Framework::IComponentRender CreateComponentRender() override;
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    bool mAlreadyCollected = true;
};
