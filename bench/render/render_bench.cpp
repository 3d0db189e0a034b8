// A board-sized frame: 81 cells x 3 layers of atlas sprites plus a HUD of 50 sprites, drawn through
// the scene graph and render queue (still, and with one piece moving every frame), next to a minimal
// hand-written GL ES 2 loop drawing the same quads from one buffer with the same texture, each on its
// own and both in turns (BM_PairedFrame). Both finish the frame (glFinish) every iteration.

#include "BenchGL.h"
#include "BenchPair.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CImage.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTextureResource.h"
#include "core/CTimer.h"
#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kAtlas = 256;
constexpr int kRegions = 4; // 4 x 4 sprites of 64 x 64 texels

struct SQuad
{
    float x0, y0, x1, y1; // screen units, y down
    int region;
};

// 9 x 9 cells of 64 units with background, item and overlay, then 50 HUD icons of 32 units.
std::vector<SQuad> BoardQuads()
{
    std::vector<SQuad> quads;
    const float left = (kWidth - 9 * 64) * 0.5f;
    const float top = (kHeight - 9 * 64) * 0.5f + 40;
    for (int layer = 0; layer < 3; ++layer)
    {
        for (int cell = 0; cell < 81; ++cell)
        {
            const float x = left + (cell % 9) * 64.0f;
            const float y = top + (cell / 9) * 64.0f;
            const float inset = layer * 8.0f;
            quads.push_back({x + inset, y + inset, x + 64 - inset, y + 64 - inset, (layer * 5 + cell) % 16});
        }
    }
    for (int i = 0; i < 50; ++i)
    {
        const float x = 8.0f + (i % 25) * 40.0f;
        const float y = 8.0f + (i / 25) * 40.0f;
        quads.push_back({x, y, x + 32, y + 32, i % 16});
    }
    return quads;
}

// The GL context, the atlas texture and the engine's programs, shared by both benchmarks.
struct SGL : SBenchGL
{
    std::unique_ptr<CTextureResource> atlas;

    static SGL* Get()
    {
        static SGL* instance = Create();
        return instance;
    }

    static SGL* Create()
    {
        auto* gl = new SGL();
        if (!gl->OpenContext(kWidth, kHeight))
        {
            return nullptr;
        }
        std::vector<unsigned char> texels(kAtlas * kAtlas * 4);
        for (int y = 0; y < kAtlas; ++y)
        {
            for (int x = 0; x < kAtlas; ++x)
            {
                const int region = (y / 64) * kRegions + x / 64;
                unsigned char* t = &texels[(y * kAtlas + x) * 4];
                t[0] = static_cast<unsigned char>(region * 16);
                t[1] = static_cast<unsigned char>(255 - region * 16);
                t[2] = static_cast<unsigned char>((x * 4) & 255);
                // A soft round sprite in each region, so blending does real work.
                const int dx = x % 64 - 32, dy = y % 64 - 32;
                t[3] = dx * dx + dy * dy < 30 * 30 ? 255 : 64;
            }
        }
        gl->atlas = std::make_unique<CTextureResource>(gl->ogl.get());
        gl->ogl->SetTextureImageData(*gl->atlas, CImage(texels.data(), kAtlas, kAtlas, CImage::RGBA8888),
                                     Math::CVector2i(kAtlas, kAtlas), false, false);
        if (!gl->LoadShaders())
        {
            return nullptr;
        }
        return gl;
    }

    void BindScreen() const
    {
        context->GetContext()->MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, context->GetDefaultFramebuffer());
    }
};

void OrthoCamera(CSceneCamera& camera)
{
    BenchOrthoCamera(camera, kWidth, kHeight);
}

// The shared GL with its screen bound; null, with the benchmark skipped, when there is none.
SGL* BoundScreen(benchmark::State& state)
{
    SGL* gl = SGL::Get();
    if (gl == nullptr)
    {
        state.SkipWithError("no headless GL ES 2 context");
        return nullptr;
    }
    gl->BindScreen();
    return gl;
}

// The frame through the scene graph and render queue: the board's sprites under one layer root. With
// moving set, one board sprite moves every frame, as an animated piece does, so its batch is brought
// up to date each frame.
class CEngineFrame
{
public:
    CEngineFrame(SGL& gl, int vertexLimit, int capacity, bool moving)
        : mRenderer(gl.shaders->GetShaderProgram(CStringId("TextureColor")), false),
          mAtlas(new CTexture(gl.atlas.get())),
          mScene(0, {.mBatchableVertexLimit = vertexLimit, .mBatchCapacity = capacity}), mMoving(moving)
    {
        using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
        for (const SQuad& q : BoardQuads())
        {
            const float u = (q.region % kRegions) * 64.0f, v = (q.region / kRegions) * 64.0f;
            const SRect frame{0, 0, q.x1 - q.x0, q.y1 - q.y0};
            const CSpriteTemplate sprite(mAtlas,
                                         SSpriteTemplateData({kAtlas, kAtlas}, SRect{u, v, u + 64, v + 64},
                                                             frame, frame, ETextureFlip_None, false));
            CSceneObject* node =
                CSpriteSceneObjectFactory::CreateSprite(mResources, sprite, {1, 1}, {0, 0}, true, false);
            node->GetTransformation().SetTranslation(Math::CVector3f(q.x0, q.y0, 0));
            mLayerRoot.AddSceneObject(node);
            if (mLayerRoot.GetChildren().GetSize() == 81 + 40) // the item of the middle cell
            {
                mPiece = node;
                mPiecePlace = Math::CVector3f(q.x0, q.y0, 0);
            }
        }
        OrthoCamera(mCamera);
    }

    void Frame()
    {
        if (mMoving)
        {
            // A small hop, back and forth.
            const float hop = static_cast<float>(mFrame++ % 16);
            mPiece->GetTransformation().SetTranslation(mPiecePlace + Math::CVector3f(0, -hop, 0));
        }
        mStats.Reset();
        mLayerRoot.Update(false);
        mScene.RenderTree(&mLayerRoot, &mRenderer, 1.0f, &mCamera, false, &mStats);
    }

    const CSceneStats& GetStats() const { return mStats; }

private:
    CDefaultShaderMeshRenderer mRenderer;
    SP<CTexture> mAtlas;
    CSceneResources mResources;
    CSceneObject mLayerRoot;
    CSceneObject* mPiece = nullptr;
    Math::CVector3f mPiecePlace;
    CSceneCamera mCamera;
    CScene mScene;
    CSceneStats mStats;
    bool mMoving;
    int mFrame = 0;
};

void EngineSceneFrames(benchmark::State& state, int vertexLimit, int capacity, bool moving)
{
    SGL* gl = BoundScreen(state);
    if (gl == nullptr)
    {
        return;
    }
    CEngineFrame engine(*gl, vertexLimit, capacity, moving);
    for (auto _ : state)
    {
        engine.Frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = engine.GetStats().mRenderStats.mDrawCalls;
    state.counters["batched"] = engine.GetStats().mBatchedObjects;
}

void BM_EngineScene(benchmark::State& state)
{
    EngineSceneFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
BENCHMARK(BM_EngineScene)->Args({200, 2048})->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EngineSceneOnePieceMoving(benchmark::State& state)
{
    EngineSceneFrames(state, 200, 2048, true);
}
BENCHMARK(BM_EngineSceneOnePieceMoving)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame through the component engine's render manager: the board in the default layer, the
// HUD in a layer of its own, each frame its update and its render.
void BM_RenderManagerLayers(benchmark::State& state)
{
    SGL* gl = BoundScreen(state);
    if (gl == nullptr)
    {
        return;
    }
    CDefaultShaderProgram* program = gl->shaders->GetShaderProgram(CStringId("TextureColor"));
    CDefaultShaderMeshRenderer renderer(program, false);
    const SP<CTexture> atlas(new CTexture(gl->atlas.get()));
    Engine::Framework::ZelvaneWrapper::RenderMng render;
    const Math::CVector2i size(kWidth, kHeight);
    render.Init(size, size, &renderer, gl->shaders->GetShaderProgram(CStringId("Color")), nullptr, nullptr,
                200, 2048);
    const Engine::Common::StringId board("DEFAULT_LAYER");
    const Engine::Common::StringId hud("TopNotificationsViewport");
    render.SetViewport(hud, size, Math::CVector2i(0, 0), size);

    CSceneResources resources;
    using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
    const std::vector<SQuad> quads = BoardQuads();
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        const SQuad& q = quads[i];
        const float u = (q.region % kRegions) * 64.0f, v = (q.region / kRegions) * 64.0f;
        const SRect frame{0, 0, q.x1 - q.x0, q.y1 - q.y0};
        const CSpriteTemplate sprite(atlas, SSpriteTemplateData({kAtlas, kAtlas}, SRect{u, v, u + 64, v + 64},
                                                                frame, frame, ETextureFlip_None, false));
        CSceneObject* node =
            CSpriteSceneObjectFactory::CreateSprite(resources, sprite, {1, 1}, {0, 0}, true, false);
        node->GetTransformation().SetTranslation(Math::CVector3f(q.x0, q.y0, 0));
        render.GetRoot(i < 243 ? board : hud).lock()->AddSceneObject(node);
    }
    CTimer timer;
    timer.delta = 1.0f / 60.0f;
    for (auto _ : state)
    {
        timer.total += timer.delta;
        render.DoUpdate(timer);
        render.Render();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = render.GetStats().mRenderStats.mDrawCalls;
    for (const Engine::Common::StringId& layer : {board, hud})
    {
        CSceneObject* root = render.GetRoot(layer).lock().get();
        while (!root->GetChildren().IsEmpty())
        {
            root->GetChildren()[0]->RemoveFromParent();
        }
    }
}
BENCHMARK(BM_RenderManagerLayers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame by hand: one static vertex buffer, one index buffer, one draw. Variant 0 draws
// with a plain textured program and no depth test; variant 1 tests depth like the engine's blended
// sprites do (test on, no writes); variant 2 also takes the inputs of the engine's sprite program: a
// vertex colour per vertex that tints the texture, and the edge clamping of the engine's materials.
class CHandLoop
{
public:
    CHandLoop(SGL& gl, int variant) : mGl(gl), mVariant(variant)
    {
        const char* vs = "attribute vec4 a_position; attribute vec2 a_texCoord; uniform mat4 u_mvp;"
                         "varying mediump vec2 v_texCoord;"
                         "void main() { v_texCoord = a_texCoord; gl_Position = u_mvp * a_position; }";
        const char* fs = "uniform sampler2D u_texture; varying mediump vec2 v_texCoord;"
                         "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }";
        const char* tintedVs =
            "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;"
            "uniform mat4 u_mvp; varying mediump vec2 v_texCoord; varying lowp vec4 v_color;"
            "void main() { v_color = a_color; v_texCoord = a_texCoord;"
            " gl_Position = u_mvp * a_position; }";
        const char* tintedFs =
            "uniform sampler2D u_texture; varying mediump vec2 v_texCoord; varying lowp vec4 v_color;"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }";
        mProgram = EngineInputs() ? BenchProgram(tintedVs, tintedFs, {"a_position", "a_texCoord", "a_color"})
                                  : BenchProgram(vs, fs, {"a_position", "a_texCoord"});

        std::vector<float> vertices;
        std::vector<unsigned short> indices;
        for (const SQuad& q : BoardQuads())
        {
            const float u0 = (q.region % kRegions) * 0.25f, v0 = (q.region / kRegions) * 0.25f;
            const float corners[4][4] = {{q.x0, q.y0, u0, v0},
                                         {q.x0, q.y1, u0, v0 + 0.25f},
                                         {q.x1, q.y0, u0 + 0.25f, v0},
                                         {q.x1, q.y1, u0 + 0.25f, v0 + 0.25f}};
            const unsigned short first = static_cast<unsigned short>(vertices.size() / 4);
            for (const auto& c : corners)
            {
                vertices.insert(vertices.end(), c, c + 4);
            }
            for (int i : {0, 1, 2, 2, 1, 3})
            {
                indices.push_back(static_cast<unsigned short>(first + i));
            }
        }
        if (EngineInputs())
        {
            // White vertex colours after the four floats of each vertex.
            std::vector<float> tinted;
            for (std::size_t v = 0; v < vertices.size(); v += 4)
            {
                tinted.insert(tinted.end(), vertices.begin() + v, vertices.begin() + v + 4);
                tinted.insert(tinted.end(), {1.0f, 1.0f, 1.0f, 1.0f});
            }
            vertices.swap(tinted);
        }
        mIndexCount = static_cast<GLsizei>(indices.size());
        glGenBuffers(2, mBuffers);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    ~CHandLoop()
    {
        glDeleteBuffers(2, mBuffers);
        glDeleteProgram(mProgram);
    }

    CHandLoop(const CHandLoop&) = delete;
    CHandLoop& operator=(const CHandLoop&) = delete;

    // Sets the GL state its frames draw with.
    void Enter()
    {
        const int stride = EngineInputs() ? 8 : 4;
        CSceneCamera camera;
        OrthoCamera(camera);
        glUseProgram(mProgram);
        glUniformMatrix4fv(glGetUniformLocation(mProgram, "u_mvp"), 1, GL_FALSE,
                           camera.GetProjectionMatrix().GetData());
        glUniform1i(glGetUniformLocation(mProgram, "u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mGl.atlas->GetTextureId());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
        if (EngineInputs())
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride * 4, reinterpret_cast<const void*>(16));
        }
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride * 4, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride * 4, reinterpret_cast<const void*>(8));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (mVariant != 0)
        {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        }
        else
        {
            glDisable(GL_DEPTH_TEST);
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
    }

    void Frame()
    {
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        glDrawElements(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_SHORT, nullptr);
    }

    // Gives back the GL state the engine's draws start from.
    void Leave()
    {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        // The atlas is shared with the other loops: its wrapping goes back to the GL default.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glUseProgram(0);
        // This loop set GL state and the atlas's parameters behind the engine's back: the engine's
        // records of both are forgotten, so that its next draw sets what it needs.
        mGl.atlas->InvalidateParameters();
        mGl.ogl->ResetStateCache();
    }

private:
    bool EngineInputs() const { return mVariant == 2; }

    SGL& mGl;
    int mVariant;
    GLuint mProgram = 0;
    GLuint mBuffers[2] = {0, 0};
    GLsizei mIndexCount = 0;
};

void BM_HandWrittenLoop(benchmark::State& state)
{
    SGL* gl = BoundScreen(state);
    if (gl == nullptr)
    {
        return;
    }
    CHandLoop hand(*gl, static_cast<int>(state.range(0)));
    hand.Enter();
    for (auto _ : state)
    {
        hand.Frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    hand.Leave();
}
BENCHMARK(BM_HandWrittenLoop)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The engine's frame and the hand-written loop with the engine's inputs in turns of eight frames
// (see BenchPair.h); each turn starts with a frame outside the timing, in which the side sets the
// GL state it draws with, as it does once in the benchmarks above.
void BM_PairedFrame(benchmark::State& state)
{
    SGL* gl = BoundScreen(state);
    if (gl == nullptr)
    {
        return;
    }
    CEngineFrame engine(*gl, 200, 2048, false);
    CHandLoop hand(*gl, 2);
    struct SEngineSide
    {
        CEngineFrame& engine;
        void Enter()
        {
            engine.Frame();
            glFinish();
        }
        bool Run()
        {
            engine.Frame();
            glFinish();
            return true;
        }
        void Leave() {}
    } ours{engine};
    struct SHandSide
    {
        CHandLoop& hand;
        void Enter()
        {
            hand.Enter();
            hand.Frame();
            glFinish();
        }
        bool Run()
        {
            hand.Frame();
            glFinish();
            return true;
        }
        void Leave() { hand.Leave(); }
    } reference{hand};
    BenchPair::Run(state, 8, ours, reference);
}
BENCHMARK(BM_PairedFrame)->Unit(benchmark::kMillisecond);
} // namespace
