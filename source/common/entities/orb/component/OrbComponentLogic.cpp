/*
 * Keeps the orb's charge and reports it to the owner as OrbChanged. OnOrbStateUpdate turns running
 * totals into a charge from 0 to 1, counted from mBase against sThreshold. A grown charge can
 * first travel as an OrbSparkle trail and is shown once OrbTrailAnimationFinished comes back.
 * SetupGameRules brings the threshold and booster and, in a begin room, resets the charge; while
 * mDisabled is set, charge messages are dropped.
 */
#include "entities/orb/component/OrbComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/InputMessages.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "factories/EntitiesFactory.h"

using namespace Game::Messages;
using Engine::Framework::IEntity;

bool OrbComponentLogic::sForceFull = false;
std::uint32_t OrbComponentLogic::sThreshold = 0;

OrbComponentLogic::OrbComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false), mOrbBooster(Game::BoosterConstants::BOOSTER_NONE)
{
    const Game::DebugParameters* parameters = Game::DebugParameters::ms_pInstance;
    // Both statics are shared by all orbs, so constructing one rereads the debug switch for the
    // others too. With the switch on, a single unit fills the orb.
    sForceFull = parameters != nullptr && parameters->GetBoolean("force_orb_full", false);
    if (sForceFull)
    {
        sThreshold = 1;
    }
}

OrbComponentLogic::~OrbComponentLogic() = default;

float OrbComponentLogic::ChargeOf(std::uint32_t grown, std::uint32_t threshold)
{
    // A threshold of zero means nothing has to be collected: the orb counts as full and the
    // division is avoided.
    if (threshold == 0)
    {
        return 1.0f;
    }
    const float charge = static_cast<float>(grown) / static_cast<float>(threshold);
    // Capped at exactly 1, because full is tested with an equality here and in the render
    // component. 30 of 40 gives 0.75, 50 of 40 gives 1.
    return charge < 1.0f ? charge : 1.0f;
}

void OrbComponentLogic::DoRegisterMessageHandlers()
{
    using Self = OrbComponentLogic;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, GameBoard::OrbStateUpdate>(manager, this, &Self::OnOrbStateUpdate);
        GetHandlers().RegisterHandler<Self, GameBoard::TriggerOrbBooster>(manager, this, &Self::OnTriggerOrbBooster);
        GetHandlers().RegisterHandler<Self, GameBoard::SetOrbFullPower>(manager, this, &Self::OnSetOrbFullPower);
        GetHandlers().RegisterHandler<Self, GameBoard::OrbTrailAnimationFinished>(manager, this,
                                                                                   &Self::OnOrbTrailAnimationFinished);
        GetHandlers().RegisterHandler<Self, GameBoard::BoosterFastOrbActive>(manager, this,
                                                                              &Self::OnBoosterFastOrbActive);
        GetHandlers().RegisterHandler<Self, SetupGameRules>(manager, this, &Self::OnSetupGameRules);
        GetHandlers().RegisterHandler<Self, GameBoard::OrbForceDisable>(manager, this, &Self::OnOrbForceDisable);
    }
    RegisterOwnerHandler<Self, GameBoard::OrbSetVisible>(this, &Self::OnOrbSetVisible);
    RegisterOwnerHandler<Self, GameBoard::SetupOrbDummyState>(this, &Self::OnSetupOrbDummyState);
}

void OrbComponentLogic::SendChanged(float charge)
{
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), GameBoard::OrbChanged{charge, mFastOrb});
}

void OrbComponentLogic::LaunchTrail(const Math::CVector3f& position)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    IEntity trail = factory != nullptr ? factory->CreateGameEntity(GetScopeId(), Game::Entities::OrbSparkle, IEntity())
                                       : IEntity();
    if (!trail.IsAlive())
    {
        // Without a trail nothing would report its arrival, so the orb shows the charge at once.
        SendChanged(mCharge);
        return;
    }
    Engine::Framework::IMessageManager manager = trail.GetMessageManager();
    // The trail gets the booster along with its start position and duration.
    manager.EmitMessage(GetId(), GameBoard::SetupOrbSparkle{position, kTrailDuration, mOrbBooster});
}

void OrbComponentLogic::OnOrbStateUpdate(unsigned long, const GameBoard::OrbStateUpdate& message)
{
    if (mDisabled)
    {
        return;
    }
    const std::uint32_t factor = mFastOrb ? kFastOrbFactor : 1u;
    const std::uint32_t scaled = factor * static_cast<std::uint32_t>(message.orbValue);
    const bool wasFullPower = mFullPower;
    // Granted full power survives further collecting and ends when a total of zero arrives or the
    // booster is triggered.
    mFullPower = mFullPower && scaled != 0;
    bool changed = wasFullPower;
    // After a trigger the current total becomes the new zero point. With a threshold of 20 and a
    // trigger at 20, a next total of 23 sets the base to 23 and the charge to 0, and a total of 33
    // then gives 0.5. A total below the base also moves it, since the unsigned subtraction further
    // down would wrap around.
    if (mResetPending || scaled < mBase)
    {
        mBase = scaled;
        changed = true;
    }
    mResetPending = false;
    const float charge = mFullPower ? 1.0f : ChargeOf(scaled - mBase, sThreshold);
    changed = changed || charge != mCharge;
    mCharge = charge;
    // A repeated total ends here, so an orb filled by collecting does not announce OrbReady again
    // for it.
    if (!changed)
    {
        return;
    }
    // An empty orb, full power or an update without sparkle has no trail to wait for and is shown
    // directly.
    if (mCharge <= 0.0f || mFullPower || !message.withSparkle)
    {
        SendChanged(mCharge);
    }
    else
    {
        // The orb shows the new charge when the trail arrives (OrbTrailAnimationFinished).
        LaunchTrail(message.position);
    }
    // Readiness follows the stored charge, not the picture, so it is announced even while the last
    // trail is still flying.
    if (mCharge == 1.0f)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::OrbReady());
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Tutorial::TryReactiveOrbFull());
    }
}

void OrbComponentLogic::OnTriggerOrbBooster(unsigned long, const GameBoard::TriggerOrbBooster&)
{
    if (mDisabled)
    {
        return;
    }
    // The trigger message carries no total, so the new base can only be taken from the next state
    // update.
    mResetPending = true;
    mFullPower = false;
    mCharge = 0.0f;
    SendChanged(0.0f);
}

void OrbComponentLogic::OnSetOrbFullPower(unsigned long, const GameBoard::SetOrbFullPower&)
{
    if (mDisabled)
    {
        return;
    }
    mFullPower = true;
    mCharge = 1.0f;
    SendChanged(1.0f);
}

void OrbComponentLogic::OnOrbTrailAnimationFinished(unsigned long, const GameBoard::OrbTrailAnimationFinished&)
{
    if (mDisabled)
    {
        return;
    }
    // Sends the charge of this moment, not that of the launch: if the booster was triggered while
    // the trail flew, the orb stays at 0.
    SendChanged(mCharge);
}

void OrbComponentLogic::OnBoosterFastOrbActive(unsigned long, const GameBoard::BoosterFastOrbActive&)
{
    if (mDisabled)
    {
        return;
    }
    // From now on collected totals count kFastOrbFactor times, until a begin room clears the flag.
    mFastOrb = true;
    SendChanged(0.0f);
}

void OrbComponentLogic::OnSetupGameRules(unsigned long, const SetupGameRules& message)
{
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return;
    }
    const Game::DataModel::LevelDefinition& level = model->GetLevelDefinition();
    int room = 0;
    if (level.ExistRoom(message.roomRow, message.roomColumn, &room))
    {
        // Only a begin room starts afresh; in later rooms the collected charge and the fast orb
        // carry over.
        if (level.GetConstRoomParameters(room).mIsBeginRoom)
        {
            mFastOrb = false;
            mCharge = 0.0f;
            mDisabled = false;
            mFullPower = false;
            mBase = 0;
        }
        mOrbBooster = level.GetOrbBooster();
    }
    // Set for a room that does not exist as well, since the amount belongs to the level; the debug
    // switch takes precedence.
    sThreshold = sForceFull ? 1u : static_cast<std::uint32_t>(level.mDiamondsToFillOrb);
}

void OrbComponentLogic::OnOrbForceDisable(unsigned long, const GameBoard::OrbForceDisable&)
{
    mDisabled = true;
    mOwner.SetVisible(false);
}

void OrbComponentLogic::OnOrbSetVisible(unsigned long, const GameBoard::OrbSetVisible& message)
{
    // A disabled orb cannot be shown through this message, whatever it asks for.
    mOwner.SetVisible(message.visible && !mDisabled);
}

void OrbComponentLogic::OnSetupOrbDummyState(unsigned long, const GameBoard::SetupOrbDummyState& message)
{
    mOwner.SetVisible(true);
    // Set after showing the owner directly, as the dummy is visible although disabled. The render
    // component receives the same message and draws the full orb itself, so no OrbChanged is sent.
    mDisabled = true;
    mFullPower = true;
    mCharge = 1.0f;
    mOrbBooster = message.state;
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), Engine::Framework::Messages::LogicDisableInput());
    // The dummy orb stands full for the rest of its life.
    GetHandlers().UnregisterAllHandlers();
}
