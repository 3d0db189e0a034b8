/*
 * Prints text with a platform font. CSystemFont::Print scales size and pivot, makes sure the
 * material has a texture and passes both on; the implementation measures the text, draws it into
 * an A8 image, uploads that and lays one quad over the drawn part. Each print draws the whole text
 * again, as no glyphs are kept between calls. The upload comes before the texture's size is read
 * for the UVs, and the quad exists before it is aligned and shadowed.
 */
#include "core/CSystemFont.h"

#include "core/CFontUtil.h"
#include "core/CImage.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/Math.h"
#include "core/SFontTextProperties.h"

#include "platform/CPlatformTextFont.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// Height limit for measuring, and the wrap width whenever mMaxWidth lies outside 1 to 1024.
constexpr int kConstraint = 1024;
using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
}

class CSystemFontPlatform::CSystemFontImplementation
{
public:
    CSystemFontImplementation(CTextureManager* textures, const char* fontName)
        : mTextureManager(textures), mFontName(fontName != nullptr ? fontName : "")
    {
    }

    void GenerateText(CMesh* mesh, const SP<CTexture>& texture, const SFontTextProperties& p, const char* text)
    {
        if (!texture || mTextureManager == nullptr)
        {
            return;
        }
        const Platform::CPlatformTextFont font(mFontName.GetText(), p.mSize.x);
        const char* utf8 = text != nullptr ? text : "";
        // A mMaxWidth of 300 is used as it is; 0, -1 or 2000 gives 1024.
        const int constraint = p.mMaxWidth >= 1 && p.mMaxWidth <= kConstraint ? p.mMaxWidth : kConstraint;
        const Platform::CPlatformTextFont::SSize size = font.Measure(utf8, constraint, kConstraint);
        const int w = size.width;
        const int h = size.height;
        // Sides round up to powers of two and an empty measure counts as 1, so a text of 100 x 30
        // gets a texture of 128 x 32.
        const int textureWidth = static_cast<int>(Math::NextPowerOfTwo(static_cast<unsigned int>(w > 0 ? w : 1)));
        const int textureHeight = static_cast<int>(Math::NextPowerOfTwo(static_cast<unsigned int>(h > 0 ? h : 1)));
        // The drawing goes straight into the top-left corner of the texture's pixels.
        std::vector<unsigned char> pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight), 0);
        // Takes the same constraint as Measure, or the lines would wrap differently from the w and
        // h measured above.
        font.Draw(utf8, constraint, h, pixels.data(), textureWidth, textureHeight);
        mTextureManager->SetTextureImageData(*texture,
                                             CImage(pixels.data(), static_cast<unsigned int>(textureWidth),
                                                    static_cast<unsigned int>(textureHeight), CImage::A8),
                                             CTextureManager::EImageResolution_Normal, false, true, false);
        // The texture is already updated here; without a mesh just the quad is skipped.
        if (mesh == nullptr)
        {
            return;
        }

        // Left starts at -1, centre puts the middle at 0 and right ends at 1: a width of 100 gives
        // -1, -50 or -99 before the pivot is added.
        float x0 = -1.0f;
        if (p.mAlignment == SFontTextProperties::EAlignment_Center)
        {
            x0 = -static_cast<float>(w) * 0.5f;
        }
        else if (p.mAlignment == SFontTextProperties::EAlignment_Right)
        {
            x0 = 1.0f - static_cast<float>(w);
        }
        x0 += p.mPivot.x;
        const float y0 = -1.0f + p.mPivot.y;
        const CTextureResource* resource = texture->GetResource();
        // The size is read after the upload, and 1 stands in for a missing one so that the UVs
        // never divide by zero. With a reported width of 128, a text 100 wide ends at u = 0.78.
        const float logicalWidth = resource != nullptr && resource->GetWidth() > 0 ? resource->GetWidth() : 1.0f;
        const float logicalHeight = resource != nullptr && resource->GetHeight() > 0 ? resource->GetHeight() : 1.0f;

        const SRectangle quad{x0, y0, x0 + static_cast<float>(w), y0 + static_cast<float>(h)};
        const SRectangle uvs{0.0f, 0.0f, static_cast<float>(w) / logicalWidth, static_cast<float>(h) / logicalHeight};
        CMeshData* meshData = CFontUtil::SetTextQuad(mesh, p, quad, uvs);
        if (meshData == nullptr)
        {
            return;
        }
        // Aligning comes before the shadow is added, and the bounding box is updated last because
        // both steps change the mesh data.
        CFontUtil::AlignVertically(meshData, p.mVerticalAlignment, 0.0f);
        if (p.mShadowEnabled)
        {
            CFontUtil::AddShadow(meshData, p.mShadowColor, p.mShadowOffset);
        }
        meshData->UpdateBoundingBox();
    }

private:
    // Not deleted here, so the texture manager has to outlive the font.
    CTextureManager* mTextureManager;
    CString mFontName;
};

CSystemFontPlatform::CSystemFontPlatform(CTextureManager* textures, const char* fontName)
    : mImplementation(new CSystemFontImplementation(textures, fontName))
{
}

CSystemFontPlatform::~CSystemFontPlatform()
{
    delete mImplementation;
}

void CSystemFontPlatform::GenerateText(CMesh* mesh, const SP<CTexture>& texture,
                                       const SFontTextProperties& properties, const char* text)
{
    mImplementation->GenerateText(mesh, texture, properties, text);
}

CSystemFont::CSystemFont(CTextureManager* textures, const char* fontName, CDefaultShaderProgram* program,
                         const Math::CVector2f& scale, const Math::CVector2f& offset)
    : mPlatform(new CSystemFontPlatform(textures, fontName)), mScale(scale), mOffset(offset), mProgram(program),
      mTextureManager(textures)
{
}

CSystemFont::~CSystemFont()
{
    delete mPlatform;
}

// Returns -1 on every path, so a caller learns no width from this font.
float CSystemFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    if (object == nullptr)
    {
        return -1.0f;
    }
    SFontTextProperties p = properties;
    // The size is scaled first because the offset is a fraction of the scaled size: size 20, scale
    // 1.5, offset 0.1 and pivot 5 give size 30 and pivot 8.
    p.mSize = Math::CVector2f(p.mSize.x * mScale.x, p.mSize.y * mScale.y);
    p.mPivot = Math::CVector2f(p.mPivot.x + mOffset.x * p.mSize.x, p.mPivot.y + mOffset.y * p.mSize.y);
    CMaterial* material = mTextureManager != nullptr ? object->GetMaterialToChange(0) : nullptr;
    if (material == nullptr)
    {
        return -1.0f;
    }
    // A material that already has a texture keeps it, and the new image replaces its contents.
    if (material->mTextures.IsEmpty())
    {
        material->mTextures.PushBack(CMaterialTexture{mTextureManager->CreateTexture(CStringId()), CStringId(),
                                                      CTextureFilters()});
    }
    CMaterialUtil::SetBlend(material, true, false);
    material->mShaderProgram = mProgram;
    mPlatform->GenerateText(object->GetMesh(), material->mTextures[0].mTexture, p, text);
    return -1.0f;
}
