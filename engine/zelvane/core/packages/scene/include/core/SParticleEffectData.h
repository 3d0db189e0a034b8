#pragma once

#include "core/CColorf.h"
#include "core/CString.h"
#include "core/CVector2f.h"
#include "core/Math.h"

// The emitter part of a particle effect definition.
struct SParticleEmitterData
{
    static constexpr int COLOR_TABLE_SIZE = 16;

    float mEmissionInterval = 0.1f; // seconds between two emitted particles
    Math::CVector2f mPosition{0.0f, 0.0f};
    float mAngle = -Math::Pi / 2.0f; // emission direction, radians
    float mSpread = 2.0f * Math::Pi; // width of the random direction range, radians
    float mEmissionRadiusMin = 0.0f;
    float mEmissionRadiusMax = 0.0f;
    float mVelocityMin = 100.0f;
    float mVelocityMax = 200.0f;
    float mCentrifugalForceMin = 0.0f; // per-update push away from the effect's origin
    float mCentrifugalForceMax = 0.0f;
    float mTimeToLiveMin = 0.4f;
    float mTimeToLiveMax = 1.4f;
    float mDampeningMin = 0.98f; // velocity kept per 1/30 s
    float mDampeningMax = 0.98f;
    float mRotationMin = 0.0f;
    float mRotationMax = 0.0f;
    float mRotationSpeedMin = 0.0f;
    float mRotationSpeedMax = 0.0f;
    Math::CVector2f mSizeMin{8.0f, 8.0f};
    Math::CVector2f mSizeMax{8.0f, 8.0f};
    Math::CVector2f mSizeChangeMin{32.0f, 32.0f};
    Math::CVector2f mSizeChangeMax{32.0f, 32.0f};
    // Colour over lifetime: entry 0 the start colour, the last entry the end colour.
    CColorf mColorTable[COLOR_TABLE_SIZE] = {
        {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1},
        {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1},
        {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    float mSpawnAreaWidth = 0.0f;
    float mSpawnAreaHeight = 0.0f;
    int mStartFrame = 0;
    int mTextureAnimationSpeed = 0;  // milliseconds per frame; 0 or less: no animation
    int mTextureAnimationFrames = 1; // frames to cycle through (or to pick one from at random)
    int mFramesX = 1;                // the texture is a grid of frames x by frames y cells
    int mFramesY = 1;
    // The effect's sprite within its GL texture, filled when the material is made.
    float mSpriteU0 = 0.0f;
    float mSpriteV0 = 0.0f;
    float mSpriteU1 = 0.0f;
    float mSpriteV1 = 0.0f;
};

// A named particle effect definition.
struct SParticleEffectData : SParticleEmitterData
{
    enum EBlend : int
    {
        EBlend_Add = 0,
        EBlend_Multiply = 1
    };
    enum ESpace : int
    {
        ESpace_Local = 0,
        ESpace_World = 1
    };

    CString mTexture;
    int mBlend = EBlend_Multiply;
    int mMaxParticles = 16;   // at most CParticleEffect::POOL_SIZE are used
    float mTimeToEmit = 5.0f; // seconds of emission; negative emits for ever, 0 never
    float mStartDelay = 0.0f;
    int mSpace = ESpace_World;
    Math::CVector2f mDirectionalForce{0.0f, 0.0f}; // acceleration, per second squared
};

// One particle of an effect's pool.
struct SParticle
{
    float mLifetime = 0.0f;
    float mTimeLeft = 0.0f; // 0: dead
    float mDampening = 0.98f;
    float mRotation = 0.0f;
    float mRotationSpeed = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;
    float mVelocityX = 0.0f;
    float mVelocityY = 0.0f;
    float mCentrifugalForce = 0.0f;
    float mSizeX = 16.0f;
    float mSizeY = 16.0f;
    float mSizeChangeX = 0.0f;
    float mSizeChangeY = 0.0f;
    float mU0 = 0.0f;
    float mV0 = 0.0f;
    float mU1 = 1.0f;
    float mV1 = 1.0f;
};
