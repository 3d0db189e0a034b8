#pragma once

#include "Common/String.h"
#include "scenes/popups/framework/PopupScene.h"

#include <string>

// The yes/no question (state 47, "YesNoPopup"). Opened with three text parameters, in order the
// answer id's name, the title key and the description key; with any other count all three
// defaults apply ("Invalid_Id", "quit_header", "quit_header").
class YesNoPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "YesNoPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_yes_no.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_yes_no_layout.xml";
    static constexpr const char* kDefaultAnswerId = "Invalid_Id";
    static constexpr const char* kDefaultKey = "quit_header";

    YesNoPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                    const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<YesNoPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    const Engine::Common::StringId& GetAnswerId() const { return mAnswerId; }
    const std::string& GetTitleKey() const { return mTitleKey; }
    const std::string& GetDescriptionKey() const { return mDescriptionKey; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    Engine::Common::StringId mAnswerId{kDefaultAnswerId};
    std::string mTitleKey = kDefaultKey;
    std::string mDescriptionKey = kDefaultKey;
};
