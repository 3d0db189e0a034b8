/*
 * Turns the moves left at a win into fireworks and then reports the final score. The constructor
 * takes the score and the moves off the end of the parameters and works out the firing interval
 * and the final score at once, so the score does not depend on how many fireworks really appear.
 * OnUpdate spends the moves at that interval, and each one casts a firework sized to the render
 * component's curtain. The EndOfBonusMode message leads to Unload, which closes the popup, sends
 * the result and opens the next popup with the remaining parameters.
 */
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentLogic.h"

#include "Framework/RenderObjectFinder.h"
#include "Render/ComponentRender.h"
#include "core/CRand.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentRender.h"

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
namespace Director = Game::Messages::SceneDirector;

// An unsigned parameter, held unsigned or (in score mode's figure) as an int.
unsigned int UnsignedAt(const GenericParameters& parameters, std::size_t index)
{
    // The stored type must match for GetParameter to find the value, so both are tried, and an
    // entry of neither type gives 0. A negative int wraps: -1 becomes 4294967295 where unsigned
    // has 32 bits.
    if (const auto* value = GetParameter<unsigned int>(parameters, index))
    {
        return value->mValue;
    }
    if (const auto* value = GetParameter<int>(parameters, index))
    {
        return static_cast<unsigned int>(value->mValue);
    }
    return 0;
}

// Leaves the base popup without appear and disappear entries and without a curtain of its own. The
// curtain used in CastFirework belongs to this popup's render component.
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.appear = nullptr;
    look.disappear = nullptr;
    look.curtain = false;
    return look;
}
} // namespace

// Each field's initial value is passed along with the parameter name, so the defaults stay in the
// struct and not in this list.
BonusModeSceneComponentLogic::STuning BonusModeSceneComponentLogic::STuning::Read()
{
    using Game::DebugParameters;
    STuning t;
    t.score = DebugParameters::ReadInteger("bonus_mode_firework_score", t.score);
    t.flyTime = DebugParameters::ReadFloat("bonus_mode_firework_fly_time", t.flyTime);
    t.speed = DebugParameters::ReadFloat("bonus_mode_firework_speed", t.speed);
    t.speedSpread = DebugParameters::ReadFloat("bonus_mode_firework_speed_spread", t.speedSpread);
    t.dirH = DebugParameters::ReadFloat("bonus_mode_firework_dir_h", t.dirH);
    t.dirHSpread = DebugParameters::ReadFloat("bonus_mode_firework_dir_h_spread", t.dirHSpread);
    t.dirV = DebugParameters::ReadFloat("bonus_mode_firework_dir_v", t.dirV);
    t.dirVSpread = DebugParameters::ReadFloat("bonus_mode_firework_dir_v_spread", t.dirVSpread);
    t.originH = DebugParameters::ReadFloat("bonus_mode_firework_origin_h", t.originH);
    t.originHSpread = DebugParameters::ReadFloat("bonus_mode_firework_origin_h_spread", t.originHSpread);
    t.dampening = DebugParameters::ReadFloat("bonus_mode_firework_dampening", t.dampening);
    return t;
}

BonusModeSceneComponentLogic::BonusModeSceneComponentLogic(unsigned long scopeId, const GenericParameters& parameters)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_BONUS_MODE, Look()), mParameters(parameters)
{
    // The score at the win is the last entry and the moves left the one before; what stays is the
    // banner's.
    unsigned int score = 0;
    if (!mParameters.empty())
    {
        // The score has to come off first, because the moves are read from whatever is last
        // afterwards. For a list ending in 7, 1000 the score is 1000 and the moves left are 7. A
        // list with a single entry gives only a score.
        score = UnsignedAt(mParameters, mParameters.size() - 1);
        mParameters.pop_back();
    }
    if (!mParameters.empty())
    {
        mMovesLeft = UnsignedAt(mParameters, mParameters.size() - 1);
        mParameters.pop_back();
    }
    if (const auto* level = GetParameter<int>(mParameters, 1))
    {
        mLevel = level->mValue;
    }
    // Spreads the fireworks evenly, so that ten moves each wait a tenth of kAllFireworksSeconds.
    // The test for zero avoids a division by zero.
    mInterval = mMovesLeft > 0 ? kAllFireworksSeconds / static_cast<float>(mMovesLeft) : kAllFireworksSeconds;
    // Read before the final score, which needs the points for each firework. With a score of 1000,
    // 5 moves left and 200 points each, the result is 2000.
    mTuning = STuning::Read();
    // In wrapping 32-bit arithmetic, as the level manager counts the bonus.
    mFinalScore = static_cast<int>(score + mMovesLeft * static_cast<unsigned int>(mTuning.score));
}

void BonusModeSceneComponentLogic::RegisterServiceHandlers()
{
    using Self = BonusModeSceneComponentLogic;
    RegisterOwnerHandler<Self, Game::Messages::EndOfBonusMode>(this, &Self::OnEndOfBonusMode);
}

void BonusModeSceneComponentLogic::OnUpdate(float delta)
{
    mAccumulator += delta;
    // A long frame may owe several fireworks, and the time left over is kept for the next one.
    // With an interval of 0.5 and a delta of 1.2 from zero, two are cast and about 0.2 remains.
    while (mMovesLeft > 0 && mAccumulator >= mInterval)
    {
        mAccumulator -= mInterval;
        --mMovesLeft;
        CastFirework();
    }
}

// Works only from its arguments: r[0] places the start, r[1] sets the sideways lean, r[2] the
// speed and r[3] the scale. Positions, speed and dampening are multiplied by the area's width or
// height, so the same tuning fits different view sizes.
Game::Messages::BonusMode::SetupFirework BonusModeSceneComponentLogic::Firework(const STuning& t, float w, float h,
                                                                               const float (&r)[4])
{
    Game::Messages::BonusMode::SetupFirework setup;
    setup.startPosition = Math::CVector2f(w * (t.originH + r[0] * t.originHSpread), h);
    float across = t.dirH + t.dirHSpread * r[1];
    // Launched left of the middle they lean left, right of it right.
    if ((r[0] < 0.5f && across > 0.0f) || (r[0] > 0.5f && across < 0.0f))
    {
        // With r[0] at 0.2, a lean of 0.3 becomes -0.3. At exactly 0.5 the sign is left as it
        // came.
        across = -across;
    }
    // The vertical spread is not random: an area taller than it is wide subtracts all of it, and
    // other areas use dirV alone.
    setup.direction = Math::CVector2f(across, h > w ? t.dirV - t.dirVSpread : t.dirV);
    setup.speed = h * (t.speed + t.speedSpread * r[2]);
    setup.dampening = h * t.dampening;
    setup.scale = 1.0f + r[3];
    setup.flightTime = t.flyTime;
    return setup;
}

void BonusModeSceneComponentLogic::CastFirework()
{
    // Counted before the checks below, so a move whose firework could not be created is included.
    ++mCast;
    if (!mOwner.IsAlive())
    {
        return;
    }
    // The cast gives null if the owner's render component is of another class, and the curtain is
    // then empty too.
    auto* render = dynamic_cast<BonusModeSceneComponentRender*>(
        Engine::Framework::IComponentRender(mOwner.GetComponentRender()).GetRender());
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject> curtain =
        render != nullptr ? render->GetCurtain() : Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (!curtain || factory == nullptr)
    {
        return; // the move is spent all the same
    }
    const CAABB3D bounds = curtain->GetWorldBounds();
    // The effects' draws: the fireworks leave the deal of the next level alone.
    const float r[4] = {CRand::EffectFloat(), CRand::EffectFloat(), CRand::EffectFloat(), CRand::EffectFloat()};
    const Game::Messages::BonusMode::SetupFirework setup =
        Firework(mTuning, bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y, r);
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    Engine::Framework::IEntity firework =
        factory->CreateGameEntity(scope, Game::Entities::Types::BonusModeFirework, mOwner);
    if (firework.IsAlive())
    {
        // Sent through the new firework's own message manager, so this setup reaches this firework
        // and not those already flying.
        firework.GetMessageManager().EmitMessage(mOwner.GetId(), setup);
    }
}

void BonusModeSceneComponentLogic::OnEndOfBonusMode(unsigned long, const Game::Messages::EndOfBonusMode&)
{
    Unload();
}

void BonusModeSceneComponentLogic::Unload()
{
    // A repeated end message must not report the level or open the next popup a second time.
    if (IsClosed())
    {
        return;
    }
    CloseOwnPopup();
    EmitApp(Game::Messages::VoyraMap::EndOfVoyraLevel{mFinalScore, mLevel});
    // The score and the moves were removed in the constructor, so the next popup receives only the
    // entries that came before them.
    EmitApp(Director::OpenPopup{SCENE_LAUNCH_SWIPE_SUCCESS, mParameters, false});
}
