/*
 * Refills the dead slots of a particle array at a steady rate, giving each new particle random
 * start values from an effect definition. After Reset, EmitParticles takes the time passed, turns
 * it into emissions through an accumulator and calls EmitParticle for each free slot it may fill;
 * that call ends by choosing the texture frame. The emitter holds only a pointer to the
 * definition, which must stay alive while it is in use.
 */
#include "core/CParticleEmitter.h"

#include "core/CRand.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"
#include "core/Math.h"

namespace
{
float Lerp(float a, float b, float t)
{
    return b * t + a * (1.0f - t);
}

Math::CVector2f Lerp(const Math::CVector2f& a, const Math::CVector2f& b, float t)
{
    return Math::CVector2f(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t));
}
} // namespace

void CParticleEmitter::Reset(const SParticleEffectData* definition)
{
    mDefinition = definition;
    // Starting with one full interval lets the first particle come at the first update with a
    // positive delta, not a whole interval later.
    mAccumulator = definition != nullptr ? definition->mEmissionInterval : 0.0f;
    mRotation = 0.0f;
}

bool CParticleEmitter::EmitParticles(CVector<SParticle>& particles, int activeCount, const CTimer& timer,
                                     CSceneObject* object, const SParticleEffectData* definition)
{
    mDefinition = definition;
    if (definition == nullptr)
    {
        return false;
    }
    const float interval = definition->mEmissionInterval;
    mAccumulator += timer.delta;
    Math::CVector3f origin(0.0f, 0.0f, 0.0f);
    if (definition->mSpace == SParticleEffectData::ESpace_World && object != nullptr && object->IsWorldSpaceMesh())
    {
        origin = object->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
    }
    bool emitted = false;
    const int count = activeCount < particles.GetSize() ? activeCount : particles.GetSize();
    for (int i = 0; i < count; ++i)
    {
        SParticle& particle = particles[i];
        if (particle.mTimeLeft > 0.0f)
        {
            continue;
        }
        // After Reset with interval 0.1, a delta of 0.25 makes 0.35, which pays for three
        // particles and leaves 0.05. With interval 0 and any positive delta, every free slot in
        // range is filled.
        if (!(mAccumulator > interval))
        {
            break;
        }
        mAccumulator -= interval;
        EmitParticle(particle, origin);
        emitted = true;
    }
    // Time that found no free slot is cut to one interval, so a full array does not lead to a
    // burst once its particles die.
    if (mAccumulator > interval)
    {
        mAccumulator = interval;
    }
    return emitted;
}

void CParticleEmitter::EmitParticle(SParticle& particle, const Math::CVector3f& origin)
{
    particle = SParticle();
    const SParticleEffectData* d = mDefinition;
    if (d == nullptr)
    {
        return;
    }
    // Subtracting half the width centres the area on the position: width 10 and a draw of 0.25
    // give 2.5 - 5 = -2.5.
    const float spawnX = d->mSpawnAreaWidth * CRand::EffectFloat() - d->mSpawnAreaWidth / 2.0f;
    const float spawnY = d->mSpawnAreaHeight * CRand::EffectFloat() - d->mSpawnAreaHeight / 2.0f;
    particle.mX = origin.x + d->mPosition.x + spawnX;
    particle.mY = origin.y + d->mPosition.y + spawnY;
    particle.mZ = origin.z;

    // One draw serves both axes, so the size moves along the line from minimum to maximum: (1, 2)
    // to (3, 6) at 0.5 gives (2, 4).
    const Math::CVector2f size = Lerp(d->mSizeMin, d->mSizeMax, CRand::EffectFloat());
    particle.mSizeX = size.x;
    particle.mSizeY = size.y;
    const Math::CVector2f sizeChange = Lerp(d->mSizeChangeMin, d->mSizeChangeMax, CRand::EffectFloat());
    particle.mSizeChangeX = sizeChange.x;
    particle.mSizeChangeY = sizeChange.y;

    const float speed = Lerp(d->mVelocityMin, d->mVelocityMax, CRand::EffectFloat());
    const float angle = mRotation + d->mAngle + d->mSpread * CRand::EffectFloat() - d->mSpread / 2.0f;
    const float dx = Math::Cos(angle);
    const float dy = Math::Sin(angle);
    const float radius = Lerp(d->mEmissionRadiusMin, d->mEmissionRadiusMax, CRand::EffectFloat());
    // The start offset and the velocity share one direction, so with positive radius and speed
    // particles move outward from the ring.
    particle.mX += dx * radius;
    particle.mY += dy * radius;
    particle.mVelocityX = dx * speed;
    particle.mVelocityY = dy * speed;

    particle.mDampening = Lerp(d->mDampeningMin, d->mDampeningMax, CRand::EffectFloat());
    particle.mRotation = angle + Lerp(d->mRotationMin, d->mRotationMax, CRand::EffectFloat());
    particle.mRotationSpeed = Lerp(d->mRotationSpeedMin, d->mRotationSpeedMax, CRand::EffectFloat());
    particle.mCentrifugalForce = Lerp(d->mCentrifugalForceMin, d->mCentrifugalForceMax, CRand::EffectFloat());
    particle.mLifetime = Lerp(d->mTimeToLiveMin, d->mTimeToLiveMax, CRand::EffectFloat());
    // A positive time left is what marks the slot as taken for EmitParticles.
    particle.mTimeLeft = particle.mLifetime;

    long long frame = d->mStartFrame;
    // Without running animation each particle gets a random still frame: start frame 8, 4 frames
    // and a draw of 6 give 8 + 2 = 10.
    if (d->mTextureAnimationFrames > 0 && d->mTextureAnimationSpeed <= 0)
    {
        frame += CRand::EffectRand() % d->mTextureAnimationFrames;
    }
    SetFrameUVs(particle, *d, frame);
}

// The result is added to the definition's own angle for later particles. Reset sets it back to
// zero, so call this after Reset.
void CParticleEmitter::SetRotationFromDirection(const Math::CVector2f& direction)
{
    mRotation = Math::Atan2(direction.y, direction.x);
}

// Frames count along a row first. In a 4 by 2 grid, frame 5 is column 1, row 1, so u runs from
// 0.25 to 0.5; a sprite spanning 0.5 to 1 maps that to 0.625 to 0.75. Grid sizes below 1 count as
// 1, which avoids dividing by zero.
void CParticleEmitter::SetFrameUVs(SParticle& particle, const SParticleEffectData& d, long long frame)
{
    const long long framesX = d.mFramesX > 0 ? d.mFramesX : 1;
    const long long framesY = d.mFramesY > 0 ? d.mFramesY : 1;
    const long long column = frame % framesX;
    const long long row = frame / framesX;
    const float u0 = static_cast<float>(column) / static_cast<float>(framesX);
    const float v0 = static_cast<float>(row) / static_cast<float>(framesY);
    const float u1 = u0 + 1.0f / static_cast<float>(framesX);
    const float v1 = v0 + 1.0f / static_cast<float>(framesY);
    const auto mapU = [&d](float u) { return (1.0f - u) * d.mSpriteU0 + u * d.mSpriteU1; };
    const auto mapV = [&d](float v) { return (1.0f - v) * d.mSpriteV0 + v * d.mSpriteV1; };
    particle.mU0 = mapU(u0);
    particle.mV0 = mapV(v0);
    particle.mU1 = mapU(u1);
    particle.mV1 = mapV(v1);
}
