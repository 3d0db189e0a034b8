#pragma once

#include "core/CEffects.h"
#include "core/CParticleEffectHandle.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/SParticleEffectData.h"

class CDefaultShaderProgram;
class CParticleEffect;
class CParticleSystem;
class CSceneObject;
class CTextureManager;
struct CMaterial;

// The library of named particle effect definitions and the effects made from them. Effects are
// owned, kept and recycled once dead; materials are shared between identical definitions.
class CParticleEffects : public IParticleEffectLibrary
{
public:
    CParticleEffects(CTextureManager* textures, CDefaultShaderProgram* program, CParticleSystem* system);
    // Takes every effect out of the system, then deletes the effects and materials.
    ~CParticleEffects() override;

    CParticleEffects(const CParticleEffects&) = delete;
    CParticleEffects& operator=(const CParticleEffects&) = delete;

    // Stores (or replaces) the definition and its path under the name; with premultiply, fills the
    // colour table between its first and last entries and premultiplies it. Then makes its material.
    void AddParticleEffect(const CStringId& name, const char* path, const SParticleEffectData& definition,
                           bool premultiply);
    void SetMaterial(const CStringId& name);

    // An invalid handle for an unknown name or a full system.
    CParticleEffectHandle CreateParticleEffect(const CStringId& name, const Math::CVector2f& position,
                                               CSceneObject* parent, float depth, int layer) override;

    // Reads every stored path again into its definition (materials stay).
    void ReloadParticleEffects();
    // Forgets the paths and definitions; effects and materials stay.
    void Clear();

    const SParticleEffectData* GetDefinition(const CStringId& name) const { return mDefinitions.Find(name); }
    CMaterial* GetMaterial(const CStringId& name) const;
    int GetNumDefinitions() const { return mDefinitions.GetSize(); }
    int GetNumMaterials() const { return mMaterials.GetSize(); }
    const CVector<CParticleEffect*>& GetEffects() const { return mEffects; }
    CParticleSystem* GetSystem() const { return mSystem; }
    CTextureManager* GetTextureManager() const { return mTextureManager; }

    // Fills entries 1 to 14 by linear interpolation, multiplies every colour by its alpha and, for
    // additive blending, clears the alpha.
    static void PremultiplyColorTable(SParticleEffectData& definition);

private:
    CTextureManager* mTextureManager;
    CParticleSystem* mSystem;
    CDefaultShaderProgram* mProgram;
    CVector<CParticleEffect*> mEffects;
    CStringIdHashMap<CString> mPaths;
    CStringIdHashMap<SParticleEffectData> mDefinitions;
    CStringIdHashMap<CMaterial*> mMaterialsByName;
    CVector<CMaterial*> mMaterials;
};
