/*
 * Shows the popup that starts a level and leads from the map to the board. The scene loads the
 * layout and attaches StartLevelLogic, which asks the map for the level and fills in the number
 * and stars when SetLevel arrives. The play button loads the level data and sends StartLevel, and
 * the popup stays up until BoardInitialized lets it close and change the scene. Once a button has
 * been accepted, mClosing makes the logic ignore further presses and level changes.
 */
#include "standins/OfflineStartLevelPopup.h"

#include "Framework/Application.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <new>

namespace Standins::OfflineStartLevel
{
namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::ApplicationUtils::EmitMessage;
namespace M = Game::Messages;

constexpr const char* kChannel = "OfflineStartLevel";
constexpr const char* kRoot = "PopupScene";
constexpr const char* kStars[3] = {"star1", "star2", "star3"};

class CScene : public Engine::Framework::Scene
{
public:
    using Scene::Scene;

    void LoadContents() override
    {
        IEntity self(this);
        mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), kScene, kLayout);
        // Without its layout the scene reports an error and still gets its logic component.
        if (mRender.IsAlive())
        {
            mRender.SetViewPort(Game::ViewPorts::kTopPopupsViewport);
            Engine::Framework::IComponent render = mRender;
            self.AddComponent(render);
        }
        else
        {
            ZV_LOG_ERROR(kChannel, "%s could not be loaded", kScene);
        }
        mLogic = Engine::Framework::IComponentLogic::Create<StartLevelLogic>(GetScopeId());
        if (mLogic.IsAlive())
        {
            Engine::Framework::IComponent logic = mLogic;
            self.AddComponent(logic);
        }
    }

private:
    Engine::Framework::IComponentRender mRender;
    Engine::Framework::IComponentLogic mLogic;
};
} // namespace

Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                 const GenericParameters&)
{
    auto* scene = new (std::nothrow) CScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

void StartLevelLogic::DoRegisterMessageHandlers()
{
    using Self = StartLevelLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    // Button messages come from the owner, the other two through the application's message
    // manager. Without an application just the buttons are handled.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, M::StartLevelPopup::SetLevel>(app, this, &Self::OnSetLevel);
    GetHandlers().RegisterHandler<Self, M::GameBoard::BoardInitialized>(app, this, &Self::OnBoardInitialized);
}

void StartLevelLogic::DoInitialise()
{
    IEntity owner = GetOwnerEntity();
    const unsigned long scope = owner.IsAlive() ? owner.GetScopeId() : GetScopeId();
    mPlay = GameUtils::CreateButtonInSameViewPort(owner, scope, StringId(kRoot), StringId(kPlayButton), 0.0f, false,
                                                  true);
    mClose = GameUtils::CreateButtonInSameViewPort(owner, scope, StringId(kRoot), StringId(kCloseButton), 40.0f,
                                                   false, true);
    // No star shows until SetLevel says how many were earned.
    for (const char* star : kStars)
    {
        GameUtils::SetObjectVisible2(owner, kRoot, star, false);
    }
    // Sent last: if SetLevel were handled during this call, the loop above would otherwise hide
    // its stars again.
    EmitMessage(GetOwnerEntityId(), M::VoyraMap::QueryLevelInfoForPopUp{false});
}

void StartLevelLogic::OnSetLevel(unsigned long, const M::StartLevelPopup::SetLevel& message)
{
    // A late SetLevel must not change mLevel once play or close has been chosen.
    if (mClosing)
    {
        return;
    }
    mLevel = message.level;
    mStars = message.stars;
    char number[16];
    std::snprintf(number, sizeof(number), "%d", mLevel);
    IEntity owner = GetOwnerEntity();
    GameUtils::SetText2(owner, kRoot, "title", number);
    for (int star = 0; star < 3; ++star)
    {
        // With 2 stars, indexes 0 and 1 pass the test, so star1 and star2 show and star3 is
        // hidden.
        GameUtils::SetObjectVisible2(owner, kRoot, kStars[star], star < mStars);
    }
}

void StartLevelLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    if (mClosing)
    {
        return;
    }
    // The buttons are told apart by entity id, which is read only from a button that is alive.
    if (mPlay.IsAlive() && sender == mPlay.GetId())
    {
        Play();
    }
    else if (mClose.IsAlive() && sender == mClose.GetId())
    {
        Close();
    }
}

// Tells the map that the level is no longer selected, which Play does not do.
void StartLevelLogic::Close()
{
    mClosing = true;
    GameUtils::NotifyLevelUnselected();
    GameUtils::CloseSpecificPopup(GetOwnerEntity(), SCENE_LAUNCH_POPUP_START_LEVEL);
}

void StartLevelLogic::Play()
{
    // Set before the level is loaded, so a second press cannot start it again.
    mClosing = true;
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    // The checks run from left to right: a level below 1 or a missing data model ends here before
    // LoadLevelData is called.
    if (mLevel < 1 || model == nullptr || !model->LoadLevelData(mLevel))
    {
        // Nothing on the map can be played without the level: the title screen is a place to go
        // on from (play there asks for the level again); the progress stays as it is.
        ZV_LOG_ERROR(kChannel, "Level %d could not be loaded: back to the title screen", mLevel);
        GameUtils::CloseSpecificPopup(GetOwnerEntity(), SCENE_LAUNCH_POPUP_START_LEVEL);
        M::SceneDirector::ChangeScene change;
        change.state = SCENE_MAIN_SCREEN;
        EmitMessage(GetOwnerEntityId(), change);
        return;
    }
    // Read after LoadLevelData has succeeded, because the level definition is taken from the model
    // it loaded into. The targets go from one star to three.
    const auto& stars = model->GetLevelDefinition().mStarLevelDefinition;
    const int targets[3] = {stars.mOneStarScore, stars.mTwoStarScore, stars.mThreeStarScore};
    // Set before StartLevel is sent, since BoardInitialized may arrive while the message is still
    // being handled and would be ignored without the flag.
    mWaitingForBoard = true;
    ZV_LOG_DEBUG(kChannel, "Starting level %d", mLevel);
    EmitMessage(GetOwnerEntityId(), M::LevelManager::StartLevel(mLevel, targets, true, {}));
}

void StartLevelLogic::OnBoardInitialized(unsigned long, const M::GameBoard::BoardInitialized&)
{
    // The message comes through the application, so a board that this popup did not ask for can be
    // announced here too; it must neither close the popup nor change the scene.
    if (!mWaitingForBoard)
    {
        return;
    }
    // Cleared first, so a second BoardInitialized does not request the scene change again.
    mWaitingForBoard = false;
    GameUtils::CloseSpecificPopup(GetOwnerEntity(), SCENE_LAUNCH_POPUP_START_LEVEL);
    M::SceneDirector::ChangeScene change;
    change.state = SCENE_LOAD_GAMEBOARD;
    EmitMessage(GetOwnerEntityId(), change);
}
} // namespace Standins::OfflineStartLevel
