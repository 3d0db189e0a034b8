// A frame of 256 running particle effects of 16 particles each (4096 quads): the particle system's
// update, which moves every particle and rebuilds every effect's mesh, and the scene graph and
// render queue drawing them; next to a hand-written GL ES 2 loop that moves the same 4096 quads on
// the CPU, uploads them into one buffer and draws them in one call. Both finish the frame
// (glFinish) every iteration.

#include "BenchGL.h"
#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CParticleEffect.h"
#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CTimer.h"
#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Measures a frame of moving textured quads drawn through the engine and the same number drawn by
// plain GL calls, both on one shared context. SParticleGL makes that context, the shaders and the
// texture manager on first use, and both benchmarks skip with an error when it cannot. The engine
// side builds its effects under one root node, runs one update to fill them, then updates and
// renders per iteration. The plain side keeps its own particle array and buffers. Because they
// share GL state, the plain side undoes its bindings at the end and resets the engine's state
// cache.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kEffects = 256;
constexpr int kParticles = 16;

// The GL context, the engine's programs and a texture manager over the game's resources.
struct SParticleGL : SBenchGL
{
    std::unique_ptr<CTextureManager> textures;

    static SParticleGL* Get()
    {
        // The static keeps a null result too, so a failed setup is not tried again and the second
        // benchmark skips as well.
        static SParticleGL* instance = Create();
        return instance;
    }

    static SParticleGL* Create()
    {
        auto* gl = new SParticleGL();
        // The order matters: LoadShaders passes on the ogl wrapper that OpenContext creates, and
        // || stops before it when there is no context.
        if (!gl->OpenContext(kWidth, kHeight) || !gl->LoadShaders())
        {
            return nullptr;
        }
        gl->textures = std::make_unique<CTextureManager>(gl->ogl.get(), nullptr, &gl->locator,
                                                         CTextureManager::ETextureResolution_High, false);
        // The hand-written loop binds no framebuffer itself, so it relies on one being bound
        // already.
        gl->context->GetContext()->MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, gl->context->GetDefaultFramebuffer());
        return gl;
    }
};

// An endless additive effect whose 16 particles live long and drift slowly.
SParticleEffectData Definition()
{
    SParticleEffectData d;
    d.mTexture = "particles/particle_dot.png";
    d.mBlend = SParticleEffectData::EBlend_Add;
    d.mMaxParticles = kParticles;
    d.mTimeToEmit = -1.0f;
    d.mEmissionInterval = 0.0f;
    // With the timer stepping 1/60, 1.0e6 spans about 60 million frames, so the number of live
    // quads is meant to hold steady during a run.
    d.mTimeToLiveMin = d.mTimeToLiveMax = 1.0e6f;
    d.mVelocityMin = 5.0f;
    d.mVelocityMax = 20.0f;
    // Equal minimum and maximum leave no spread in size; 12 by 12 matches the corners at plus and
    // minus 6 in the hand-written loop.
    d.mSizeMin = d.mSizeMax = Math::CVector2f(12.0f, 12.0f);
    d.mSizeChangeMin = d.mSizeChangeMax = Math::CVector2f(0.0f, 0.0f);
    d.mDampeningMin = d.mDampeningMax = 1.0f;
    d.mColorTable[0] = CColorf(1.0f, 0.8f, 0.4f, 1.0f);
    d.mColorTable[SParticleEmitterData::COLOR_TABLE_SIZE - 1] = CColorf(1.0f, 0.2f, 0.1f, 0.0f);
    return d;
}

// Lays the effects out on a grid of 16 columns and 16 rows inside the 1024 by 768 view: effect 17
// is at (94, 78) and the last, 255, at (962, 722).
Math::CVector2f EffectPosition(int i)
{
    return Math::CVector2f(32.0f + static_cast<float>(i % 16) * 62.0f, 32.0f + static_cast<float>(i / 16) * 46.0f);
}

void OrthoCamera(CSceneCamera& camera) { BenchOrthoCamera(camera, kWidth, kHeight); }

void BM_ParticleEffects(benchmark::State& state)
{
    SParticleGL* gl = SParticleGL::Get();
    if (gl == nullptr)
    {
        state.SkipWithError("no headless GL ES 2 context");
        return;
    }
    CParticleSystem system(kEffects);
    CParticleEffects effects(gl->textures.get(), gl->shaders->GetShaderProgram(CStringId("ParticleFxHudDustRawUnlit")),
                             &system);
    // The definition is registered under the name that the loop below creates its effects by, so
    // this has to come first.
    effects.AddParticleEffect(CStringId("bench"), "", Definition(), true);
    CSceneObject root;
    for (int i = 0; i < kEffects; ++i)
    {
        effects.CreateParticleEffect(CStringId("bench"), EffectPosition(i), &root, 0.0f, -1);
    }
    CTimer timer;
    timer.delta = 1.0f / 60.0f;
    // As the render manager does each frame: the tree first, so that the effects emit from where
    // their nodes are, then the particle system.
    root.Update(false);
    system.Update(timer); // every particle leaves in the first frame
    CDefaultShaderMeshRenderer renderer(gl->shaders->GetShaderProgram(CStringId("TextureColor")), false);
    CSceneCamera camera;
    OrthoCamera(camera);
    // An effect of 16 quads has 64 vertices, well below the limit of 200 given here.
    CScene scene(0, {.mBatchableVertexLimit = 200, .mBatchCapacity = 2048});
    CSceneStats stats;
    for (auto _ : state)
    {
        // Cleared per frame, so the draws counter reported after the loop is that of the last
        // frame and not a sum.
        stats.Reset();
        // Simulated time advances by a fixed step, so the motion per frame does not depend on how
        // fast the machine runs.
        timer.total += timer.delta;
        root.Update(false);
        system.Update(timer);
        scene.RenderTree(&root, &renderer, static_cast<float>(timer.total), &camera, false, &stats);
        glFinish();
    }
    // Counted from the meshes, at four vertices a quad, so the report shows what was really built;
    // 256 effects of 16 give 4096.
    int quads = 0;
    for (const CParticleEffect* effect : effects.GetEffects())
    {
        quads += effect->GetMesh()->GetMeshData()->GetVertexCount() / 4;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads"] = quads;
    state.counters["draws"] = stats.mRenderStats.mDrawCalls;
}
// Wall time is used because glFinish waits for work that the calling thread's CPU time may not
// include.
BENCHMARK(BM_ParticleEffects)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same quads by hand: positions stepped on the CPU, one dynamic buffer, one draw.
void BM_HandWrittenParticleLoop(benchmark::State& state)
{
    SParticleGL* gl = SParticleGL::Get();
    if (gl == nullptr)
    {
        state.SkipWithError("no headless GL ES 2 context");
        return;
    }
    const char* vs = "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
                     "uniform mat4 u_mvp; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
                     "void main() { v_color = a_color; v_texCoord = a_texCoord; gl_Position = u_mvp * a_position; }";
    // GL ES 2 gives floats in a fragment shader no default precision, so the varyings state their
    // own.
    const char* fs = "uniform sampler2D u_texture; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
                     "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }";
    // The list order fixes the locations: position 0, colour 1, texture coordinate 2, as the
    // glVertexAttribPointer calls below expect.
    const GLuint program = BenchProgram(vs, fs, {"a_position", "a_color", "a_texCoord"});
    const SP<CTexture> texture = gl->textures->LoadTexture("particles/particle_dot.png");

    struct SParticleState
    {
        float x, y, vx, vy;
    };
    std::vector<SParticleState> particles;
    for (int i = 0; i < kEffects * kParticles; ++i)
    {
        const Math::CVector2f at = EffectPosition(i / kParticles);
        // Steps of 0.39 radians carry 16 particles through 6.24, almost a full turn, so each group
        // spreads in all directions at speed 12.
        const float angle = static_cast<float>(i) * 0.39f;
        particles.push_back({at.x, at.y, std::cos(angle) * 12.0f, std::sin(angle) * 12.0f});
    }
    const int count = static_cast<int>(particles.size());
    std::vector<float> vertices(static_cast<size_t>(count) * 4 * 8); // x, y, r, g, b, a, u, v
    std::vector<unsigned short> indices;
    // Indices are 16 bits wide, and quad 16383 would end at exactly 65535, hence the bound. The
    // 4096 quads here reach only 16383.
    for (int q = 0; q < count && q < 16384; ++q)
    {
        // Corners run top left, bottom left, top right, bottom right, and the two triangles share
        // the edge 1-2. Quad 1 gives 4, 5, 6, 5, 7, 6.
        for (int i : {0, 1, 2, 1, 3, 2})
        {
            indices.push_back(static_cast<unsigned short>(q * 4 + i));
        }
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // Null data only reserves the storage; the loop fills it each frame with glBufferSubData.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)),
                 indices.data(), GL_STATIC_DRAW);

    CSceneCamera camera;
    OrthoCamera(camera);
    // glUniform calls act on the program in use, so this comes before them.
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, camera.GetProjectionMatrix().GetData());
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->GetResource()->GetTextureId());
    for (int a = 0; a < 3; ++a)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
    }
    // The pointers refer to the array buffer bound at this moment. A vertex is 8 floats, 32 bytes,
    // with colour at byte 8 and texture coordinates at 24; GL supplies z 0 and w 1 for the
    // two-float position.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
    glEnable(GL_BLEND);
    // The vertices carry alpha 0, so the destination factor is 1 before texturing is counted, and
    // with the texture's alpha multiplied by 0 the blend stays purely additive.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state)
    {
        float* out = vertices.data();
        for (SParticleState& p : particles)
        {
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            const float corners[4][4] = {{p.x - 6, p.y - 6, 0, 0}, {p.x - 6, p.y + 6, 0, 1}, {p.x + 6, p.y - 6, 1, 0},
                                         {p.x + 6, p.y + 6, 1, 1}};
            for (const auto& c : corners)
            {
                *out++ = c[0];
                *out++ = c[1];
                *out++ = 1.0f;
                *out++ = 0.8f;
                *out++ = 0.4f;
                *out++ = 0.0f;
                *out++ = c[2];
                *out++ = c[3];
            }
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Both buffers stay bound from the setup, so the upload and the draw need no binding per
        // frame.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads"] = count;

    // An array left enabled would still be read by later draws, although its buffer is deleted
    // below.
    for (int a = 0; a < 3; ++a)
    {
        glDisableVertexAttribArray(static_cast<GLuint>(a));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    // A program in use is only marked for deletion, so it is released first.
    glUseProgram(0);
    glDeleteProgram(program);
    // This loop set GL state behind the engine's back: the engine's record of it is forgotten.
    gl->ogl->ResetStateCache();
}
BENCHMARK(BM_HandWrittenParticleLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
