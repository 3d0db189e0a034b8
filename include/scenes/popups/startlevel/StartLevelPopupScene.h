#pragma once

#include "Framework/Messages/SystemMessages.h"
#include "Framework/MessageHandlersContainer.h"
#include "Logic/ComponentLogic.h"
#include "scenes/popups/framework/PopupScene.h"

// The start-level popup (state 28, "StartLevelPopup"), also the scene of the win and lose popups:
// its own render component, the logic, the two list scrollers of the friends' list (the landscape
// list scrolls vertically, the portrait one horizontally; only the one of the layout in use is
// enabled, switched on every screen-size change), a plain input component for the back key and the
// audio hook. It takes no opening parameters.
class StartLevelPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "StartLevelPopup";
    static constexpr const char* kSceneFile = "scenes/popups/new/start_level/start_level.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/new/start_level/start_level_layout.xml";

    StartLevelPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<StartLevelPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    void LoadContents() override;

    const Engine::Framework::IComponentLogic& GetLandscapeScroller() const { return mLandscapeScroller; }
    const Engine::Framework::IComponentLogic& GetPortraitScroller() const { return mPortraitScroller; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
    Engine::Framework::IComponentRender CreateComponentRender() override;
    void AddOwnInputComponents() override;
    // Nothing here; the win popup adds its audio component.
    virtual void CreateComponentAudio() {}

    void DoInitialise() override;
    void DoDestroy() override;

private:
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void EnableScrollers(bool landscape);

    Engine::Framework::MessageHandlersContainer mHandlers;
    Engine::Framework::IComponentLogic mLandscapeScroller;
    Engine::Framework::IComponentLogic mPortraitScroller;
};
