/*
 * Checks the path from XML shader lists and source files to linked GL programs, using both the
 * engine's own state and pixels drawn with the result. Most tests get a CShaders from one of two
 * fixture helpers, fill it through CShadersLoader and look programs up by string id. Where the
 * output itself matters, a quad is drawn over the frame buffer and its corner pixels are read
 * back. The fixture owns the context and the path locator, which have to exist before a CShaders
 * is made and outlive it. The last test bypasses the lists and runs single shaders through
 * CShaderLoader.
 */
#include "testsupport/GLTestContext.h"

#include "core/CDefaultShaderProgram.h"
#include "core/CImage.h"
#include "core/CLogCapture.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CShader.h"
#include "core/CShaderHandle.h"
#include "core/CShaderLoader.h"
#include "core/CShaderManager.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const CStringId kColor("Color");
const CStringId kTextureColor("TextureColor");
const CStringId kOverdraw("Overdraw");
// The render manager asks for the particle program by this id.
const CStringId kParticle(0x0E411544u);

// Each test gets a fresh fixture, so paths added to the locator and objects made through the
// context do not carry over to the next test's members.
class CShadersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // issue GL calls without a context.
        ASSERT_NE(SGLTestContext::Get(), nullptr) << "no headless GL ES 2 context could be created";
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
    }

    // Shaders over the engine's resources folder.
    std::unique_ptr<CShaders> LoadEngineShaders()
    {
        mLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        auto shaders = std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios, kTextureColor);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do
        // not compile in a function that returns one. The caller still gets the shaders after a
        // failed load, hence the null checks on programs in the tests.
        EXPECT_TRUE(CShadersLoader::Load(*shaders, "shaders.xml", &mLocator));
        return shaders;
    }

    // Shaders over the test data folder.
    std::unique_ptr<CShaders> MakeTestShaders()
    {
        // No list is loaded here, unlike in LoadEngineShaders, so each test can pick its list and
        // check what Load returns for it.
        mLocator.AddPath(ZV_TEST_DATA_DIR "/");
        return std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios, CStringId());
    }

    // Looks an attribute up by the engine's input id, such as "Positions", and not by its GLSL
    // name. A null result means the program does not take that stream, which DrawQuad relies on to
    // skip it.
    static const CVertexAttribute* FindAttribute(const CDefaultShaderProgram& program, const char* input)
    {
        for (const CVertexAttribute* attribute : program.GetAttributes())
        {
            if (attribute->input == CStringId(input))
            {
                return attribute;
            }
        }
        return nullptr;
    }

    // Draws a quad over the whole frame buffer with per-corner colours (lower left, lower right,
    // upper left, upper right) and texture coordinates from (0, 0) at the lower left.
    static void DrawQuad(const CDefaultShaderProgram& program, const float colors[4][4])
    {
        // With the identity matrix these are clip coordinates already, so -1 to 1 covers the whole
        // viewport. As a strip, the corner order gives the triangles 0-1-2 and 2-1-3.
        static const float positions[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        static const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        float colorData[16];
        for (int i = 0; i < 16; ++i)
        {
            // Flattens corner by corner: i = 6 reads colors[1][2], the blue of the lower right
            // corner.
            colorData[i] = colors[i / 4][i % 4];
        }
        static const float identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

        // Clearing to zero means a program that draws nothing leaves black, which cannot pass for
        // a coloured corner. With blending off, the fragment colour is stored as it is and alpha
        // has no influence on the pixels.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        program.Bind();
        glUniformMatrix4fv(
            program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX), 1,
            GL_FALSE, identity);
        // A program without a texture, such as Color, has location -1 here, and GL silently
        // ignores a glUniform call on -1. That lets one helper serve both kinds of program.
        glUniform1i(program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_TEXTURE), 0);
        const struct
        {
            const char* input;
            int size;
            const float* data;
        } streams[] = {{"Positions", 3, positions}, {"Colors", 4, colorData}, {"UVs", 2, uvs}};
        for (const auto& stream : streams)
        {
            if (const CVertexAttribute* attribute = FindAttribute(program, stream.input))
            {
                glEnableVertexAttribArray(static_cast<GLuint>(attribute->location));
                // Stride 0 means tightly packed. The pointers are to client memory, so no buffer
                // may be bound to GL_ARRAY_BUFFER, or GL would take them as offsets into it. The
                // data is read at glDrawArrays, so colorData has to live until then.
                glVertexAttribPointer(static_cast<GLuint>(attribute->location), stream.size, GL_FLOAT,
                                      GL_FALSE, 0, stream.data);
            }
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Enabled arrays are context state and not part of the program. One left on would still
        // point at this call's colorData, which is gone after the return, when the next draw
        // happens.
        for (const auto& stream : streams)
        {
            if (const CVertexAttribute* attribute = FindAttribute(program, stream.input))
            {
                glDisableVertexAttribArray(static_cast<GLuint>(attribute->location));
            }
        }
        CShaderProgram::UnBind();
    }

    // Corner pixels sample the interpolated colour half a pixel inside the quad.
    static void ExpectPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b)
    {
        const std::vector<unsigned char> pixel = SGLTestContext::ReadPixel(x, y);
        // The tolerance covers that half pixel. In a buffer N pixels wide, with the viewport
        // filling it, red at (0, 0) has weight 1 - 0.5/N - 0.5/N, so it reads 255 * (1 - 1/N). For
        // N = 32 that is about 247, just within 8 of 255; a much smaller buffer would fail.
        EXPECT_NEAR(pixel[0], r, 8) << x << "," << y;
        EXPECT_NEAR(pixel[1], g, 8) << x << "," << y;
        EXPECT_NEAR(pixel[2], b, 8) << x << "," << y;
    }

    // The four corners have different colours, so a mirrored axis or a mixed-up vertex order shows
    // as a wrong pixel and not only a missing colour stream.
    static void ExpectCornerColours(const CDefaultShaderProgram& program)
    {
        const float corners[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        DrawQuad(program, corners);
        const int last = SGLTestContext::kSize - 1;
        ExpectPixel(0, 0, 255, 0, 0);
        ExpectPixel(last, 0, 0, 255, 0);
        ExpectPixel(0, last, 0, 0, 255);
        ExpectPixel(last, last, 255, 255, 255);
    }

    // The tests pass raw pointers to these two members into CShaders. The shaders are locals of
    // the test body and are destroyed before the fixture, so the pointers stay valid for their
    // whole life.
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
};
} // namespace

// A plain TEST, since turning a name into an id needs no GL context. It ties the literal behind
// kParticle to a readable name: renaming the program would break the lookup by number, and this
// check shows it.
TEST(CShadersNames, ParticleProgramNameHasTheIdTheRenderManagerAsksFor)
{
    EXPECT_EQ(CStringId("ParticleFxHudDustRawUnlit").GetId(), 0x0E411544u);
}

TEST_F(CShadersTest, EngineShadersLinkAndColorDrawsVertexColours)
{
    std::unique_ptr<CShaders> shaders = LoadEngineShaders();
    for (const CStringId& id :
         {kColor, kTextureColor, kOverdraw, kParticle, CStringId("TextOutline"), CStringId("TextureMask"),
          CStringId("RectangleMask"), CStringId("Avatar")})
    {
        const CDefaultShaderProgram* program = shaders->GetShaderProgram(id);
        ASSERT_NE(program, nullptr) << id.GetId();
        EXPECT_TRUE(program->IsLinked()) << id.GetId();
    }
    // An unknown id gives null and does not fall back to the default program, although a default
    // id is set.
    EXPECT_EQ(shaders->GetShaderProgram(CStringId("Unknown")), nullptr);
    EXPECT_EQ(shaders->GetDefaultProgramId(), kTextureColor);
    // Overdraw shares the Color vertex shader, the particles both TextureColor files; the outlined
    // text has two of its own, the depth mask one fragment shader, the masked sprite two, the round
    // avatar picture two.
    EXPECT_EQ(shaders->GetShaderManager()->GetShaderFiles().GetSize(), 12);

    const CDefaultShaderProgram& color = *shaders->GetShaderProgram(kColor);
    EXPECT_NE(color.GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX), -1);
    EXPECT_EQ(color.GetUniformLocation(CDefaultShaderProgram::UNIFORM_TEXTURE), -1);
    ExpectCornerColours(color);
}

TEST_F(CShadersTest, TextureColorDrawsAnUploadedTextureTintedByVertexColour)
{
    std::unique_ptr<CShaders> shaders = LoadEngineShaders();
    const CDefaultShaderProgram* program = shaders->GetShaderProgram(kTextureColor);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsLinked());

    // 2 x 2 texels, first row at the bottom: red, green / blue, white.
    unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    CTextureResource texture(mContext.get());
    mContext->SetTextureImageData(texture, CImage(texels, 2, 2, CImage::RGBA8888), Math::CVector2i(2, 2),
                                  false, false);
    glActiveTexture(GL_TEXTURE0);
    // The glTexParameteri calls below act on whichever texture is bound, so the bind has to come
    // first.
    glBindTexture(GL_TEXTURE_2D, texture.GetTextureId());
    // Nearest filtering keeps the texels from mixing, so each corner pixel shows one pure texel.
    // The GL default for minification expects mipmaps, and a texture without them would sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const float white[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    DrawQuad(*program, white);
    const int last = SGLTestContext::kSize - 1;
    ExpectPixel(0, 0, 255, 0, 0);
    ExpectPixel(last, 0, 0, 255, 0);
    ExpectPixel(0, last, 0, 0, 255);
    ExpectPixel(last, last, 255, 255, 255);

    // The vertex colour tints: half grey halves every channel.
    const float grey[4][4] = {
        {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    DrawQuad(*program, grey);
    // The upper right corner samples the white texel, the only one where the tint shows in all
    // three channels: 255 * 0.5 = 127.5, checked as 128 within the tolerance.
    ExpectPixel(last, last, 128, 128, 128);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(CShadersTest, ProgramsSurviveAContextLossUnderTheSamePointers)
{
    std::unique_ptr<CShaders> shaders = LoadEngineShaders();
    CDefaultShaderProgram* color = shaders->GetShaderProgram(kColor);
    ASSERT_NE(color, nullptr);

    // The order matters: the programs are released while the context still has its resources, then
    // the context drops and recreates its own, and only then can Reload compile and link again.
    // The checks in between pin down each stage: unlinked after Release, program id 0 after
    // ReleaseResources.
    shaders->Release();
    EXPECT_FALSE(color->IsLinked());
    mContext->ReleaseResources();
    EXPECT_EQ(color->GetProgramId(), 0u);
    mContext->RecreateResources();
    shaders->Reload();

    // Code that keeps a program pointer across the loss may go on using it, because Reload links
    // into the same object. Uniform locations belong to one link, so they are looked up again
    // below.
    EXPECT_EQ(shaders->GetShaderProgram(kColor), color);
    EXPECT_TRUE(color->IsLinked());
    EXPECT_NE(color->GetProgramId(), 0u);
    EXPECT_NE(color->GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX), -1);
    ExpectCornerColours(*color);
}

TEST_F(CShadersTest, ListEntriesAttributesAndFailuresLoadAsFarAsTheyCan)
{
    std::unique_ptr<CShaders> shaders = MakeTestShaders();
    // A child that is not "Shader" makes the load report false; the other entries still load.
    EXPECT_FALSE(CShadersLoader::Load(*shaders, "list.xml", &mLocator));
    EXPECT_EQ(shaders->GetShaderProgram(CStringId("NotAShader")), nullptr);

    const CDefaultShaderProgram* plain = shaders->GetShaderProgram(CStringId("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsLinked()); // its vertex shader has Windows line ends
    const CVector<CVertexAttribute*>& attributes = plain->GetAttributes();
    ASSERT_EQ(attributes.GetSize(), 3); // the unknown child element is ignored
    EXPECT_EQ(attributes[0]->location, 0);
    EXPECT_STREQ(attributes[0]->name.GetText(), "a_position");
    EXPECT_EQ(attributes[0]->defaultValue.size, 2);
    EXPECT_FLOAT_EQ(attributes[0]->defaultValue.values[0], 5.0f);
    EXPECT_FLOAT_EQ(attributes[0]->defaultValue.values[1], 0.0f);
    EXPECT_EQ(attributes[1]->input, CStringId("Extra"));
    EXPECT_EQ(attributes[1]->defaultValue.size, 1);
    EXPECT_EQ(attributes[2]->location, 2);
    EXPECT_EQ(attributes[2]->defaultValue.size, 4); // size 9 is kept within 1 to 4
    // Asks the driver itself, which shows that the location from the list was bound before linking
    // and is not just stored in the attribute.
    EXPECT_EQ(glGetAttribLocation(plain->GetProgramId(), "a_position"), 0);

    // No Attribute children: the six standard attributes; lights are looked up per field.
    const CDefaultShaderProgram* lit = shaders->GetShaderProgram(CStringId("Lit"));
    ASSERT_NE(lit, nullptr);
    ASSERT_TRUE(lit->IsLinked());
    const char* names[] = {"a_position", "a_normal",      "a_color",
                           "a_texCoord", "a_boneWeights", "a_boneIndices"};
    const char* inputs[] = {"Positions", "Normals", "Colors", "UVs", "BoneWeights", "BoneIndices"};
    const int sizes[] = {3, 3, 4, 2, 2, 2};
    ASSERT_EQ(lit->GetAttributes().GetSize(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(lit->GetAttributes()[i]->name.GetText(), names[i]);
        EXPECT_EQ(lit->GetAttributes()[i]->input, CStringId(inputs[i]));
        EXPECT_EQ(lit->GetAttributes()[i]->defaultValue.size, sizes[i]);
    }
    // The default normal has 1 in z, so a mesh without normals still gets a vector of non-zero
    // length.
    EXPECT_FLOAT_EQ(lit->GetAttributes()[1]->defaultValue.values[2], 1.0f);
    EXPECT_NE(lit->GetUniformLocation(CDefaultShaderProgram::UNIFORM_NUM_LIGHTS), -1);
    EXPECT_NE(lit->GetLightUniformLocation(0, CDefaultShaderProgram::LIGHT_AMBIENT), -1);
    EXPECT_NE(lit->GetLightUniformLocation(7, CDefaultShaderProgram::LIGHT_DIFFUSE), -1);
    // GL reports -1 for a uniform that is not active in the linked program, so a light may lack
    // single fields while its others resolve, as ambient and diffuse do above.
    EXPECT_EQ(lit->GetLightUniformLocation(3, CDefaultShaderProgram::LIGHT_SPECULAR), -1);

    // A missing or empty fragment shader: the program exists but is never linked.
    for (const char* name : {"NoFragment", "EmptyFragment"})
    {
        const CDefaultShaderProgram* broken = shaders->GetShaderProgram(CStringId(name));
        ASSERT_NE(broken, nullptr) << name;
        EXPECT_FALSE(broken->IsLinked()) << name;
    }

    // Every program names crlf.vsh: one shared compiled shader.
    const CVector<CShaderManager::CShaderFile*>& files = shaders->GetShaderManager()->GetShaderFiles();
    // The missing and the empty file have entries too, so the count follows the names in the list
    // and not the successful compiles.
    EXPECT_EQ(files.GetSize(), 5); // crlf.vsh, plain.fsh, lit.fsh, missing.fsh, empty.fsh
    EXPECT_EQ(plain->GetVertexShader(), lit->GetVertexShader());
}

TEST_F(CShadersTest, ListingANameAgainKeepsTheProgramAndTakesTheNewSources)
{
    std::unique_ptr<CShaders> shaders = MakeTestShaders();
    // The result is ignored on purpose: this list makes Load return false because of its stray
    // child, as the test above shows.
    CShadersLoader::Load(*shaders, "list.xml", &mLocator);
    CDefaultShaderProgram* plain = shaders->GetShaderProgram(CStringId("Plain"));
    CDefaultShaderProgram* broken = shaders->GetShaderProgram(CStringId("NoFragment"));
    ASSERT_NE(broken, nullptr);
    const int programs = shaders->GetShaderManager()->GetShaderProgramFiles().GetSize();

    CShadersLoader::Load(*shaders, "list.xml", &mLocator);
    EXPECT_EQ(shaders->GetShaderManager()->GetShaderProgramFiles().GetSize(), programs);
    EXPECT_EQ(shaders->GetShaderProgram(CStringId("Plain")), plain);
    EXPECT_TRUE(plain->IsLinked());

    // A new fragment file for the broken program fixes it in place.
    EXPECT_TRUE(CShadersLoader::Load(*shaders, "relist.xml", &mLocator));
    EXPECT_EQ(shaders->GetShaderProgram(CStringId("NoFragment")), broken);
    EXPECT_TRUE(broken->IsLinked());
    // The same pointer shows that the relisted program took over the already loaded fragment
    // shader and did not get a second copy.
    EXPECT_EQ(broken->GetFragmentShader(), plain->GetFragmentShader());
}

TEST_F(CShadersTest, AFragmentShaderNamedAsVertexShaderLeavesItsProgramUnlinked)
{
    // The source compiled as a fragment shader first and then as a vertex shader: with the GL
    // driver's shader cache on, the second compile reported success from the cache and the link
    // read freed memory. The program exists, unlinked, and the first one is unharmed.
    std::unique_ptr<CShaders> shaders = MakeTestShaders();
    // Load reports on the list and not on the link results: it returns true here although
    // WrongStage ends up unlinked.
    EXPECT_TRUE(CShadersLoader::Load(*shaders, "wrong_stage.xml", &mLocator));
    const CDefaultShaderProgram* first = shaders->GetShaderProgram(CStringId("First"));
    const CDefaultShaderProgram* wrong = shaders->GetShaderProgram(CStringId("WrongStage"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(wrong, nullptr);
    EXPECT_TRUE(first->IsLinked());
    EXPECT_FALSE(wrong->IsLinked());
    // Compiles the same source for both stages a second time, so the outcome has to hold on a
    // reload as well as on the first load.
    shaders->Reload();
    EXPECT_TRUE(first->IsLinked());
    EXPECT_FALSE(wrong->IsLinked());
}

TEST_F(CShadersTest, WrongRootOrMissingListLoadsNothing)
{
    std::unique_ptr<CShaders> shaders = MakeTestShaders();
    EXPECT_FALSE(CShadersLoader::Load(*shaders, "wrong_root.xml", &mLocator));
    EXPECT_FALSE(CShadersLoader::Load(*shaders, "no_such_list.xml", &mLocator));
    EXPECT_FALSE(CShadersLoader::Load(*shaders, nullptr, &mLocator));
    // Checked after all three calls on the same CShaders, so none of the failed loads may leave a
    // partial entry behind.
    EXPECT_EQ(shaders->GetShaderManager()->GetShaderProgramFiles().GetSize(), 0);
    EXPECT_EQ(shaders->GetShaderManager()->GetShaderFiles().GetSize(), 0);
}

TEST_F(CShadersTest, SourcesGetThePlatformHeaderAndLoseEveryCarriageReturn)
{
    struct SCase
    {
        EPlatform platform;
        const char* header;
    };
    // GLSL ES fragment shaders have no default float precision, so the first three platforms get
    // one. For the others the precision qualifiers are defined away, so sources that use them can
    // go to desktop GLSL. The value 9, made by a cast, shows that an unnamed platform gets the
    // desktop header.
    const SCase cases[] = {
        {EPlatform_Ios, "precision lowp float;\n"},
        {EPlatform_Android, "precision lowp float;\n"},
        {EPlatform_EmbeddedGles, "precision lowp float;\n"},
        {EPlatform_Osx, "#define lowp\n#define mediump\n#define highp\n"},
        {EPlatform_Linux, "#define lowp\n#define mediump\n#define highp\n"},
        {static_cast<EPlatform>(9), "#define lowp\n#define mediump\n#define highp\n"},
    };
    for (const SCase& c : cases)
    {
        CShader* shader = mContext->CreateShader(GL_VERTEX_SHADER);
        CShaderLoader::LoadAndCompileShader(shader, ZV_TEST_DATA_DIR "/crlf.vsh", c.platform);
        // glGetShaderSource writes at most 1023 characters and a terminator here. A longer source
        // would be cut off, and the searches below could then miss their text.
        char source[1024] = {};
        glGetShaderSource(shader->GetHandle()->GetId(), sizeof(source), nullptr, source);
        const std::string text(source);
        // rfind limited to position 0 is a starts-with test: it gives 0 if the text begins with
        // the header and npos otherwise.
        EXPECT_EQ(text.rfind(c.header, 0), 0u) << c.platform;
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // The match runs across a line end, so it proves that "\r\n" became "\n" and that the line
        // break itself was kept.
        EXPECT_NE(text.find("#define SCALE 1.0\nvoid main()\n"), std::string::npos);
        if (c.platform == EPlatform_Ios)
        {
            EXPECT_TRUE(shader->IsCompiled());
        }
        mContext->DeleteShader(shader);
    }

    // The capture has to exist before the failing calls, since their messages are checked
    // afterwards. One shader object goes through all three failures.
    CLogCapture log;
    CShader* shader = mContext->CreateShader(GL_FRAGMENT_SHADER);
    EXPECT_FALSE(CShaderLoader::LoadAndCompileShader(shader, ZV_TEST_DATA_DIR "/empty.fsh", EPlatform_Ios));
    EXPECT_FALSE(CShaderLoader::LoadAndCompileShader(shader, ZV_TEST_DATA_DIR "/missing.fsh", EPlatform_Ios));
    EXPECT_FALSE(shader->IsCompiled());
    EXPECT_TRUE(log.Contains("shader file \"" ZV_TEST_DATA_DIR "/missing.fsh\" is missing or empty"));
    // A compile error leaves the GL info log in the log.
    EXPECT_FALSE(shader->Compile("void main() { not glsl }"));
    // Only the fixed start of the message is compared, because the info log after it is worded
    // differently by each driver.
    EXPECT_TRUE(log.Contains("compiling shader " + std::to_string(shader->GetHandle()->GetId()) + " failed:\n"));
    mContext->DeleteShader(shader);
}
