#include "testsupport/PngFile.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CDefaultShaderProgram.h"
#include "core/CImage.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CPanelFactory.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CSpriteFactory.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kSize = SGLTestContext::kSize;
using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

// Writes the bound frame buffer as a PNG, top row first, so a person can look at the frame.
bool SaveFramePng(const std::string& path)
{
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> topFirst;
    for (int row = kSize - 1; row >= 0; --row)
    {
        topFirst.insert(topFirst.end(), pixels.begin() + row * kSize * 4,
                        pixels.begin() + (row + 1) * kSize * 4);
    }
    return WritePngFile(path, kSize, kSize, topFirst);
}

class CSceneRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        mLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        mShaders =
            std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios, CStringId("TextureColor"));
        ASSERT_TRUE(CShadersLoader::Load(*mShaders, "shaders.xml", &mLocator));
        mProgram = mShaders->GetShaderProgram(CStringId("TextureColor"));
        ASSERT_NE(mProgram, nullptr);
        mRenderer = std::make_unique<CDefaultShaderMeshRenderer>(mProgram, false);

        CCameraProjection projection;
        projection.SetOrtho(0, kSize, kSize, 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        mCamera.SetProjectionMatrix(projection.GetProjectionMatrix());
        mCamera.GetViewport() = CViewport{0, 0, kSize, kSize};
        mCamera.GetClearData().mClearColor = true;
        mCamera.GetClearData().mClearDepth = true;
        mCamera.UpdateFrustum();
    }

    SP<CTexture> Upload(CTextureResource& resource, std::vector<unsigned char>& texels, int w, int h)
    {
        mContext->SetTextureImageData(resource, CImage(texels.data(), w, h, CImage::RGBA8888),
                                      Math::CVector2i(w, h), false, false);
        return SP<CTexture>(new CTexture(&resource));
    }

    // A 4 x 4 texture of one colour in the resource.
    SP<CTexture> UploadPlain(CTextureResource& resource, SRgba colour)
    {
        std::vector<unsigned char> texels = Texels(4, 4, [&](int, int) { return colour; });
        return Upload(resource, texels, 4, 4);
    }

    static SRgba Pixel(int x, int y)
    {
        const std::vector<unsigned char> p = SGLTestContext::ReadPixel(x, kSize - 1 - y);
        return SRgba{p[0], p[1], p[2], p[3]};
    }

    static void ExpectPixel(int x, int y, SRgba expected)
    {
        const SRgba got = Pixel(x, y);
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        EXPECT_TRUE(near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b))
            << "at (" << x << ", " << y << "): " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }

    // Where the frames a person may look at are written.
    TestSupport::CTempFolder mFrames{"scene_frames"};
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<CShaders> mShaders;
    CDefaultShaderProgram* mProgram = nullptr;
    std::unique_ptr<CDefaultShaderMeshRenderer> mRenderer;
    CSceneCamera mCamera;
};
} // namespace

// A framed nine-slice panel behind everything, an opaque atlas sprite, and a half-transparent sprite
// of the same atlas over both.
TEST_F(CSceneRenderTest, SpritesAndPanelLandWhereAndAsTheyMust)
{
    const SRgba red{255, 0, 0, 255}, ghost{255, 255, 255, 128}, frame{0, 0, 128, 255}, fill{255, 255, 0, 255};
    // Atlas 16 x 16: an opaque red sprite in the left half, a half-transparent white one in the right.
    std::vector<unsigned char> atlasTexels = Texels(16, 16, [&](int x, int) { return x < 8 ? red : ghost; });
    CTextureResource atlasResource(mContext.get());
    const SP<CTexture> atlas = Upload(atlasResource, atlasTexels, 16, 16);
    // Panel 12 x 12: a 4-pixel frame around a yellow centre.
    std::vector<unsigned char> panelTexels =
        Texels(12, 12, [&](int x, int y) { return x < 4 || y < 4 || x >= 8 || y >= 8 ? frame : fill; });
    CTextureResource panelResource(mContext.get());
    const SP<CTexture> panelTexture = Upload(panelResource, panelTexels, 12, 12);

    CSceneResources resources;
    CSceneObject layerRoot;

    SPanelProperties panel;
    panel.texture = panelTexture;
    panel.spriteData.rectangle = SRect{0, 0, kSize, kSize};
    panel.spriteData.originalRectangle = SRect{0, 0, 12, 12};
    panel.insets = SRect{4, 4, 4, 4};
    panel.vertexColors = true;
    CSceneObject* panelNode = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    panelNode->SetMesh(resources.AddMesh(CPanelFactory::CreatePanel(panel)));
    CMaterialTexture panelSlot;
    panelSlot.mTexture = panelTexture;
    panelNode->GetMaterial(0)->mTextures.PushBack(panelSlot);
    CMaterialUtil::SetBlend(panelNode->GetMaterial(0), true, false);
    panelNode->GetTransformation().SetTranslation(Math::CVector3f(0, 0, -1));
    layerRoot.AddSceneObject(panelNode);

    const SRect half{0, 0, 8, 8};
    const CSpriteTemplate redSprite(
        atlas, SSpriteTemplateData({16, 16}, half, half, half, ETextureFlip_None, false));
    const CSpriteTemplate ghostSprite(
        atlas, SSpriteTemplateData({16, 16}, SRect{8, 0, 16, 8}, half, half, ETextureFlip_None, false));
    CSceneObject* opaque =
        CSpriteSceneObjectFactory::CreateSprite(resources, redSprite, {2, 2}, {0, 0}, true, false);
    ASSERT_NE(opaque, nullptr);
    CMaterialUtil::SetBlend(opaque->GetMaterialToChange(0), false, false);
    opaque->GetTransformation().SetTranslation(Math::CVector3f(8, 8, 0));
    layerRoot.AddSceneObject(opaque);
    CSceneObject* transparent =
        CSpriteSceneObjectFactory::CreateSprite(resources, ghostSprite, {2, 2}, {0, 0}, true, false);
    ASSERT_NE(transparent, nullptr);
    EXPECT_TRUE(transparent->GetMaterial(0)->mBlendState.IsEnabled());
    transparent->GetTransformation().SetTranslation(Math::CVector3f(16, 16, 1));
    layerRoot.AddSceneObject(transparent);
    layerRoot.Update(false);

    CScene scene(0);
    CSceneStats stats;
    scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, &stats);

    EXPECT_TRUE(SaveFramePng(mFrames.Path() + "scene_render.png"));
    ExpectPixel(1, 1, frame);
    ExpectPixel(62, 62, frame);
    ExpectPixel(48, 48, fill);
    ExpectPixel(12, 12, red);
    // Half white over red and over yellow (straight alpha).
    ExpectPixel(20, 20, SRgba{255, 128, 128, 255});
    ExpectPixel(28, 28, SRgba{255, 255, 128, 255});
    EXPECT_EQ(stats.mRenderStats.mDrawCalls, 3);
    EXPECT_EQ(stats.mRenderStats.mTriangles, 2 + 18 + 2);
    EXPECT_EQ(stats.mRenderStats.mVertices, 4 + 16 + 4);
    EXPECT_EQ(stats.mCulledObjects, 0);

    // The render manager's form, copying the layer root into the scene root, draws the same frame.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    *scene.GetRoot() = layerRoot;
    scene.Render(mRenderer.get(), 1.0f, &mCamera, false, nullptr);
    ExpectPixel(20, 20, SRgba{255, 128, 128, 255});
    ExpectPixel(48, 48, fill);

    // A sprite moved out of view is culled and counted.
    opaque->GetTransformation().SetTranslation(Math::CVector3f(500, 8, 0));
    layerRoot.Update(false);
    CSceneStats culled;
    scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, &culled);
    EXPECT_EQ(culled.mCulledObjects, 1);
    EXPECT_EQ(culled.mRenderStats.mDrawCalls, 2);
    ExpectPixel(12, 12, fill);
}

// A camera over a part of the world far from its origin, 60 units over 64 pixels, and two sprites
// there, batched into one draw of world-space vertices, of one-texel black and white checks filtered
// linearly, so that the slightest shift of a vertex or of a texture coordinate changes pixels: the
// engine's frame is the one a plain GL program of full vertex precision draws from the same two
// quads, pixel for pixel.
TEST_F(CSceneRenderTest, SpriteTexelsLandWhereAPlainGLDrawPutsThem)
{
    constexpr float kLeft = 1000.0f;
    constexpr float kWorld = 60.0f;
    const SRgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    std::vector<unsigned char> texels =
        Texels(16, 16, [&](int x, int y) { return (x + y) % 2 ? white : black; });
    CTextureResource resource(mContext.get());
    const SP<CTexture> texture = Upload(resource, texels, 16, 16);
    const SRect frame{0, 0, kWorld / 2, kWorld};
    CSceneResources resources;
    CSceneObject root;
    // The left and right halves of the texture, side by side; the hand-drawn quads, in the same
    // corner order: x, y, u, v.
    std::vector<float> corners;
    for (int half = 0; half < 2; ++half)
    {
        const float u = 8.0f * half;
        const CSpriteTemplate sprite(texture, SSpriteTemplateData({16, 16}, SRect{u, 0, u + 8, 16}, frame,
                                                                  frame, ETextureFlip_None, false));
        CSceneObject* node =
            CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {1, 1}, {0, 0}, true, false);
        ASSERT_NE(node, nullptr);
        const float x0 = kLeft + half * kWorld / 2, x1 = x0 + kWorld / 2, y0 = kLeft, y1 = kLeft + kWorld;
        node->GetTransformation().SetTranslation(Math::CVector3f(x0, y0, 0));
        root.AddSceneObject(node);
        const float u0 = half * 0.5f, u1 = u0 + 0.5f;
        corners.insert(corners.end(), {x0, y0, u0, 0, x0, y1, u0, 1, x1, y0, u1, 0, x1, y1, u1, 1});
    }
    const unsigned short indices[] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};

    CCameraProjection projection;
    projection.SetOrtho(kLeft, kLeft + kWorld, kLeft + kWorld, kLeft, -1000, 1000);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    mCamera.SetProjectionMatrix(projection.GetProjectionMatrix());
    mCamera.UpdateFrustum();
    const auto readFrame = []()
    {
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    CScene scene(0);
    CSceneStats stats;
    root.Update(false);
    scene.RenderTree(&root, mRenderer.get(), 1.0f, &mCamera, false, &stats);
    EXPECT_EQ(stats.mBatchedObjects, 1);
    const std::vector<unsigned char> engine = readFrame();

    // The same quads by hand, with the engine's fragment work and the texture as the engine left it.
    const char* vertexSource = "attribute vec4 a_position; attribute vec2 a_texCoord; uniform mat4 u_mvp;"
                               "varying mediump vec2 v_texCoord; varying lowp vec4 v_color;"
                               "void main() { v_color = vec4(1.0); v_texCoord = a_texCoord;"
                               " gl_Position = u_mvp * a_position; }";
    const char* fragmentSource = "precision lowp float; uniform sampler2D u_texture;"
                                 "varying mediump vec2 v_texCoord; varying lowp vec4 v_color;"
                                 "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}})
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE,
                       projection.GetProjectionMatrix().GetData());
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    for (GLuint location = 2; location < 8; ++location)
    {
        glDisableVertexAttribArray(location);
    }
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, corners.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, corners.data() + 2);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, 12, GL_UNSIGNED_SHORT, indices);
    const std::vector<unsigned char> reference = readFrame();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glDeleteProgram(program);
    mContext->ResetStateCache();

    int differing = 0;
    int first = -1;
    for (int p = 0; p < kSize * kSize; ++p)
    {
        if (std::memcmp(&engine[p * 4], &reference[p * 4], 4) != 0)
        {
            first = first < 0 ? p : first;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % kSize << ", " << first / kSize << ")";
}

// A PNG file decoded and uploaded by the texture manager, and a missing image, drawn side by side:
// the file's colours land where the sprite is, the missing one shows the magenta placeholder.
TEST_F(CSceneRenderTest, TexturesFromFilesAndTheMissingImagePlaceholderAreDrawn)
{
    const TestSupport::CTempFolder folder("scene_textures");
    ASSERT_FALSE(folder.Path().empty());
    const std::string& dir = folder.Path();
    const SRgba cyan{0, 255, 255, 255}, blue{0, 0, 255, 255};
    // Cyan on the left half, blue on the right.
    ASSERT_TRUE(
        WritePngFile(dir + "tiles.png", 8, 8, Texels(8, 8, [&](int x, int) { return x < 4 ? cyan : blue; })));
    CMultiPathFileLocator locator;
    locator.AddPath(dir.c_str());
    {
        CTextureManager textures(mContext.get(), nullptr, &locator, CTextureManager::ETextureResolution_High,
                                 false);
        const SP<CTexture> tiles = textures.LoadTexture("tiles.png");
        const SP<CTexture> missing = textures.LoadTexture("no_such_image.png");
        ASSERT_FALSE(tiles.IsNull());
        ASSERT_FALSE(missing.IsNull());

        CSceneResources resources;
        CSceneObject layerRoot;
        // Sprites are sized as a scale of their texture's logical size: both come out 24 pixels wide.
        const auto addSprite = [&](const SP<CTexture>& texture, float x, float scale)
        {
            const CSpriteTemplate sprite = CSpriteFactory::CreateSpriteTemplate(texture, SSpriteAttributes());
            CSceneObject* node = CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {scale, scale},
                                                                         {0, 0}, true, false);
            ASSERT_NE(node, nullptr);
            CMaterialUtil::SetBlend(node->GetMaterialToChange(0), false, false);
            node->GetTransformation().SetTranslation(Math::CVector3f(x, 20, 0));
            layerRoot.AddSceneObject(node);
        };
        addSprite(tiles, 4, 3.0f);              // 8 pixels wide
        addSprite(missing, 36, 24.0f / 128.0f); // the placeholder's logical 128
        layerRoot.Update(false);

        glClearColor(0, 0, 0, 1);
        CScene scene(0);
        scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, nullptr);
        EXPECT_TRUE(SaveFramePng(mFrames.Path() + "scene_textures.png"));
        ExpectPixel(8, 30, cyan);
        ExpectPixel(24, 30, blue);
        ExpectPixel(48, 30, SRgba{255, 0, 255, 255});
        ExpectPixel(2, 2, SRgba{0, 0, 0, 255});
    }
}

// A batch drawn again from its copy in GL buffers shows every change of its members: vertex colours
// written in place, a moved sprite, and a GL context rebuilt underneath (the copy uploads again).
TEST_F(CSceneRenderTest, KeptBatchesShowChangesOfTheirMembers)
{
    const SRgba white{255, 255, 255, 255};
    std::vector<unsigned char> texels = Texels(4, 4, [&](int, int) { return white; });
    CTextureResource resource(mContext.get());
    const SP<CTexture> texture = Upload(resource, texels, 4, 4);
    const SRect whole{0, 0, 4, 4};
    const CSpriteTemplate sprite(texture,
                                 SSpriteTemplateData({4, 4}, whole, whole, whole, ETextureFlip_None, false));

    CSceneResources resources;
    CSceneObject layerRoot;
    std::vector<CSceneObject*> sprites;
    for (int k = 0; k < 3; ++k)
    {
        CSceneObject* node =
            CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {4, 4}, {0, 0}, true, false);
        ASSERT_NE(node, nullptr);
        node->GetTransformation().SetTranslation(Math::CVector3f(20.0f * k, 8, 0));
        layerRoot.AddSceneObject(node);
        sprites.push_back(node);
    }
    CScene scene(0);
    glClearColor(0, 0, 0, 1);
    const auto frame = [&]()
    {
        CSceneStats stats;
        layerRoot.Update(false);
        scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, &stats);
        EXPECT_EQ(stats.mRenderStats.mDrawCalls, 1);
        EXPECT_EQ(stats.mBatchedObjects, 2);
        GLint bound = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    };
    frame();
    frame();
    ExpectPixel(28, 16, white);

    // The middle sprite's vertices turn blue.
    float* colors = sprites[1]->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    for (int v = 0; v < 4; ++v)
    {
        colors[v * 4 + 0] = 0.0f;
        colors[v * 4 + 1] = 0.0f;
    }
    frame();
    ExpectPixel(28, 16, SRgba{0, 0, 255, 255});
    ExpectPixel(8, 16, white);

    // Another GL user leaves a program of its own current, one that would paint everything red, and
    // says so: the next frame draws with the sprites' program again.
    const GLuint red = mShaders->GetShaderProgram(CStringId("Overdraw"))->GetProgramId();
    glUseProgram(red);
    glUniform4f(glGetUniformLocation(red, "u_color4"), 1, 0, 0, 1);
    mContext->ResetStateCache();
    frame();
    ExpectPixel(28, 16, SRgba{0, 0, 255, 255});
    ExpectPixel(8, 16, white);

    // The first one moves down.
    sprites[0]->GetTransformation().SetTranslation(Math::CVector3f(0, 40, 0));
    frame();
    ExpectPixel(8, 16, SRgba{0, 0, 0, 255});
    ExpectPixel(8, 48, white);

    // The middle and the last move down in one frame, then back: each frame shows all of them.
    sprites[1]->GetTransformation().SetTranslation(Math::CVector3f(20, 40, 0));
    sprites[2]->GetTransformation().SetTranslation(Math::CVector3f(40, 40, 0));
    frame();
    ExpectPixel(28, 16, SRgba{0, 0, 0, 255});
    ExpectPixel(48, 16, SRgba{0, 0, 0, 255});
    ExpectPixel(28, 48, SRgba{0, 0, 255, 255});
    ExpectPixel(48, 48, white);
    sprites[1]->GetTransformation().SetTranslation(Math::CVector3f(20, 8, 0));
    sprites[2]->GetTransformation().SetTranslation(Math::CVector3f(40, 8, 0));
    frame();
    ExpectPixel(28, 16, SRgba{0, 0, 255, 255});
    ExpectPixel(48, 48, SRgba{0, 0, 0, 255});

    // The context is rebuilt: the batch uploads again and draws the same frame.
    mRenderer->InvalidateCache();
    frame();
    ExpectPixel(8, 48, white);
    ExpectPixel(28, 16, SRgba{0, 0, 255, 255});
    ExpectPixel(48, 16, white);
}

// A frame like the one before it draws again without walking the tree; whatever changes after a
// still frame shows in the next one, and in the still frames after it.
TEST_F(CSceneRenderTest, StillFramesShowEveryChangeThatFollows)
{
    const SRgba white{255, 255, 255, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
    CTextureResource whiteResource(mContext.get());
    CTextureResource redResource(mContext.get());
    const SP<CTexture> whiteTexture = UploadPlain(whiteResource, white);
    const SP<CTexture> redTexture = UploadPlain(redResource, red);
    const SRect whole{0, 0, 4, 4};
    const CSpriteTemplate sprite(whiteTexture,
                                 SSpriteTemplateData({4, 4}, whole, whole, whole, ETextureFlip_None, false));

    // A group holding two 8 x 8 sprites, and a third sprite beside the group; the first two share one
    // material, the third has its own copy of it, and all three draw as one batch.
    struct STree
    {
        CSceneResources resources;
        CSceneObject root;
        CSceneObject* group = nullptr;
        CSceneObject* leaves[3] = {};
    };
    const auto build = [&](STree& tree)
    {
        tree.group = new CSceneObject(&tree.root);
        tree.resources.AddSceneObject(tree.group);
        for (int k = 0; k < 3; ++k)
        {
            CSceneObject* node =
                CSpriteSceneObjectFactory::CreateSprite(tree.resources, sprite, {2, 2}, {0, 0}, true, false);
            node->GetTransformation().SetTranslation(Math::CVector3f(8.0f + 16.0f * k, 8, 0));
            (k < 2 ? tree.group : &tree.root)->AddSceneObject(node);
            tree.leaves[k] = node;
        }
        tree.leaves[2]->GetMaterialToChange(0);
    };
    struct SCase
    {
        const char* name;
        void (*change)(STree&, CSceneCamera&, CSceneResources&, const CSpriteTemplate&, const SP<CTexture>&);
        // The colours at the centres of the three sprites' places and of the places below them.
        SRgba above[3];
        SRgba below[3];
        int draws = 1;
    };
    using R = CSceneResources;
    using T = CSpriteTemplate;
    using X = SP<CTexture>;
    const SCase cases[] = {
        {"a leaf moves",
         [](STree& t, CSceneCamera&, R&, const T&, const X&)
         { t.leaves[0]->GetTransformation().SetTranslation(Math::CVector3f(8, 40, 0)); },
         {black, white, white},
         {white, black, black}},
        {"the group moves",
         [](STree& t, CSceneCamera&, R&, const T&, const X&)
         { t.group->GetTransformation().SetTranslation(Math::CVector3f(0, 32, 0)); },
         {black, black, white},
         {white, white, black}},
        {"a leaf is hidden",
         [](STree& t, CSceneCamera&, R&, const T&, const X&)
         { t.leaves[1]->SetVisibility(CSceneObject::EVisibility_Never); },
         {white, black, white},
         {black, black, black}},
        {"a child is added",
         [](STree& t, CSceneCamera&, R& r, const T& s, const X&)
         {
             CSceneObject* node = CSpriteSceneObjectFactory::CreateSprite(r, s, {2, 2}, {0, 0}, true, false);
             node->GetTransformation().SetTranslation(Math::CVector3f(24, 40, 0));
             t.group->AddSceneObject(node);
         },
         {white, white, white},
         {black, white, black}},
        {"a child is removed",
         [](STree& t, CSceneCamera&, R&, const T&, const X&) { t.leaves[2]->RemoveFromParent(); },
         {white, white, black},
         {black, black, black}},
        {"the shared material takes another texture",
         [](STree& t, CSceneCamera&, R&, const T&, const X& other)
         { t.leaves[0]->GetMaterial(0)->mTextures[0].mTexture = other; },
         {red, red, white},
         {black, black, black},
         2},
        {"a sprite's own material takes another texture",
         [](STree& t, CSceneCamera&, R&, const T&, const X& other)
         { t.leaves[2]->GetMaterial(0)->mTextures[0].mTexture = other; },
         {white, white, red},
         {black, black, black},
         2},
        {"a mesh's vertices move",
         [](STree& t, CSceneCamera&, R&, const T&, const X&)
         {
             CMeshData* data = t.leaves[2]->GetMesh()->GetMeshData().Get();
             float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
             const int components = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetNumComponents();
             for (int v = 0; v < data->GetVertexCount(); ++v)
             {
                 positions[v * components + 1] += 32.0f;
             }
             data->UpdateBoundingBox();
         },
         {white, white, black},
         {black, black, white}},
        {"the camera moves",
         [](STree&, CSceneCamera& camera, R&, const T&, const X&)
         {
             camera.GetTransformation().SetTranslation(Math::CVector3f(0, -32, 0));
             camera.UpdateFrustum();
         },
         {black, black, black},
         {white, white, white}},
    };
    glClearColor(0, 0, 0, 1);
    // The tree alone, and as one of two layers drawn in turn through the scene, the other one (a
    // sprite in the corner) drawn after it or before it; the camera drawing first clears.
    enum ELayers
    {
        Alone,
        TreeFirst,
        TreeSecond
    };
    for (const ELayers layers : {Alone, TreeFirst, TreeSecond})
    {
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(layers == Alone ? "alone" : layers == TreeFirst ? "tree first" : "tree second");
            STree tree;
            build(tree);
            CSceneCamera camera = mCamera;
            CSceneResources cornerResources;
            CSceneObject corner;
            CSceneObject* cornerSprite =
                CSpriteSceneObjectFactory::CreateSprite(cornerResources, sprite, {2, 2}, {0, 0}, true, false);
            cornerSprite->GetTransformation().SetTranslation(Math::CVector3f(56, 56, 0));
            corner.AddSceneObject(cornerSprite);
            CSceneCamera cornerCamera = mCamera;
            (layers == TreeSecond ? camera : cornerCamera).GetClearData() = CClearData();
            CScene scene(0);
            const auto frame = [&](int draws)
            {
                const auto drawCorner = [&]()
                {
                    corner.Update(false);
                    scene.RenderTree(&corner, mRenderer.get(), 1.0f, &cornerCamera, false, nullptr);
                };
                if (layers == TreeSecond)
                {
                    drawCorner();
                }
                CSceneStats stats;
                tree.root.Update(false);
                scene.RenderTree(&tree.root, mRenderer.get(), 1.0f, &camera, false, &stats);
                EXPECT_EQ(stats.mRenderStats.mDrawCalls, draws);
                if (layers == TreeFirst)
                {
                    drawCorner();
                }
            };
            const auto expect = [&](const SRgba(&above)[3], const SRgba(&below)[3])
            {
                for (int k = 0; k < 3; ++k)
                {
                    ExpectPixel(12 + 16 * k, 12, above[k]);
                    ExpectPixel(12 + 16 * k, 44, below[k]);
                }
                ExpectPixel(60, 60, layers == Alone ? black : white);
            };
            frame(1);
            frame(1);
            expect({white, white, white}, {black, black, black});
            c.change(tree, camera, tree.resources, sprite, redTexture);
            frame(c.draws);
            expect(c.above, c.below);
            frame(c.draws);
            expect(c.above, c.below);
        }
    }
}

// The renderer keeps vertex arrays, the index buffer and uniforms from draw to draw: frames mixing a
// batch drawn from GL buffers with a sprite drawn from client memory stay right, and so do frames
// after code outside the engine bound buffers and arrays of its own (and said so), and after the
// batch's GL buffers were made again.
TEST_F(CSceneRenderTest, DrawsStayRightWhateverTheLastDrawLeftInGL)
{
    const SRgba white{255, 255, 255, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
    CTextureResource whiteResource(mContext.get());
    CTextureResource redResource(mContext.get());
    const SRect whole{0, 0, 4, 4};
    const SSpriteTemplateData frame4({4, 4}, whole, whole, whole, ETextureFlip_None, false);
    const CSpriteTemplate whiteSprite(UploadPlain(whiteResource, white), frame4);
    const CSpriteTemplate redSprite(UploadPlain(redResource, red), frame4);

    CSceneResources resources;
    CSceneObject root;
    std::vector<CSceneObject*> sprites;
    for (int k = 0; k < 4; ++k)
    {
        CSceneObject* node = CSpriteSceneObjectFactory::CreateSprite(resources, k < 3 ? whiteSprite : redSprite,
                                                                     {2, 2}, {0, 0}, true, false);
        node->GetTransformation().SetTranslation(Math::CVector3f(8.0f + 12.0f * k, 8, 0));
        sprites.push_back(node);
        if (k < 3)
        {
            root.AddSceneObject(node);
        }
    }
    CScene scene(0);
    glClearColor(0, 0, 0, 1);
    const auto frame = [&](int draws, int batched)
    {
        CSceneStats stats;
        root.Update(false);
        scene.RenderTree(&root, mRenderer.get(), 1.0f, &mCamera, false, &stats);
        EXPECT_EQ(stats.mRenderStats.mDrawCalls, draws);
        EXPECT_EQ(stats.mBatchedObjects, batched);
    };
    const auto expect = [&](const std::vector<SRgba>& colours)
    {
        for (int k = 0; k < 4; ++k)
        {
            ExpectPixel(12 + 12 * k, 12, colours[k]);
        }
    };
    // The white sprites alone: one batch, drawn with what the draw before left in GL.
    frame(1, 2);
    frame(1, 2);
    expect({white, white, white, black});

    // Outside code draws with buffers and arrays of its own, then tells the engine.
    GLuint junk[2] = {0, 0};
    glGenBuffers(2, junk);
    const std::vector<float> zeros(64, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, junk[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, junk[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(),
                 GL_STATIC_DRAW);
    for (GLuint location = 0; location < 4; ++location)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    mContext->ResetStateCache();
    frame(1, 2);
    expect({white, white, white, black});
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, junk);
    mContext->ResetStateCache();

    // The red sprite joins, drawn alone from client memory after the batch.
    root.AddSceneObject(sprites[3]);
    frame(2, 2);
    frame(2, 2);
    expect({white, white, white, red});

    // The batch loses a member and is merged again; then that member and a fourth white sprite come
    // back after the red one, as a second batch.
    sprites[1]->RemoveFromParent();
    frame(2, 1);
    expect({white, black, white, red});
    CSceneObject* extra = CSpriteSceneObjectFactory::CreateSprite(resources, whiteSprite, {2, 2}, {0, 0}, true, false);
    extra->GetTransformation().SetTranslation(Math::CVector3f(20, 40, 0));
    root.AddSceneObject(sprites[1]);
    root.AddSceneObject(extra);
    frame(3, 2);
    frame(3, 2);
    expect({white, white, white, red});
    ExpectPixel(24, 44, white);
}

// Two renderers on one GL context, each drawing a batch of its own in turn: each frame shows both
// batches, whatever the other renderer left in GL.
TEST_F(CSceneRenderTest, RenderersTakingTurnsDrawTheirOwnBatches)
{
    const SRgba white{255, 255, 255, 255}, red{255, 0, 0, 255};
    CTextureResource whiteResource(mContext.get());
    CTextureResource redResource(mContext.get());
    const SRect whole{0, 0, 4, 4};
    const SSpriteTemplateData frame4({4, 4}, whole, whole, whole, ETextureFlip_None, false);
    const CSpriteTemplate sprites[2] = {CSpriteTemplate(UploadPlain(whiteResource, white), frame4),
                                        CSpriteTemplate(UploadPlain(redResource, red), frame4)};

    // A row of three white sprites drawn by the fixture's renderer, and below it a row of three red
    // ones drawn by a second renderer, whose camera does not clear.
    CDefaultShaderMeshRenderer second(mProgram, false);
    CDefaultShaderMeshRenderer* renderers[2] = {mRenderer.get(), &second};
    CSceneCamera cameras[2] = {mCamera, mCamera};
    cameras[1].GetClearData() = CClearData();
    CSceneResources resources;
    CSceneObject roots[2];
    for (int row = 0; row < 2; ++row)
    {
        for (int k = 0; k < 3; ++k)
        {
            CSceneObject* node =
                CSpriteSceneObjectFactory::CreateSprite(resources, sprites[row], {2, 2}, {0, 0}, true, false);
            node->GetTransformation().SetTranslation(
                Math::CVector3f(8.0f + 16.0f * k, 8.0f + 32.0f * row, 0));
            roots[row].AddSceneObject(node);
        }
    }
    CScene scenes[2] = {CScene(0), CScene(0)};
    glClearColor(0, 0, 0, 1);
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        for (int row = 0; row < 2; ++row)
        {
            CSceneStats stats;
            roots[row].Update(false);
            scenes[row].RenderTree(&roots[row], renderers[row], 1.0f, &cameras[row], false, &stats);
            EXPECT_EQ(stats.mRenderStats.mDrawCalls, 1);
        }
        for (int k = 0; k < 3; ++k)
        {
            ExpectPixel(12 + 16 * k, 12, white);
            ExpectPixel(12 + 16 * k, 44, red);
        }
    }
}

// A frame that is checked first draws only where it differs from the frame before: nothing when it
// is the same, the changed part when a sprite changes or moves (what lies outside stays as it was,
// even a mark made there behind the renderer's back), and everything once a texture changed.
TEST_F(CSceneRenderTest, CheckedFramesDrawOnlyWhereTheyChanged)
{
    const SRgba white{255, 255, 255, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255}, green{0, 255, 0, 255};
    CTextureResource resource(mContext.get());
    const SP<CTexture> texture = UploadPlain(resource, white);
    const SRect whole{0, 0, 4, 4};
    const CSpriteTemplate sprite(texture,
                                 SSpriteTemplateData({4, 4}, whole, whole, whole, ETextureFlip_None, false));
    CSceneResources resources;
    CSceneObject layerRoot;
    std::vector<CSceneObject*> sprites;
    for (int k = 0; k < 2; ++k)
    {
        CSceneObject* node =
            CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {4, 4}, {0, 0}, true, false);
        ASSERT_NE(node, nullptr);
        node->GetTransformation().SetTranslation(Math::CVector3f(8.0f + 40.0f * k, 8, 0));
        layerRoot.AddSceneObject(node);
        sprites.push_back(node);
    }
    CScene scene(0);
    const auto frame = [&]()
    {
        layerRoot.Update(false);
        EXPECT_TRUE(mRenderer->BeginFrameCheck());
        scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, nullptr);
        const EFrameChange change = mRenderer->EndFrameCheck();
        if (change != EFrameChange::None)
        {
            scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, nullptr);
        }
        mRenderer->EndFrame();
        return change;
    };
    // A green mark in the top right corner, drawn straight through GL, which the renderer does not see.
    const auto mark = []()
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(kSize - 4, kSize - 4, 4, 4);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        glDisable(GL_SCISSOR_TEST);
    };
    mCamera.GetClearData().mColor = CColorf(0.0f, 0.0f, 0.0f, 1.0f);

    EXPECT_EQ(frame(), EFrameChange::Whole);
    ExpectPixel(10, 10, white);
    ExpectPixel(50, 10, white);
    mark();
    EXPECT_EQ(frame(), EFrameChange::None);
    ExpectPixel(kSize - 2, 1, green);

    // The second sprite turns blue, then the first moves down: each frame shows every sprite where
    // it is, and the mark far from both stays.
    float* colors = sprites[1]->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    for (int v = 0; v < 4; ++v)
    {
        colors[v * 4 + 0] = 0.0f;
        colors[v * 4 + 1] = 0.0f;
    }
    EXPECT_EQ(frame(), EFrameChange::Part);
    ExpectPixel(50, 10, blue);
    ExpectPixel(10, 10, white);
    ExpectPixel(kSize - 2, 1, green);
    sprites[0]->GetTransformation().SetTranslation(Math::CVector3f(8, 40, 0));
    EXPECT_EQ(frame(), EFrameChange::Part);
    ExpectPixel(10, 10, black);
    ExpectPixel(10, 42, white);
    ExpectPixel(50, 10, blue);
    ExpectPixel(kSize - 2, 1, green);
    EXPECT_EQ(frame(), EFrameChange::None);

    // A texture upload may change what any draw shows: the frame is drawn whole and the mark goes.
    UploadPlain(resource, white);
    EXPECT_EQ(frame(), EFrameChange::Whole);
    ExpectPixel(kSize - 2, 1, black);
    ExpectPixel(10, 42, white);
}

// Two sprites of one batch at opposite corners change in one frame: both show it, and what lies
// between them (inside the batch, far from both) is not drawn again, so a mark made there behind
// the renderer's back stays; a sprite moving over the mark draws over it.
TEST_F(CSceneRenderTest, ChangesFarApartInABatchLeaveWhatLiesBetween)
{
    const SRgba white{255, 255, 255, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    CTextureResource resource(mContext.get());
    const SP<CTexture> texture = UploadPlain(resource, white);
    const SRect whole{0, 0, 4, 4};
    const CSpriteTemplate sprite(texture,
                                 SSpriteTemplateData({4, 4}, whole, whole, whole, ETextureFlip_None, false));
    CSceneResources resources;
    CSceneObject layerRoot;
    std::vector<CSceneObject*> sprites;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{24.0f, 24.0f}, std::pair{48.0f, 48.0f}})
    {
        CSceneObject* node =
            CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {4, 4}, {0, 0}, true, false);
        ASSERT_NE(node, nullptr);
        node->GetTransformation().SetTranslation(Math::CVector3f(x, y, 0));
        layerRoot.AddSceneObject(node);
        sprites.push_back(node);
    }
    CScene scene(0);
    const auto frame = [&]()
    {
        CSceneStats stats;
        layerRoot.Update(false);
        EXPECT_TRUE(mRenderer->BeginFrameCheck());
        scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, nullptr);
        const EFrameChange change = mRenderer->EndFrameCheck();
        if (change != EFrameChange::None)
        {
            scene.RenderTree(&layerRoot, mRenderer.get(), 1.0f, &mCamera, false, &stats);
            EXPECT_EQ(stats.mRenderStats.mDrawCalls, 1);
        }
        mRenderer->EndFrame();
        return change;
    };
    // Green marks beside the middle sprite and in the empty corner, straight through GL (each
    // sprite is 16 pixels wide).
    const auto mark = [](int x, int y)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, kSize - 1 - y - 3, 4, 4);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        glDisable(GL_SCISSOR_TEST);
    };
    mCamera.GetClearData().mColor = CColorf(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(frame(), EFrameChange::Whole);
    mark(42, 28);
    mark(52, 4);

    for (CSceneObject* corner : {sprites[0], sprites[2]})
    {
        float* colors = corner->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
        for (int v = 0; v < 4; ++v)
        {
            colors[v * 4 + 0] = 0.0f;
            colors[v * 4 + 1] = 0.0f;
        }
    }
    EXPECT_EQ(frame(), EFrameChange::Part);
    ExpectPixel(6, 6, blue);
    ExpectPixel(54, 54, blue);
    ExpectPixel(30, 30, white);
    ExpectPixel(43, 29, green);
    ExpectPixel(53, 5, green);

    // The first sprite moves onto the corner mark: there it shows, and the other mark stays.
    sprites[0]->GetTransformation().SetTranslation(Math::CVector3f(48, 0, 0));
    EXPECT_EQ(frame(), EFrameChange::Part);
    ExpectPixel(6, 6, SRgba{0, 0, 0, 255});
    ExpectPixel(53, 5, blue);
    ExpectPixel(43, 29, green);
    EXPECT_EQ(frame(), EFrameChange::None);
}
