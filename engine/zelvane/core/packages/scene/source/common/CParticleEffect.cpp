/*
 * Runs one particle effect: it simulates a fixed pool of particles and draws the live ones as
 * quads in a single mesh on a scene object that the effect owns. The constructor sizes the pool
 * and the mesh buffers once, while Set puts the same effect under another parent with another
 * definition; both end in Start, which resets the run. Update then ages, moves and emits
 * particles, and UpdateMesh packs the living ones into the front of the vertex buffers. Once
 * nothing lives and no emission time is left, Update calls Die, which detaches the scene object
 * until Set attaches it again.
 */
#include "core/CParticleEffect.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CQuaternion.h"
#include "core/CSceneObject.h"
#include "core/CTextureResource.h"
#include "core/CTimer.h"
#include "core/Math.h"

namespace
{
// A quad is two triangles that share an edge, so four corners serve six indices.
constexpr int kQuadVertices = 4;
constexpr int kQuadIndices = 6;
const CStringId kEffectObjectName("CParticleEffect");
const CStringId kEffectClass("ParticleEffect");
} // namespace

// The pool size is settled here for the life of the effect: a later definition can use fewer
// particles than this, but not more.
CParticleEffect::CParticleEffect(CSceneObject* parent, int layer, CMaterial* material, const Math::CVector2f& position,
                                 const SParticleEffectData& definition, float depth, int poolSize)
{
    const int pool = poolSize > 0 ? poolSize : 0;
    mParticles.Resize(pool);

    SMeshDataStreams streams;
    streams.mPositionComponents = 3;
    streams.mColors = true;
    streams.mUvs = true;
    SP<CMeshData> meshData(new CMeshData(pool * kQuadVertices, pool * kQuadIndices, CMeshData::ERenderMode_Triangles,
                                         streams));
    if (unsigned short* indices = meshData->GetIndices())
    {
        // The indices do not depend on which particles live, so they are written once. Quad 2
        // starts at vertex 8 and puts 8, 9, 10 and 9, 11, 10 into slots 12 to 17.
        for (int q = 0; q < pool && (q + 1) * kQuadIndices <= meshData->GetIndexCapacity(); ++q)
        {
            // Indices have 16 bits, which reach vertex 65535, the last corner of quad 16383.
            const unsigned short first = static_cast<unsigned short>(q * kQuadVertices);
            unsigned short* out = indices + q * kQuadIndices;
            out[0] = first;
            out[1] = static_cast<unsigned short>(first + 1);
            out[2] = static_cast<unsigned short>(first + 2);
            out[3] = static_cast<unsigned short>(first + 1);
            out[4] = static_cast<unsigned short>(first + 3);
            out[5] = static_cast<unsigned short>(first + 2);
        }
    }
    mMesh = new CMesh(meshData);

    mSceneObject = new CSceneObject(parent);
    mSceneObject->SetName(kEffectObjectName);
    if (!mSceneObject->HasClass(kEffectClass))
    {
        mSceneObject->AddClass(kEffectClass);
    }
    mSceneObject->SetWorldSpaceMesh(definition.mSpace == SParticleEffectData::ESpace_World);
    Start(layer, material, position, definition, depth);
}

CParticleEffect::~CParticleEffect()
{
    // The scene object was given mMesh in Start, so it goes before the mesh.
    delete mSceneObject;
    delete mMesh;
}

// Reuses the pool, mesh and scene object of an earlier run, so nothing here builds new buffers.
// With a null parent the effect runs detached.
void CParticleEffect::Set(CSceneObject* parent, int layer, CMaterial* material, const Math::CVector2f& position,
                          const SParticleEffectData& definition, float depth)
{
    mSceneObject->RemoveFromParent();
    if (parent != nullptr)
    {
        parent->AddSceneObject(mSceneObject);
    }
    // The scale and rotation of the earlier run are undone here; Start sets only the translation.
    CTransformation& transformation = mSceneObject->GetOwnTransformation();
    transformation.SetScale(Math::CVector3f(1.0f, 1.0f, 1.0f));
    transformation.SetRotation(Math::CQuaternion());
    // Die leaves the object on EVisibility_Never, so without this a recycled effect would stay
    // hidden.
    mSceneObject->SetVisibility(CSceneObject::EVisibility_Inherit);
    // A recycled effect may run another definition: its space follows the new one.
    mSceneObject->SetWorldSpaceMesh(definition.mSpace == SParticleEffectData::ESpace_World);
    Start(layer, material, position, definition, depth);
}

void CParticleEffect::Start(int layer, CMaterial* material, const Math::CVector2f& position,
                            const SParticleEffectData& definition, float depth)
{
    // A caller may restart the effect with its own stored definition, which then needs no copy.
    if (&definition != &mDefinitionCopy)
    {
        mDefinitionCopy = definition;
    }
    // The effect reads its own copy from here on, so the caller's definition need not outlive this
    // call.
    mDefinition = &mDefinitionCopy;
    // A null material keeps the one from the run before.
    if (material != nullptr)
    {
        mMaterial = *material;
    }
    // Half a texel is later taken off each side of a frame's texture rectangle, so that filtering
    // does not pick up colour from the neighbouring frame. Without a loaded texture the inset
    // stays 0.
    mHalfTexelWidth = 0.0f;
    mHalfTexelHeight = 0.0f;
    if (mMaterial.mTextures.GetSize() > 0 && mMaterial.mTextures[0].mTexture &&
        mMaterial.mTextures[0].mTexture->GetResource() != nullptr)
    {
        const CTextureResource* resource = mMaterial.mTextures[0].mTexture->GetResource();
        // A texture 256 wide gives 0.5 / 256 = 0.001953125.
        mHalfTexelWidth = resource->GetWidth() > 0 ? 0.5f / static_cast<float>(resource->GetWidth()) : 0.0f;
        mHalfTexelHeight = resource->GetHeight() > 0 ? 0.5f / static_cast<float>(resource->GetHeight()) : 0.0f;
    }
    // The sign matters to Update: a positive time counts down, 0 emits nothing, and a negative one
    // never runs out, so the effect emits until it is killed or stopped.
    mTimeToEmit = mDefinitionCopy.mTimeToEmit;
    mStartDelay = mDefinitionCopy.mStartDelay;
    mEmitter.Reset(&mDefinitionCopy);
    mUpdatePaused = false;
    mDead = false;
    mHasLiveParticles = false;

    const int wanted = mDefinitionCopy.mMaxParticles > 0 ? mDefinitionCopy.mMaxParticles : 0;
    // A definition asking for 50 particles on a pool of 32 gets 32, and a negative request gets
    // none. Slots past mActiveCount are neither reset, updated nor drawn.
    mActiveCount = wanted < mParticles.GetSize() ? wanted : mParticles.GetSize();
    for (int i = 0; i < mActiveCount; ++i)
    {
        mParticles[i] = SParticle();
    }

    mSceneObject->SetLayerFlags(layer);
    // Cleared first, because a recycled object still carries the material of its last run.
    mSceneObject->ClearMaterials();
    mSceneObject->AddMaterial(&mMaterial);
    mSceneObject->SetMesh(mMesh);
    mSceneObject->GetOwnTransformation().SetTranslation(Math::CVector3f(position.x, position.y, depth));

    CMeshData* meshData = mMesh->GetMeshData().Get();
    meshData->SetVertexCount(kQuadVertices * mActiveCount);
    meshData->SetIndexCount(kQuadIndices * mActiveCount);
    // No particle lives yet: the counts drop to 0 at once, so a recycled effect drawn before the
    // system's next update shows none of its earlier quads.
    UpdateMesh(meshData);
}

// Moves the effect in x and y only; z holds the depth given to Start and must survive.
void CParticleEffect::SetPosition(const Math::CVector2f& position)
{
    const Math::CVector3f& current = mSceneObject->GetOwnTransformation().GetTranslation();
    mSceneObject->GetOwnTransformation().SetTranslation(Math::CVector3f(position.x, position.y, current.z));
}

// Returns false when the effect has just died, and true while it is running, waiting or paused.
bool CParticleEffect::Update(const CTimer& timer)
{
    if (mUpdatePaused)
    {
        return true;
    }
    const float dt = timer.delta;
    // Old particles are moved before new ones are emitted, so this loop does not age a particle in
    // the frame of its birth.
    if (mHasLiveParticles)
    {
        bool anyAlive = false;
        for (int i = 0; i < mActiveCount; ++i)
        {
            SParticle& particle = mParticles[i];
            if (particle.mTimeLeft > 0.0f && UpdateParticle(particle, dt))
            {
                anyAlive = true;
            }
        }
        mHasLiveParticles = anyAlive;
    }
    // The delay is tested before it is reduced below, so emission begins in the update after the
    // one that uses it up.
    if (mTimeToEmit != 0.0f && mStartDelay <= 0.0f)
    {
        if (mEmitter.EmitParticles(mParticles, mActiveCount, timer, mSceneObject, mDefinition))
        {
            mHasLiveParticles = true;
        }
    }
    // The part of the frame left over after the start delay counts against the emission time. With
    // a delay of 0.01 and a dt of 0.03, the delay becomes 0 and 0.02 is taken off mTimeToEmit.
    float remainder = dt;
    if (mStartDelay > 0.0f)
    {
        mStartDelay -= dt;
        if (mStartDelay < 0.0f)
        {
            remainder = -mStartDelay;
            mStartDelay = 0.0f;
        }
        else
        {
            remainder = 0.0f;
        }
    }
    if (mTimeToEmit > 0.0f)
    {
        mTimeToEmit -= remainder;
        if (mTimeToEmit < 0.0f)
        {
            // The clamp must give exactly 0: a negative value would mean endless emission, and the
            // test for death below compares with 0.
            mTimeToEmit = 0.0f;
        }
    }
    // Particles still in flight keep the effect alive after emission ends, and emission time left
    // keeps it alive while no particle exists.
    if (!mHasLiveParticles && mTimeToEmit == 0.0f)
    {
        Die();
        return false;
    }
    return true;
}

// Advances one particle by dt and returns whether it still lives afterwards.
bool CParticleEffect::UpdateParticle(SParticle& particle, float dt)
{
    // Written as a negation so that a NaN time also counts as dead.
    if (!(particle.mTimeLeft > 0.0f))
    {
        return false;
    }
    const SParticleEffectData& d = *mDefinition;
    if (particle.mCentrifugalForce != 0.0f)
    {
        // The push points away from the effect's origin. A particle at (3, 4) with a force of 10
        // has length 5 and gains (6, 8); one exactly at the origin has no direction and is
        // skipped.
        const float length = Math::Sqrt(particle.mX * particle.mX + particle.mY * particle.mY);
        if (length > 0.0f)
        {
            particle.mVelocityX += particle.mCentrifugalForce * particle.mX / length;
            particle.mVelocityY += particle.mCentrifugalForce * particle.mY / length;
        }
    }
    // This is the share of velocity taken away, not the share kept. With dt 1/60 and a dampening
    // of 0.9 it is 0.05, a loss of 5 percent; a dampening of 1 loses nothing.
    const float keep = dt * 30.0f * (1.0f - particle.mDampening);
    particle.mVelocityX += d.mDirectionalForce.x * dt;
    particle.mVelocityX -= keep * particle.mVelocityX;
    particle.mVelocityY += d.mDirectionalForce.y * dt;
    particle.mVelocityY -= keep * particle.mVelocityY;
    // Position uses the velocity just updated, so this frame's forces already act on the move.
    particle.mX += particle.mVelocityX * dt;
    particle.mY += particle.mVelocityY * dt;
    particle.mSizeX += particle.mSizeChangeX * dt;
    particle.mSizeY += particle.mSizeChangeY * dt;
    particle.mRotation += particle.mRotationSpeed * dt;
    particle.mTimeLeft -= dt;

    // An animation needs frames to cycle through; with none the frame stays.
    if (d.mTextureAnimationSpeed > 0 && d.mTextureAnimationFrames > 0)
    {
        float ageMs = (particle.mLifetime - particle.mTimeLeft) * 1000.0f;
        // The clamp turns NaN and negative ages into 0 and keeps huge ones within what a long long
        // can hold.
        ageMs = ageMs > 0.0f ? (ageMs < 1.0e15f ? ageMs : 1.0e15f) : 0.0f;
        // The speed is the number of milliseconds each frame shows. At an age of 250 ms with speed
        // 100, 4 frames and start frame 2, step is 2 and the frame is 2 % 4 + 2 = 4.
        const long long step = static_cast<long long>(ageMs) / d.mTextureAnimationSpeed;
        CParticleEmitter::SetFrameUVs(particle, d, step % d.mTextureAnimationFrames + d.mStartFrame);
    }

    if (particle.mTimeLeft > 0.0f)
    {
        return true;
    }
    // A time of exactly 0 marks the slot as dead for Update and UpdateMesh alike.
    particle.mTimeLeft = 0.0f;
    particle.mX = 0.0f;
    particle.mY = 0.0f;
    particle.mZ = 0.0f;
    particle.mSizeX = 0.0f;
    particle.mSizeY = 0.0f;
    return false;
}

bool CParticleEffect::UpdateMesh()
{
    return UpdateMesh(mMesh->GetMeshData().Get());
}

// Rebuilds the quads from the particles and returns whether any quad was written.
bool CParticleEffect::UpdateMesh(CMeshData* meshData)
{
    if (meshData == nullptr)
    {
        return false;
    }
    if (!mHasLiveParticles)
    {
        meshData->SetVertexCount(0);
        meshData->SetIndexCount(0);
        return false;
    }
    CVertexBuffer* positionBuffer = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvBuffer = meshData->GetVertexBuffer(CMeshData::mUvsBufferName);
    CVertexBuffer* colorBuffer = meshData->GetVertexBuffer(CMeshData::mColorsBufferName);
    float* positions = positionBuffer != nullptr ? positionBuffer->GetFloatData() : nullptr;
    float* uvs = uvBuffer != nullptr ? uvBuffer->GetFloatData() : nullptr;
    float* colors = colorBuffer != nullptr ? colorBuffer->GetFloatData() : nullptr;
    // Without all three streams the mesh is left as it was, counts included.
    if (positions == nullptr || uvs == nullptr || colors == nullptr || positionBuffer->GetNumComponents() != 3)
    {
        return false;
    }
    const int capacityQuads = meshData->GetVertexCapacity() / kQuadVertices;

    Math::CVector3f parentScale(1.0f, 1.0f, 1.0f);
    // For a world-space mesh the quad sizes are multiplied here by the scale of the direct parent;
    // scales further up are not looked at.
    if (mSceneObject->IsWorldSpaceMesh() && mSceneObject->GetParent() != nullptr)
    {
        parentScale = mSceneObject->GetParent()->GetOwnTransformation().GetScale();
    }
    const CColorf* table = mDefinition->mColorTable;
    constexpr int kLast = SParticleEmitterData::COLOR_TABLE_SIZE - 1;
    CAABB3D box;
    // q counts the quads written and i the slots visited, so dead slots leave no gaps in the
    // buffers.
    int q = 0;
    for (int i = 0; i < mActiveCount && q < capacityQuads; ++i)
    {
        const SParticle& p = mParticles[i];
        if (!(p.mTimeLeft > 0.0f))
        {
            continue;
        }
        const float halfX = p.mSizeX * 0.5f * parentScale.x;
        const float halfY = p.mSizeY * 0.5f * parentScale.y;

        // Age runs from 0 at birth to 1 at death; a particle without a lifetime takes the last
        // colour.
        const float age = p.mLifetime > 0.0f ? 1.0f - p.mTimeLeft / p.mLifetime : 1.0f;
        const float scaled = age * static_cast<float>(kLast);
        // Blends two neighbouring colours of the table. If kLast were 10, an age of 0.25 would
        // give scaled 2.5, so k is 2, t is 0.5 and the colour lies midway between entries 2 and 3.
        // At the end of life both indices stop at kLast.
        int k = scaled > 0.0f ? static_cast<int>(scaled < static_cast<float>(kLast) ? scaled : kLast) : 0;
        const float t = scaled - static_cast<float>(k);
        const int next = k + 1 < kLast ? k + 1 : kLast;
        const CColorf& a = table[k];
        const CColorf& b = table[next];
        const CColorf color(b.r * t + a.r * (1.0f - t), b.g * t + a.g * (1.0f - t), b.b * t + a.b * (1.0f - t),
                            b.a * t + a.a * (1.0f - t));

        float* quadPositions = positions + q * kQuadVertices * 3;
        // An unrotated quad gets its corners directly and needs no matrix.
        if (p.mRotation == 0.0f)
        {
            CQuadFactory::SetVerts(quadPositions, p.mX - halfX, p.mY - halfY, p.mX + halfX, p.mY + halfY, p.mZ);
        }
        else
        {
            Math::CMatrix4f matrix;
            Math::CQuaternion::FromEulerAnglesXYZ(0.0f, 0.0f, p.mRotation).ToMatrix(matrix);
            // Elements 12 to 14 hold the translation. The corners are given around the origin, so
            // the quad turns about its own centre before it is moved to the particle.
            matrix[12] = p.mX;
            matrix[13] = p.mY;
            matrix[14] = p.mZ;
            CQuadFactory::SetVerts(quadPositions, -halfX, -halfY, halfX, halfY, 0.0f, matrix);
        }
        for (int v = 0; v < kQuadVertices; ++v)
        {
            // The box grows from the final corners, so it also covers rotated quads.
            box.AddPoint(Math::CVector3f(quadPositions[v * 3], quadPositions[v * 3 + 1], quadPositions[v * 3 + 2]));
            float* c = colors + (q * kQuadVertices + v) * 4;
            c[0] = color.r;
            c[1] = color.g;
            c[2] = color.b;
            c[3] = color.a;
        }
        CQuadFactory::SetTextureCoords(uvs + q * kQuadVertices * 2, p.mU0 + mHalfTexelWidth, p.mV0 + mHalfTexelHeight,
                                       p.mU1 - mHalfTexelWidth, p.mV1 - mHalfTexelHeight);
        ++q;
    }
    // With no quad written the box collapses to a point at the origin instead of staying without
    // points.
    meshData->SetBoundingBox(q > 0 ? box : CAABB3D(Math::CVector3f(0, 0, 0), Math::CVector3f(0, 0, 0)));
    const int vertices = kQuadVertices * q;
    const int indices = kQuadIndices * q;
    meshData->SetVertexCount(vertices < meshData->GetVertexCapacity() ? vertices : meshData->GetVertexCapacity());
    meshData->SetIndexCount(indices < meshData->GetIndexCapacity() ? indices : meshData->GetIndexCapacity());
    return q > 0;
}

// Takes the effect out of the scene but keeps its object and mesh, which Set can put to use again.
void CParticleEffect::Die()
{
    mDead = true;
    mHasLiveParticles = false;
    mSceneObject->RemoveFromParent();
    mSceneObject->SetVisibility(CSceneObject::EVisibility_Never);
}

void CParticleEffect::Kill()
{
    // Clearing the time also ends an effect with endless emission; particles in flight vanish at
    // once.
    mTimeToEmit = 0.0f;
    Die();
}
