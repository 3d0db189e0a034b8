/*
 * Renders printed text and a running particle effect into one small frame and judges the result by
 * pixel brightness. Both hang on the same root object: the text as a child with its own mesh and
 * material, the effect created with the root as its parent. After several frames of updating and
 * drawing, rectangles of the last frame are read back, some of which must be lit and others dark.
 */
#include "FontTestFixture.h"

#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"
#include "core/CUnicodeFont.h"
#include "core/SFontTextProperties.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kSize = SGLTestContext::kSize;
// A Debian font with Latin, Cyrillic and CJK glyphs.
const char* const kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The brightest red, green or blue value in the rectangle of the frame (y from the top).
int Brightest(int x0, int y0, int x1, int y1)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kSize * kSize * 4));
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int brightest = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            // OpenGL returns the bottom row first, while the rectangles count from the top, so the
            // row is flipped: y = 0 reads row kSize - 1. The end coordinates are exclusive and
            // nothing is clipped, so x1 and y1 must not exceed kSize.
            const unsigned char* p = &pixels[static_cast<size_t>(((kSize - 1 - y) * kSize + x) * 4)];
            // Only the three colour bytes are compared; an opaque alpha of 255 would otherwise
            // make even a black pixel look bright.
            for (int c = 0; c < 3; ++c)
            {
                brightest = p[c] > brightest ? p[c] : brightest;
            }
        }
    }
    return brightest;
}
} // namespace

class CTextAndParticlesFrameTest : public CFontTestFixture
{
protected:
    CTextAndParticlesFrameTest() : CFontTestFixture("text_particles_frame") {}
};

TEST_F(CTextAndParticlesFrameTest, UnicodeTextAndARunningEffectReachThePixels)
{
    // Three lines: Latin with accents, Cyrillic and Chinese, 14 pixels each.
    CDefaultShaderProgram* textProgram = mShaders->GetShaderProgram(CStringId("TextureAlphaColor"));
    ASSERT_NE(textProgram, nullptr);
    CUnicodeFont font(mTextures.get(), kCjkFile, textProgram, Math::CVector2f(1, 1), Math::CVector2f(0, 0), 1.0f,
                      '?', 100000);
    CSceneObject root;
    CSceneObject textObject;
    root.AddSceneObject(&textObject);
    CSceneObject* text = &textObject;
    CMaterial textMaterial;
    text->AddMaterial(&textMaterial);
    CMesh textMesh(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles)));
    text->SetMesh(&textMesh);
    SFontTextProperties p = SFontTextProperties::TextElementDefaults();
    p.mSize = Math::CVector2f(14.0f, 14.0f);
    p.mPivot = Math::CVector2f(2.0f, 2.0f);
    const char* lines = "\xc3\x89\xc3\xa8\xc3\xa7\n\xd0\x96\xd0\xb4\xd1\x8f\n\xe4\xb8\xad\xe6\x96\x87";
    EXPECT_GT(font.Print(text, lines, p), 10.0f);

    // The game's orb glow, running at the bottom right.
    CParticleSystem system(256);
    CParticleEffects effects(mTextures.get(), mShaders->GetShaderProgram(CStringId("ParticleFxHudDustRawUnlit")),
                             &system);
    ASSERT_TRUE(CParticleEffectsLoader::Load(effects, "particles/particles.xml", &mLocator));
    CParticleEffectHandle glow = effects.CreateParticleEffect(CStringId("orb_fx"), {50, 50}, &root, 0.0f, -1);
    ASSERT_TRUE(glow.IsValid());

    CDefaultShaderMeshRenderer renderer(mShaders->GetShaderProgram(CStringId("TextureColor")), false);
    CCameraProjection projection;
    // Bottom is kSize and top is 0, so y grows downwards and one unit is one pixel. Positions
    // given to the text and the effect can therefore be used directly as rectangles below.
    projection.SetOrtho(0, kSize, kSize, 0, -1000, 1000);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    CSceneCamera camera;
    camera.SetProjectionMatrix(projection.GetProjectionMatrix());
    camera.GetViewport() = CViewport{0, 0, kSize, kSize};
    camera.GetClearData().mClearColor = true;
    camera.GetClearData().mClearDepth = true;
    camera.UpdateFrustum();
    CScene scene(0);
    CTimer timer;
    // Six steps of 1/30 s give the effect 0.2 s to emit before the pixels are judged. The
    // particles advance first, then the tree, and the drawing comes last so that it shows the
    // state of this step.
    for (int frame = 0; frame < 6; ++frame)
    {
        timer.delta = 1.0f / 30.0f;
        timer.total += timer.delta;
        system.Update(timer);
        root.Update(false);
        CSceneStats stats;
        scene.RenderTree(&root, &renderer, static_cast<float>(timer.total), &camera, false, &stats);
    }
    EXPECT_TRUE(glow.IsAlive());

    // Each line of text lights its own rows; the glow lights its corner; the top right stays dark.
    EXPECT_GT(Brightest(2, 2, 30, 15), 150) << "Latin";
    // The rows follow from the start at y = 2 and the line height of 14: the lines begin at 2, 16
    // and 30, so a missing script leaves its own band dark.
    EXPECT_GT(Brightest(2, 16, 30, 29), 150) << "Cyrillic";
    EXPECT_GT(Brightest(2, 30, 34, 44), 150) << "CJK";
    // The effect was placed at (50, 50), so this square reaches 6 pixels to each side of its
    // centre.
    EXPECT_GT(Brightest(44, 44, 56, 56), 60) << "particles";
    // The glow is round: the corners of its quads stay dark.
    EXPECT_LT(Brightest(33, 33, 37, 37), 20) << "glow corner";
    EXPECT_LT(Brightest(40, 0, 64, 12), 10) << "background";
}
