#pragma once

#include "scenes/popups/startlevel/StartLevelPopupScene.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentRender.h"

#include <string>

// The lose popup (state 27, "LoosePopupScene"): the start-level popup's scene over the map after a
// lost or given-up level, with the level's number, what the level asked for (or that the player
// quit), the friends' top list and the level-lost music. "retry" with a life left closes it and asks
// the map for the same level's start; without one it opens the refill-lives popup over itself.
// Its parameters are two flags: quit (the first) and out of moves (the second); absent ones are false.
class LoosePopupScene : public StartLevelPopupScene
{
public:
    static constexpr const char* kSceneName = "LoosePopupScene";

    LoosePopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                    const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<LoosePopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    bool IsQuit() const { return mQuit; }
    bool IsOutOfMoves() const { return mOutOfMoves; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
    Engine::Framework::IComponentRender CreateComponentRender() override;

private:
    bool mQuit = false;
    bool mOutOfMoves = false;
};

class LoosePopupSceneComponentRender : public StartLevelPopupSceneComponentRender
{
public:
    using StartLevelPopupSceneComponentRender::StartLevelPopupSceneComponentRender;

protected:
    void InitBoosters() override {}
};

class LoosePopupSceneComponentLogic : public StartLevelPopupSceneComponentLogic
{
public:
    static constexpr int kRequestRetryLevel = 7;
    static constexpr std::size_t kMaxTextBytes = 511;
    // The goal's key by game mode, and whether it takes the objective as its parameter.
    static constexpr const char* kFailedTexts[kModes] = {"failpopup_score", "failpopup_collect_mode",
                                                         "failpopup_rescue_mode_missed", "pop_end_level_fail_totem"};
    static constexpr bool kTextParameter[kModes] = {true, false, false, true};
    static constexpr const char* kLostMusic = "GameLostMusic";
    static constexpr const char* kMapMusic = "VoyraMapMusic";

    LoosePopupSceneComponentLogic(unsigned long scopeId, bool quit, bool outOfMoves);

    // The out-of-moves text, a blank and the goal, held to kMaxTextBytes and cut between characters.
    static std::string Composed(const char* outOfMoves, const char* goal);

protected:
    void OnInitialise() override;
    void OnUpdate(float delta) override;
    void ShowLevelName(int level) override;
    void ShowObjectives(Game::DataModel::EGameModeType mode, int objective, int score) override;
    void OnButtonReleasedAux(unsigned long buttonId) override;
    void OnDisappearedAux() override;
    void OnWillAppearAux() override;
    void OnAnyWillDisappear(ESceneState state) override;

private:
    bool mQuit;
    bool mOutOfMoves;
};
