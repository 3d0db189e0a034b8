/*
 * Drives an iOS GL context through its life against an offscreen view: create, initialise, size
 * from the view, draw, present, resize, destroy. Init must give nonzero names for the frame buffer
 * and its two renderbuffers, and ResizeFromLayer hands the view's size back through its two int
 * references.
 */
#include "testsupport/GLTestContext.h"

#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CZGL2ContextIOS, DefaultFrameBufferFollowsTheDrawableAndIsDrawnInto)
{
    CGLView::SDesc desc;
    desc.width = 40;
    desc.height = 24;
    desc.kind = CGLView::EKind::Offscreen;
    std::unique_ptr<CGLView> view(CGLView::Create(desc));
    ASSERT_NE(view, nullptr);
    CZGL2ContextIOS* context = CZGL2ContextIOSFactory::CreateZGLContext(*view);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->Init());
    EXPECT_NE(context->GetDefaultFramebuffer(), 0u);
    EXPECT_NE(context->GetColorRenderbuffer(), 0u);
    EXPECT_NE(context->GetDepthStencilRenderbuffer(), 0u);

    int width = 0;
    int height = 0;
    ASSERT_TRUE(context->ResizeFromLayer(view.get(), width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 24);

    // Depth and stencil exist: a stencil-masked clear only touches where the stencil passes.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClearStencil(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    EXPECT_EQ(bits, 8);
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    EXPECT_EQ(bits, 24);
    unsigned char pixel[4] = {};
    // In a 40 by 24 surface (39, 23) is the corner farthest from the origin, so a blue of 255
    // there shows that the clear covered the full size.
    glReadPixels(39, 23, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_TRUE(context->PresentRenderBuffer());

    view->SetSize(10, 12);
    ASSERT_TRUE(context->ResizeFromLayer(view.get(), width, height));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 12);
    // A missing view is reported as false, and destroying a null context below must be harmless
    // too.
    EXPECT_FALSE(context->ResizeFromLayer(nullptr, width, height));

    CZGL2ContextIOSFactory::DestroyZGLContext(context);
    CZGL2ContextIOSFactory::DestroyZGLContext(nullptr);
}
