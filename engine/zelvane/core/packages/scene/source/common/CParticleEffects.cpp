/*
 * Keeps named particle effect definitions, the materials they draw with and a pool of effect
 * objects. Adding a definition stores it, premultiplies its colours on request, then builds or
 * shares a material, which also sets the definition's sprite rectangle. Creating an effect looks
 * both up by name, takes a dead effect from the pool or allocates one, and registers it with the
 * particle system, whose id goes into the returned handle. Effects and materials are owned here;
 * the system is not, and must outlive this object because the destructor calls it.
 */
#include "core/CParticleEffects.h"

#include "core/CMaterial.h"
#include "core/CParticleEffect.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CTextureManager.h"

CParticleEffects::CParticleEffects(CTextureManager* textures, CDefaultShaderProgram* program, CParticleSystem* system)
    : mTextureManager(textures), mSystem(system), mProgram(program), mPaths(200, true), mDefinitions(200, true),
      mMaterialsByName(200, true)
{
    mEffects.Reserve(128);
}

CParticleEffects::~CParticleEffects()
{
    // The system must not keep pointers to the effects deleted here.
    if (mSystem != nullptr)
    {
        for (CParticleEffect* effect : mEffects)
        {
            mSystem->RemoveEffect(effect);
        }
    }
    for (CParticleEffect* effect : mEffects)
    {
        delete effect;
    }
    mEffects.Clear();
    // Several names can share one material, so deletion goes through this list, which holds each
    // material once, and not through mMaterialsByName.
    for (CMaterial* material : mMaterials)
    {
        delete material;
    }
    mMaterials.Clear();
}

void CParticleEffects::PremultiplyColorTable(SParticleEffectData& definition)
{
    constexpr int kLast = SParticleEmitterData::COLOR_TABLE_SIZE - 1;
    CColorf* table = definition.mColorTable;
    const CColorf start = table[0];
    const CColorf end = table[kLast];
    // Straight colours are interpolated before the multiplication below. From red 1, alpha 1 to
    // red 0, alpha 0, the midpoint ends as 0.5 * 0.5 = 0.25; interpolating premultiplied ends
    // would give 0.5.
    for (int i = 1; i < kLast; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(kLast);
        table[i] = CColorf(end.r * t + start.r * (1.0f - t), end.g * t + start.g * (1.0f - t),
                           end.b * t + start.b * (1.0f - t), end.a * t + start.a * (1.0f - t));
    }
    for (int i = 0; i <= kLast; ++i)
    {
        CColorf& c = table[i];
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
        // With zero alpha a premultiplied blend keeps the whole background and just adds the
        // colour. Red 1 with alpha 0.5 is stored as red 0.5, alpha 0.
        if (definition.mBlend == SParticleEffectData::EBlend_Add)
        {
            c.a = 0.0f;
        }
    }
}

void CParticleEffects::AddParticleEffect(const CStringId& name, const char* path,
                                         const SParticleEffectData& definition, bool premultiply)
{
    mPaths[name] = path != nullptr ? path : "";
    SParticleEffectData& stored = mDefinitions[name];
    if (!mDefinitions.Contains(name))
    {
        return; // out of memory: the map handed out a scratch slot
    }
    stored = definition;
    if (premultiply)
    {
        PremultiplyColorTable(stored);
    }
    // Must follow the copy: SetMaterial reads the texture name from the stored definition and
    // writes the sprite rectangle back into it.
    SetMaterial(name);
}

void CParticleEffects::SetMaterial(const CStringId& name)
{
    SParticleEffectData* definition = mDefinitions.Find(name);
    if (definition == nullptr)
    {
        return;
    }
    CMaterial* material = new CMaterial();
    CMaterialUtil::SetBlend(material, true, true);
    material->mShaderProgram = mProgram;
    if (mTextureManager != nullptr)
    {
        CMaterialTexture slot;
        slot.mTexture = mTextureManager->LoadTexture(definition->mTexture.GetText());
        if (slot.mTexture)
        {
            const SSpriteTemplateData& sprite = slot.mTexture->GetSpriteTemplateData();
            definition->mSpriteU0 = sprite.u0;
            definition->mSpriteV0 = sprite.v0;
            definition->mSpriteU1 = sprite.u1;
            definition->mSpriteV1 = sprite.v1;
        }
        // The slot is added even when no texture came back: the render queue skips a material
        // whose first slot is empty, but would draw one that has no slots.
        material->mTextures.PushBack(slot);
    }
    else
    {
        definition->mSpriteU0 = 0.0f;
        definition->mSpriteV0 = 0.0f;
        definition->mSpriteU1 = 1.0f;
        definition->mSpriteV1 = 1.0f;
    }
    CMaterial* used = nullptr;
    // Sharing one pointer between equal materials lets the render queue match two entries without
    // comparing their states.
    for (CMaterial* existing : mMaterials)
    {
        if (existing->IsIdentical(*material))
        {
            used = existing;
            break;
        }
    }
    if (used != nullptr)
    {
        delete material;
    }
    else
    {
        mMaterials.PushBack(material);
        used = material;
    }
    mMaterialsByName[name] = used;
}

// Answers null for a name that has no material.
CMaterial* CParticleEffects::GetMaterial(const CStringId& name) const
{
    CMaterial* const* material = mMaterialsByName.Find(name);
    return material != nullptr ? *material : nullptr;
}

CParticleEffectHandle CParticleEffects::CreateParticleEffect(const CStringId& name, const Math::CVector2f& position,
                                                             CSceneObject* parent, float depth, int layer)
{
    const SParticleEffectData* definition = mDefinitions.Find(name);
    if (definition == nullptr || mSystem == nullptr)
    {
        return CParticleEffectHandle(-1, nullptr, CStringId());
    }
    CMaterial* material = GetMaterial(name);
    CParticleEffect* effect = nullptr;
    for (CParticleEffect* pooled : mEffects)
    {
        // Dead effects are reused, so the pool grows only when every effect in it is alive.
        if (pooled->IsDead())
        {
            effect = pooled;
            break;
        }
    }
    if (effect != nullptr)
    {
        // A killed effect keeps its place in the system until the next update; taking it out first
        // gives the new effect an id of its own, so handles of the old one never reach the new one.
        mSystem->RemoveEffect(effect);
        effect->Set(parent, layer, material, position, *definition, depth);
    }
    else
    {
        effect = new CParticleEffect(parent, layer, material, position, *definition, depth, CParticleEffect::POOL_SIZE);
        effect->GetSceneObject()->SetName(name);
        mEffects.PushBack(effect);
    }
    // A full system kills the effect at once and answers -1: the handle keeps the name and the
    // system but does nothing.
    return CParticleEffectHandle(mSystem->AddEffect(effect), mSystem, name);
}

void CParticleEffects::ReloadParticleEffects()
{
    for (int i = 0; i < mPaths.GetSize(); ++i)
    {
        // A path can be present without a definition, when AddParticleEffect ran out of memory, so
        // this lookup may fail.
        SParticleEffectData* definition = mDefinitions.Find(mPaths.GetKeyAt(i));
        if (definition == nullptr)
        {
            continue;
        }
        // Read from the list's defaults again rather than over the stored definition, whose colours
        // are already premultiplied (premultiplying them twice would darken or blank them).
        SParticleEffectData reloaded;
        reloaded.mTexture = "";
        // A failed load leaves the stored definition as it was.
        if (CParticleEffectLoader::LoadPfxOrXml(mPaths.GetValueAt(i).GetText(), reloaded))
        {
            PremultiplyColorTable(reloaded);
            // SetMaterial does not run here, so the material stays the same and the sprite
            // rectangle taken from its texture has to be carried over.
            reloaded.mSpriteU0 = definition->mSpriteU0;
            reloaded.mSpriteV0 = definition->mSpriteV0;
            reloaded.mSpriteU1 = definition->mSpriteU1;
            reloaded.mSpriteV1 = definition->mSpriteV1;
            *definition = reloaded;
        }
    }
}

// Materials and pooled effects stay until the destructor. Creating an effect by a cleared name
// gives an invalid handle until the name is added again.
void CParticleEffects::Clear()
{
    mPaths.Clear();
    mDefinitions.Clear();
}
