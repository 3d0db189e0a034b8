/*
 * Compares materials and light states by value, and sets up blending on a material. IsIdentical
 * checks the plain state first and walks the textures last, because that loop is the costlier
 * part.
 */
#include "core/CMaterial.h"
#include "core/CLightState.h"

namespace
{
// Float comparison on purpose: a NaN component makes colours differ.
bool SameColor(const CColorf& a, const CColorf& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

const CTextureResource* ResourceOf(const SP<CTexture>& texture)
{
    return texture ? texture->GetResource() : nullptr;
}
} // namespace

bool CLightState::operator==(const CLightState& o) const
{
    return SameColor(mAmbient, o.mAmbient) && SameColor(mDiffuse, o.mDiffuse) &&
           SameColor(mSpecular, o.mSpecular) && SameColor(mEmissive, o.mEmissive) &&
           mShininess == o.mShininess && mLightingEnabled == o.mLightingEnabled;
}

bool CMaterial::IsIdentical(const CMaterial& other) const
{
    // A NaN in a colour makes a material differ even from itself. Comparing the texture counts
    // here also keeps the index into the other list valid in the loop below.
    if (mCullFace != other.mCullFace || mCullEnabled != other.mCullEnabled ||
        mBlendState != other.mBlendState || mDepthFunction != other.mDepthFunction ||
        mDepthWrite != other.mDepthWrite || mDepthTest != other.mDepthTest ||
        mShaderProgram != other.mShaderProgram || !(mLightState == other.mLightState) ||
        !SameColor(mColor, other.mColor) || mTextures.GetSize() != other.mTextures.GetSize())
    {
        return false;
    }
    for (int i = 0; i < mTextures.GetSize(); ++i)
    {
        // Textures over one resource (sprites of one atlas) sample the same GL texture.
        if (ResourceOf(mTextures[i].mTexture) != ResourceOf(other.mTextures[i].mTexture) ||
            mTextures[i].mFilters != other.mTextures[i].mFilters)
        {
            return false;
        }
    }
    return true;
}

void CMaterialUtil::SetBlend(CMaterial* material, bool enable, bool premultiplied)
{
    if (material == nullptr)
    {
        return;
    }
    // The factors are set even when blending is turned off. Enabled without premultiplied alpha
    // gives SrcAlpha and OneMinusSrcAlpha, with depth tested but not written; disabled turns depth
    // writes on again.
    material->mBlendState.SetEnabled(enable);
    material->mBlendState.SetFactors(premultiplied ? CBlendState::One : CBlendState::SrcAlpha,
                                     CBlendState::OneMinusSrcAlpha);
    material->SetDepthTestEnabled(true);
    material->SetDepthWriteEnabled(!enable);
}
