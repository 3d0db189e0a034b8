// The HUD's delayed counter events, the shown state's update from the rules and the feedback
// effects played when a flying bonus lands.
#include "Audio/IAudioSystem.h"
#include "core/Log.h"
#include "factories/EffectsManager.h"
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdio>

using Engine::Common::StringId;
namespace GB = Game::Messages::GameBoard;

namespace
{
constexpr const char* kCollectSound = "CollectableFlyEnds";

// Turns a score event type into an index of mScoreValues, 0 for TYPE_SCORE_SMALL. Call it with
// score types only, since another type would index outside the queues.
int ScoreQueue(int type)
{
    return type - GameBoardHUDSceneComponentRender::HUDEvent::TYPE_SCORE_SMALL;
}
} // namespace

// Ignores an empty object, so callers can loop over both layouts without checking whether a scene
// contains the element.
void GameBoardHUDSceneComponentRender::PlayOn(const Object& object, const char* animation)
{
    if (!object)
    {
        return;
    }
    Engine::Framework::Messages::RenderPlayAnimationMessage play;
    play.renderObjectName = StringId::Empty; // the object itself
    play.animation = StringId(animation);
    play.renderObject = object;
    EmitOnOwner(GetId(), play);
}

void GameBoardHUDSceneComponentRender::PlayOnChildren(const Object& object, const char* animation)
{
    if (!object)
    {
        return;
    }
    Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
    play.renderObjectName = StringId::Empty; // the object itself and its children
    play.animation = StringId(animation);
    play.renderObject = object;
    play.useObject = true;
    EmitOnOwner(GetId(), play);
}

// Returns the pool entries before the queue that names them is cleared; otherwise their indices
// would be lost and the entries never reused. The score values go too, because each belongs to a
// queued event and a leftover would be taken by a later one.
void GameBoardHUDSceneComponentRender::ReleaseQueuedEvents()
{
    for (unsigned int index : mQueue)
    {
        mPool.Release(static_cast<int>(index));
    }
    mQueue.clear();
    for (auto& values : mScoreValues)
    {
        values.clear();
    }
}

// Turns a landed bonus into a delayed event that UpdateLocalGameState works off later. The pool
// entry taken at the start must end up either in mQueue or back in the pool on every path.
void GameBoardHUDSceneComponentRender::OnBonusCollectedAnimationComplete(
    unsigned long, const GB::BonusCollectedAnimationComplete& message)
{
    const int index = mPool.Get();
    HUDEvent& event = mPool[index];
    // Overwrites the whole entry, because a reused one may still hold the elapsed time and type of
    // its previous event.
    event = HUDEvent{HUDEvent::TYPE_FILLING, 0.0f, message.value};
    switch (message.kind)
    {
    // Plain score skips the delay. The shown score jumps to the full received one: with 500
    // received, 300 shown and a value of 50, both become 550.
    case 0:
        mReceived.score += message.value;
        mShown.score = mReceived.score;
        mDirty = true;
        mPool.Release(index);
        return;
    case 3:
    case 4:
    case 5:
        // Kinds 3, 4 and 5 become types 4, 5 and 6. This relies on the score types in HUDEvent
        // having those numbers, as ScoreQueue subtracts TYPE_SCORE_SMALL to find the queue.
        event.type = message.kind + 1;
        mScoreValues[ScoreQueue(event.type)].push_back(static_cast<unsigned int>(message.value));
        break;
    case 6:
    case 7:
    case 8:
        event.type = HUDEvent::TYPE_COLLECT;
        break;
    case 9:
    case 11:
        event.type = HUDEvent::TYPE_MOVES;
        break;
    case 10:
        event.type = HUDEvent::TYPE_RESCUE;
        break;
    default:
        mPool.Release(index);
        return;
    }
    mQueue.push_back(static_cast<unsigned int>(index));
}

// Advances each waiting event by dt and returns true when the queue has changed length, that is
// when an event was finished.
bool GameBoardHUDSceneComponentRender::UpdateLocalGameState(float dt)
{
    // The count is fixed before the loop because unfinished events are pushed to the back again.
    // Each event is thus handled once per call, and the unfinished ones keep their order.
    const std::size_t count = mQueue.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned int index = mQueue.front();
        mQueue.pop_front();
        HUDEvent& event = mPool[static_cast<int>(index)];
        event.elapsed += dt;
        bool done = false;
        switch (event.type)
        {
        case HUDEvent::TYPE_MOVES:
            done = UpdateLocalMoves(event);
            break;
        case HUDEvent::TYPE_RESCUE:
        case HUDEvent::TYPE_COLLECT:
            if (event.elapsed >= mDelayCollectables)
            {
                // Adds in 64 bits so that the sum cannot overflow, then caps it at the received
                // count: 7 shown plus 5 with 10 received gives 10.
                const long long raised = static_cast<long long>(mShown.collected) + event.value;
                mShown.collected = static_cast<int>(std::min<long long>(mReceived.collected, raised));
                done = true;
            }
            break;
        case HUDEvent::TYPE_SCORE_SMALL:
        case HUDEvent::TYPE_SCORE_SMALL + 1:
        case HUDEvent::TYPE_SCORE_LARGE:
            done = UpdateLocalScore(event);
            break;
        // A type without a handler counts as done, so it leaves the queue instead of circling in
        // it.
        default:
            done = true;
            break;
        }
        if (done)
        {
            mPool.Release(static_cast<int>(index));
        }
        else
        {
            mQueue.push_back(index);
        }
    }
    return mQueue.size() != count;
}

// Each finished score event takes one value from the queue of its size. The amount comes from that
// queue, not from event.value.
bool GameBoardHUDSceneComponentRender::UpdateLocalScore(const HUDEvent& event)
{
    if (event.elapsed < mDelayCollectables)
    {
        return false;
    }
    std::deque<unsigned int>& values = mScoreValues[ScoreQueue(event.type)];
    // With no value left the event still reports done, so that it is released.
    if (values.empty())
    {
        return true;
    }
    const unsigned int value = values.front();
    // The value is removed even when the shown score has already caught up, for instance after
    // OnGameStateUpdate. Leaving it would shift the pairing for later events.
    values.pop_front();
    if (mShown.score < mReceived.score)
    {
        const long long raised = static_cast<long long>(mShown.score) + value;
        mShown.score = static_cast<int>(std::min<long long>(mReceived.score, raised));
    }
    return true;
}

// Raises the shown moves in steps of event.value, one step per mDelayMoves, and stays queued until
// the received count is reached. With 3 shown, 10 received and a value of 5, the counter goes to 8
// and, after another delay, to 10.
bool GameBoardHUDSceneComponentRender::UpdateLocalMoves(HUDEvent& event)
{
    if (event.elapsed < mDelayMoves)
    {
        return false;
    }
    if (mShown.movesLeft != mReceived.movesLeft)
    {
        mDirty = true;
    }
    // This method never lowers the counter; OnGameStateUpdate does that at once.
    if (mShown.movesLeft >= mReceived.movesLeft)
    {
        return mShown.movesLeft == mReceived.movesLeft;
    }
    const long long raised = static_cast<long long>(mShown.movesLeft) + event.value;
    // The lower bound of 0 keeps a negative sum from wrapping round in the unsigned counter.
    mShown.movesLeft = static_cast<unsigned int>(std::clamp<long long>(raised, 0, mReceived.movesLeft));
    // Restarts the delay for the next step of the same event.
    event.elapsed = 0.0f;
    for (const Layout& layout : mLayouts)
    {
        PlayOn(layout.moves, "OnMovesIncrease");
    }
    ShowParticleSfx(SFX_MOVES_ALERT, mShown.movesLeft < static_cast<unsigned int>(kMovesAlertBelow));
    return mShown.movesLeft == mReceived.movesLeft;
}

// Takes over the rules' state but treats the counters differently. Score is shown at once and
// moves are shown at once when they fall, while a rise in moves and the collected count wait for
// their queued events. With 20 shown, 19 received shows 19, but 25 received leaves 20 standing.
void GameBoardHUDSceneComponentRender::OnGameStateUpdate(unsigned long, const GB::GameStateUpdate& message)
{
    mReceived = message.state;
    if (mReceived.movesLeft < mShown.movesLeft)
    {
        mShown.movesLeft = mReceived.movesLeft;
        ShowParticleSfx(SFX_MOVES_ALERT, mReceived.movesLeft < static_cast<unsigned int>(kMovesAlertBelow));
    }
    mShown.score = mReceived.score;
    mDirty = true;
}

// Puts the effect into the first handle that is no longer alive, so DestroyEffects can find it
// later. When all handles are in use, the new effect is dropped silently.
void GameBoardHUDSceneComponentRender::StartEffect(const char* name, const Object& parent)
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr)
    {
        return;
    }
    for (CParticleEffectHandle& handle : mEffects)
    {
        if (!handle.IsAlive())
        {
            handle = effects->CreateParticleEffect(Engine::Common::String(name), Math::CVector2f(0.0f, 0.0f), parent,
                                                   1.0f, -1, 0);
            return;
        }
    }
}

// Goes through all handles without regard to their origin, so switching off one kind of sparks
// also ends the star effects.
void GameBoardHUDSceneComponentRender::DestroyEffects()
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr)
    {
        return;
    }
    for (CParticleEffectHandle& handle : mEffects)
    {
        effects->DestroyParticleEffect(handle);
    }
}

// Animations on the moves counter go to both layouts, so a rotation finds them in the same state,
// while particle effects are attached to the current layout alone. Switching off does nothing for
// the moves alert, and the two bump effects play whatever the flag says.
void GameBoardHUDSceneComponentRender::ShowParticleSfx(int sfx, bool on)
{
    const Layout& current = CurrentByScreen();
    switch (sfx)
    {
    case SFX_MOVES_ALERT:
        if (on)
        {
            for (const Layout& layout : mLayouts)
            {
                PlayOn(layout.moves, "OnMovesAlert");
            }
        }
        break;
    case SFX_MOVES_BLINK:
        if (on)
        {
            // Blink animations are requested for counts from 0 to 5, one name per count: 3 moves
            // left plays OnMovesBlink_3.
            if (mShown.movesLeft <= 5)
            {
                char name[32];
                std::snprintf(name, sizeof(name), "OnMovesBlink_%d", static_cast<int>(mShown.movesLeft));
                for (const Layout& layout : mLayouts)
                {
                    PlayOn(layout.moves, name);
                }
            }
        }
        else
        {
            for (const Layout& layout : mLayouts)
            {
                if (layout.moves)
                {
                    // The message names no animation, so it is not limited to the blinking.
                    Engine::Framework::Messages::RenderStopAllAnimationsForChildrenMessage stop;
                    stop.renderObjectName = StringId::Empty;
                    stop.renderObject = layout.moves;
                    EmitOnOwner(GetId(), stop);
                }
            }
        }
        break;
    case SFX_SPARKS_MOVES:
    case SFX_SPARKS_SCORE:
    case SFX_SPARKS:
        if (on)
        {
            // SFX_SPARKS has no element of its own and passes an empty parent.
            StartEffect("HUD_Bonus_Sparks", sfx == SFX_SPARKS_MOVES   ? current.moves
                                            : sfx == SFX_SPARKS_SCORE ? current.score
                                                                      : Object());
        }
        else
        {
            DestroyEffects();
        }
        break;
    case SFX_COLLECT_BUMP:
        PlayOn(current.goalNumber[Game::DataModel::GAMEMODE_COLLECT], "OnIncrementObjects");
        break;
    case SFX_RESCUE_BUMP:
        PlayOn(current.goalNumber[Game::DataModel::GAMEMODE_RESCUE], "OnIncrementObjects");
        break;
    case SFX_STAR_SPARKS_BLUE:
    case SFX_STAR_SPARKS_BLUE + 1:
    case SFX_STAR_SPARKS_BLUE + 2:
    case SFX_STAR_MORE_SPARKS_BLUE:
    case SFX_STAR_MORE_SPARKS_BLUE + 1:
    case SFX_STAR_MORE_SPARKS_BLUE + 2:
        if (on)
        {
            // Each range must hold three consecutive ids, with the MoreSparks range above the
            // other, since the comparison tells them apart and the subtraction yields star 0 to 2.
            const bool more = sfx >= SFX_STAR_MORE_SPARKS_BLUE;
            const int star = sfx - (more ? SFX_STAR_MORE_SPARKS_BLUE : SFX_STAR_SPARKS_BLUE);
            StartEffect(more ? "HUD_Stars_MoreSparks" : "HUD_Stars_Sparks", current.starsOn[star]);
        }
        else
        {
            DestroyEffects();
        }
        break;
    default:
        break;
    }
}

void GameBoardHUDSceneComponentRender::PlayGoalIconCollected()
{
    // The mode is used as an array index below, so a value outside the four goal modes has to stop
    // here.
    if (mGameMode < Game::DataModel::GAMEMODE_SCORE || mGameMode > Game::DataModel::GAMEMODE_TOTEM)
    {
        return;
    }
    for (const Layout& layout : mLayouts)
    {
        PlayOnChildren(layout.goalIcon[mGameMode], "OnBonusCollected");
    }
}

void GameBoardHUDSceneComponentRender::PlayCollectSound()
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlaySound(StringId(kCollectSound), 1);
    }
}

// Plays the feedback for a landed bonus and changes no counter; those belong to
// OnBonusCollectedAnimationComplete. Kinds 6 to 8, 10 and 18 share mSparksTime, so a bump for one
// of them holds back the next for mDelaySparks.
void GameBoardHUDSceneComponentRender::OnBonusStateFinished(unsigned long, const GB::BonusStateFinished& message)
{
    // Worked out once, because the cases below set mSparksTime to mClock. Testing again after that
    // would give false and silence the sound for kinds 6 to 8.
    const bool sparksDue = mClock - mSparksTime > mDelaySparks;
    switch (message.kind)
    {
    case 3:
    case 4:
    case 5:
        ShowParticleSfx(SFX_SPARKS_SCORE, true);
        PlayCollectSound();
        break;
    case 6:
    case 7:
    case 8:
        if (sparksDue)
        {
            ShowParticleSfx(SFX_COLLECT_BUMP, true);
            mSparksTime = mClock;
        }
        // The icon reacts to every landing, while the bump and the sound of these kinds are
        // limited by the delay.
        PlayGoalIconCollected();
        if (sparksDue)
        {
            PlayCollectSound();
        }
        break;
    case 9:
    case 11:
        ShowParticleSfx(SFX_SPARKS_MOVES, true);
        PlayCollectSound();
        break;
    case 10:
        if (sparksDue)
        {
            ShowParticleSfx(SFX_RESCUE_BUMP, true);
            mSparksTime = mClock;
        }
        PlayGoalIconCollected();
        PlayCollectSound();
        break;
    case 17:
        OnStarReached();
        break;
    case 18:
        if (sparksDue)
        {
            // No bump is played here, but the time is still taken, so a kind 6 bonus landing
            // shortly afterwards gets none either.
            mSparksTime = mClock;
        }
        PlayGoalIconCollected();
        PlayCollectSound();
        break;
    default:
        break;
    }
}
