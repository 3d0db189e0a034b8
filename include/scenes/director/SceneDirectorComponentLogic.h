#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Framework/Messages/SceneMessages.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "SceneGraph/SceneManager.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"

#include <list>
#include <map>
#include <vector>

// The flow between the game's scenes: the scene-change steps (one per frame) that queue the full
// scenes at boot, swap texture groups on low-memory devices and tell the scenes which of them is on
// screen; the popup stack; the back key and leaving a level; and where a cross-promotion offer may
// open. Every message goes to the application's queue with the director's entity id as sender.
class SceneDirectorComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // What AddScene answers when it queued nothing.
    static constexpr unsigned int kNoScene = 0x7FFFFFFF;

    struct SPopupData
    {
        ESceneState state = SCENE_NONE;
        unsigned int sceneId = 0;
    };
    struct SPopupEntry
    {
        ESceneState state = SCENE_NONE;
        unsigned int sceneId = 0;
        bool hidden = false; // a newer popup was opened over it with hide current
    };

    explicit SceneDirectorComponentLogic(unsigned long scopeId);

    void DoChangeScene(ESceneState state, const Engine::Common::GenericParameters& parameters);
    void DoAddPopup(ESceneState state, const Engine::Common::GenericParameters& parameters, bool hideCurrent);
    unsigned int AddScene(ESceneState state, const char* sceneName, const Engine::Common::GenericParameters& parameters,
                          unsigned int behaviour, bool hideCurrent);
    void PopLastPopup(bool noReshow, unsigned int count, ESceneState filter, bool unload);
    void ProcesGoBack();
    void RegisterScenes();

    ESceneState GetPendingState() const { return mPendingState; }
    ESceneState GetCurrentState() const { return mCurrentState; }
    ESceneState GetPreviousState() const { return mPreviousState; }
    const std::list<SPopupEntry>& GetPopupStack() const { return mPopupStack; }
    const std::vector<SPopupData>& GetPendingPopups() const { return mPendingPopups; }
    const std::vector<unsigned int>& GetLoadedSceneIds() const { return mLoadedSceneIds; }
    const std::map<unsigned int, bool>& GetIsPopupMap() const { return mIsPopup; }
    const Engine::Framework::IEntity& GetCrossPromoManager() const { return mCrossPromoManager; }
    const BrantisBackend::Model::CrossPromotion& GetCrossPromoOffer() const { return mOffer; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoEnable() override {}
    void DoDisable() override {}
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnOpenPopup(unsigned long sender, const Game::Messages::SceneDirector::OpenPopup& message);
    void OnClosePopup(unsigned long sender, const Game::Messages::SceneDirector::ClosePopup& message);
    void OnHideMessageCenterPopup(unsigned long sender, const Orvask::Messages::HideMessageCenterPopup& message);
    void OnChangeScene(unsigned long sender, const Game::Messages::SceneDirector::ChangeScene& message);
    void OnSceneLoaded(unsigned long sender, const Engine::Framework::Messages::SceneLoaded& message);
    void OnSceneUnloaded(unsigned long sender, const Engine::Framework::Messages::SceneUnloaded& message);
    void OnCrossPromoFound(unsigned long sender, const Game::Messages::CrossPromo::CrossPromoFound& message);
    void OnCrossPromoReleased(unsigned long sender, const Game::Messages::CrossPromo::CrossPromoReleased& message);
    void OnShowCrossPromoPopup(unsigned long sender, const Game::Messages::CrossPromo::ShowCrossPromoPopup& message);

    // Step 1 of opening a popup (the checks against the stack), then DoAddPopup.
    void OpenPopup(ESceneState state, const Engine::Common::GenericParameters& parameters, bool hideCurrent);
    void LeaveScene();
    void QueueFullScene(const char* sceneName, const Engine::Common::GenericParameters& parameters);
    void SwapTextureGroups(std::initializer_list<const char*> unload, const char* reload);
    void Funnel(int event);
    void CheckCrossPromo(int placement);
    void ReleaseAndCheckCrossPromo(int placement);
    void Appear(std::initializer_list<ESceneState> states);
    void Disappear(std::initializer_list<ESceneState> states);
    template <typename M> void Emit(const M& message);
    template <typename M>
    void Register(void (SceneDirectorComponentLogic::*handler)(unsigned long, const M&));

    ESceneState mPendingState = SCENE_NONE;
    ESceneState mCurrentState = SCENE_NONE;
    ESceneState mPreviousState = SCENE_NONE;
    std::map<unsigned int, bool> mIsPopup; // by scene name id
    std::list<SPopupEntry> mPopupStack;     // newest first
    Engine::Framework::ISceneManager mSceneManager;
    std::vector<SPopupData> mPendingPopups;
    std::vector<unsigned int> mLoadedSceneIds;
    Engine::Framework::IEntity mCrossPromoManager;
    bool mLowMemory = false;
    BrantisBackend::Model::CrossPromotion mOffer;
};
