#pragma once

#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "scenes/popups/framework/PopupScene.h"

// The end-level popup (state 40, "EndLevelPopup"): a level ended unfinished; one offer to play on
// for gold, or the loss. The end reason of the check picks the scene file and the logic:
//   2, 6   "popup_so_close.xml"              PlayOnSoCloseLogic
//   3      "popup_missed_toys.xml"           PlayOnMissedTargetLogic
//   8      "popup_no_more_combinations.xml"  NoMoreCombinationsPopupLogic
//   other  "popup_end_level.xml"             EndLevelPopupComponentLogic
// all with the one layout "popup_end_level_layout.xml".
//
// Parameters: [int level, CheckTargetEndOfGame, EProductPackage]. Each is checked for its type: a
// missing level counts as 0 (no orb) and a missing package as 3 (extra moves); the scene director
// does not open the popup without the check.
class EndLevelPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "EndLevelPopup";
    static constexpr const char* kLayoutFile = "scenes/popups/end_level_popup/popup_end_level_layout.xml";

    enum class ELogic
    {
        Default,
        SoClose,
        MissedTarget,
        NoMoreCombinations,
    };

    EndLevelPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                       const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<EndLevelPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    static const char* SceneFileFor(int endReason);
    static ELogic LogicFor(int endReason);

    int GetLevel() const { return mLevel; }
    const Game::Messages::CheckTargetEndOfGame& GetCheck() const { return mCheck; }
    Game::StoreConstants::EProductPackage GetPackage() const { return mPackage; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    int mLevel = 0;
    Game::Messages::CheckTargetEndOfGame mCheck;
    Game::StoreConstants::EProductPackage mPackage = Game::StoreConstants::PACKAGE_PLAY_ON_1;
};
