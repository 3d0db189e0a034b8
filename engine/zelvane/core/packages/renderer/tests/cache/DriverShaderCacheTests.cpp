// The GL driver's on-disk shader cache, on as the game program runs with it, in a process of its
// own: the driver reads the cache settings once, when it is loaded.

#include "core/CShaderUtil.h"
#include "platform/CGLView.h"
#include "testsupport/CTempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
// Valid as a fragment shader only: a vertex shader has no gl_FragColor.
const char* const kFragmentText = "precision mediump float;\n"
                                  "void main() { gl_FragColor = vec4(1.0, 0.5, 0.25, 1.0); }\n";
const char* const kVertexText = "attribute vec4 position;\n"
                                "void main() { gl_Position = position; }\n";

GLuint Compiled(GLenum stage, const char* text, bool& compiled)
{
    const GLuint shader = glCreateShader(stage);
    compiled = shader != 0 && CShaderUtil::CompileShader(shader, text);
    return shader;
}
} // namespace

TEST(DriverShaderCache, ATextCompiledForOneStageIsNeverTakenFromTheCacheForTheOther)
{
    TestSupport::CTempFolder folder("shader_cache");
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_EQ(setenv("MESA_SHADER_CACHE_DIR", folder.Path().c_str(), 1), 0);
    ASSERT_EQ(unsetenv("MESA_SHADER_CACHE_DISABLE"), 0);
    ASSERT_EQ(unsetenv("MESA_GLSL_CACHE_DISABLE"), 0);

    CGLView::SDesc desc;
    desc.width = 16;
    desc.height = 16;
    desc.kind = CGLView::EKind::Offscreen;
    desc.driverShaderCache = true;
    std::unique_ptr<CGLView> view(CGLView::Create(desc));
    ASSERT_NE(view, nullptr);
    std::unique_ptr<CGLContext> context(CGLContext::Create(*view));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());

    // Twice over: the second round finds the first round's shaders in the cache.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        bool fragmentCompiled = false;
        bool vertexCompiled = false;
        bool wrongStageCompiled = true;
        const GLuint fragment = Compiled(GL_FRAGMENT_SHADER, kFragmentText, fragmentCompiled);
        const GLuint vertex = Compiled(GL_VERTEX_SHADER, kVertexText, vertexCompiled);
        const GLuint wrongStage = Compiled(GL_VERTEX_SHADER, kFragmentText, wrongStageCompiled);
        EXPECT_TRUE(fragmentCompiled);
        EXPECT_TRUE(vertexCompiled);
        EXPECT_FALSE(wrongStageCompiled) << "a fragment shader's text passed as a vertex shader";

        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        EXPECT_TRUE(CShaderUtil::LinkProgram(program));
        glDeleteProgram(program);
        glDeleteShader(fragment);
        glDeleteShader(vertex);
        glDeleteShader(wrongStage);
    }
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The cache was on: the driver made its index in the folder.
    std::error_code error;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "mesa_shader_cache/index", error)) << error.message();
    context.reset();
}
