/*
 * Tests COglContext and the texture and shader objects that depend on it, largely against a real
 * GL context. The extension tests feed chosen strings through a fake platform context; the others
 * compare what the objects report with what GL itself answers. The cache tests change GL behind
 * the context's back on purpose, since a skipped call can only be seen when GL holds a different
 * value. GL state is shared between tests, so those that alter it by hand put it back at the end.
 */
#include "testsupport/GLTestContext.h"

#include "core/CImage.h"
#include "core/COglContext.h"
#include "core/COglPlatformContextVersion2.h"
#include "core/CShader.h"
#include "core/CShaderProgram.h"
#include "core/CTextureResource.h"
#include "core/ZGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A platform context whose extension string the test chooses; textures are not used.
class CFakePlatformContext : public IOglPlatformContext
{
public:
    // The string is borrowed, not copied, so it has to outlive the object; the tests pass literals
    // or null.
    explicit CFakePlatformContext(const char* extensions) : mExtensions(extensions) {}
    const char* GetGLExtensionString() override { return mExtensions; }
    unsigned int CreateTexture() override { return 0; }
    void DestroyTexture(unsigned int& name) override { name = 0; }
    int SetTextureImageData(unsigned int, const CImage&, int, int, bool) override { return 0; }
    void UpdateTextureImageData(unsigned int, const CImage&, int, int, int, int, int, int) override {}
    void GenerateMipMap(unsigned int) override {}

private:
    const char* mExtensions;
};

// Reads the whole level 0 of a texture through a frame buffer (GL ES cannot read textures).
std::vector<unsigned char> ReadTexture(unsigned int texture, int width, int height)
{
    // The caller's frame buffer binding is saved here and put back below, so a read in the middle
    // of a test leaves it unchanged.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Four bytes per texel, rows from the bottom up: texel (x, y) starts at (y * width + x) * 4.
    // RGBA rows are always a multiple of four bytes, so GL's default pack alignment adds no
    // padding.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}
} // namespace

// A plain substring search would fail here: the pvrtc name is a prefix of the pvrtc2 token in the
// first case and the tail of a glued token in the fourth. The remaining rows cover a match at
// either end, repeated and trailing blanks, a partial name, an empty name, and empty and null
// extension strings.
TEST(COglContext, ExtensionsMatchWholeTokensOnly)
{
    ZV_REQUIRE_GL();
    struct SCase
    {
        const char* extensions;
        const char* name;
        bool expected;
    };
    const SCase cases[] = {
        {"GL_IMG_texture_compression_pvrtc2 GL_OES_x", "GL_IMG_texture_compression_pvrtc", false},
        {"GL_OES_x GL_IMG_texture_compression_pvrtc", "GL_IMG_texture_compression_pvrtc", true},
        {"GL_IMG_texture_compression_pvrtc", "GL_IMG_texture_compression_pvrtc", true},
        {"GL_OES_xGL_IMG_texture_compression_pvrtc", "GL_IMG_texture_compression_pvrtc", false},
        {"GL_A  GL_B ", "GL_B", true},
        {"GL_A GL_B", "GL_", false},
        {"GL_A GL_B", "", false},
        {"", "GL_A", false},
        {nullptr, "GL_A", false},
    };
    for (const SCase& c : cases)
    {
        // Each row gets its own context, so no answer can carry over from the previous extension
        // string.
        COglContext context(new CFakePlatformContext(c.extensions), EPlatform_Ios);
        EXPECT_EQ(context.CheckGLExtension(c.name), c.expected)
            << (c.extensions ? c.extensions : "null") << " / " << c.name;
    }
    COglContext context(new CFakePlatformContext("GL_A"), EPlatform_Ios);
    EXPECT_FALSE(context.CheckGLExtension(nullptr));
}

// The same extension string is offered to every platform listed, so a difference in the flags can
// come only from the platform. iOS and Android report both formats, the other three neither.
TEST(COglContext, CompressedFormatFlagsAreCheckedOnGlesPlatformsOnly)
{
    ZV_REQUIRE_GL();
    const char* both = "GL_IMG_texture_compression_pvrtc GL_OES_compressed_ETC1_RGB8_texture";
    for (EPlatform platform : {EPlatform_Ios, EPlatform_Android})
    {
        COglContext context(new CFakePlatformContext(both), platform);
        EXPECT_TRUE(context.IsPVRTCSupported());
        EXPECT_TRUE(context.IsETC1Supported());
    }
    for (EPlatform platform : {EPlatform_Osx, EPlatform_Linux, EPlatform_EmbeddedGles})
    {
        COglContext context(new CFakePlatformContext(both), platform);
        EXPECT_FALSE(context.IsPVRTCSupported());
        EXPECT_FALSE(context.IsETC1Supported());
    }

    // Mesa reports ETC1 but not PVRTC.
    COglContext real(EOpenGLVersion_ES2, EPlatform_Ios);
    // These two expectations depend on the driver that runs the tests, unlike the ones above,
    // which depend on the fake string.
    EXPECT_FALSE(real.IsPVRTCSupported());
    EXPECT_TRUE(real.IsETC1Supported());
    GLint reported = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
    // The driver's own limit is put through the same clamp, so the check holds whatever size the
    // driver reports.
    EXPECT_EQ(real.GetMaxTextureSize(), COglContext::ClampMaxTextureSize(reported));

    // Without a platform context nothing is supported and textures do nothing.
    COglContext none(EOpenGLVersion_ES1, EPlatform_Ios);
    EXPECT_FALSE(none.CheckGLExtension("GL_OES_compressed_ETC1_RGB8_texture"));
    EXPECT_EQ(none.CreateTexture(), 0u);
}

TEST(COglContext, MaxTextureSizeIsClampedTo1024Through4096)
{
    // Covers both bounds, values beyond them, and the 0 and -1 that a failed query might leave;
    // those two rise to 1024. The function is static and needs no GL context, so this test has no
    // GL requirement.
    const int cases[][2] = {{2048, 2048}, {512, 1024},  {8192, 4096}, {0, 1024},
                            {-1, 1024},   {1024, 1024}, {4096, 4096}, {16384, 4096}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(COglContext::ClampMaxTextureSize(c[0]), c[1]) << c[0];
    }
}

// The handle objects stay at the same address while the GL names behind them go and come back.
// Code may therefore keep a handle pointer across ReleaseResources and RecreateResources, but must
// ask for the id again.
TEST(COglContext, HandlesKeepTheirIdentityAcrossReleaseAndRecreate)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    CShader* vertex = context.CreateShader(GL_VERTEX_SHADER);
    CShader* fragment = context.CreateShader(GL_FRAGMENT_SHADER);
    CShader* extra = context.CreateShader(GL_VERTEX_SHADER);
    CShaderProgramHandle* program = context.CreateShaderProgramHandle();
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(program, nullptr);
    // The raw name is kept because the handle cannot be asked after DeleteShader, while GL still
    // can.
    const unsigned int oldVertex = vertex->GetHandle()->GetId();
    EXPECT_TRUE(glIsShader(oldVertex));
    EXPECT_TRUE(glIsProgram(program->GetId()));

    // Deleting from the front moves the last entry into its place; the rest still resolve.
    const unsigned int extraId = extra->GetHandle()->GetId();
    context.DeleteShader(vertex);
    EXPECT_FALSE(glIsShader(oldVertex));
    // Three shaders were created and the first is gone. Checking that extra still gives its old id
    // shows that its handle follows the entry to the new position.
    EXPECT_EQ(context.GetNumShaders(), 2);
    EXPECT_EQ(extra->GetHandle()->GetId(), extraId);
    EXPECT_NE(fragment->GetHandle()->GetId(), 0u);

    const unsigned int oldFragment = fragment->GetHandle()->GetId();
    // Releasing deletes the GL objects but keeps the entries: the ids read 0 and the pointers stay
    // usable.
    context.ReleaseResources();
    EXPECT_EQ(fragment->GetHandle()->GetId(), 0u);
    EXPECT_EQ(extra->GetHandle()->GetId(), 0u);
    EXPECT_EQ(program->GetId(), 0u);
    EXPECT_FALSE(glIsShader(oldFragment));

    context.RecreateResources();
    // A non-zero id alone could belong to the wrong kind of shader, so GL is asked for the type
    // and the answer compared with the one the handle remembers.
    for (CShader* shader : {fragment, extra})
    {
        const unsigned int id = shader->GetHandle()->GetId();
        ASSERT_NE(id, 0u);
        GLint type = 0;
        glGetShaderiv(id, GL_SHADER_TYPE, &type);
        EXPECT_EQ(static_cast<unsigned int>(type), shader->GetHandle()->GetType());
    }
    EXPECT_TRUE(glIsProgram(program->GetId()));

    // This handle was built directly and not by the context, so the context has no entry for it
    // and its id is 0, even though its type matches existing shaders.
    const CShaderHandle stranger(GL_VERTEX_SHADER, &context);
    EXPECT_EQ(stranger.GetId(), 0u);

    context.DeleteShaderProgramHandle(program);
    context.DeleteShader(fragment);
    context.DeleteShader(extra);
    EXPECT_EQ(context.GetNumShaders(), 0);
    EXPECT_EQ(context.GetNumPrograms(), 0);
}

// The expected size is the size of level 0, doubled when mip maps are asked for on an uncompressed
// format. 256 x 256 RGBA8888 is 262144 bytes and becomes 524288; 4 x 4 RGB888 is 48 and becomes
// 96. Block formats count by bits: 64 x 64 at 4 bits per pixel is 2048 bytes.
TEST(COglContext, UploadsReportTheTextureMemorySize)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    struct SCase
    {
        CImage::EDataPixelFormat format;
        unsigned int width;
        unsigned int height;
        bool mipmaps;
        int expectedBytes;
        bool glAccepts; // the driver takes the upload without an error
    };
    const SCase cases[] = {
        {CImage::RGBA8888, 256, 256, true, 524288, true},
        {CImage::RGBA8888, 4, 4, false, 64, true},
        {CImage::RGB888, 4, 4, true, 96, true},
        {CImage::RGB565, 4, 4, false, 32, true},
        {CImage::A8, 4, 4, true, 32, true},
        {CImage::GREY_SCALE8, 4, 4, false, 16, true},
        {CImage::GREY_SCALE8A8, 4, 4, false, 32, true},
        {CImage::RGBA4444, 4, 4, true, 64, true},
        {CImage::RGB5A1, 4, 4, false, 32, true},
        {CImage::ETC1, 8, 8, true, 32, true}, // compressed: mip maps never double
        {CImage::DXT1, 8, 8, false, 32, true},
        {CImage::DXT5, 8, 8, false, 64, true},
        {CImage::PVR_2BPP_RGB, 16, 8, false, 32, false},
        {CImage::PVR_4BPP_RGBA, 64, 64, false, 2048, false},
        {CImage::NONE, 8, 8, false, 0, true},
    };
    // Sized for the largest row, 256 x 256 at four bytes; the smaller images read from the front
    // of the same buffer.
    std::vector<unsigned char> pixels(256 * 256 * 4, 0x7F);
    for (const SCase& c : cases)
    {
        CTextureResource resource(&context);
        ASSERT_NE(resource.GetTextureId(), 0u);
        // Clears errors left by earlier rows, such as the PVR uploads the driver rejects, so that
        // the check below sees this upload alone.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        const CImage image(pixels.data(), c.width, c.height, c.format);
        // The logical size 7 x 9 differs from every image size in the table, so mixing up the two
        // pairs of getters would show.
        context.SetTextureImageData(resource, image, Math::CVector2i(7, 9), c.mipmaps, true);
        EXPECT_EQ(resource.GetMemorySize(), c.expectedBytes) << "format " << c.format;
        // For the rows the driver refuses, only the resource's own record is checked; its size and
        // flags are filled in all the same.
        if (c.glAccepts)
        {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "format " << c.format;
        }
        EXPECT_EQ(resource.GetImageWidth(), static_cast<int>(c.width));
        EXPECT_EQ(resource.GetImageHeight(), static_cast<int>(c.height));
        EXPECT_EQ(resource.GetWidth(), 7);
        EXPECT_EQ(resource.GetHeight(), 9);
        EXPECT_EQ(resource.HasMipMaps(), c.mipmaps);
        EXPECT_TRUE(resource.IsPremultipliedAlpha());
        EXPECT_TRUE(resource.HasPixelData());
    }
    while (glGetError() != GL_NO_ERROR)
    {
    }

    // Sizes saturate instead of wrapping for hostile dimensions.
    EXPECT_EQ(
        COglPlatformContextVersion2::GetTextureMemorySize(CImage::RGBA8888, 0xFFFFFFFFu, 0xFFFFFFFFu, true),
        0x7FFFFFFF);
}

// Follows one resource through upload, partial update, Destroy, Create and an upload without
// pixels, checking which fields each step resets and which it keeps.
TEST(COglContext, TextureResourceLifecycleAndSubImageUpdates)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    CTextureResource resource(&context);
    // Set by hand so that the check after the upload proves the upload clears the flag.
    resource.SetPlaceholder(true);

    // 2 x 2 red, then the upper right texel (x 1, y 1) replaced with green.
    unsigned char red[16];
    for (int i = 0; i < 16; i += 4)
    {
        red[i] = 255;
        red[i + 1] = 0;
        red[i + 2] = 0;
        red[i + 3] = 255;
    }
    context.SetTextureImageData(resource, CImage(red, 2, 2, CImage::RGBA8888), Math::CVector2i(2, 2), false,
                                false);
    EXPECT_FALSE(resource.IsPlaceholder());
    unsigned char green[4] = {0, 255, 0, 255};
    context.UpdateTextureImageData(resource, CImage(green, 1, 1, CImage::RGBA8888), 1, 1, 1, 1);
    // In a 2 x 2 RGBA image texel (1, 1) begins at (1 * 2 + 1) * 4 = 12. Reading texel (0, 0) as
    // well shows that the update left the rest alone.
    const std::vector<unsigned char> texels = ReadTexture(resource.GetTextureId(), 2, 2);
    EXPECT_EQ(texels[0], 255);      // (0, 0) red
    EXPECT_EQ(texels[12 + 1], 255); // (1, 1) green
    EXPECT_EQ(texels[12 + 0], 0);

    // Destroy sets the resource's name to 0, so a copy is needed to ask GL whether the texture is
    // really gone.
    const unsigned int name = resource.GetTextureId();
    resource.Destroy();
    EXPECT_EQ(resource.GetTextureId(), 0u);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(resource.GetMemorySize(), 0);
    EXPECT_EQ(resource.GetImageWidth(), 1);
    EXPECT_EQ(resource.GetWidth(), 2); // the logical size stays
    EXPECT_TRUE(resource.HasPixelData());
    resource.Create();
    EXPECT_NE(resource.GetTextureId(), 0u);

    // An image without pixels (a render target) allocates storage and records no pixel data.
    context.SetTextureImageData(resource, CImage(nullptr, 8, 8, CImage::RGBA8888), Math::CVector2i(8, 8),
                                false, false);
    EXPECT_FALSE(resource.HasPixelData());
    // 8 x 8 texels of four bytes: the storage is counted although no pixels were given.
    EXPECT_EQ(resource.GetMemorySize(), 256);
}

// What GL holds now for each cached kind of state, as one comparable record.
struct SFixedState
{
    bool blend, cull, depthTest, scissor, stencil;
    GLint blendSource, blendDestination, cullFace, depthFunction;
    GLboolean depthMask, colorMask[4];
    GLint viewport[4];
    GLfloat clearColor[4];
    GLint activeTexture, unitTextures[2];
    GLint program;

    // Everything is read straight from GL and not from the context, because the context's belief
    // is the thing under test.
    static SFixedState Read()
    {
        SFixedState s{};
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        // The bindings of units 0 and 1, with the active unit as it was.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
        for (int unit = 0; unit < 2; ++unit)
        {
            // GL reports the binding of the active unit only, so each unit is made active in turn.
            // The original unit is restored after the loop; without that, reading the state would
            // change it.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.unitTextures[unit]);
        }
        glActiveTexture(static_cast<GLenum>(s.activeTexture));
        s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
        s.cull = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
        s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        s.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        s.stencil = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestination);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunction);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
        return s;
    }
    bool operator==(const SFixedState& o) const
    {
        // Exact comparison of the clear colour is sound here: both sides come from GL, and the
        // values the test uses, such as 0.25 and 0.75, have exact float forms.
        return blend == o.blend && cull == o.cull && depthTest == o.depthTest && scissor == o.scissor &&
               stencil == o.stencil && blendSource == o.blendSource &&
               blendDestination == o.blendDestination && cullFace == o.cullFace &&
               depthFunction == o.depthFunction && depthMask == o.depthMask &&
               colorMask[0] == o.colorMask[0] && colorMask[1] == o.colorMask[1] &&
               colorMask[2] == o.colorMask[2] && colorMask[3] == o.colorMask[3] &&
               std::equal(viewport, viewport + 4, o.viewport) &&
               std::equal(clearColor, clearColor + 4, o.clearColor) && activeTexture == o.activeTexture &&
               unitTextures[0] == o.unitTextures[0] && unitTextures[1] == o.unitTextures[1] &&
               program == o.program;
    }
};

// A texture name and a linked program for the binding cases, made by the test that uses them.
GLuint gCaseTexture = 0;
// Globals because the case table stores plain function pointers, and a lambda converts to one only
// if it captures nothing. Both are 0 outside the test that fills them.
GLuint gCaseProgram = 0;

GLuint LinkedProgram()
{
    const auto compile = [](GLenum type, const char* source)
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, "void main() { gl_Position = vec4(0.0); }");
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program. The caller is left with a single name to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // 0 stands for a failed link, and the caller asserts on it before running any case.
    return linked == GL_TRUE ? program : 0;
}

// Sets one state through the context; Foreign sets a different value straight through GL.
struct SStateCase
{
    const char* name;
    void (*set)(COglContext&);
    // Must leave GL different from what set asks for, or a skipped call could not be told from one
    // that was made.
    void (*foreign)();
};

// Each case runs the same sequence: a foreign value, a set that must reach GL, a foreign value
// again, a repeat that must be skipped, and then sets after ResetStateCache and ReleaseResources
// that must reach GL once more. The skip is what saves calls; the two resets are what keep the
// cache from holding on to values GL has lost.
TEST(COglContext, StateCacheSkipsRepeatsUntilItIsReset)
{
    ZV_REQUIRE_GL();
    const SStateCase cases[] = {
        {"blend", [](COglContext& c) { c.SetEnabled(GL_BLEND, true); }, [] { glDisable(GL_BLEND); }},
        {"cull", [](COglContext& c) { c.SetEnabled(GL_CULL_FACE, false); }, [] { glEnable(GL_CULL_FACE); }},
        {"depth test", [](COglContext& c) { c.SetEnabled(GL_DEPTH_TEST, true); },
         [] { glDisable(GL_DEPTH_TEST); }},
        {"scissor", [](COglContext& c) { c.SetEnabled(GL_SCISSOR_TEST, false); },
         [] { glEnable(GL_SCISSOR_TEST); }},
        {"stencil", [](COglContext& c) { c.SetEnabled(GL_STENCIL_TEST, false); },
         [] { glEnable(GL_STENCIL_TEST); }},
        // GL_ZERO is 0: a zero factor must still be remembered as set.
        {"blend func", [](COglContext& c) { c.SetBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); },
         [] { glBlendFunc(GL_ONE, GL_ZERO); }},
        {"cull face", [](COglContext& c) { c.SetCullFace(GL_FRONT); }, [] { glCullFace(GL_BACK); }},
        {"depth func", [](COglContext& c) { c.SetDepthFunc(GL_LESS); }, [] { glDepthFunc(GL_ALWAYS); }},
        {"depth mask", [](COglContext& c) { c.SetDepthMask(false); }, [] { glDepthMask(GL_TRUE); }},
        {"colour mask", [](COglContext& c) { c.SetColorMask(true, false, true, false); },
         [] { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }},
        {"viewport", [](COglContext& c) { c.SetViewport(1, 2, 30, 40); }, [] { glViewport(0, 0, 8, 8); }},
        {"clear colour", [](COglContext& c) { c.SetClearColor(0.25f, 0.5f, 0.75f, 1.0f); },
         [] { glClearColor(0, 0, 0, 0); }},
        // Unit 1 active with the texture bound; elsewhere the binding goes and unit 0 turns active.
        {"texture", [](COglContext& c) { c.BindTexture(1, gCaseTexture); },
         []
         {
             glActiveTexture(GL_TEXTURE1);
             glBindTexture(GL_TEXTURE_2D, 0);
             glActiveTexture(GL_TEXTURE0);
         }},
        {"program", [](COglContext& c) { c.UseProgram(gCaseProgram); }, [] { glUseProgram(0); }},
    };
    glGenTextures(1, &gCaseTexture);
    gCaseProgram = LinkedProgram();
    ASSERT_NE(gCaseProgram, 0u);
    for (const SStateCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A fresh context per case starts with an empty cache, so the cases do not depend on their
        // order.
        COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
        // A new context knows nothing: its first set reaches GL even where GL holds another value.
        test.foreign();
        test.set(context);
        const SFixedState wanted = SFixedState::Read();
        test.foreign();
        const SFixedState changed = SFixedState::Read();
        // Guards the test itself: if the foreign call changed nothing, the expectations that
        // follow would prove nothing.
        ASSERT_FALSE(changed == wanted);
        // The repeat is skipped: the cache still believes GL holds the wanted value.
        test.set(context);
        // GL still holds the foreign value, which shows that the repeated set made no call.
        EXPECT_TRUE(SFixedState::Read() == changed);
        // After a reset, and after a release of the GL objects, the set reaches GL again.
        context.ResetStateCache();
        test.set(context);
        EXPECT_TRUE(SFixedState::Read() == wanted);
        test.foreign();
        context.ReleaseResources();
        test.set(context);
        EXPECT_TRUE(SFixedState::Read() == wanted);
    }
    // CShaderProgram::UnBind reaches GL without a context: the program made current again after it
    // reaches GL too.
    {
        COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
        context.UseProgram(gCaseProgram);
        CShaderProgram::UnBind();
        // GL has program 0 at this point. If UnBind had not been noted, the cache would take this
        // for a repeat and skip it, and the query below would return 0.
        context.UseProgram(gCaseProgram);
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<GLuint>(current), gCaseProgram);
    }
    // What the cases left behind goes back to the GL defaults the other tests expect.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    // The texture case binds on unit 1, so that unit is cleared first and unit 0 made active again
    // afterwards.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &gCaseTexture);
    gCaseTexture = 0;
    // GL puts off deleting a program while it is current; making 0 current first lets the delete
    // take effect at once.
    glUseProgram(0);
    glDeleteProgram(gCaseProgram);
    gCaseProgram = 0;
}

// The context's own uploads bind their texture on the active unit, and deleting a bound texture
// leaves texture 0 there in GL; the binding cache follows both, so a later bind reaches GL.
TEST(COglContext, TextureBindingCacheFollowsUploadsAndDeletions)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    const auto bound = []
    {
        // Starts at -1 so that a query that wrote nothing is not mistaken for the valid binding 0.
        GLint name = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return static_cast<unsigned int>(name);
    };
    unsigned char texel[4] = {1, 2, 3, 4};
    const CImage image(texel, 1, 1, CImage::RGBA8888);
    CTextureResource first(&context);
    CTextureResource second(&context);
    context.SetTextureImageData(first, image, Math::CVector2i(1, 1), false, false);
    // Now both the cache and GL have the first texture on unit 0, the starting point for the steps
    // below.
    context.BindTexture(0, first.GetTextureId());
    ASSERT_EQ(bound(), first.GetTextureId());

    // An upload into the second texture leaves it bound: binding the first again reaches GL.
    context.SetTextureImageData(second, image, Math::CVector2i(1, 1), false, false);
    ASSERT_EQ(bound(), second.GetTextureId());
    context.BindTexture(0, first.GetTextureId());
    EXPECT_EQ(bound(), first.GetTextureId());
    // The partial update is a separate path from the full upload and binds the second texture too,
    // so the same check is made again after it.
    context.UpdateTextureImageData(second, image, 0, 0, 1, 1);
    context.BindTexture(0, first.GetTextureId());
    EXPECT_EQ(bound(), first.GetTextureId());

    // A deleted texture's name can name a texture again (GL implementations reuse names, and
    // binding the name makes a new texture): the cache must not take it for bound still.
    const unsigned int name = first.GetTextureId();
    first.Destroy();
    EXPECT_EQ(bound(), 0u);
    // GL now has 0 on the unit. A cache that still remembered the old name would skip this bind,
    // and the query below would give 0.
    context.BindTexture(0, name);
    EXPECT_EQ(bound(), name);
    // DestroyTexture takes its argument by reference, so the const name is copied. The resource no
    // longer holds this name and would not delete it.
    unsigned int again = name;
    context.DestroyTexture(again);
}

// Checks the record SetParameters keeps of the values last set: changed values go to GL, repeats
// do not, and both InvalidateParameters and a new texture make all four go out again.
TEST(COglContext, TextureParametersAreSetWhenTheTextureDoesNotHoldThem)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    CTextureResource resource(&context);
    const auto parameter = [&](GLenum name)
    {
        GLint value = 0;
        // Binds directly through GL, as the context's binding cache plays no part in this test.
        // The texture also stays bound for calls that follow the query.
        glBindTexture(GL_TEXTURE_2D, resource.GetTextureId());
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    const auto set = [&](GLint minFilter)
    {
        // SetParameters does not bind anything, so the texture has to be bound before it.
        glBindTexture(GL_TEXTURE_2D, resource.GetTextureId());
        resource.SetParameters(minFilter, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT);
    };

    set(GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    // A changed value reaches GL; a repeat after a change behind the record's back does not.
    set(GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    // The query above left the resource's texture bound, so this changes that texture without the
    // record noticing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    set(GL_NEAREST);
    // The record still says GL_CLAMP_TO_EDGE, so the repeated set skipped the call and the foreign
    // value survived.
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    // Forgetting the record sets all four again.
    resource.InvalidateParameters();
    set(GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    // A new GL texture under the resource (as after a lost context) starts with GL's defaults, and
    // gets every parameter set.
    resource.Destroy();
    // Create works because Destroy set the name to 0; it also clears the record, so values equal
    // to the old texture's are sent to the new one.
    resource.Create();
    set(GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    // Leaves no texture bound for the tests that run later in the same GL context.
    glBindTexture(GL_TEXTURE_2D, 0);
}
