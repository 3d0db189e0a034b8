/*
 * Checks frame buffers against a real GL context, from the single object up to a complete
 * render-to-texture pass. A CFrameBufferContext tracks what is bound and what to restore, while a
 * CFrameBufferManager owns frame buffers by id and handles reach them through it. The fixture
 * supplies textures to render into and the screen's frame buffer name, which the tests compare
 * with GL's own binding after binds and unbinds. The last test draws into a texture, then draws
 * that texture to the screen and reads pixels back.
 */
#include "testsupport/GLTestContext.h"

#include "core/CDefaultShaderProgram.h"
#include "core/CFrameBuffer.h"
#include "core/CFrameBufferHandle.h"
#include "core/CFrameBufferManager.h"
#include "core/CImage.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"
#include "core/ZGL.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const CStringId kTarget("tex/render_target");

// Asks GL itself and not CFrameBufferContext, so a mismatch between the wrapper's bookkeeping and
// the real binding shows up.
GLuint CurrentFrameBuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

class FrameBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to stay first: the next line dereferences SGLTestContext::Get() with no null check
        // of its own.
        ZV_REQUIRE_GL();
        // The screen may have a nonzero frame buffer name, so tests compare with mScreen and not
        // with 0.
        mScreen = SGLTestContext::Get()->context->GetDefaultFramebuffer();
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp was skipped or failed, so there may be no
        // context to ask.
        if (SGLTestContext::Get() != nullptr)
        {
            // GL keeps an error flag until it is read, so an unread error from anywhere in the
            // test body fails the test here.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }

    // An empty RGBA texture of the size that a frame buffer can draw into, sampled nearest.
    SP<CTexture> MakeRenderTarget(int width, int height)
    {
        // The texture keeps using the resource's address. Holding each resource through a
        // unique_ptr keeps that address fixed when the vector grows.
        mResources.push_back(std::make_unique<CTextureResource>(mContext.get()));
        CTextureResource& resource = *mResources.back();
        Upload(resource, width, height);
        return SP<CTexture>(new CTexture(&resource));
    }

    void Upload(CTextureResource& resource, int width, int height)
    {
        // The pixel pointer is null because only size and format matter; the contents come from
        // rendering.
        const CImage image(nullptr, static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                           CImage::RGBA8888);
        mContext->SetTextureImageData(resource, image, Math::CVector2i(width, height), false, false);
        // These calls act on whatever is bound to GL_TEXTURE_2D, so they rely on
        // SetTextureImageData leaving this resource bound. GL's default minifying filter expects
        // mipmaps, and without them the texture would be incomplete when sampled.
        zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        zglBindTexture(GL_TEXTURE_2D, 0);
    }

    GLuint mScreen = 0;
    std::unique_ptr<COglContext> mContext;
    // Declared after mContext and so destroyed before it, since the resources were given a raw
    // pointer to that context.
    std::vector<std::unique_ptr<CTextureResource>> mResources;
};
} // namespace

// Follows one CFrameBuffer through deletion and re-creation of its GL object. The C++ object and
// its reference to the target survive Invalidate, which is what lets Recreate restore the
// attachment unaided.
TEST_F(FrameBufferTest, CreateInvalidateAndRecreateTheGLObject)
{
    CFrameBufferContext context;
    CFrameBuffer frameBuffer(context);
    ASSERT_TRUE(frameBuffer.IsCreated());
    const GLuint first = frameBuffer.GetName();
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(frameBuffer.HasRenderTarget());
    EXPECT_FALSE(frameBuffer.Recreate()) << "already created";
    EXPECT_EQ(frameBuffer.GetName(), first);

    const SP<CTexture> target = MakeRenderTarget(16, 16);
    EXPECT_TRUE(frameBuffer.AttachRenderTarget(target));
    EXPECT_EQ(CurrentFrameBuffer(), mScreen) << "attaching keeps the binding";
    // GL reports a generated name as a frame buffer only once it has been bound, so this check
    // comes after the attach and not right after construction.
    EXPECT_TRUE(glIsFramebuffer(first));

    EXPECT_TRUE(frameBuffer.Invalidate());
    EXPECT_FALSE(frameBuffer.IsCreated());
    EXPECT_FALSE(glIsFramebuffer(first));
    EXPECT_FALSE(frameBuffer.Invalidate()) << "deleted once";
    EXPECT_TRUE(frameBuffer.HasRenderTarget()) << "the target outlives the GL object";
    EXPECT_FALSE(context.Bind(&frameBuffer));
    EXPECT_FALSE(frameBuffer.AttachRenderTarget(target)) << "no GL object to attach to";

    // Recreation attaches the kept target again, so the new object is complete at once.
    ASSERT_TRUE(frameBuffer.Recreate());
    EXPECT_TRUE(frameBuffer.IsCreated());
    EXPECT_TRUE(context.Bind(&frameBuffer));
    EXPECT_EQ(CurrentFrameBuffer(), frameBuffer.GetName());
    // Null means whatever is bound at the moment, so the caller need not know which frame buffer
    // that is.
    EXPECT_TRUE(context.Unbind(nullptr));
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);
}

// Bind succeeds only for a complete frame buffer. A refused Bind must leave both the GL binding
// and the context's own state as they were, or later drawing would go to the wrong place.
TEST_F(FrameBufferTest, BindRestoresThePreviousBindingAndRefusesIncompleteFrameBuffers)
{
    CFrameBufferContext context;
    CFrameBuffer incomplete(context);
    EXPECT_FALSE(context.Unbind(&incomplete)) << "nothing bound yet";
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);

    // Without a colour attachment the frame buffer is incomplete: it must not stay bound.
    EXPECT_FALSE(context.Bind(&incomplete));
    EXPECT_FALSE(context.IsBound());
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);
    EXPECT_FALSE(context.Bind(nullptr));

    CFrameBuffer complete(context);
    ASSERT_TRUE(complete.AttachRenderTarget(MakeRenderTarget(8, 4)));
    ASSERT_TRUE(context.Bind(&complete));
    EXPECT_TRUE(context.IsBound());
    EXPECT_EQ(context.GetBoundName(), complete.GetName());
    // The name found at Bind time is kept, and Unbind goes back to it; that is how drawing returns
    // to a screen whose name is not 0.
    EXPECT_EQ(context.GetPreviousName(), mScreen);
    EXPECT_EQ(CurrentFrameBuffer(), complete.GetName());
    EXPECT_TRUE(context.Unbind(&complete));
    EXPECT_FALSE(context.IsBound());
    EXPECT_EQ(context.GetBoundName(), 0u);
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);

    // A texture the frame buffer cannot render into leaves it incomplete.
    CFrameBuffer noTexture(context);
    CTextureResource empty(nullptr);
    EXPECT_FALSE(noTexture.AttachRenderTarget(SP<CTexture>(new CTexture(&empty))));
    EXPECT_FALSE(noTexture.AttachRenderTarget(SP<CTexture>()));
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);
}

// A handle looks its frame buffer up by id on use. It can therefore be made before the frame
// buffer exists, and it follows a replacement under the same id without being renewed.
TEST_F(FrameBufferTest, ManagerAndHandles)
{
    auto manager = std::make_unique<CFrameBufferManager>();
    const CFrameBufferHandle empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.HasRenderTarget());
    EXPECT_FALSE(empty.AttachRenderTarget(MakeRenderTarget(4, 4)));
    EXPECT_TRUE(empty.GetRenderTarget().IsNull());
    EXPECT_EQ(empty.GetFrameBuffer(), nullptr);

    CFrameBufferHandle handle = manager->CreateFrameBufferHandle(kTarget);
    EXPECT_EQ(handle.GetId(), kTarget);
    EXPECT_FALSE(handle.Exists()) << "a handle makes no frame buffer";
    EXPECT_FALSE(manager->FrameBufferExists(kTarget));
    EXPECT_EQ(manager->GetFrameBuffer(kTarget), nullptr);
    EXPECT_FALSE(manager->FrameBufferHasRenderTarget(kTarget));
    EXPECT_TRUE(manager->GetFrameBufferRenderTarget(kTarget).IsNull());
    EXPECT_FALSE(manager->AttachRenderTargetToFrameBuffer(kTarget, MakeRenderTarget(4, 4)));
    // A default-constructed id is refused as a key, and no frame buffer is made for it.
    EXPECT_EQ(manager->CreateFrameBuffer(CStringId()), nullptr);
    {
        CFrameBufferHandleScopedBind bind(handle);
        EXPECT_FALSE(bind.IsBound());
    }

    CFrameBuffer* old = manager->CreateFrameBuffer(kTarget);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(handle.Exists());
    EXPECT_EQ(handle.GetFrameBuffer(), old);
    {
        CFrameBufferHandleScopedBind bind(handle); // incomplete: binds nothing
        EXPECT_FALSE(bind.IsBound());
        EXPECT_EQ(CurrentFrameBuffer(), mScreen);
    }
    const SP<CTexture> target = MakeRenderTarget(16, 16);
    EXPECT_TRUE(handle.AttachRenderTarget(target));
    EXPECT_TRUE(handle.HasRenderTarget());
    EXPECT_EQ(handle.GetRenderTarget(), target);
    // One reference is the local variable, the other belongs to the frame buffer. The copy
    // returned by GetRenderTarget on the line before is already gone.
    EXPECT_EQ(target.GetReferenceCount(), 2);
    // Saved now because creating the replacement releases the old frame buffer, after which the
    // pointer must not be used.
    const GLuint oldName = old->GetName();
    EXPECT_TRUE(glIsFramebuffer(oldName));

    // A second frame buffer under the id releases the first one and its GL object.
    CFrameBuffer* replacement = manager->CreateFrameBuffer(kTarget);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(manager->GetNumFrameBuffers(), 1);
    EXPECT_FALSE(glIsFramebuffer(oldName));
    EXPECT_EQ(target.GetReferenceCount(), 1);
    EXPECT_FALSE(handle.HasRenderTarget());
    EXPECT_TRUE(manager->AttachRenderTargetToFrameBuffer(kTarget, target));
    {
        CFrameBufferHandleScopedBind bind(handle);
        EXPECT_TRUE(bind.IsBound());
        EXPECT_EQ(CurrentFrameBuffer(), replacement->GetName());
    }
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);

    // Context loss: the frame buffers go with the textures and come back after them.
    manager->InvalidateFrameBuffers();
    EXPECT_FALSE(replacement->IsCreated());
    {
        CFrameBufferHandleScopedBind bind(handle);
        EXPECT_FALSE(bind.IsBound());
    }
    // The order matters: the texture needs a GL object and storage again before
    // RecreateFrameBuffers attaches it, otherwise the frame buffer would be incomplete and the
    // bind below would fail.
    CTextureResource& resource = *target->GetResource();
    resource.Destroy();
    resource.Create();
    Upload(resource, 16, 16);
    manager->RecreateFrameBuffers();
    ASSERT_TRUE(replacement->IsCreated());
    {
        CFrameBufferHandleScopedBind bind(handle);
        EXPECT_TRUE(bind.IsBound()) << "the target was attached again";
    }

    const GLuint lastName = replacement->GetName();
    // Destroying the manager must delete the GL object and drop the target's second reference,
    // leaving just the local one.
    manager.reset();
    EXPECT_FALSE(glIsFramebuffer(lastName));
    EXPECT_EQ(target.GetReferenceCount(), 1);
}

namespace
{
// Searches by input id and returns null when the program has no such attribute. DrawRectangle
// requires positions and colours but accepts a program without texture coordinates.
const CVertexAttribute* FindAttribute(const CDefaultShaderProgram& program, const char* input)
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

// Draws the rectangle (x0, y0)-(x1, y1) in clip space with the program: one constant colour,
// texture coordinates 0 to 1 across it and the identity matrix.
void DrawRectangle(const CDefaultShaderProgram& program, float x0, float y0, float x1, float y1,
                   const float color[4])
{
    // Strip order: lower left, upper left, lower right, upper right, when x0 < x1 and y0 < y1. The
    // texture coordinates below use the same corner order, so the image is not flipped.
    const float positions[] = {x0, y0, 0, x0, y1, 0, x1, y0, 0, x1, y1, 0};
    static const float uvs[] = {0, 0, 0, 1, 1, 0, 1, 1};
    static const float identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    program.Bind();
    glUniformMatrix4fv(
        program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX), 1, GL_FALSE,
        identity);
    glUniform1i(program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_TEXTURE), 0);

    const CVertexAttribute* position = FindAttribute(program, "Positions");
    const CVertexAttribute* colour = FindAttribute(program, "Colors");
    const CVertexAttribute* uv = FindAttribute(program, "UVs");
    // A failed ASSERT leaves just this helper, so the calling test carries on to its pixel checks.
    ASSERT_NE(position, nullptr);
    ASSERT_NE(colour, nullptr);
    glEnableVertexAttribArray(static_cast<GLuint>(position->location));
    // The pointer is to client memory on this stack frame, so no array buffer may be bound and the
    // draw has to happen before the function returns.
    glVertexAttribPointer(static_cast<GLuint>(position->location), 3, GL_FLOAT, GL_FALSE, 0, positions);
    // With no array enabled at this location, GL feeds this one constant value to all four
    // vertices.
    glVertexAttrib4fv(static_cast<GLuint>(colour->location), color);
    if (uv != nullptr)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(uv->location));
        glVertexAttribPointer(static_cast<GLuint>(uv->location), 2, GL_FLOAT, GL_FALSE, 0, uvs);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // An array left enabled would keep pointing at the dead local positions and be read by a later
    // draw.
    glDisableVertexAttribArray(static_cast<GLuint>(position->location));
    if (uv != nullptr)
    {
        glDisableVertexAttribArray(static_cast<GLuint>(uv->location));
    }
    glUseProgram(0);
}

// Exact comparison works because the test draws channels of 0 or 1, which store as 0 or 255. Alpha
// is not checked.
void ExpectPixel(int x, int y, int r, int g, int b)
{
    const std::vector<unsigned char> pixel = SGLTestContext::ReadPixel(x, y);
    EXPECT_EQ(pixel[0], r) << x << "," << y;
    EXPECT_EQ(pixel[1], g) << x << "," << y;
    EXPECT_EQ(pixel[2], b) << x << "," << y;
}
} // namespace

TEST_F(FrameBufferTest, RendersIntoATextureThatIsThenDrawnToTheScreen)
{
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    CShaders shaders(mContext.get(), &locator, EPlatform_Ios, CStringId("TextureColor"));
    ASSERT_TRUE(CShadersLoader::Load(shaders, "shaders.xml", &locator));
    const CDefaultShaderProgram* color = shaders.GetShaderProgram(CStringId("Color"));
    const CDefaultShaderProgram* textured = shaders.GetShaderProgram(CStringId("TextureColor"));
    ASSERT_TRUE(color != nullptr && color->IsLinked());
    ASSERT_TRUE(textured != nullptr && textured->IsLinked());

    CFrameBufferManager manager;
    CFrameBufferHandle handle = manager.CreateFrameBufferHandle(kTarget);
    ASSERT_NE(manager.CreateFrameBuffer(kTarget), nullptr);
    ASSERT_TRUE(handle.AttachRenderTarget(MakeRenderTarget(16, 16)));

    const float red[4] = {1, 0, 0, 1};
    const float white[4] = {1, 1, 1, 1};
    {
        // Blue everywhere, red in the lower left quarter of the texture.
        CFrameBufferHandleScopedBind bind(handle);
        ASSERT_TRUE(bind.IsBound());
        // The viewport is global state, not part of the frame buffer, so it is set for the 16 by
        // 16 target here and again for the screen below.
        glViewport(0, 0, 16, 16);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Clip space -1 to 0 on both axes maps to pixels 0 to 7 of 16, that is texture coordinates
        // 0 to 0.5.
        DrawRectangle(*color, -1, -1, 0, 0, red);
    }
    // The target must be unbound before it is sampled: reading a texture while rendering into it
    // is undefined in GL.
    EXPECT_EQ(CurrentFrameBuffer(), mScreen);

    // The screen was never drawn by the first pass; now the texture covers it.
    const int size = SGLTestContext::kSize;
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle.GetRenderTarget()->GetResource()->GetTextureId());
    DrawRectangle(*textured, -1, -1, 1, 1, white);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The first four probes sit in the middle of the quarters: size / 4 samples at about 0.25,
    // inside the red half on both axes, while 3 * size / 4 samples at about 0.75. The two corner
    // probes show that the rectangle fills the screen.
    ExpectPixel(size / 4, size / 4, 255, 0, 0);
    ExpectPixel(3 * size / 4, size / 4, 0, 0, 255);
    ExpectPixel(size / 4, 3 * size / 4, 0, 0, 255);
    ExpectPixel(3 * size / 4, 3 * size / 4, 0, 0, 255);
    ExpectPixel(0, 0, 255, 0, 0);
    ExpectPixel(size - 1, size - 1, 0, 0, 255);
}
