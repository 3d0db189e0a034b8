#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
CGLView::SDesc Offscreen(int width, int height)
{
    CGLView::SDesc desc;
    desc.width = width;
    desc.height = height;
    desc.kind = CGLView::EKind::Offscreen;
    return desc;
}

// Clears the current drawable and reads back its lower left pixel.
void ClearAndRead(float r, float g, float b, unsigned char out[4])
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}
} // namespace

// No skipping: a machine without a working EGL must fail here.
TEST(CGLView, OffscreenContextRendersAndReadsBack)
{
    std::unique_ptr<CGLView> view(CGLView::Create(Offscreen(64, 32)));
    ASSERT_NE(view, nullptr) << "no EGL drawable could be created";
    EXPECT_TRUE(view->IsOffscreen());
    int width = 0;
    int height = 0;
    view->GetDrawableSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_TRUE(view->PumpEvents());

    std::unique_ptr<CGLContext> context(CGLContext::Create(*view));
    ASSERT_NE(context, nullptr) << "no GL ES 2 context could be created";
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->IsCurrent());
    ASSERT_NE(glGetString(GL_VERSION), nullptr);

    unsigned char pixel[4] = {};
    ClearAndRead(1.0f, 0.0f, 1.0f, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_TRUE(context->Present(0, 64, 32));

    CGLContext::ClearCurrent();
    EXPECT_FALSE(context->IsCurrent());
}

TEST(CGLView, ViewsShareTheHeadlessDisplayAndOutliveEachOther)
{
    std::unique_ptr<CGLView> first(CGLView::Create(Offscreen(8, 8)));
    std::unique_ptr<CGLView> second(CGLView::Create(Offscreen(0, -5)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int width = 0;
    int height = 0;
    second->GetDrawableSize(width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    second->SetSize(300, 200);
    second->GetDrawableSize(width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    std::unique_ptr<CGLContext> context(CGLContext::Create(*first));
    ASSERT_NE(context, nullptr);
    second.reset(); // the display stays open for the first view
    ASSERT_TRUE(context->MakeCurrent());
    unsigned char pixel[4] = {};
    ClearAndRead(0.0f, 1.0f, 0.0f, pixel);
    EXPECT_EQ(pixel[1], 255);
    context.reset(); // destroying the current context leaves none current
    first.reset();

    // Everything can be made again after the display was closed.
    std::unique_ptr<CGLView> again(CGLView::Create(Offscreen(4, 4)));
    ASSERT_NE(again, nullptr);
    std::unique_ptr<CGLContext> againContext(CGLContext::Create(*again));
    ASSERT_NE(againContext, nullptr);
    EXPECT_TRUE(againContext->MakeCurrent());
}

// The driver's shader cache is off: a source that compiled as a fragment shader does not count as
// a compiled vertex shader (with the cache on it did, and linking it read freed memory).
TEST(CGLView, AShaderIsCompiledForItsOwnStage)
{
    std::unique_ptr<CGLView> view(CGLView::Create(Offscreen(8, 8)));
    ASSERT_NE(view, nullptr);
    std::unique_ptr<CGLContext> context(CGLContext::Create(*view));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    const char* source = "precision lowp float;\nuniform lowp vec4 u_tint;\nvoid main() { gl_FragColor = u_tint; }\n";
    GLint compiled[2] = {GL_FALSE, GL_TRUE};
    const GLenum stages[2] = {GL_FRAGMENT_SHADER, GL_VERTEX_SHADER};
    for (int i = 0; i < 2; ++i)
    {
        const GLuint shader = glCreateShader(stages[i]);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled[i]);
        glDeleteShader(shader);
    }
    EXPECT_EQ(compiled[0], GL_TRUE);
    EXPECT_EQ(compiled[1], GL_FALSE);
    CGLContext::ClearCurrent();
}
