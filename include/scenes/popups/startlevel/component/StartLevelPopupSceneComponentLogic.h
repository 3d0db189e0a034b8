#pragma once

#include "BrantisBackend/Model/TopList.h"
#include "Framework/IEntity.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "morvane/SocialUserManager.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/objects/LevelDefinition.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

#include <string>
#include <vector>

namespace Orvask::Backend
{
class IProgressionService;
class IConnectionServiceProxy;
class ISocialService;
class ILifeServiceProxy;
} // namespace Orvask::Backend

// The popup that presents a level before it is played (state 28): its number, the objective of its
// game mode, the stars earned, the boosters to take into it (laid out by the render component) and
// the friends' part. Play closes it and, once "OnDisappear" has ended, starts the level with the
// selected boosters (the board's BoardInitialized then loads the board scene; a level whose data did
// not load goes back to the title screen); close and the back key go back to the map. The scene keeps a landscape and a
// portrait variant of everything, under "landscape" and "portrait"; every text and visibility is set
// on both. The win and lose popups derive from it with their own state and override the virtual
// operations.
class StartLevelPopupSceneComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr const char* kRoots[2] = {"landscape", "portrait"};
    static constexpr int kLandscape = 0;
    static constexpr int kPortrait = 1;
    static constexpr int kButtonsPerRoot = 6;
    // The buttons of each root, in this order.
    enum EButton : int
    {
        BUTTON_PLAY = 0,
        BUTTON_CLOSE = 1,
        BUTTON_CONNECT = 2,
        BUTTON_CONNECT_SMALL = 3,
        BUTTON_SEND_ALL = 4,
        BUTTON_SEND_ALL_SMALL = 5,
    };
    static constexpr const char* kButtonObjects[kButtonsPerRoot] = {
        "play_btn_group", "close_btn", "btn_facebook", "btn_facebook_small", "sendAll_btn_group",
        "sendAll_btn_group_small"};
    static constexpr float kCloseMargin = 40.0f;
    // The game-mode icons and objective keys, by mode 0 (score) to 3 (totem).
    static constexpr int kModes = 4;
    static constexpr const char* kTargetNames[kModes] = {"icon_score", "icon_collect", "icon_rescue", "icon_totem"};
    static constexpr const char* kTargetTexts[kModes] = {"popup_target_score", "popup_collect_items",
                                                         "popup_target_rescue", "pop_start_totem"};
    static constexpr const char* kTargetTextsSingular[kModes] = {"popup_target_score", "popup_collect_1item",
                                                                 "popup_target_rescue_singular", "pop_start_1totem"};
    static constexpr const char* kStars[3] = {"star1", "star2", "star3"};
    static constexpr int kFunnelLevelShown = 9;
    // The friends' top list: at most 15 rows, pictures of 50 by 50, names cut at 12 characters.
    static constexpr int kMaxRows = 15;
    static constexpr int kPictureSize = 50;
    static constexpr int kNameLimit = 12;
    static constexpr const char* kRowScenes[2] = {"scenes/popups/new/start_level/top_list_user_landscape.xml",
                                                  "scenes/popups/new/start_level/top_list_user.xml"};

    // One row of the top list, in display order.
    struct UserData
    {
        int index = 0;
        Morvane::CUserId socialUserId;
        long long userId = 0; // the friend's core user id
        long long score = 0;
        long long position = 0; // the rank shown, minus one
        bool isMe = false;
        int state = 0; // FriendGiveLifeState
        Engine::Framework::IEntity entity;
        Engine::Framework::IEntity button;
    };

    explicit StartLevelPopupSceneComponentLogic(unsigned long scopeId);

    int GetLevel() const { return mLevel; }
    const int* GetTargets() const { return mTargets; }
    const std::vector<Game::BoosterConstants::EBooster>& GetSelectedBoosters() const { return mSelectedBoosters; }
    bool IsLandscapeLayout() const { return mLandscape; }
    Engine::Framework::IEntity GetButton(int root, EButton button) const { return mRootButtons[root][button]; }
    // The use value a selected booster is started with: 3 for the line blast, the colour bomb and
    // the dynamite, 1 for every other row of the catalogue and its default row.
    static int UseValue(Game::BoosterConstants::EBooster booster);
    // A friend's name as a row shows it: whole without a blank, else its first word cut to at most
    // kNameLimit characters (UTF-8, never inside a character).
    static std::string RowName(const char* name);

    const std::vector<UserData>& GetRows() const { return mRows; }
    bool IsTopListRequestPending() const { return mTopListRequestPending; }

protected:
    // The win and lose popups reuse the logic with their own state.
    StartLevelPopupSceneComponentLogic(unsigned long scopeId, ESceneState state);

    virtual void ShowLevelName(int level);
    virtual void ShowObjectives(Game::DataModel::EGameModeType mode, int objective, int score);
    virtual void ShowStars(int stars);
    virtual void OnButtonReleasedAux(unsigned long buttonId);
    // The deferred action, once "OnDisappear" has ended.
    virtual void OnDisappearedAux();
    virtual void OnWillAppearAux();

    void ShowLevelFail(bool show);
    void ShowLevelCompleted(bool show);
    void ShowLevelStart(bool show);
    void ShowButtonText(const char* key);
    void DisableAllButtons();
    // The friends' part of the popup decides what it shows (the top list's layout decision), and
    // asks for the level's top list when connected without rows.
    void UpdateHighscoreListAndConnectLayout();
    void UpdateTopListWithEntries(const CVector<BrantisBackend::Model::TopListEntry>& entries);
    // The clip and the close without the start-level popup's closed message, the selected level and
    // placement left alone (the win and lose popups' closes).
    void StartClosingQuietly(bool onRootsOnly);
    unsigned long GetLastReleasedButton() const { return mLastReleasedButton; }

    bool IsButton(unsigned long id, EButton button) const;
    // Sets the key with one parameter on the object under both roots.
    void LocalizeOnBoth(const char* object, const char* key, const char* parameter);
    void ShowOnBoth(const char* object, bool visible);

    Orvask::Backend::IProgressionService* mProgression = nullptr;
    Orvask::Backend::IConnectionServiceProxy* mConnection = nullptr;
    Orvask::Backend::ISocialService* mSocial = nullptr;
    Orvask::Backend::ILifeServiceProxy* mLives = nullptr;

    // Buttons, services and the start-level texts; the win and lose popups add theirs after it.
    void OnInitialise() override;

private:
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

    void OnSetLevel(unsigned long, const Game::Messages::StartLevelPopup::SetLevel& message);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnBoosterSelected(unsigned long, const Game::Messages::BoosterSelected& message);
    void StartClosingPopup();

    // The top list.
    bool AddTopListUser(int index, long long userId, long long score, long long position, bool isMe, bool landscape,
                        const std::vector<UserData>& oldRows);
    Engine::Framework::IEntity CreateUserEntity(unsigned int index, bool landscape);
    bool SetupUser(Engine::Framework::IEntity row, int index, long long userId, long long score, long long position,
                   bool isMe, int state);
    Engine::Framework::IEntity MakeRowButton(Engine::Framework::IEntity& row);
    void DestroyRows();
    void RebuildRows();
    // Some friend's row (not the player's) can still be sent a life.
    bool CanSendToSomeone() const;
    void EnableButtons(EButton button, bool enabled);
    void ShowSendAllButton(bool visible, bool small);
    void ShowTopList(bool visible);
    void ShowTopListPanel(bool visible);
    void ShowSpinner(bool visible);
    void ShowNoPlayersText(bool visible);
    void ShowFacebookLayout(bool notConnected, bool small);
    void Connect();
    void SendLifeToAll();
    void OnGetTopList(unsigned long, const Orvask::Backend::Messages::GetTopList& message);
    void OnSocialConnectionStateChanged(unsigned long,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnUserLifeButtonState(unsigned long, const Game::Messages::StartLevelPopup::UserLifeButtonState& message);
    void OnClearAvatarTextures(unsigned long, const Orvask::ClearAvatarTextures&);
    void OnLifeRequestFlowStarted(unsigned long, const Orvask::Backend::Messages::LifeRequestFlowStarted& message);
    void OnLifeRequestFlowFinished(unsigned long, const Orvask::Backend::Messages::LifeRequestFlowFinished& message);

    Engine::Framework::IEntity mRootButtons[2][kButtonsPerRoot];
    int mTargets[3] = {0, 0, 0};
    bool mLandscape = false;
    std::vector<Game::BoosterConstants::EBooster> mSelectedBoosters;
    int mLevel = 1;
    bool mCloseActionDone = false;
    unsigned long mLastReleasedButton = 0;
    bool mTopListPanelShown = false;
    bool mInputOff = false;
    std::vector<UserData> mRows;
    std::vector<UserData> mPendingRows; // the rows of the last send to all
    bool mTopListRequestPending = false;
    bool mSocialConnecting = false;
    bool mLevelSet = false;
};
